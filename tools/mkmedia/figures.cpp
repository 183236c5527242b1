// The ten SR figures of the toy shop, side by side in one 640 x 64 strip:
// figure k fills the 64 x 64 cell whose left edge is at x = 64k.
#include "chibi.h"
#include "sprite.h"

namespace mk {

namespace {
const QColor kWhite(255, 255, 255);
const QColor kGold = rgb(0xf0c040);

// マクベス: the young finance king M, dressed as a prince of Danae.
void macbeth(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0x282018);
  c.eyes = rgb(0x3050a0);
  c.mouth = Mouth::Smile;
  c.outfit = rgb(0x2848a8);
  c.trim = kGold;
  c.legs = rgb(0xf0f0f0);
  c.shoes = rgb(0x402010);
  c.arms = Arms::RightUp;
  cape(px, c, rgb(0xc02030));
  chibi(px, c);
  px.box(kGold, 21, 11, 22, 2);  // circlet
  px.box(rgb(0xff4060), 31, 10, 2, 2);
  px.box(kGold, 20, 35, 5, 3);  // epaulettes
  px.box(kGold, 39, 35, 5, 3);
  blockText(px, kGold, 30, 37, 1, "M");
  sword(px, rightHand(c), rgb(0xe0e8f8), kGold, 16, -70);
}

// イチゴ: a girl who loves strawberries, in a strawberry hat.
void ichigo(Pix& px) {
  Chibi c;
  c.hy = 26;
  c.hair = rgb(0x903020);
  c.hairStyle = Hair::Twin;
  c.eyes = rgb(0xd02040);
  c.mouth = Mouth::Open;
  c.outfit = rgb(0xff90b0);
  c.trim = kWhite;
  c.skirt = true;
  c.legs = rgb(0xffffff);
  c.shoes = rgb(0xd02040);
  c.arms = Arms::Front;
  chibi(px, c);
  px.ell(rgb(0xe02030), 18, 6, 28, 16);
  px.box(rgb(0xe02030), 18, 14, 28, 3);
  for (auto [x, y] : {std::pair{22, 10}, {28, 8}, {34, 9}, {40, 11}, {25, 14}, {37, 14}}) px.dot(rgb(0xfff080), x, y);
  px.poly(rgb(0x40b030), {{26, 6}, {32, 0}, {38, 6}, {32, 4}});
  // A big strawberry held in both hands.
  px.poly(rgb(0xe02030), {{25, 40}, {39, 40}, {32, 52}});
  px.ell(rgb(0xe02030), 25, 37, 14, 8);
  px.poly(rgb(0x40b030), {{27, 38}, {32, 34}, {37, 38}});
  for (auto [x, y] : {std::pair{29, 42}, {34, 43}, {31, 46}}) px.dot(rgb(0xfff080), x, y);
}

// ハリー中尉: the famous commando of the Earth age.
void harry(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.skin = rgb(0xd8a078);
  c.hair = rgb(0x403020);
  c.eyes = rgb(0x202020);
  c.mouth = Mouth::Grin;
  c.blush = false;
  c.outfit = rgb(0x607040);
  c.trim = rgb(0x403020);
  c.legs = rgb(0x506038);
  c.shoes = rgb(0x302018);
  c.arms = Arms::Front;
  chibi(px, c);
  for (auto [x, y] : {std::pair{24, 38}, {34, 41}, {28, 44}, {38, 36}}) px.box(rgb(0x3a4828), x, y, 4, 3);
  px.ell(rgb(0x2a4020), 17, 7, 28, 10);  // beret
  px.box(rgb(0x2a4020), 19, 12, 26, 3);
  px.star(kGold, 22, 12, 2.5);
  px.box(rgb(0x181818), 22, 24, 20, 3);  // dark glasses
  // Rifle held across the chest.
  px.line(rgb(0x404040), 14, 50, 52, 36, 3);
  px.line(rgb(0x7a5030), 14, 50, 24, 46, 4);
}

// ロラン: the famous pilot of the Earth age, goggles up and thumb up.
void roland(Pix& px) {
  Chibi c;
  c.hy = 25;
  c.hair = rgb(0xd8b060);
  c.eyes = rgb(0x2080c0);
  c.mouth = Mouth::Grin;
  c.outfit = rgb(0x8a5028);
  c.trim = rgb(0xf0d8a0);
  c.legs = rgb(0x505868);
  c.shoes = rgb(0x302018);
  c.arms = Arms::RightUp;
  chibi(px, c);
  px.ell(rgb(0x7a4a20), 18, 9, 28, 14);  // leather flight cap
  px.box(rgb(0x7a4a20), 18, 15, 4, 14);
  px.box(rgb(0x7a4a20), 42, 15, 4, 14);
  px.ball(rgb(0x80d0ff), 22, 11, 9, 7);  // goggles
  px.ball(rgb(0x80d0ff), 33, 11, 9, 7);
  px.box(rgb(0x505050), 30, 13, 4, 2);
  px.poly(kWhite, {{24, 35}, {40, 35}, {46, 40}, {52, 38}, {50, 44}, {36, 40}});  // scarf
  const QPointF h = rightHand(c);
  px.box(c.skin, h.x() - 1, h.y() - 6, 2, 4);  // thumb up
}

const QColor kShelves[] = {rgb(0xa0c8e8), rgb(0xe8b8d0), rgb(0xc8e0a0), rgb(0xe8d098), rgb(0xc8b8e8)};

}  // namespace

std::vector<Named> figurePictures() {
  const DrawFn figures[10] = {
      drawGuuguu,
      [](Pix& px) { drawAssassin(px, true); },
      drawShootingFlower,
      macbeth,
      [](Pix& px) { drawOctavian(px, 0); },
      [](Pix& px) { drawHajimeRobot(px, true); },
      ichigo,
      harry,
      [](Pix& px) { drawOctavian(px, 1); },
      roland,
  };
  QImage strip(640, 64, QImage::Format_ARGB32);
  strip.fill(Qt::black);
  QPainter p(&strip);
  for (int k = 0; k < 10; ++k) p.drawImage(64 * k, 0, figurine(kShelves[k % 5], figures[k], 400 + k));
  p.end();
  return {{"f.bmp", strip}};
}

}  // namespace mk
