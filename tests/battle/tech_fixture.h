#pragma once
// A battle in progress for the hero's techniques and the enemies' actions: a hero with plain
// values, enemies placed by the test, and helpers to run one technique's effect or one action.
#include <functional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/enemy_actions.h"
#include "battle/techniques.h"
#include "fixture.h"

namespace sora::test {

class BattleTest : public GameTest {
 protected:
  BattleTest() { SetUpHero(); }

  // The hero of every test: plain values, no attributes, powers or defence.
  void SetUpHero() {
    tmy& my = g.my;
    my = tmy{};
    my.name = Sj("ソラ");
    my.sp_name = Sj("風の子");
    my.hp = 100;
    my.max_hp = 200;
    my.mp = 40;
    my.max_mp = 60;
    my.sp = 1;
    my.lv = 10;
    my.money = 1000;
    my.wait = 0;
    g.d.place = 0;
  }

  // An enemy in slot k, alive with room below its maximum.
  tenemy& Foe(i32 k, const std::string& name, i32 hp, i32 attr = 0) {
    tenemy& e = g.enemy[k];
    e = tenemy{};
    e.name = Sj(name);
    e.sp_name = Sj("土の精");
    e.lv = 5;
    e.hp = hp;
    e.max_hp = 1000;
    e.mp = 20;
    e.max_mp = 50;
    e.attr = attr;
    e.sp = 1;
    e.state = kNone;
    return e;
  }

  // An empty slot as an encounter leaves it.
  void Empty(i32 k) {
    g.enemy[k] = tenemy{};
    g.enemy[k].state = kDead;
  }

  // Technique n's effect alone, at level L, aimed at slot target.
  TechFlow Effect(int n, i32 L, i32 target = 1) {
    g.cur_waza = static_cast<u8>(n);
    g.target = target;
    return RunTechniqueEffect(g, n, L);
  }

  // Queues the same draw count times (a search that never finds).
  void DrawsRepeated(i32 value, int count) {
    for (int i = 0; i < count; ++i) g.rng.Queue(value);
  }

  // The range n of the first draw that f makes.
  i32 RangeOfFirstDraw(const std::function<void()>& f) {
    g.rng.ClearQueue();
    g.rng.Queue(1 << 30);
    try {
      f();
    } catch (const RandomSource::ScriptedValueOutOfRange& e) {
      g.rng.ClearQueue();
      return e.range;
    }
    g.rng.ClearQueue();
    return 0;
  }

  // Every scripted draw was used.
  void ExpectDrawsUsed() { EXPECT_FALSE(g.rng.HasQueued()) << "scripted draws were left over"; }
};

// The hero's turn begins again after an enemy turn chain that had nobody left to act: the
// prompt of the allies' turn, as the transcript shows it.
inline const char* kHeroPrompt = "ソラの攻撃";

}  // namespace sora::test
