#pragma once
// A hero in battle: helpers to set up the four slots and to read the messages in order.
#include <string>
#include <vector>

#include "battle/battle.h"
#include "core/text.h"
#include "fixture.h"

namespace sora::test {

class FlowTest : public GameTest {
 protected:
  FlowTest() {
    g.my.name = Sj("ソラ");
    g.my.lv = 10;
    g.my.hp = g.my.max_hp = 100;
    g.my.mp = g.my.max_mp = 20;
    g.my.sp = 20;
    g.my.bgm = 1;
    g.d.name = Sj("森");
    for (i32 k = 1; k <= 4; ++k) Clear(k);
  }

  void Clear(i32 slot) {
    g.enemy[static_cast<std::size_t>(slot)] = tenemy{};
    g.enemy[static_cast<std::size_t>(slot)].state = kDead;
  }

  // An enemy in a slot, living when hp >= 1.
  tenemy& Put(i32 slot, const std::string& utf8Name, i32 hp, i32 job = 0, i32 state = kNone) {
    tenemy& e = g.enemy[static_cast<std::size_t>(slot)];
    e = tenemy{};
    e.name = Sj(utf8Name);
    e.hp = e.max_hp = hp;
    e.mp = e.max_mp = 20;
    e.lv = 1;
    e.sp = 10;
    e.job = job;
    e.state = state;
    return e;
  }

  // The messages said since the mark.
  void Mark() { host.ClearTranscript(); }

  // The messages up to (not including) the first that is `stop`, or all of them.
  std::vector<std::string> SaidBefore(const std::string& stop) const {
    std::vector<std::string> out;
    for (const std::string& s : Said()) {
      if (s == stop) break;
      out.push_back(s);
    }
    return out;
  }

  bool SaidAny(const std::string& text) const {
    for (const std::string& s : Said())
      if (s == text) return true;
    return false;
  }

  // The expected messages appear in this order, others may lie between them.
  ::testing::AssertionResult SaidInOrder(const std::vector<std::string>& expected) const {
    const std::vector<std::string> said = Said();
    std::size_t at = 0;
    for (const std::string& e : expected) {
      while (at < said.size() && said[at] != e) ++at;
      if (at == said.size()) {
        std::string all;
        for (const std::string& s : said) all += "\n  " + s;
        return ::testing::AssertionFailure() << "missing in order: " << e << "\nsaid:" << all;
      }
      ++at;
    }
    return ::testing::AssertionSuccess();
  }

  // The hero's prompt ends the chain: the command panel waits.
  bool Waiting() { return g.c("battle_box").Visible(); }
};

}  // namespace sora::test
