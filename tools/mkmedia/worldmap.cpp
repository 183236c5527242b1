// The world map (200 x 200) and the start panel's emblem (150 x 150).
// Both are drawn at half size and enlarged, for chunky pixels.
#include <cmath>

#include "sprite.h"

namespace mk {

namespace {

const QColor kWhite(255, 255, 255);

void tree(Pix& px, double x, double y, QColor leaf) {
  px.box(rgb(0x6a4020), x, y + 3, 1, 2);
  px.ell(darker(leaf, 130), x - 2, y - 1, 5, 5);
  px.ell(leaf, x - 2, y - 1, 4, 4);
  px.dot(lighter(leaf, 150), int(x - 1), int(y));
}

void house(Pix& px, double x, double y, QColor roof) {
  px.box(rgb(0xf8f0d8), x, y + 2, 5, 3);
  px.poly(roof, {{x - 1, y + 2}, {x + 2.5, y - 1}, {x + 6, y + 2}});
  px.dot(rgb(0x6080c0), int(x + 1), int(y + 3));
}

void mountain(Pix& px, double x, double y, double w, double h) {
  px.poly(rgb(0x7a6a58), {{x, y}, {x + w / 2, y - h}, {x + w, y}});
  px.poly(rgb(0x5a4a3a), {{x + w / 2, y - h}, {x + w, y}, {x + w * 0.6, y}});
  px.poly(kWhite,
          {{x + w * 0.36, y - h * 0.7}, {x + w / 2, y - h}, {x + w * 0.64, y - h * 0.7}, {x + w / 2, y - h * 0.6}});
}

QImage drawMap() {
  QImage m(100, 100, QImage::Format_ARGB32);
  ditherGradient(m, rgb(0x2a70c8), rgb(0x1a4a98));
  Rng rng(5);
  {
    Pix px(m);
    for (int i = 0; i < 40; ++i) {
      const int x = rng.range(96), y = rng.range(98);
      px.box(rgb(0x70b0f0), x, y, 3, 1);
    }
    // The island: beach, then grassland.
    const QPolygonF island({{8, 60},
                            {12, 40},
                            {22, 26},
                            {34, 14},
                            {50, 8},
                            {68, 10},
                            {84, 20},
                            {92, 36},
                            {94, 56},
                            {90, 74},
                            {80, 88},
                            {62, 94},
                            {40, 94},
                            {22, 90},
                            {10, 78}});
    QPolygonF beach;
    for (const QPointF& p : island) beach << QPointF(50 + (p.x() - 50) * 1.06, 52 + (p.y() - 52) * 1.06);
    px.poly(rgb(0xf0dca0), beach);
    px.poly(rgb(0x68b848), island);
    for (int i = 0; i < 90; ++i) {
      const int x = 14 + rng.range(74), y = 14 + rng.range(76);
      if (island.containsPoint(QPointF(x, y), Qt::OddEvenFill)) px.dot(rgb(0x58a038), x, y);
    }
    // Mountains in the north around the tower.
    mountain(px, 30, 26, 14, 12);
    mountain(px, 66, 26, 16, 13);
    mountain(px, 82, 32, 10, 8);
    // 眩惑セルバ: a dense and dazzling jungle with flowers in the east.
    for (int i = 0; i < 26; ++i) tree(px, 66 + rng.range(22), 58 + rng.range(20), rgb(0x2a8030));
    for (int i = 0; i < 6; ++i) px.dot(i % 2 ? rgb(0xff60c0) : rgb(0xffe040), 68 + rng.range(18), 60 + rng.range(16));
    // A few woods elsewhere.
    for (int i = 0; i < 10; ++i) tree(px, 14 + rng.range(14), 44 + rng.range(16), rgb(0x3a9038));
    // 希望の丘: a green hill with a lone tree and a flag.
    px.ell(rgb(0x90d060), 70, 40, 20, 10);
    px.ell(rgb(0xb0e080), 74, 41, 8, 4);
    px.line(rgb(0x604020), 81, 34, 81, 42);
    px.poly(rgb(0xffe040), {{82, 34}, {86, 35}, {82, 37}});
    // Roads joining the places.
    const QColor road = rgb(0xe8c890);
    auto path = [&](std::initializer_list<QPointF> pts) {
      QPointF prev = *pts.begin();
      for (const QPointF& p : pts) {
        px.line(road, prev.x(), prev.y(), p.x(), p.y(), 1);
        prev = p;
      }
    };
    path({{20, 78}, {30, 66}, {44, 78}});
    path({{30, 66}, {46, 58}, {58, 62}, {72, 66}});
    path({{58, 62}, {70, 48}, {78, 44}});
    path({{46, 58}, {34, 40}, {30, 36}});
    path({{34, 40}, {50, 30}, {54, 24}});
    // 愛の町: a town of pink roofs with a heart in its square.
    house(px, 24, 62, rgb(0xf06090));
    house(px, 31, 60, rgb(0xf080a0));
    house(px, 27, 67, rgb(0xe05080));
    house(px, 34, 66, rgb(0xf06090));
    px.heart(rgb(0xff3060), 31, 71, 1.6);
    // 煌きロンド: a ring of glittering crystals.
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      const double x = 58 + 5 * std::cos(a), y = 62 + 4 * std::sin(a);
      px.poly(rgb(0x90f0ff), {{x, y - 3}, {x + 1.5, y}, {x, y + 1}, {x - 1.5, y}});
    }
    px.sparkle(kWhite, 58, 62, 2);
    // ﾋﾞｼﾞｮﾝｼﾃｨｰ: towers of glass and steel.
    for (int i = 0; i < 5; ++i) {
      const double x = 22 + i * 4, h = 6 + (i * 7) % 9;
      px.box(rgb(0x8898b8), x, 40 - h, 3, h);
      px.box(rgb(0xc8e0ff), x, 40 - h, 1, h);
      px.dot(rgb(0xffe060), int(x + 1), int(40 - h + 2));
    }
    // 伝説地球塔: the legendary Earth tower, crowned with a globe.
    px.box(rgb(0xd0c8b8), 51, 8, 6, 20);
    px.box(rgb(0x989080), 55, 8, 2, 20);
    px.box(rgb(0xb0a898), 49, 26, 10, 3);
    for (int y = 11; y < 26; y += 4) px.dot(rgb(0x404860), 53, y);
    px.ball(rgb(0x3080e0), 50, 1, 8, 8);
    px.box(rgb(0x40b040), 52, 3, 3, 2);
    // Home, and the shop's striped tent.
    house(px, 17, 76, rgb(0xe08030));
    px.poly(rgb(0xe03030), {{41, 79}, {44, 74}, {47, 79}});
    px.poly(kWhite, {{43, 79}, {44, 74}, {45, 79}});
    // A compass star in the sea.
    px.star(rgb(0xfff0a0), 90, 90, 5, 0.35);
    px.star(rgb(0xffffff), 90, 90, 2, 0.5);
    // Clouds drifting over the north.
    px.ell(kWhite, 6, 10, 12, 4);
    px.ell(kWhite, 10, 8, 8, 4);
    px.ell(rgb(0xe0f0ff), 78, 4, 12, 4);
  }
  return m;
}

QImage drawStartEmblem() {
  // The big shooting star of the title; the panel's teal shows around it.
  QImage e(75, 75, QImage::Format_ARGB32);
  e.fill(kTeal);
  Pix px(e);
  const QColor glow = mix(kTeal, rgb(0xfff8c0), 0.35);
  px.ell(glow, 16, 4, 48, 48);
  px.ell(mix(kTeal, rgb(0xfff8c0), 0.6), 24, 12, 32, 32);
  // Its trail sweeps down to the lower left.
  px.poly(mix(kTeal, rgb(0xffd0f0), 0.7), {{6, 62}, {30, 30}, {40, 38}});
  px.poly(mix(kTeal, rgb(0xa0f0ff), 0.8), {{2, 70}, {30, 34}, {34, 38}});
  px.star(rgb(0x906000), 41, 29, 22, 0.48, 8);
  px.star(rgb(0xffd030), 40, 28, 21, 0.48, 8);
  px.star(rgb(0xfff4a0), 37, 24, 8, 0.48, 8);
  px.eye(kInk, 34, 25, 3, 5);
  px.eye(kInk, 43, 25, 3, 5);
  px.box(rgb(0xff8080), 31, 31, 3, 1);
  px.box(rgb(0xff8080), 47, 31, 3, 1);
  px.box(rgb(0xa03020), 38, 33, 5, 1);
  px.dot(rgb(0xa03020), 37, 32);
  px.dot(rgb(0xa03020), 43, 32);
  for (auto [x, y, r] : {std::tuple{8, 10, 2}, {66, 6, 2}, {68, 54, 1}, {58, 66, 2}, {16, 40, 1}}) {
    px.sparkle(rgb(0xfff8c0), x, y, r);
  }
  return e;
}

}  // namespace

QImage drawWorldMap() { return upscale(drawMap(), 2, 200, 200); }
QImage drawStartPicture() { return upscale(drawStartEmblem(), 2, 150, 150); }

}  // namespace mk
