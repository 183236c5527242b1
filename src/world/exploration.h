#pragma once
// The map, the dungeon walk and what the glows on the way hold: the click handlers by their
// design names, and the pieces the map, the walk and the search share.
#include <optional>
#include <string>

#include "ui/control.h"
#include "ui/game.h"

namespace sora {

// The map panel.
void HomeFigureClick(Game& g, int j);  // Image11Click .. Image16Click, j = 0..5
void map0Click(Game& g);               // the star shop, small
void map1Click(Game& g);               // the star shop, full
void Button14Click(Game& g);           // the shop menu

// The dungeon panel.
void Button27Click(Game& g);  // すすむ
void Button16Click(Game& g);  // さがる
void sira_bClick(Game& g);    // 調べる
void wana_bClick(Game& g);    // ワナ解除
void d_wana_bClick(Game& g);  // ﾄﾗｯﾌﾟ箱

// The trap that a red glow (wana_b) or a yellow glow (d_wana_b) leaves, sprung by すすむ.
enum class Trap { kRed, kYellow };
void SpringTrap(Game& g, Trap kind);

// The square of frame i (0..25) of the picture's centre animations: (k, k)–(200 − k, 200 − k)
// with k = (25 − i) × 4, from nothing at i = 0 to the whole picture at i = 25.
constexpr Rect CentreSquare(int i) {
  const int k = (25 - i) * 4;
  return {k, k, 200 - k, 200 - k};
}

// The row of an ordinary find (a named row 0..252 that is no card and not held), or nullopt
// when the draw fails: every row met was held, or the catalogue has no such row at all.
std::optional<i32> DrawOrdinaryFind(Game& g);

}  // namespace sora
