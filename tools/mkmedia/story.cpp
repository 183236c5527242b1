// The ending: the title picture (541 x 365), where the stars the hero gathered
// rise into the sky, and the four characters one of whom is shown beside it
// (153 x 261), plus the picture that stands there before any ending is drawn.
#include <cmath>

#include "chibi.h"
#include "sprite.h"

namespace mk {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGold = rgb(0xf0c040);

void risingStars(QImage& img, Rng& rng, int count, int groundY) {
  Pix px(img);
  for (int i = 0; i < count; ++i) {
    const double x = 6 + rng.range(img.width() - 12);
    const double y = 20 + rng.range(std::max(1, groundY - 40));
    const double trail = 8 + rng.range(20);
    for (int k = 1; k < trail; k += 2) px.dot(mix(rgb(0x8090ff), rgb(0xfff0a0), 1.0 - k / trail), int(x), int(y + k));
    px.star(rgb(0xfff0a0), x, y, 2 + rng.range(2));
    px.dot(kWhite, int(x), int(y));
  }
}

QImage drawTitle() {
  const int w = 271, h = 183, ground = 150;
  QImage t(w, h, QImage::Format_ARGB32);
  ditherGradient(t, rgb(0x080828), rgb(0x302468), 0, 110);
  ditherGradient(t, rgb(0x302468), rgb(0xd86850), 110, ground + 8);
  Rng rng(31);
  starfield(t, rng, 260, rgb(0xfff6d0), ground);
  risingStars(t, rng, 26, ground);
  {
    Pix px(t);
    // The land in silhouette and the Earth tower on the right.
    QPolygonF hills;
    hills << QPointF(0, h);
    for (int x = 0; x <= w; x += 6) hills << QPointF(x, ground - 6 + 5 * std::sin(x * 0.045) + 3 * std::sin(x * 0.13));
    hills << QPointF(w, h);
    px.poly(rgb(0x181030), hills);
    px.box(rgb(0x181030), 216, 56, 14, 100);
    px.box(rgb(0x181030), 210, 140, 26, 12);
    px.ell(rgb(0x181030), 214, 44, 18, 18);
    for (int y = 66; y < 140; y += 12) px.box(rgb(0xffd070), 222, y, 2, 3);
    // The hero, small, watching from the hill; a village with lit windows.
    const QColor shade = rgb(0x181030);
    px.ell(shade, 57, ground - 27, 8, 8);
    px.poly(shade, {{56, ground - 20}, {66, ground - 20}, {69, ground - 6}, {53, ground - 6}});
    px.poly(shade, {{57, ground - 30},
                    {55, ground - 34},
                    {59, ground - 29},
                    {61, ground - 35},
                    {63, ground - 29},
                    {67, ground - 33},
                    {65, ground - 27}});
    for (int i = 0; i < 5; ++i) {
      const double x = 120 + i * 14, y = ground - 10 + (i % 2) * 2;
      px.box(shade, x, y, 10, 10);
      px.poly(shade, {{x - 2, y}, {x + 5, y - 6}, {x + 12, y}});
      px.box(rgb(0xffd070), x + 3, y + 3, 3, 3);
    }
    // A great column of stars climbing from the tower to the sky.
    for (int i = 0; i < 9; ++i) {
      const double y = 40 - i * 4.0, x = 223 + 6 * std::sin(i * 1.3);
      px.star(i % 2 ? rgb(0xfff0a0) : kWhite, x, y, 2.5 - i * 0.15);
    }
  }
  ditherGlow(t, rgb(0xffd860), 223, 50, 24, 0.75);
  {
    Pix px(t);
    // The logo.
    const double x0 = 52, y0 = 70;
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {2, 2}})
      blockText(px, rgb(0x301040), x0 + dx, y0 + dy, 3, "SORAMINA");
    blockText(px, kGold, x0, y0, 3, "SORAMINA");
    blockText(px, rgb(0xfff8c0), x0, y0, 3, "S");
    const double x1 = 70, y1 = 98;
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {2, 2}})
      blockText(px, rgb(0x301040), x1 + dx, y1 + dy, 4, "STAR");
    blockText(px, rgb(0xff90c0), x1, y1, 4, "STAR");
    px.star(rgb(0x301040), x1 + 113, y1 + 16, 15, 0.45);
    px.star(rgb(0xffd030), x1 + 111, y1 + 14, 15, 0.45);
    blockText(px, rgb(0xd02030), x1 + 105, y1 + 7, 2, "4");
    px.sparkle(kWhite, int(x0 + 2), int(y0 - 3), 3);
    px.sparkle(kWhite, int(x1 + 128), int(y1), 2);
  }
  return t;
}

