// The hero's home: the room (160 x 160) and the plant that grows in the
// glove found outside the house, in seven stages (137 x 137).
#include <cmath>

#include "sprite.h"

namespace mk {

namespace {

const QColor kWhite(255, 255, 255);

QImage drawRoom() {
  QImage r(80, 80, QImage::Format_ARGB32);
  ditherGradient(r, rgb(0xf8e8c8), rgb(0xe8d0a8), 0, 52);
  {
    Pix px(r);
    // Wallpaper with little stars, and the skirting board.
    for (int y = 4; y < 50; y += 8)
      for (int x = (y / 8) % 2 * 4 + 2; x < 80; x += 8) px.dot(rgb(0xe0b890), x, y);
    px.box(rgb(0x8a5a30), 0, 50, 80, 3);
    // Wooden floor.
    for (int y = 53; y < 80; ++y) px.box((y / 4) % 2 ? rgb(0xc08850) : rgb(0xb07840), 0, y, 80, 1);
    for (int y = 53; y < 80; y += 4)
      for (int x = (y * 7) % 19; x < 80; x += 19) px.box(rgb(0x8a5a30), x, y, 1, 4);
    // The window onto the night sky.
    px.box(rgb(0x8a5a30), 30, 6, 26, 22);
    px.box(rgb(0x203060), 32, 8, 22, 18);
    px.box(rgb(0x304890), 32, 18, 22, 8);
    px.crescent(rgb(0xfff0a0), 48, 12, 3, 200);
    for (auto [x, y] : {std::pair{35, 11}, {41, 14}, {37, 21}, {51, 22}, {44, 9}}) px.dot(rgb(0xfff8c0), x, y);
    px.box(rgb(0x8a5a30), 42, 8, 2, 18);
    px.box(rgb(0x8a5a30), 32, 16, 22, 2);
    px.box(rgb(0xe06080), 27, 5, 5, 24);  // curtains
    px.box(rgb(0xe06080), 54, 5, 5, 24);
    px.box(rgb(0xb04060), 27, 5, 32, 2);
    // A shelf of figures on the left wall.
    px.box(rgb(0x8a5a30), 3, 18, 22, 2);
    px.box(rgb(0x8a5a30), 3, 30, 22, 2);
    const QColor toys[] = {rgb(0xb8a0e8), rgb(0xff70a8), rgb(0xe03028), rgb(0xf8d050), rgb(0x2848a8), rgb(0x40b060)};
    for (int i = 0; i < 3; ++i) {
      px.ball(toys[i], 5 + i * 7, 12, 5, 5);
      px.box(toys[i], 6 + i * 7, 16, 3, 2);
      px.ball(toys[i + 3], 5 + i * 7, 24, 5, 5);
      px.box(toys[i + 3], 6 + i * 7, 28, 3, 2);
    }
    // The bed with a star-patterned quilt.
    px.box(rgb(0x8a5a30), 48, 44, 30, 20);
    px.box(rgb(0x6a4020), 74, 36, 4, 28);
    px.box(kWhite, 52, 42, 10, 5);
    px.box(rgb(0x4070d0), 48, 46, 26, 12);
    px.box(rgb(0x3058b0), 48, 55, 26, 3);
    px.star(rgb(0xfff080), 56, 51, 2.5);
    px.star(rgb(0xfff080), 66, 50, 2.5);
    // A round rug and a little table with a lamp.
    px.ell(rgb(0xd04050), 6, 62, 36, 12);
    px.ell(rgb(0xf08090), 12, 64, 24, 8);
    px.box(rgb(0x8a5a30), 14, 52, 16, 3);
    px.box(rgb(0x6a4020), 16, 55, 2, 8);
    px.box(rgb(0x6a4020), 26, 55, 2, 8);
    px.poly(rgb(0xfff0a0), {{18, 44}, {26, 44}, {28, 50}, {16, 50}});
    px.box(rgb(0x6a4020), 21, 50, 2, 2);
  }
  ditherGlow(r, rgb(0xfff0b0), 22, 40, 9, 0.35);
  return r;
}

void leaf(Pix& px, double x, double y, double len, double dir) {
  const QColor g = rgb(0x48b038);
  px.poly(
      g, {{x, y}, {x + dir * len * 0.5, y - len * 0.45}, {x + dir * len, y - len * 0.2}, {x + dir * len * 0.5, y + 1}});
  px.line(rgb(0x2a7a20), x, y, x + dir * len * 0.8, y - len * 0.25);
}

QImage drawPlant(int stage) {
  QImage h(69, 69, QImage::Format_ARGB32);
  ditherGradient(h, rgb(0xc8e8ff), rgb(0xfff4d8), 0, 52);
  {
    Pix px(h);
    px.box(rgb(0xa87040), 0, 52, 69, 4);  // the windowsill
    px.box(rgb(0x8a5a30), 0, 56, 69, 13);
    px.box(rgb(0xc89060), 0, 52, 69, 1);
  }
  if (stage == 7) ditherGlow(h, rgb(0xfff8c0), 29, 14, 24, 0.6);
  inked(h, [&](Pix& px) {
    // The glove, lying palm up and filled with soil.
    const QColor glove = rgb(0xf0d060), cuff = rgb(0xe08030);
    for (int f = 0; f < 4; ++f) px.ell(glove, 38, 38 + f * 4, 20 - (f == 3 ? 4 : 0), 5);
    px.ell(glove, 22, 33, 14, 7);  // thumb
    px.ell(glove, 10, 38, 34, 16);
    px.box(cuff, 4, 39, 9, 15);
    px.box(darker(cuff, 130), 7, 39, 2, 15);
    px.ell(rgb(0x5a3a20), 16, 38, 26, 7);
    px.ell(rgb(0x7a5030), 20, 38, 16, 4);
    const double sx = 29, sy = 40;
    const QColor stem = rgb(0x3a9a30);
    if (stage == 1) {
      px.ell(rgb(0xd0a060), sx - 2, sy - 3, 4, 3);  // a seed just planted
      return;
    }
    const double height[] = {0, 0, 6, 13, 19, 24, 27, 29};
    const double top = sy - height[stage];
    px.line(stem, sx, sy, sx, top, stage >= 5 ? 2 : 1);
    if (stage == 2) {
      leaf(px, sx, top, 6, -1);
      leaf(px, sx, top, 6, 1);
      return;
    }
    leaf(px, sx, sy - 4, 9, -1);
    leaf(px, sx, sy - 7, 9, 1);
    if (stage >= 4) {
      leaf(px, sx, sy - 11, 10, -1);
      leaf(px, sx, sy - 14, 10, 1);
    }
    if (stage >= 6) leaf(px, sx, sy - 19, 8, -1);
    if (stage == 3) {
      leaf(px, sx, top, 5, 1);
      return;
    }
    if (stage == 4) {
      px.ell(rgb(0x60c048), sx - 2, top - 3, 4, 4);
      return;
    }
    if (stage == 5) {
      // A bud, pink at its tip.
      px.ell(rgb(0x60c048), sx - 3, top - 6, 6, 8);
      px.poly(rgb(0xff80b0), {{sx - 2, top - 5}, {sx, top - 9}, {sx + 2, top - 5}});
      return;
    }
    // In bloom: a star-shaped flower; at the last stage it shines and gives seeds of light.
    const double r = stage == 7 ? 12 : 9;
    px.star(rgb(0xff70a8), sx, top - 4, r, 0.5);
    px.star(rgb(0xffb0d0), sx, top - 4, r * 0.6, 0.5);
    px.ell(rgb(0xffe040), sx - 2.5, top - 6.5, 5, 5);
    if (stage == 7) {
      px.star(rgb(0x80d0ff), sx - 14, top + 10, 5, 0.5);
      px.ell(rgb(0xfff080), sx - 15.5, top + 8.5, 3, 3);
      px.star(rgb(0xffd040), sx + 14, top + 6, 6, 0.5);
      px.ell(rgb(0xffffff), sx + 12.5, top + 4.5, 3, 3);
      px.line(stem, sx, top + 14, sx - 12, top + 10);
      px.line(stem, sx, top + 10, sx + 12, top + 6);
    }
  });
  if (stage == 7) {
    Pix px(h);
    for (auto [x, y] : {std::pair{8, 8}, {56, 10}, {12, 26}, {60, 30}, {40, 4}}) px.sparkle(rgb(0xfff080), x, y, 2);
  }
  return h;
}

}  // namespace

QImage drawHomeRoom() { return upscale(drawRoom(), 2, 160, 160); }
QImage drawPlantStage(int stage) { return upscale(drawPlant(stage), 2, 137, 137); }

}  // namespace mk
