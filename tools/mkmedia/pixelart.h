// Small pixel-art toolkit for the game's pictures: hard-edged shapes (no
// antialiasing), shaded balls, a dark ink outline around every figure and
// ordered-dither gradients, so everything reads as late-1990s sprite art.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <cstdint>
#include <initializer_list>

namespace mk {

// One deterministic generator: every build draws the same stars and leaves.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  int range(int n) { return n <= 0 ? 0 : int(next() % std::uint32_t(n)); }

 private:
  std::uint32_t s_;
};

// The ink every sprite is outlined with: a deep plum rather than pure black.
inline const QColor kInk(32, 20, 40);
// The window's background; pictures shown "transparent" use it as their
// backdrop so they sit on the panel whether or not the key colour is honoured.
inline const QColor kTeal(0, 128, 128);

QColor rgb(unsigned hex);
QColor lighter(QColor c, int percent);  // 100 = unchanged
QColor darker(QColor c, int percent);   // 100 = unchanged
QColor mix(QColor a, QColor b, double t);

QImage newLayer(int w, int h);  // fully transparent ARGB32 picture

// A painter that draws hard pixels: no antialiasing, no pen unless asked.
class Pix {
 public:
  explicit Pix(QImage& img);
  QPainter& painter() { return p_; }

  void box(QColor c, double x, double y, double w, double h);
  void ell(QColor c, double x, double y, double w, double h);
  void clearEll(double x, double y, double w, double h);  // punches a transparent hole
  void poly(QColor c, std::initializer_list<QPointF> pts);
  void poly(QColor c, const QPolygonF& pts);
  void line(QColor c, double x1, double y1, double x2, double y2, double width = 1);
  void dot(QColor c, int x, int y);
  // Runs `draw` with everything scaled by s about the point (ox, oy).
  template <class F>
  void scaled(double s, double ox, double oy, F&& draw) {
    p_.save();
    p_.translate(ox, oy);
    p_.scale(s, s);
    p_.translate(-ox, -oy);
    draw();
    p_.restore();
  }
  // An arc stroke (angles in degrees, Qt convention: 0 = 3 o'clock, counter-clockwise).
  void arc(QColor c, double x, double y, double w, double h, double a0, double span, double width = 1);
  // A shaded sphere: shadow crescent lower right, highlight upper left.
  void ball(QColor c, double x, double y, double w, double h);
  // A shaded upright slab (body, pillar): darker right third, light left edge.
  void slab(QColor c, double x, double y, double w, double h);
  // A five-pointed star centred at (cx, cy) with outer radius r.
  void star(QColor c, double cx, double cy, double r, double inner = 0.45, double rotDeg = 0);
  // A crescent moon of radius r whose hollow faces the direction openDeg
  // (0 = right, 90 = down, screen convention).
  void crescent(QColor c, double cx, double cy, double r, double openDeg = 0);
  // A heart centred at (cx, cy), about 2r wide.
  void heart(QColor c, double cx, double cy, double r);
  // Anime eyes: dark iris with a white glint; height h.
  void eye(QColor iris, double x, double y, double w, double h);
  void closedEye(QColor c, double x, double y, double w);  // a happy ^ arc
  void sparkle(QColor c, int x, int y, int r);             // four-ray twinkle

 private:
  QPainter p_;
};

// Ink outline: every transparent pixel touching an opaque one (4-neighbour) becomes ink.
void outline(QImage& layer, QColor ink = kInk);
// Paints `layer` over `dst` with its top-left at (x, y).
void compose(QImage& dst, const QImage& layer, int x = 0, int y = 0);
// Vertical two-colour gradient with 4x4 Bayer dithering.
void ditherGradient(QImage& img, QColor top, QColor bottom, int y0 = 0, int y1 = -1);
// Radial glow (dithered) centred at (cx, cy).
void ditherGlow(QImage& img, QColor c, double cx, double cy, double radius, double strength = 1.0);
// Scatters small stars over the picture (for night skies and auras).
void starfield(QImage& img, Rng& rng, int count, QColor c, int yMax = -1);

// A 5x7 block font of our own for the few Latin words drawn on pictures.
void blockText(Pix& px, QColor c, double x, double y, double scale, const char* text);
double blockTextWidth(double scale, const char* text);

// Nearest-neighbour enlargement by `factor`, cut to w x h: chunky pixels for
// the larger pictures, which are drawn at half size.
QImage upscale(const QImage& src, int factor, int w, int h);

// The picture the game loads: alpha flattened onto `matte`.
QImage flatten(const QImage& img, QColor matte = QColor(0, 0, 0));
// Writes the flattened picture as a BMP: 8 bits a pixel for up to 256 colours, else 24.
bool saveBmp(const QImage& img, const QString& path);

}  // namespace mk