// A big chibi for the tall portraits: the 64-pixel design enlarged by s, feet at (fx, fy).
template <class F>
void portrait(Pix& px, double s, double fx, double fy, F&& draw) {
  QPainter& p = px.painter();
  p.save();
  p.translate(fx - 32 * s, fy - 56 * s);
  p.scale(s, s);
  draw();
  p.restore();
}

QImage portraitBackground(QColor top, QColor bottom, int stars, std::uint32_t seed) {
  QImage img(77, 131, QImage::Format_ARGB32);
  ditherGradient(img, top, bottom);
  Rng rng(seed);
  if (stars) starfield(img, rng, stars, rgb(0xfff6d0), 100);
  return img;
}

// ソラミン・スターダンス, called Lumo: "let all life rise as stars".
QImage soramin() {
  QImage img = portraitBackground(rgb(0x101040), rgb(0x503080), 70, 41);
  Rng rng(42);
  risingStars(img, rng, 8, 120);
  ditherGlow(img, rgb(0xfff0c0), 52, 22, 20, 0.7);
  inked(img, [](Pix& px) {
    px.star(rgb(0xffe060), 56, 20, 9);
    portrait(px, 2.0, 36, 124, [&] {
      Chibi c;
      c.hair = rgb(0x3070e0);
      c.hairStyle = Hair::Spiky;
      c.eyes = rgb(0x2050c0);
      c.mouth = Mouth::Smile;
      c.outfit = rgb(0xf4f4ff);
      c.trim = kGold;
      c.legs = rgb(0x283070);
      c.shoes = rgb(0x402010);
      c.arms = Arms::RightUp;
      cape(px, c, rgb(0x2040a0));
      chibi(px, c);
      px.star(kGold, 32, 40, 3);
      px.poly(rgb(0xffd030), {{24, 33}, {40, 33}, {44, 36}, {20, 36}});  // a star-yellow scarf
      px.poly(rgb(0xffd030), {{38, 35}, {46, 44}, {42, 45}, {36, 37}});
    });
  });
  return upscale(img, 2, 153, 261);
}

// スター・スターダンス, his father, the first star-ascender of legend.
QImage starStardance() {
  QImage img = portraitBackground(rgb(0x402850), rgb(0xe89040), 30, 43);
  {
    Pix px(img);
    // A constellation drawn behind him.
    const QPointF pts[] = {{10, 14}, {22, 8}, {34, 18}, {50, 10}, {66, 20}, {60, 34}};
    for (int i = 0; i + 1 < 6; ++i) px.line(rgb(0xa0a0e0), pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y());
    for (const QPointF& p : pts) px.star(rgb(0xfff8d0), p.x(), p.y(), 2.5);
  }
  inked(img, [](Pix& px) {
    portrait(px, 2.0, 38, 124, [&] {
      Chibi c;
      c.skin = rgb(0xf0c8a0);
      c.hair = rgb(0xe8e8f0);
      c.hairStyle = Hair::Long;
      c.eyes = rgb(0x304070);
      c.blush = false;
      c.mouth = Mouth::Flat;
      c.outfit = rgb(0x603080);
      c.trim = kGold;
      c.robe = true;
      c.shoes = rgb(0x302010);
      c.arms = Arms::RightUp;
      chibi(px, c);
      px.poly(rgb(0xe8e8f0), {{22, 28}, {42, 28}, {38, 42}, {32, 48}, {26, 42}});  // long white beard
      px.box(rgb(0xe8e8f0), 23, 19, 6, 2);
      px.box(rgb(0xe8e8f0), 35, 19, 6, 2);
      const QPointF h = rightHand(c);
      staff(px, h, rgb(0x8a5a30), 8, 54);
      px.star(kGold, h.x(), 7, 6);
      px.star(rgb(0xfff8c0), h.x(), 7, 2.5);
      px.box(kGold, 21, 10, 22, 2);
    });
  });
  return upscale(img, 2, 153, 261);
}

