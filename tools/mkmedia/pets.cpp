// ヂャウ, the sheep-like creature from Norstrilia that the hero can keep as a
// pet: smiling, snuggling up, heart-eyed — and its final form, fought at home.
#include <cmath>

#include "sprite.h"

namespace mk {

namespace {
const QColor kWhite(255, 255, 255);
const QColor kWool = rgb(0xfff4e0), kWoolShade = rgb(0xe8d4b8), kFace = rgb(0xf4c898);

void wool(Pix& px, double cx, double cy, double w, double h) {
  // A cloud of little balls makes the fleece.
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * M_PI / n;
    const double bx = cx + std::cos(a) * w * 0.36, by = cy + std::sin(a) * h * 0.34;
    px.ell(kWoolShade, bx - w * 0.2, by - h * 0.2 + 1, w * 0.4, h * 0.4);
  }
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * M_PI / n;
    const double bx = cx + std::cos(a) * w * 0.36, by = cy + std::sin(a) * h * 0.34;
    px.ell(kWool, bx - w * 0.19, by - h * 0.2, w * 0.36, h * 0.36);
  }
  px.ell(kWool, cx - w * 0.38, cy - h * 0.36, w * 0.76, h * 0.72);
  px.ell(kWhite, cx - w * 0.3, cy - h * 0.3, w * 0.22, h * 0.14);
}
}  // namespace

void drawJau(Pix& px, double cx, double cy, double s, int mood) {
  px.scaled(s, cx, cy, [&] {
    const bool final = mood == 3;
    const double x = cx, y = cy;
    if (final) {
      // Wings of the final form.
      for (int side = -1; side <= 1; side += 2) {
        const double d = side;
        px.poly(rgb(0xfffcf0), {{x + d * 10, y - 4},
                                {x + d * 30, y - 24},
                                {x + d * 32, y - 10},
                                {x + d * 30, y + 2},
                                {x + d * 24, y + 8},
                                {x + d * 12, y + 8}});
        px.poly(rgb(0xe8e0ff), {{x + d * 12, y + 2}, {x + d * 30, y - 4}, {x + d * 24, y + 8}, {x + d * 12, y + 8}});
      }
    }
    // Little black legs and a tuft of tail.
    px.box(rgb(0x3a2a28), x - 12, y + 12, 5, 9);
    px.box(rgb(0x3a2a28), x + 7, y + 12, 5, 9);
    px.box(rgb(0x3a2a28), x - 5, y + 14, 4, 8);
    px.box(rgb(0x3a2a28), x + 2, y + 14, 4, 8);
    wool(px, x, y + 2, final ? 48 : 40, final ? 30 : 26);
    // Ears and curled horns.
    px.ell(kFace, x - 19, y - 8, 10, 6);
    px.ell(kFace, x + 9, y - 8, 10, 6);
    const QColor horn = final ? rgb(0xf0c040) : rgb(0xe8a0a0);
    px.arc(horn, x - 16, y - 17, 10, 10, 330, 260, final ? 3 : 2);
    px.arc(horn, x + 6, y - 17, 10, 10, 210, -260, final ? 3 : 2);
    // The face, with a fleece fringe on top.
    px.ell(kFace, x - 9, y - 12, 18, 20);
    px.ell(darker(kFace, 115), x + 3, y - 4, 5, 10);
    px.ell(kWool, x - 8, y - 17, 8, 7);
    px.ell(kWool, x - 2, y - 18, 8, 7);
    px.ell(kWool, x + 2, y - 16, 7, 6);
    const QColor pink = rgb(0xff8ca0);
    switch (mood) {
      case 1:  // snuggling: blissful closed eyes and a big blush
        px.closedEye(kInk, x - 7, y - 4, 5);
        px.closedEye(kInk, x + 2, y - 4, 5);
        px.box(pink, x - 9, y, 5, 2);
        px.box(pink, x + 4, y, 5, 2);
        break;
      case 2:  // heart-shaped eyes
        px.heart(rgb(0xf02050), x - 4.5, y - 3, 2.6);
        px.heart(rgb(0xf02050), x + 4.5, y - 3, 2.6);
        px.box(pink, x - 9, y + 1, 4, 1);
        px.box(pink, x + 5, y + 1, 4, 1);
        break;
      default:  // a happy face; the final form looks on wisely
        px.eye(final ? rgb(0x6040c0) : rgb(0x402010), x - 6, y - 6, 3, 5);
        px.eye(final ? rgb(0x6040c0) : rgb(0x402010), x + 3, y - 6, 3, 5);
        px.box(pink, x - 9, y, 3, 1);
        px.box(pink, x + 6, y, 3, 1);
        break;
    }
    px.ell(rgb(0xa06048), x - 2, y + 1, 4, 2);
    if (mood == 1 || mood == 2) {
      px.box(rgb(0xa03030), x - 2, y + 4, 4, 2);
      px.box(rgb(0xff7080), x - 1, y + 5, 2, 1);
    } else {
      px.box(rgb(0xa03030), x - 2, y + 4, 4, 1);
      px.dot(rgb(0xa03030), int(x - 3), int(y + 3));
      px.dot(rgb(0xa03030), int(x + 2), int(y + 3));
    }
    if (final) {
      for (int i = 0; i < 5; ++i) px.star(rgb(0xfff080), x - 12 + i * 6, y - 22 - (i == 2 ? 3 : (i % 2) * 2), 2.5);
      px.ell(rgb(0x80e0ff), x - 3, y + 9, 6, 6);  // a gem on the chest
    }
  });
}

std::vector<Named> petPictures() {
  std::vector<Named> out;
  const char* files[] = {"jau.bmp", "jau2.bmp", "jau3.bmp"};
  for (int mood = 0; mood < 3; ++mood) {
    // Drawn at half size on a little meadow, then enlarged to 140 x 140.
    QImage small(70, 70, QImage::Format_ARGB32);
    ditherGradient(small, rgb(0x9ad8f8), rgb(0xd8f0ff), 0, 48);
    ditherGradient(small, rgb(0x78c858), rgb(0x4a9838), 48, 70);
    {
      Pix px(small);
      px.ell(kWhite, 4, 8, 16, 6);
      px.ell(kWhite, 10, 5, 10, 6);
      px.ell(kWhite, 48, 14, 16, 5);
      for (int i = 0; i < 6; ++i) px.box(rgb(0x3a8028), 4 + i * 12, 52 + (i % 2) * 8, 1, 3);
      px.ell(rgb(0x3a7828), 12, 58, 46, 8);
    }
    inked(small, [&](Pix& p) {
      if (mood == 1) {
        // Leaning in for a cuddle.
        p.painter().translate(35, 44);
        p.painter().rotate(-10);
        p.painter().translate(-35, -44);
      }
      drawJau(p, 35, 38, 1.25, mood);
    });
    Pix px(small);
    if (mood == 1) {
      px.heart(rgb(0xff6090), 60, 12, 3);
    } else if (mood == 2) {
      px.heart(rgb(0xff4070), 10, 24, 4);
      px.heart(rgb(0xff6090), 58, 10, 5);
      px.heart(rgb(0xff90b0), 62, 30, 3);
    }
    out.push_back({files[mood], upscale(small, 2, 140, 140)});
  }
  return out;
}

}  // namespace mk
