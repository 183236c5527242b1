// The window's own pictures: the sword and card shop keepers (shown
// transparent on the panel, so drawn on the window's teal), the ending's
// design picture, and the 24 x 24 glyphs of the bitmap buttons.
#include "chibi.h"
#include "sprite.h"

namespace mk {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGold = rgb(0xf0c040);

QImage onTeal(const DrawFn& figure) {
  QImage img(64, 64, QImage::Format_ARGB32);
  img.fill(kTeal);
  inked(img, figure);
  return img;
}

// The sword master: she frees the spirit that lives in every sword.
void swordMaster(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0xa02818);
  c.hairStyle = Hair::Pony;
  c.eyes = rgb(0x208040);
  c.mouth = Mouth::Grin;
  c.angry = true;
  c.outfit = rgb(0x8a5a30);
  c.trim = rgb(0x403020);
  c.legs = rgb(0x403848);
  c.shoes = rgb(0x302018);
  c.sleeves = rgb(0xf0f0e0);
  c.arms = Arms::RightUp;
  chibi(px, c);
  px.box(rgb(0x3060c0), 19, 14, 26, 3);  // bandana
  px.box(rgb(0x3060c0), 44, 15, 5, 2);
  sword(px, rightHand(c), rgb(0xe0e8f8), kGold, 22, -95);
  // The sword's spirit slipping free.
  px.ell(rgb(0xa0e0ff), 4, 14, 10, 12);
  px.poly(rgb(0xa0e0ff), {{6, 24}, {12, 24}, {14, 32}});
  px.dot(kInk, 7, 18);
  px.dot(kInk, 11, 18);
}

// The card master: he collects rare cards and draws out a hero's hidden power.
void cardMaster(Pix& px) {
  Chibi c;
  c.hy = 24;
  c.hair = rgb(0x302820);
  c.eyes = rgb(0x3050a0);
  c.mouth = Mouth::Smile;
  c.outfit = rgb(0x40a0a0);
  c.trim = rgb(0xf0f0f0);
  c.legs = rgb(0x404860);
  c.shoes = rgb(0x603018);
  c.arms = Arms::Front;
  chibi(px, c);
  px.ell(rgb(0xe04040), 18, 8, 28, 10);  // cap
  px.box(rgb(0xe04040), 30, 14, 18, 3);
  px.arc(rgb(0x303030), 23, 23, 7, 7, 0, 360, 1);  // round glasses
  px.arc(rgb(0x303030), 34, 23, 7, 7, 0, 360, 1);
  // A fan of cards held up proudly.
  const QColor cards[] = {rgb(0xf04060), rgb(0x40a0f0), rgb(0xf0c040)};
  for (int i = 0; i < 3; ++i) {
    const double x = 22 + i * 7;
    px.box(kInk, x - 1, 35 - i, 10, 14);
    px.box(kWhite, x, 36 - i, 8, 12);
    px.box(cards[i], x + 1, 37 - i, 6, 10);
    px.star(kWhite, x + 4, 42 - i, 2);
  }
}

QImage glyph(const DrawFn& draw) {
  QImage g = newLayer(24, 24);
  inked(g, draw);
  return g;
}

}  // namespace

std::vector<Named> scenePictures() {
  std::vector<Named> out = {{"map.bmp", drawWorldMap()},
                            {"s.bmp", drawStartPicture()},
                            {"room.bmp", drawHomeRoom()},
                            {"title.bmp", drawTitlePicture()}};
  for (int stage = 1; stage <= 7; ++stage)
    out.push_back({"hana" + std::to_string(stage) + ".bmp", drawPlantStage(stage)});
  return out;
}

std::vector<Named> windowPictures() {
  std::vector<Named> out = {
      {"ken.bmp", onTeal(swordMaster)}, {"card.bmp", onTeal(cardMaster)}, {"end2.bmp", drawEndingDesign()}};
  // ＡVＯＵＴ (help): a question in a blue bubble.
  out.push_back({"glyph_help.png", glyph([](Pix& px) {
                   px.ball(rgb(0x3878e0), 2, 2, 20, 18);
                   px.poly(rgb(0x3878e0), {{6, 16}, {4, 22}, {11, 18}});
                   blockText(px, kWhite, 7, 3, 2, "?");
                 })});
  // ペット: the pet's woolly face.
  out.push_back({"glyph_pet.png", glyph([](Pix& px) { drawJau(px, 12, 14, 0.5, 0); })});
  // アイテム: a drawstring pouch with a star on it.
  out.push_back({"glyph_item.png", glyph([](Pix& px) {
                   px.ball(rgb(0xc08040), 3, 7, 18, 15);
                   px.poly(rgb(0xc08040), {{8, 9}, {6, 3}, {18, 3}, {16, 9}});
                   px.box(rgb(0xe03030), 7, 7, 10, 2);
                   px.star(rgb(0xffe040), 12, 15, 4);
                 })});
  // オープニング: a scroll of the story with a star seal.
  out.push_back({"glyph_opening.png", glyph([](Pix& px) {
                   px.box(rgb(0xf8ecc8), 5, 4, 14, 16);
                   px.ball(rgb(0xd8c098), 2, 2, 20, 5);
                   px.ball(rgb(0xd8c098), 2, 17, 20, 5);
                   for (int y = 8; y < 16; y += 3) px.box(rgb(0x907850), 8, y, 8, 1);
                   px.star(rgb(0xe03040), 16, 15, 3);
                 })});
  // 新しい勇者をつくる: a new hero's face, with a sparkle.
  out.push_back({"glyph_hero.png", glyph([](Pix& px) {
                   px.ell(rgb(0x3070e0), 3, 2, 17, 16);
                   px.ell(rgb(0xffd6ae), 5, 7, 13, 12);
                   px.box(rgb(0x3070e0), 5, 6, 13, 3);
                   px.box(kInk, 8, 11, 2, 3);
                   px.box(kInk, 13, 11, 2, 3);
                   px.box(rgb(0xa03030), 10, 16, 3, 1);
                   px.star(rgb(0xffe040), 19, 18, 4);
                 })});
  return out;
}

}  // namespace mk
