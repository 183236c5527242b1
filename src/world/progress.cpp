#include "world/progress.h"

#include <array>
#include <string>

#include "core/text.h"

namespace sora {

namespace {

// Buttons that appear once enough stars are collected.
struct StarUnlock {
  i32 stars;
  bool needsFlag0;
  ControlName control;
  ControlName label;    // a label that changes with it, if its caption is given
  const char* caption;  // its new caption (UTF-8), or nullptr
};

constexpr StarUnlock kStarUnlocks[] = {
    {80, true, "map1", "", nullptr},
    {70, false, "yado_b", "", nullptr},
    {60, false, "map8", "", nullptr},
    {50, false, "dougu_b", "", nullptr},
    {40, false, "f_b", "f_l", "9000円／ｵｸﾀﾋﾞｱﾝの別ver."},
    {30, false, "f_b2", "f_l2", "1000円／ロラン"},
    {20, false, "bokujyo_b", "", nullptr},
    {10, false, "toy_b", "", nullptr},
    {5, false, "ken_b", "", nullptr},
    {1, false, "card_b", "", nullptr},
};

// Map buttons opened by progress flags: both flags must be 1 (second = -1: only the first).
struct FlagUnlock {
  int flag;
  int second;
  ControlName control;
};

constexpr FlagUnlock kFlagUnlocks[] = {
    {0, -1, "map0"}, {3, -1, "map3"}, {4, -1, "map4"},   {5, -1, "map5"},   {6, -1, "map6"},
    {7, -1, "map7"}, {9, 3, "map9"},  {10, -1, "map10"}, {11, -1, "map11"}, {12, 7, "map12"},
};

// The new captions of the labels above, in CP932, made once.
const std::string& LabelCaption(std::size_t row) {
  static const std::array<std::string, std::size(kStarUnlocks)> captions = [] {
    std::array<std::string, std::size(kStarUnlocks)> sjis;
    for (std::size_t i = 0; i < sjis.size(); ++i)
      if (kStarUnlocks[i].caption) sjis[i] = ToSjis(kStarUnlocks[i].caption);
    return sjis;
  }();
  return captions[row];
}

}  // namespace

void OpenByProgress(Game& g) {
  tmy& my = g.my;
  for (std::size_t i = 0; i < std::size(kStarUnlocks); ++i) {
    const StarUnlock& u = kStarUnlocks[i];
    if (my.star < u.stars || (u.needsFlag0 && my.flag[0] != 1)) continue;
    g.c(u.control).Show();
    if (u.caption) g.c(u.label).SetCaption(LabelCaption(i));
  }
  if (my.lv >= 101 && my.flag[4] == 1) my.flag[10] = 1;
  if (my.star >= 200 && my.flag[5] == 1) my.flag[11] = 1;
  for (const FlagUnlock& u : kFlagUnlocks)
    if (my.flag[u.flag] == 1 && (u.second < 0 || my.flag[u.second] == 1)) g.c(u.control).Show();
}

}  // namespace sora