// ラアラ・スターダンス, daughter of Soramin and Jau, with her mother's horns and fleece.
QImage raara() {
  QImage img = portraitBackground(rgb(0xf0a0c8), rgb(0xa080e0), 24, 45);
  {
    Pix px(img);
    Rng rng(46);
    for (int i = 0; i < 12; ++i) px.ell(rgb(0xffe0f0), rng.range(74), rng.range(120), 3, 2);
  }
  inked(img, [](Pix& px) {
    portrait(px, 2.0, 38, 124, [&] {
      Chibi c;
      c.hair = rgb(0xfff0d8);
      c.hairStyle = Hair::Bob;
      c.eyes = rgb(0xd05080);
      c.mouth = Mouth::Open;
      c.outfit = rgb(0xff88b8);
      c.trim = kWhite;
      c.skirt = true;
      c.legs = rgb(0xffd6ae);
      c.shoes = rgb(0xa04060);
      c.arms = Arms::Front;
      chibi(px, c);
      // Fleecy curls and curled horns.
      for (int i = 0; i < 5; ++i) px.ell(rgb(0xfff8ec), 19 + i * 5, 7 + (i % 2) * 2, 7, 6);
      px.arc(rgb(0xe8a0a0), 12, 6, 9, 9, 330, 260, 2);
      px.arc(rgb(0xe8a0a0), 43, 6, 9, 9, 210, -260, 2);
      px.heart(rgb(0xff4070), 32, 41, 2.5);
    });
  });
  return upscale(img, 2, 153, 261);
}

// ビクトリードール: the doll that the cat Victory brought to life, a warrior of the nobles.
QImage victoryDoll() {
  QImage img(77, 131, QImage::Format_ARGB32);
  ditherGradient(img, rgb(0x801020), rgb(0x300410));
  {
    Pix px(img);
    for (int x = 0; x < 77; x += 8) px.box(rgb(0x600818), x, 0, 3, 131);  // curtain folds
    px.poly(rgb(0xb01828), {{0, 0}, {77, 0}, {77, 10}, {60, 16}, {38, 10}, {16, 16}, {0, 10}});
    px.box(kGold, 0, 10, 77, 2);
    for (int x = 8; x < 77; x += 20) px.box(kGold, x, 12, 2, 8);
  }
  ditherGlow(img, rgb(0xfff0c0), 38, 80, 36, 0.5);
  inked(img, [](Pix& px) {
    portrait(px, 2.0, 38, 124, [&] {
      Chibi c;
      c.skin = rgb(0xfff0f0);
      c.hair = rgb(0x40a8ff);
      c.hairStyle = Hair::Twin;
      c.eyes = rgb(0x1060d0);
      c.mouth = Mouth::Flat;
      c.outfit = rgb(0x2848c0);
      c.trim = kGold;
      c.skirt = true;
      c.legs = rgb(0xf0f0f0);
      c.shoes = rgb(0x202020);
      c.arms = Arms::RightUp;
      chibi(px, c);
      catEars(px, c, rgb(0x2848c0), rgb(0xffb0c0));
      // Doll joints at the cheeks and a rapier.
      px.dot(rgb(0xe0a0a0), 21, 28);
      px.dot(rgb(0xe0a0a0), 42, 28);
      sword(px, rightHand(c), rgb(0xe8f0ff), kGold, 18, -80);
      px.poly(kGold, {{28, 36}, {36, 36}, {32, 42}});  // the V of her master
    });
  });
  return upscale(img, 2, 153, 261);
}

// Before an ending is drawn: the star-seeker from behind, looking up at the stars.
QImage designPicture() {
  QImage img = portraitBackground(rgb(0x060620), rgb(0x283080), 90, 47);
  Rng rng(48);
  risingStars(img, rng, 10, 100);
  ditherGlow(img, rgb(0xfff0c0), 38, 30, 24, 0.7);
  {
    Pix px(img);
    px.star(rgb(0xfff0a0), 38, 30, 10);
    px.star(kWhite, 38, 30, 4);
    px.ell(rgb(0x101028), -10, 108, 100, 40);
    // Seen from behind: hair, cape, no face.
    px.ell(rgb(0x101028), 30, 82, 16, 16);
    px.poly(rgb(0x101028), {{30, 96}, {46, 96}, {52, 118}, {24, 118}});
    px.poly(rgb(0x101028), {{31, 84}, {28, 78}, {35, 82}, {38, 76}, {41, 82}, {48, 78}, {45, 85}});
  }
  return upscale(img, 2, 153, 261);
}

}  // namespace

QImage drawTitlePicture() { return upscale(drawTitle(), 2, 541, 365); }

std::vector<Named> portraitPictures() {
  return {{"pic0.bmp", soramin()}, {"pic1.bmp", starStardance()}, {"pic2.bmp", raara()}, {"pic3.bmp", victoryDoll()}};
}

QImage drawEndingDesign() { return designPicture(); }

}  // namespace mk
