// Characters of the story who appear both as bosses and as toy-shop figures.
#include <cmath>

#include "chibi.h"
#include "sprite.h"

namespace mk {

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGold = rgb(0xf0c040);

void flower(Pix& px, QColor petal, QColor heart, double cx, double cy, double r) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5 - M_PI / 2;
    px.ell(petal, cx + std::cos(a) * r - r * 0.6, cy + std::sin(a) * r - r * 0.6, r * 1.2, r * 1.2);
  }
  px.ell(heart, cx - r * 0.5, cy - r * 0.5, r, r);
}
}  // namespace

// ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ: the finest archer in the universe, a flower in her hair.
void drawShootingFlower(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0xff70a8);
  c.hairStyle = Hair::Pony;
  c.eyes = rgb(0x20a060);
  c.mouth = Mouth::Flat;
  c.outfit = rgb(0x40b060);
  c.trim = rgb(0xffd0e8);
  c.skirt = true;
  c.legs = rgb(0xffd6ae);
  c.shoes = rgb(0x207040);
  c.arms = Arms::Out;
  chibi(px, c);
  flower(px, rgb(0xffe0f0), rgb(0xffd030), 41, 12, 4);
  // Bow drawn, a flower-tipped arrow ready to fly.
  const QPointF l = leftHand(c), r = rightHand(c);
  px.arc(rgb(0xa05a20), l.x() - 6, c.hy - 4, 12, 40, 90, 180, 2);
  px.line(rgb(0xf0f0f0), l.x(), c.hy - 4, l.x(), c.hy + 36);
  px.line(rgb(0xe0d0a0), r.x(), r.y(), 4, r.y(), 1);
  flower(px, rgb(0xff4080), rgb(0xfff060), 4, r.y(), 2.5);
  px.poly(rgb(0xffffff), {{r.x() + 1, r.y()}, {r.x() + 5, r.y() - 3}, {r.x() + 5, r.y() + 3}});
  for (auto [x, y] : {std::pair{54.0, 8.0}, {58.0, 52.0}, {6.0, 56.0}}) px.ell(rgb(0xff90c0), x, y, 4, 3);
}

// ハジメロボット, built by the scientist Takehara; the figure comes splashed in red.
void drawHajimeRobot(Pix& px, bool splattered) {
  const QColor red = rgb(0xe03028), white = rgb(0xf0f0f0), steel = rgb(0x707888);
  px.box(steel, 22, 48, 8, 8);
  px.box(steel, 34, 48, 8, 8);
  px.box(red, 19, 55, 13, 5);
  px.box(red, 32, 55, 13, 5);
  px.line(red, 16, 34, 8, 46, 6);
  px.line(red, 48, 34, 56, 46, 6);
  px.ball(white, 3, 42, 11, 11);
  px.ball(white, 50, 42, 11, 11);
  px.slab(white, 15, 30, 34, 20);
  px.box(red, 15, 44, 34, 3);
  blockText(px, red, 29, 33, 1, "H");
  px.ball(kGold, 12, 28, 8, 8);
  px.ball(kGold, 44, 28, 8, 8);
  // Head: a red box with round searchlight eyes and a grille mouth.
  px.line(steel, 32, 2, 32, 10, 1);
  px.ball(rgb(0xffe040), 29, 0, 6, 6);
  px.slab(red, 16, 8, 32, 22);
  px.box(rgb(0xfff0e0), 19, 12, 26, 14);
  px.ball(rgb(0xffe040), 20, 13, 10, 10);
  px.ball(rgb(0xffe040), 34, 13, 10, 10);
  px.box(rgb(0x202020), 24, 16, 3, 4);
  px.box(rgb(0x202020), 38, 16, 3, 4);
  for (int x = 25; x < 40; x += 3) px.box(steel, x, 24, 2, 2);
  px.box(steel, 13, 14, 3, 8);
  px.box(steel, 48, 14, 3, 8);
  if (splattered) {
    const QColor blood = rgb(0xb00010);
    Rng rng(77);
    for (int i = 0; i < 9; ++i) {
      const double x = 10 + rng.range(44), y = 8 + rng.range(44), r = 2 + rng.range(3);
      px.ell(blood, x, y, r * 1.4, r);
      px.dot(blood, int(x + r * 2), int(y - 1));
      px.dot(blood, int(x - 2), int(y + r + 1));
    }
    px.box(blood, 26, 26, 2, 6);
  }
}

