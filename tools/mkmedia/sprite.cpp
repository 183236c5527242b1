/*
 * Assembles 64 x 64 pictures from back to front: dithered backdrop, lights and floor or stand,
 * then the figure, then any frame or tag. The figure is drawn on a transparent layer of its own,
 * because the outline is found from alpha and would have no edge to follow on a painted backdrop.
 * Each step opens its own painter on the image, so Pix objects sit in short blocks that end before
 * the next step. The seed fixes where the random stars and glints fall.
 */
#include "sprite.h"

#include <cmath>

namespace mk {

namespace {

QImage figureLayer(const DrawFn& figure, int w = kSprite, int h = kSprite) {
  QImage layer = newLayer(w, h);
  {
    // The block closes the painter before outline reads and writes the pixels directly.
    Pix px(layer);
    figure(px);
  }
  outline(layer);
  return layer;
}

// A disc of sky colour, four pixels right and two up, covers most of the moon and leaves a sliver
// at the lower left. sky has to match the top of the backdrop, or the covering disc would show.
void crescent(QImage& img, QColor moon, QColor sky) {
  Pix px(img);
  px.ell(moon, 45, 3, 14, 14);
  px.ell(sky, 49, 1, 14, 14);
}

}  // namespace

// The layer is as large as dst, so the figure can use dst's own coordinates.
void inked(QImage& dst, const DrawFn& figure) { compose(dst, figureLayer(figure, dst.width(), dst.height())); }

QImage sprite(const Backdrop& bd, const DrawFn& figure, std::uint32_t seed) {
  QImage img(kSprite, kSprite, QImage::Format_ARGB32);
  ditherGradient(img, bd.top, bd.bottom);
  Rng rng(seed);
  // Stars stay above row 44 or so, clear of the floor shadow that starts at 52.
  if (bd.stars > 0) starfield(img, rng, bd.stars, rgb(0xfff6c0), 44);
  // A default QColor is invalid, which is how a Backdrop leaves out its moon, glow or floor.
  if (bd.moon.isValid()) crescent(img, bd.moon, bd.top);
  if (bd.glow.isValid()) ditherGlow(img, bd.glow, 32, 32, 30, 0.8);
  if (bd.floor.isValid()) {
    Pix px(img);
    px.ell(bd.floor, 10, 52, 44, 10);
    px.ell(darker(bd.floor, 130), 16, 54, 32, 6);
  }
  compose(img, figureLayer(figure));
  return img;
}

QImage bossSprite(const Backdrop& bd, QColor aura, const DrawFn& figure, std::uint32_t seed) {
  QImage img(kSprite, kSprite, QImage::Format_ARGB32);
  ditherGradient(img, bd.top, bd.bottom);
  {
    // Rays of power behind the boss.
    Pix px(img);
    const QColor ray = mix(bd.top, aura, 0.45);
    // Stepping by two draws eight wedges of 22.5 degrees with equal gaps. At 60 long they pass
    // even the farthest corner, about 47 away.
    for (int i = 0; i < 16; i += 2) {
      const double a0 = i * M_PI / 8 + 0.1, a1 = (i + 1) * M_PI / 8 + 0.1;
      px.poly(ray, {{32, 30},
                    {32 + 60 * std::cos(a0), 30 + 60 * std::sin(a0)},
                    {32 + 60 * std::cos(a1), 30 + 60 * std::sin(a1)}});
    }
  }
  Rng rng(seed);
  if (bd.stars > 0) starfield(img, rng, bd.stars, rgb(0xfff6c0), 60);
  if (bd.moon.isValid()) crescent(img, bd.moon, bd.top);
  ditherGlow(img, aura, 32, 30, 30, 0.9);
  if (bd.floor.isValid()) {
    Pix px(img);
    px.ell(bd.floor, 8, 53, 48, 10);
    px.ell(darker(bd.floor, 130), 14, 55, 36, 6);
  }
  compose(img, figureLayer(figure));
  {
    // A gilded frame with corner studs marks the grander foes.
    Pix px(img);
    const QColor gold = rgb(0xf0c040), deep = rgb(0x905810);
    // The frame comes after the figure so that wide limbs cannot cover it: a dark ring on the
    // outermost pixels, gold just inside.
    px.box(deep, 0, 0, 64, 1);
    px.box(deep, 0, 63, 64, 1);
    px.box(deep, 0, 0, 1, 64);
    px.box(deep, 63, 0, 1, 64);
    px.box(gold, 1, 1, 62, 1);
    px.box(gold, 1, 62, 62, 1);
    px.box(gold, 1, 1, 1, 62);
    px.box(gold, 62, 1, 1, 62);
    for (auto [x, y] : {std::pair{0, 0}, {58, 0}, {0, 58}, {58, 58}}) {
      px.box(deep, x, y, 6, 6);
      px.box(gold, x + 1, y + 1, 4, 4);
      px.dot(rgb(0xfff8d0), x + 2, y + 2);
    }
  }
  return img;
}

QImage figurine(QColor shelf, const DrawFn& figure, std::uint32_t seed) {
  QImage img(kSprite, kSprite, QImage::Format_ARGB32);
  ditherGradient(img, lighter(shelf, 140), shelf);
  {
    Pix px(img);
    // The shelf's back board and the stand the figure is fixed to.
    for (int x = 15; x < 64; x += 16) px.box(darker(shelf, 115), x, 0, 1, 50);
    px.box(darker(shelf, 125), 0, 50, 64, 14);
    px.box(lighter(shelf, 120), 0, 50, 64, 1);
    // The dark ellipse sits lower than the lighter one, and what shows beneath reads as the
    // stand's rim.
    px.ell(rgb(0x303848), 12, 52, 40, 10);
    px.ell(rgb(0x6878a0), 12, 50, 40, 9);
    px.ell(rgb(0x98a8d0), 18, 51, 18, 3);
  }
  compose(img, figureLayer(figure));
  Pix px(img);
  // "SR" on a gold tag in the corner, and the glint of a fresh plastic figure.
  px.box(rgb(0x905810), 1, 1, 14, 9);
  px.box(rgb(0xf0c040), 2, 2, 12, 7);
  // At scale 1 the two letters are 11 x 7, which fits the 12 x 7 gold area.
  blockText(px, rgb(0x803000), 2, 2, 1, "SR");
  Rng rng(seed);
  // The centre falls within 50 to 57 across and 8 to 13 down, so its two-pixel rays stay inside
  // the picture and away from the tag.
  px.sparkle(QColor(255, 255, 255), 50 + rng.range(8), 8 + rng.range(6), 2);
  return img;
}

}  // namespace mk
