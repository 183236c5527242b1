/*
 * Supplies the drawing vocabulary of the picture tool: colour arithmetic, hard-edged shapes on a
 * QPainter, pixel passes such as outlining and dithering, block lettering and BMP output. Shapes
 * go through Pix, which holds a painter open on the image for its whole life, while the dithers,
 * outline and the savers read or write pixels directly. A Pix must therefore be gone before
 * compose, starfield or another Pix opens the same image. Colours are kept few by banding and
 * nearest-neighbour scaling, and that is what lets saveBmp choose its palette format.
 */
#include "pixelart.h"

#include <QFile>
#include <QHash>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace mk {

QColor rgb(unsigned hex) { return QColor((hex >> 16) & 255, (hex >> 8) & 255, hex & 255); }

// The percentage above 100 becomes the share of white, so 145 mixes in 45 %. Anything under 100
// leaves the colour alone and 200 or more gives white.
QColor lighter(QColor c, int percent) {
  // Mixing towards white keeps saturated colours from clipping to odd hues.
  const double t = std::clamp((percent - 100) / 100.0, 0.0, 1.0);
  return mix(c, QColor(255, 255, 255), t);
}

// Divides each channel, so 140 turns 240 into 171 and alpha stays as it was. Keep percent at 100
// or more: below that a bright channel would pass 255, which QColor rejects as invalid. The max
// only prevents division by zero.
QColor darker(QColor c, int percent) {
  const double f = 100.0 / std::max(percent, 1);
  return QColor(int(c.red() * f), int(c.green() * f), int(c.blue() * f), c.alpha());
}

// Interpolates all four channels, alpha included, with rounding. t is not clamped, so callers must
// keep it within 0 to 1.
QColor mix(QColor a, QColor b, double t) {
  auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

QImage newLayer(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels; outline depends on untouched ones having zero alpha.
  img.fill(Qt::transparent);
  return img;
}

Pix::Pix(QImage& img) : p_(&img) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setPen(Qt::NoPen);
}

void Pix::box(QColor c, double x, double y, double w, double h) { p_.fillRect(QRectF(x, y, w, h), c); }

void Pix::ell(QColor c, double x, double y, double w, double h) {
  p_.setPen(Qt::NoPen);
  p_.setBrush(c);
  p_.drawEllipse(QRectF(x, y, w, h));
}