// オクタビアン: ruler of the Euterpe clan; as queen; and in her young explorer days.
void drawOctavian(Pix& px, int version) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0xf8d050);
  c.hairStyle = version == 2 ? Hair::Bob : Hair::Long;
  c.eyes = rgb(0x6040c0);
  c.mouth = version == 1 ? Mouth::Flat : Mouth::Smile;
  if (version == 2) {
    c.outfit = rgb(0xf0f0f0);
    c.trim = rgb(0xff8020);
    c.legs = rgb(0xf0f0f0);
    c.shoes = rgb(0xff8020);
    c.sleeves = rgb(0xd8d8e0);
    c.gloves = rgb(0xff8020);
    c.arms = Arms::RightUp;
  } else {
    c.outfit = version == 1 ? rgb(0xc01830) : rgb(0x7048c0);
    c.trim = version == 1 ? kWhite : kGold;
    c.robe = true;
    c.shoes = kGold;
    c.arms = Arms::RightUp;
  }
  if (version == 1) cape(px, c, rgb(0xa01028));
  chibi(px, c);
  const QPointF h = rightHand(c);
  if (version == 2) {
    // Space suit, a glass helmet and the star she is pointing out.
    px.arc(rgb(0xc0f0ff), 17, c.hy - 16, 30, 30, 0, 360, 1);
    px.arc(kWhite, 20, c.hy - 13, 10, 10, 90, 90, 1);
    px.box(rgb(0x40c0ff), 28, 37, 8, 5);
    px.star(rgb(0xfff080), h.x() + 2, h.y() - 8, 5);
    return;
  }
  if (version == 1) {
    // Ermine trim and the great crown of the throne she inherited.
    px.box(kWhite, 20, 36, 24, 3);
    for (int x = 21; x < 44; x += 4) px.dot(rgb(0x202020), x, 37);
    crown(px, c, kGold, rgb(0x40a0ff));
    px.box(kGold, 17, 12, 30, 2);
  } else {
    px.box(kGold, 21, 12, 22, 2);  // a tiara
    px.star(rgb(0x80e0ff), 32, 12, 3);
  }
  staff(px, h, kGold, 6, 58);
  px.star(version == 1 ? rgb(0xff4060) : rgb(0x80e0ff), h.x(), 6, 5);
}

// The assassin siblings who served the demon king: Aurora and his sister Vision.
void drawAssassin(Pix& px, bool sister) {
  Chibi c;
  c.hy = 25;
  c.hair = sister ? rgb(0xff88c0) : rgb(0x40e0b0);
  c.hairStyle = sister ? Hair::Twin : Hair::Spiky;
  c.eyes = sister ? rgb(0xd02070) : rgb(0x20a080);
  c.mouth = Mouth::Flat;
  c.blush = sister;
  c.outfit = rgb(0x282838);
  c.trim = sister ? rgb(0xff88c0) : rgb(0xa060ff);
  c.legs = rgb(0x202030);
  c.shoes = rgb(0x101018);
  c.arms = sister ? Arms::RightUp : Arms::Out;
  // The long scarf streams out behind.
  const QColor s1 = sister ? rgb(0xff5090) : rgb(0x40ffb0);
  const QColor s2 = sister ? rgb(0xffa0c8) : rgb(0x9060ff);
  px.poly(s1, {{36, 36}, {58, 30}, {62, 36}, {40, 40}});
  px.poly(s2, {{44, 38}, {60, 40}, {56, 46}, {42, 41}});
  chibi(px, c);
  // Mask over the mouth.
  px.box(s1, 21, 30, 22, 5);
  px.box(s2, 21, 33, 22, 2);
  const QPointF r = rightHand(c), l = leftHand(c);
  sword(px, r, rgb(0xe0e8f0), rgb(0x303040), 12, sister ? -110 : -40);
  if (!sister) sword(px, l, rgb(0xe0e8f0), rgb(0x303040), 12, -140);
  if (sister) {
    px.heart(rgb(0xff5090), 12, 14, 3);
  }
}

// ビクトリー, the space cat who fought for justice, before its colour changed.
void drawVictory(Pix& px) {
  const QColor fur = rgb(0xe8ecf4), suit = rgb(0x2848c0);
  px.poly(rgb(0xe02030), {{20, 30}, {44, 30}, {54, 60}, {10, 60}});  // cape
  px.arc(fur, 40, 34, 20, 20, 270, 200, 4);                          // tail
  px.box(suit, 22, 48, 8, 9);
  px.box(suit, 34, 48, 8, 9);
  px.box(kGold, 21, 55, 10, 3);
  px.box(kGold, 33, 55, 10, 3);
  px.slab(suit, 20, 32, 24, 18);
  px.poly(kGold, {{26, 36}, {29, 36}, {32, 43}, {35, 36}, {38, 36}, {33, 47}, {31, 47}});  // the V
  px.line(suit, 22, 34, 12, 22, 5);
  px.ball(fur, 7, 15, 9, 9);  // a raised fist
  px.line(suit, 42, 34, 50, 44, 5);
  px.ball(fur, 47, 42, 8, 8);
  // Cat head inside a glass helmet.
  px.poly(fur, {{19, 16}, {18, 2}, {28, 10}});
  px.poly(fur, {{45, 16}, {46, 2}, {36, 10}});
  px.poly(rgb(0xffb0c0), {{21, 12}, {21, 6}, {26, 10}});
  px.poly(rgb(0xffb0c0), {{43, 12}, {43, 6}, {38, 10}});
  px.ball(fur, 16, 6, 32, 28);
  px.ell(rgb(0x40c0ff), 22, 15, 7, 8);
  px.ell(rgb(0x40c0ff), 35, 15, 7, 8);
  px.box(kInk, 25, 15, 2, 8);
  px.box(kInk, 38, 15, 2, 8);
  px.poly(rgb(0xff8090), {{30, 25}, {34, 25}, {32, 27}});
  px.line(kInk, 16, 24, 8, 22);
  px.line(kInk, 48, 24, 56, 22);
  px.arc(rgb(0xc0f0ff), 12, 0, 40, 36, 20, 140, 1);
  px.arc(kWhite, 16, 3, 16, 14, 100, 60, 1);
}

}  // namespace mk
