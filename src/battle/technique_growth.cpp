#include "battle/technique_growth.h"

#include <array>
#include <string>
#include <vector>

#include "core/text.h"
#include "ui/messages.h"
#include "ui/status_text.h"

namespace sora {

namespace {

// A row of the magic table by its plain index; an index past either end reads the nearest row
// (a level outside 1..10 would otherwise step off the table).
const tmagic& MagicRow(const Game& g, i32 index) {
  if (index < 0) index = 0;
  if (index >= Tables::kMagic) index = Tables::kMagic - 1;
  return g.tables.magic[static_cast<std::size_t>(index)];
}

// "なんと・・・・", the prize's message, a short pause: the form of every surprise gift. The
// prize itself is in the record already, so that closing the window meanwhile cannot lose it.
void Surprise(Game& g, const std::string& message) {
  Say(g, SJ("なんと・・・・"));
  Say(g, message);
  g.Sleep(300);
}

std::string FoundMessage(const Game& g, int row) {
  std::string message;
  Join(message, SJ("【"), g.tables.item[static_cast<std::size_t>(row)].name, SJ("】を入手した！"));
  return message;
}

// Prizes checked after every level-up: a hidden technique or an item once a technique is mastered.
struct Prize {
  int mastered;                // technique that must stand at level 10
  int technique;               // technique learned, or 0
  int item;                    // item row given, or 0
  const std::string* message;  // for a technique
};

const std::array<Prize, 8>& Prizes() {
  static const std::array<Prize, 8> rows{{
      {1, 17, 0, &SJ("【でこぴん２】を修得した！")},
      {2, 18, 0, &SJ("【タマネギ剣】を修得した！")},
      {16, 23, 0, &SJ("【食べる】を修得した！")},
      {3, 0, 298, nullptr},
      {21, 0, 297, nullptr},
      {13, 0, 296, nullptr},
      {24, 0, 295, nullptr},
      {16, 0, 294, nullptr},
  }};
  return rows;
}

}  // namespace

void LearnByStars(Game& g) {
  if (g.my.star >= 100 && g.my.waza[22].lv == 0) {
    g.my.waza[22].lv = 1;
    Say(g, SJ("【カード化】の技を修得した！"));
  }
}

void LevelUpTechniques(Game& g) {
  tmy& my = g.my;
  for (int i = 1; i <= 24; ++i) {
    twaza& w = my.waza[static_cast<std::size_t>(i)];
    if (w.exp < 10) continue;
    ++w.lv;
    const i32 n = w.lv;
    std::string message;
    Join(message, SJ("【"), MagicRow(g, (i - 1) * 10 + n - 2).name, SJ("】"), "\r", SJ("↓"), "\r", SJ("【"),
         MagicRow(g, (i - 1) * 10 + n - 1).name, SJ("】へLvup！"));
    // The record is settled before a word is typed: a window closed during these messages saves
    // the new level with its count at 0 and every prize it brought, never a full count that
    // would level the technique up again at the next start, nor a prize that is checked only now.
    w.exp = 0;
    std::vector<std::string> prizes;
    for (const Prize& p : Prizes()) {
      if (my.waza[static_cast<std::size_t>(p.mastered)].lv != 10) continue;
      if (p.technique) {
        twaza& hidden = my.waza[static_cast<std::size_t>(p.technique)];
        if (hidden.lv != 0) continue;
        hidden.lv = 1;
        prizes.push_back(*p.message);
      } else if (my.item[static_cast<std::size_t>(p.item)] == 0) {
        my.item[static_cast<std::size_t>(p.item)] = 1;
        prizes.push_back(FoundMessage(g, p.item));
      }
    }
    Say(g, message);
    for (const std::string& prize : prizes) Surprise(g, prize);
  }
}

namespace {
bool AllMastered(const tmy& my) {
  for (int i = 1; i <= 24; ++i)
    if (my.waza[static_cast<std::size_t>(i)].lv < 10) return false;
  return true;
}
}  // namespace

void GiveFeatRewards(Game& g) {
  tmy& my = g.my;
  // Each feat is judged before any reward is told.
  const bool earned[] = {AllMastered(my), my.flee >= 100, my.sp >= 100000, my.money >= 100000};
  const int rows[] = {290, 292, 293, 291};
  for (int k = 0; k < 4; ++k) {
    const auto row = static_cast<std::size_t>(rows[k]);
    if (!earned[k] || my.item[row] != 0) continue;
    my.item[row] = 1;
    Surprise(g, FoundMessage(g, rows[k]));
  }
}

}  // namespace sora
