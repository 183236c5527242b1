/*
 * Renders the SVG afresh at each square size, rather than scaling one bitmap, and appends the
 * images to the caller's list.
 */
#include "icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace mk {

bool iconPictures(const QString& svgPath, std::vector<Named>& out) {
  QSvgRenderer svg(svgPath);
  if (!svg.isValid()) return false;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    QImage img(size, size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, which would show through wherever the drawing
    // leaves gaps.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    out.push_back({"icon-" + std::to_string(size) + ".png", img});
  }
  return true;
}

}  // namespace mk
