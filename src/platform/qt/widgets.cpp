#include "platform/qt/widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <unordered_map>

#include "core/text.h"
#include "platform/qt/faces.h"
#include "platform/qt/picture_image.h"
#include "ui/line_breaks.h"

namespace sora {

QColor ToQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QFont ToQFont(const Font& f) {
  QFont font = FaceFont(f.face);
  font.setPixelSize(std::max(1, f.px));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  // The Japanese faces are drawn unhinted: hinting them would start FreeType's auto-hinter,
  // which first studies a few hundred glyphs of the face (milliseconds, and megabytes of the font
  // file read in) before the first caption can be drawn.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QString Decode(const std::string& sjis) {
  QString text = QString::fromStdString(SjisToUtf8(sjis));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

LabelLayout LayOutLabel(const Control& c, int width) {
  const QFont font = ToQFont(c.font);
  const QFontMetrics m(font);
  // Each character is measured once a layout: a label's text is a few dozen of them. A CP932
  // character is one UTF-16 unit, measured straight from the font's advances: the Japanese faces
  // carry no kerning, so that is the width a whole line shapes to, without shaping each
  // character on its own.
  std::unordered_map<std::string, int> advances;
  auto charWidth = [&](const std::string& ch) {
    auto [it, fresh] = advances.try_emplace(ch, 0);
    if (fresh) {
      const QString text = Decode(ch);
      it->second = text.size() == 1 ? m.horizontalAdvance(text[0]) : m.horizontalAdvance(text);
    }
    return it->second;
  };
  auto measure = [&](const std::string& line) {
    int w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const std::size_t n = IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
      w += charWidth(line.substr(i, n));
      i += n - 1;
    }
    return w;
  };
  LabelLayout layout;
  layout.lines = BreakLines(c.caption, c.design->wordWrap ? width : 0, charWidth);
  // Lines follow the font's pixel height, as the original's text drawing placed them; the
  // baseline divides that height as the face's ascent and descent divide its em, rounded down
  // the screen so that no glyph reaches above its line.
  layout.pitch = std::max(1, c.font.px);
  const QFontMetricsF exact(font);
  const double em = exact.ascent() + exact.descent();
  layout.baseline = em > 0 ? static_cast<int>(std::ceil(layout.pitch * exact.ascent() / em)) : layout.pitch;
  for (const std::string& line : layout.lines) layout.width = std::max(layout.width, measure(line));
  return layout;
}

namespace {

// A pointer move belongs to the control under the pointer and to nothing else: posted for it and
// accepted, so that Qt never hands it on to the panel the control lies in (a button or a slider
// ignores moves while it is not pressed, and Qt then offers them to the parent).
void TakeMove(const ControlLink& link, QMouseEvent* e) {
  link.post({InputEvent::MouseMove, link.id});
  e->accept();
}

void PaintPanel(QPainter& p, const Control& c, const QRect& r) {
  p.fillRect(r, ToQColor(c.color));
  if (c.caption.empty()) {
    p.setPen(QColor(0, 0, 0, 90));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    return;
  }
  QFont font = ToQFont(c.font);
  p.setFont(font);
  QFontMetrics m(font);
  int mid = m.height() / 2;
  p.setPen(QColor(0, 0, 0, 110));
  p.drawRect(QRect(0, mid, r.width() - 1, r.height() - mid - 1));
  QString caption = Decode(c.caption);
  QRect box(8, 0, m.horizontalAdvance(caption) + 4, m.height());
  p.fillRect(box, ToQColor(c.color));
  p.setPen(ToQColor(c.font.color));
  p.drawText(box, Qt::AlignCenter, caption);
}

void PaintLabel(QPainter& p, const Control& c, const QRect& r, const LabelLayout& layout) {
  if (!c.transparent && !c.design->parentColor) p.fillRect(r, ToQColor(c.color));
  const QFont font = ToQFont(c.font);
  p.setFont(font);
  p.setPen(ToQColor(c.font.color));
  const QFontMetrics m(font);
  for (std::size_t k = 0; k < layout.lines.size(); ++k) {
    const QString line = Decode(layout.lines[k]);
    int x = 0;
    if (c.design->align != Align::Left) {
      const int spare = r.width() - m.horizontalAdvance(line);
      x = c.design->align == Align::Right ? spare : spare / 2;
    }
    p.drawText(x, static_cast<int>(k) * layout.pitch + layout.baseline, line);
  }
}

// The colour of the bottom-left pixel is see-through, as for the original's transparent images.
QImage SeeThrough(const QImage& picture) {
  QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32);
  QRgb key = withAlpha.pixel(0, withAlpha.height() - 1);
  for (int y = 0; y < withAlpha.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(withAlpha.scanLine(y));
    for (int x = 0; x < withAlpha.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
  }
  return withAlpha;
}

void PaintImage(QPainter& p, const Control& c, const QRect& r, SeeThroughCache& cache) {
  const QImage image = ImageOf(c.picture);
  if (image.isNull()) return;
  const QImage* picture = &image;
  if (c.transparent) {
    if (cache.key != c.picture.Key()) cache = {c.picture.Key(), SeeThrough(image)};
    picture = &cache.image;
  }
  if (c.design->stretch) p.drawImage(r, *picture);
  else p.drawImage(0, 0, *picture);
}

void PaintShape(QPainter& p, const Control& c, const QRect& r) {
  QPen pen(ToQColor(c.pen));
  pen.setWidth(c.design->penWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  if (c.design->hollow) p.setBrush(Qt::NoBrush);
  else p.setBrush(ToQColor(c.brush));
  int inset = c.design->penWidth / 2;
  QRect box = r.adjusted(inset, inset, -inset - 1, -inset - 1);
  if (c.design->rounded) p.drawRoundedRect(box, 8, 8);
  else p.drawRect(box);
}

void PaintGauge(QPainter& p, const Control& c, const QRect& r) {
  p.fillRect(r, ToQColor(c.color));
  if (c.maxValue > 0 && c.value > 0) {
    // Progress above the maximum shows as full.
    double part = std::min(1.0, static_cast<double>(c.value) / c.maxValue);
    p.fillRect(QRect(0, 0, static_cast<int>(r.width() * part), r.height()), ToQColor(c.barColor));
  }
  p.setPen(QColor(0, 0, 0, 120));
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

PaintedWidget::PaintedWidget(QWidget* parent, ControlLink l) : QWidget(parent), link(std::move(l)) {
  setMouseTracking(true);
  // A panel paints its whole face, so Qt need not paint what lies under it.
  setAttribute(Qt::WA_OpaquePaintEvent, link.kind == Kind::Panel);
}

void PaintedWidget::paintEvent(QPaintEvent*) {
  if (!link.control) return;
  const Control& c = *link.control;
  QPainter p(this);
  QRect r = rect();
  switch (c.kind) {
    case Kind::Panel: PaintPanel(p, c, r); break;
    case Kind::Label: PaintLabel(p, c, r, Layout(c, r.width())); break;
    case Kind::Image: PaintImage(p, c, r, seeThrough_); break;
    case Kind::Shape: PaintShape(p, c, r); break;
    case Kind::Gauge: PaintGauge(p, c, r); break;
    default: break;
  }
}

const LabelLayout& PaintedWidget::Layout(const Control& c, int wrapWidth) {
  if (!c.design->wordWrap) wrapWidth = 0;  // only a label that wraps depends on its width
  if (layout_.wrapWidth != wrapWidth || !(layout_.font == c.font) || layout_.caption != c.caption)
    layout_ = {c.caption, c.font, wrapWidth, LayOutLabel(c, wrapWidth)};
  return layout_.layout;
}

void PaintedWidget::mouseMoveEvent(QMouseEvent* e) { TakeMove(link, e); }

void PaintedWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
    link.post({InputEvent::Click, link.id});
}

ButtonWidget::ButtonWidget(QWidget* parent, ControlLink l) : QPushButton(parent), link(std::move(l)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QPushButton::clicked, this, [this] { link.post({InputEvent::Click, link.id}); });
}

void ButtonWidget::mouseMoveEvent(QMouseEvent* e) {
  QPushButton::mouseMoveEvent(e);  // a held button follows the pointer in and out
  TakeMove(link, e);
}

SliderWidget::SliderWidget(QWidget* parent, ControlLink l) : QSlider(Qt::Horizontal, parent), link(std::move(l)) {
  setMouseTracking(true);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setPageStep(1);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QSlider::valueChanged, this, [this](int v) {
    if (!applying) link.post({InputEvent::SliderChange, link.id, v});
  });
}

void SliderWidget::mouseMoveEvent(QMouseEvent* e) {
  QSlider::mouseMoveEvent(e);  // a held handle follows the pointer
  TakeMove(link, e);
}

ListWidget::ListWidget(QWidget* parent, ControlLink l) : QListWidget(parent), link(std::move(l)) {
  setFrameStyle(QFrame::Box | QFrame::Plain);  // flat: a one-pixel line
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows exactly as high as the design says, one under the other.
  setUniformItemSizes(true);
  setSpacing(0);
  viewport()->setMouseTracking(true);
}

bool ListWidget::viewportEvent(QEvent* e) {
  // The game owns the selection: presses and releases go to it, and the frame shows the result.
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
      e->type() == QEvent::MouseButtonDblClick) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton) return true;
    QModelIndex index = indexAt(me->position().toPoint());
    auto type = e->type() == QEvent::MouseButtonRelease ? InputEvent::MouseUp : InputEvent::MouseDown;
    link.post({type, link.id, index.isValid() ? index.row() : -1});
    return true;
  }
  if (e->type() == QEvent::MouseMove) {
    TakeMove(link, static_cast<QMouseEvent*>(e));
    return true;
  }
  return QListWidget::viewportEvent(e);
}

bool ListWidget::event(QEvent* e) {
  // The list's frame and scroll bar are not its entries: a move there reaches nobody.
  if (e->type() == QEvent::MouseMove) {
    e->accept();
    return true;
  }
  return QListWidget::event(e);
}

}  // namespace sora