// Clear mode wipes the covered pixels whatever the brush colour, so the black passed on is
// irrelevant. The mode sticks to the painter, hence the return to SourceOver before anything else
// is drawn.
void Pix::clearEll(double x, double y, double w, double h) {
  p_.setCompositionMode(QPainter::CompositionMode_Clear);
  ell(QColor(0, 0, 0), x, y, w, h);
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Pix::poly(QColor c, std::initializer_list<QPointF> pts) { poly(c, QPolygonF(QList<QPointF>(pts))); }

void Pix::poly(QColor c, const QPolygonF& pts) {
  p_.setPen(Qt::NoPen);
  p_.setBrush(c);
  p_.drawPolygon(pts);
}

// Square caps reach half a width past both ends, which keeps short joined strokes such as
// closedEye's free of gaps. The pen is switched off again to restore the no-pen state the
// constructor set up.
void Pix::line(QColor c, double x1, double y1, double x2, double y2, double width) {
  QPen pen(c, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  p_.setPen(pen);
  p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  p_.setPen(Qt::NoPen);
}

void Pix::dot(QColor c, int x, int y) { p_.fillRect(x, y, 1, 1, c); }

void Pix::arc(QColor c, double x, double y, double w, double h, double a0, double span, double width) {
  QPen pen(c, width, Qt::SolidLine, Qt::FlatCap);
  p_.setPen(pen);
  p_.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree: 260 becomes 4160. A negative span runs
  // clockwise, which is how mirrored horns are drawn.
  p_.drawArc(QRectF(x, y, w, h), int(a0 * 16), int(span * 16));
  p_.setPen(Qt::NoPen);
}

// The shadow and the body share their top-left corner, and the body is only 86 % as large, so the
// dark colour stays visible along the lower right.
void Pix::ball(QColor c, double x, double y, double w, double h) {
  ell(darker(c, 140), x, y, w, h);
  ell(c, x, y, w * 0.86, h * 0.86);
  ell(lighter(c, 145), x + w * 0.18, y + h * 0.14, w * 0.26, h * 0.22);
}

void Pix::slab(QColor c, double x, double y, double w, double h) {
  box(c, x, y, w, h);
  box(darker(c, 135), x + w * 0.68, y, w - w * 0.68, h);
  box(lighter(c, 135), x, y, std::max(1.0, w * 0.12), h);
}

// Ten corners 36 degrees apart alternate between r and r * inner. The -90 puts the first point at
// the top, because y grows downwards.
void Pix::star(QColor c, double cx, double cy, double r, double inner, double rotDeg) {
  QPolygonF pts;
  for (int i = 0; i < 10; ++i) {
    const double a = (rotDeg - 90 + i * 36) * M_PI / 180.0;
    const double rr = (i % 2 == 0) ? r : r * inner;
    pts << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  poly(c, pts);
}

// Traces 270 degrees of the outer circle, leaving out the 90 around the opening, then returns
// along a circle of 0.85 r moved half a radius towards it. Opposite the opening the edges lie at r
// and 0.35 r from the centre, so the moon is 0.65 r thick there.
void Pix::crescent(QColor c, double cx, double cy, double r, double openDeg) {
  const double o = openDeg * M_PI / 180.0;
  const double ix = cx + std::cos(o) * r * 0.5, iy = cy + std::sin(o) * r * 0.5;
  QPolygonF pts;
  for (int i = 0; i <= 24; ++i) {
    const double a = o + M_PI * 0.25 + i * (M_PI * 1.5 / 24);
    pts << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  for (int i = 24; i >= 0; --i) {
    const double a = o + M_PI * 0.25 + i * (M_PI * 1.5 / 24);
    pts << QPointF(ix + r * 0.85 * std::cos(a), iy + r * 0.85 * std::sin(a));
  }
  poly(c, pts);
}

// Two round lobes above a triangle. The lobes overlap by 0.2 r, one pixel at r = 5, so no slit
// shows between them.
void Pix::heart(QColor c, double cx, double cy, double r) {
  ell(c, cx - r, cy - r * 0.8, r * 1.1, r * 1.1);
  ell(c, cx - r * 0.1, cy - r * 0.8, r * 1.1, r * 1.1);
  poly(c, {{cx - r, cy - r * 0.15}, {cx + r, cy - r * 0.15}, {cx, cy + r * 1.05}});
}

// Painted in layers: ink over the full height, iris over the lower 60 %, then the glint at the
// upper left. The glint never shrinks below one pixel, so tiny eyes still get one.
void Pix::eye(QColor iris, double x, double y, double w, double h) {
  box(kInk, x, y, w, h);
  box(iris, x, y + h * 0.4, w, h * 0.6);
  box(QColor(255, 255, 255), x, y, std::max(1.0, w / 2), std::max(1.0, h / 3));
}

void Pix::closedEye(QColor c, double x, double y, double w) {
  line(c, x, y + 1, x + w / 2, y);
  line(c, x + w / 2, y, x + w, y + 1);
}

void Pix::sparkle(QColor c, int x, int y, int r) {
  box(c, x - r, y, 2 * r + 1, 1);
  box(c, x, y - r, 1, 2 * r + 1);
  if (r >= 2) box(lighter(c, 180), x, y, 1, 1);
}

void outline(QImage& layer, QColor ink) {
  // Neighbours are tested on an untouched copy; testing the layer itself would count fresh ink as
  // solid and let the outline spread across the picture.
  const QImage src = layer.copy();
  const int w = src.width(), h = src.height();
  // Positions beyond the edge count as empty, and so do pixels with alpha up to 128. A figure cut
  // off by the border gets no ink along that side.
  auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && qAlpha(src.pixel(x, y)) > 128; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
        layer.setPixel(x, y, ink.rgba());
}

void compose(QImage& dst, const QImage& layer, int x, int y) {
  QPainter p(&dst);
  p.drawImage(x, y, layer);
}

namespace {
const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// Compares t with a threshold that repeats every four pixels both ways. At t = 0.5 the entries 0
// to 7 pass, half the tile; at 0 none pass and at 1 all do.
bool ditherOn(int x, int y, double t) { return t * 16.0 > kBayer[y & 3][x & 3] + 0.5; }
}  // namespace

// Fills rows y0 up to but not including y1, so adjoining gradients can share a boundary value. The
// rows must lie inside the image; a negative y1 means down to the bottom.
void ditherGradient(QImage& img, QColor top, QColor bottom, int y0, int y1) {
  if (y1 < 0) y1 = img.height();
  const int steps = 4;  // a few flat bands with dithered seams, like a 256-colour palette
  for (int y = y0; y < y1; ++y) {
    // t runs from 0 to 4 over the rows. With 64 rows, row 21 gives 1.33: band 1, mixing the 25 %
    // and 50 % colours with a dither level of 0.33. A single row takes the top colour instead of
    // dividing by zero.
    const double t = (y1 - y0 <= 1) ? 0.0 : double(y - y0) / (y1 - y0 - 1) * steps;
    // The last row reaches t = 4; holding the band at 3 makes frac 1, so that row is purely the
    // bottom colour.
    const int band = std::min(int(t), steps - 1);
    const double frac = t - band;
    const QColor a = mix(top, bottom, double(band) / steps);
    const QColor b = mix(top, bottom, double(band + 1) / steps);
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, (ditherOn(x, y, frac) ? b : a).rgba());
  }
}

// Fades from the centre to nothing at radius, which must be above zero; strength should not exceed
// 1. Halfway out at strength 0.8, t is 0.4: the level is one third, and three of the sixteen
// thresholds lift a pixel to two thirds.
void ditherGlow(QImage& img, QColor c, double cx, double cy, double radius, double strength) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double d = std::hypot(x - cx, y - cy) / radius;
      if (d >= 1.0) continue;
      const double t = (1.0 - d) * strength;
      const QColor base = QColor::fromRgba(img.pixel(x, y));
      const double level = std::floor(t * 3.0) / 3.0;  // three glow rings, dithered between
      const double frac = t * 3.0 - std::floor(t * 3.0);
      const double use = ditherOn(x, y, frac) ? std::min(1.0, level + 1.0 / 3.0) : level;
      QColor out = mix(base, c, use * 0.85);
      // mix also blends alpha, so the old value is put back and the glow cannot change
      // transparency.
      out.setAlpha(base.alpha());
      img.setPixel(x, y, out.rgba());
    }
}

// Takes three numbers from rng per star, so changing count shifts everything drawn later from the
// same generator.
void starfield(QImage& img, Rng& rng, int count, QColor c, int yMax) {
  if (yMax < 0) yMax = img.height();
  Pix px(img);
  for (int i = 0; i < count; ++i) {
    const int x = rng.range(img.width()), y = rng.range(std::max(1, yMax));
    // Of ten values, four give a dim dot, three a full one, two a small sparkle and one a larger
    // sparkle.
    const int kind = rng.range(10);
    if (kind < 7) px.dot(kind < 4 ? darker(c, 160) : c, x, y);
    else px.sparkle(c, x, y, kind == 9 ? 2 : 1);
  }
}

namespace {
// Rows of five bits, top to bottom, leftmost pixel in bit 4.
struct Glyph {
  char ch;
  unsigned char rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {30, 1, 1, 14, 1, 1, 30}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'!', {4, 4, 4, 4, 4, 0, 4}},        {'?', {14, 17, 1, 2, 4, 0, 4}},      {'.', {0, 0, 0, 0, 0, 0, 4}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'*', {4, 21, 14, 31, 14, 21, 4}},   {'+', {0, 4, 4, 31, 4, 4, 0}},
};
// Covers capitals, digits and a few marks; lower case and the space yield null.
const Glyph* findGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.ch == c) return &g;
  return nullptr;
}
}  // namespace

// Each character takes five columns plus a gap, and the last gap is dropped: eight letters at
// scale 3 measure 141. An empty text gives -scale.
double blockTextWidth(double scale, const char* text) { return std::strlen(text) * 6 * scale - scale; }

void blockText(Pix& px, QColor c, double x, double y, double scale, const char* text) {
  for (const char* t = text; *t; ++t, x += 6 * scale) {
    const Glyph* g = findGlyph(*t);
    // The loop header still advances x, so an unknown character leaves a blank cell; spaces work
    // this way.
    if (!g) continue;
    for (int r = 0; r < 7; ++r)
      for (int b = 0; b < 5; ++b)
        if (g->rows[r] & (16 >> b)) px.box(c, x + b * scale, y + r * scale, scale, scale);
  }
}

// Fast transformation repeats pixels without blending, so no new colours appear. The cut allows
// odd sizes: 271 x 183 doubles to 542 x 366 and is trimmed to 541 x 365.
QImage upscale(const QImage& src, int factor, int w, int h) {
  return src.scaled(src.width() * factor, src.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .copy(0, 0, w, h);
}

QImage flatten(const QImage& img, QColor matte) {
  QImage out(img.size(), QImage::Format_RGB888);
  out.fill(matte);
  QPainter p(&out);
  p.drawImage(0, 0, img);
  return out;
}

namespace {

void putLittle(QByteArray& out, quint32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// An uncompressed 8-bit BMP of the picture's own colours (bottom-up rows, each padded to four
// bytes); empty when it has more than 256.
QByteArray eightBitBmp(const QImage& rgb) {
  QList<QRgb> palette;
  QHash<QRgb, int> index;
  const int width = rgb.width(), height = rgb.height(), stride = (width + 3) / 4 * 4;
  QByteArray rows(stride * height, '\0');
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    char* out = rows.data() + static_cast<qsizetype>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      // Forces the unused top byte to one value, so equal colours share one hash key.
      const QRgb colour = in[x] | 0xFF000000;
      auto it = index.constFind(colour);
      if (it == index.constEnd()) {
        // A 257th colour would not fit a one-byte index; the empty result tells saveBmp to fall
        // back.
        if (palette.size() == 256) return {};
        it = index.insert(colour, static_cast<int>(palette.size()));
        palette.append(colour);
      }
      out[x] = static_cast<char>(*it);
    }
  }
  // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per colour:
  // 1078 for a full palette. The writes below must add up to exactly this, in this order.
  const quint32 offset = 14 + 40 + 4 * static_cast<quint32>(palette.size());
  QByteArray bmp("BM");
  putLittle(bmp, offset + static_cast<quint32>(rows.size()), 4);
  putLittle(bmp, 0, 4);
  putLittle(bmp, offset, 4);
  // A positive height declares bottom-up rows, matching how the loop above placed them.
  for (quint32 v : {40u, static_cast<quint32>(width), static_cast<quint32>(height)}) putLittle(bmp, v, 4);
  putLittle(bmp, 1, 2);  // planes
  putLittle(bmp, 8, 2);  // bits a pixel
  putLittle(bmp, 0, 4);  // no compression
  putLittle(bmp, static_cast<quint32>(rows.size()), 4);
  putLittle(bmp, 3780, 4), putLittle(bmp, 3780, 4);  // 96 dpi, as Qt writes
  putLittle(bmp, static_cast<quint32>(palette.size()), 4), putLittle(bmp, 0, 4);
  for (QRgb c : palette) putLittle(bmp, c & 0xFFFFFF, 4);  // blue, green, red, unused
  return bmp + rows;
}

}  // namespace

// At most 256 colours (every picture of the game) make an 8-bit file, which the game reads
// straight into its byte-a-pixel pictures; more, a 24-bit one.
bool saveBmp(const QImage& img, const QString& path) {
  const QImage rgb = flatten(img).convertToFormat(QImage::Format_RGB32);
  const QByteArray bmp = eightBitBmp(rgb);
  if (bmp.isEmpty()) return rgb.save(path, "BMP");
  QFile file(path);
  // Stops at the first failure. The flush matters because write may only fill a buffer, so a disk
  // error could otherwise go unreported.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bmp) == bmp.size() && file.flush();
}

}  // namespace mk
