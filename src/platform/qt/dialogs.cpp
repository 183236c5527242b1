/*
 * Builds and paints small modal boxes with a mark, wrapped text and one or two push buttons. The
 * constructor does all the layout by hand, once, and fixes the size, so nothing moves afterwards.
 * It leaves the mark and the text rectangle in members, from which paintEvent draws, while the
 * buttons are child widgets that paint themselves. Their clicks end the dialog as accepted or
 * rejected, which is what Ask turns into its answer.
 */
#include "platform/qt/dialogs.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qt/qt_host.h"
#include "platform/qt/widgets.h"
#include "ui/paint.h"

namespace sora {

namespace {

// Where a box's parts stand, in pixels.
constexpr int kMargin = 12, kGap = 12, kButtonGap = 6, kWidestText = 420, kNarrowestButton = 80;
// Measuring and painting share these flags: with different ones the text could wrap otherwise than
// the rectangle measured for it.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

struct Mark {
  QColor disc;
  const char* sign;
};

Mark MarkOf(DialogKind kind) {
  switch (kind) {
    case DialogKind::Question: return {QColor(0x2f, 0x6f, 0xc8), "?"};
    case DialogKind::Warning: return {QColor(0xe0, 0x9a, 0x10), "!"};
    case DialogKind::Error: break;
  }
  return {QColor(0xc8, 0x30, 0x30), "×"};
}

}  // namespace

QPixmap DialogMark(DialogKind kind, const QWidget& box) {
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const qreal ratio = box.devicePixelRatioF();
  // The pixmap holds device pixels but is painted in logical ones: size 32 at ratio 2 gives 64 by
  // 64 pixels, still drawn on as 32 by 32.
  QPixmap mark(QSize(size, size) * ratio);
  mark.setDevicePixelRatio(ratio);
  mark.fill(Qt::transparent);
  const Mark m = MarkOf(kind);
  QPainter p(&mark);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(m.disc);
  p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  Font face;
  face.px = size * 3 / 4;
  face.bold = true;
  p.setFont(ToQFont(face));
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(m.sign));
  return mark;
}

MessageBox::MessageBox(DialogKind kind, const QString& text, QWidget* parent) : QDialog(parent), text_(text) {
  setWindowTitle(DialogTitle());
  setAccessibleDescription(text);
  mark_ = DialogMark(kind, *this);
  if (kind == DialogKind::Question) {
    yes_ = new QPushButton(QString::fromUtf8("はい"), this);
    no_ = new QPushButton(QString::fromUtf8("いいえ"), this);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
  } else {
    // no_ stays null here, and the code below tests for that. Escape still rejects, so Ask can be
    // false even with OK alone.
    yes_ = new QPushButton(QStringLiteral("OK"), this);
  }
  connect(yes_, &QPushButton::clicked, this, &QDialog::accept);

  // The mark at the top left, the text beside it wrapped to a readable width, and the buttons
  // in a row at the bottom right.
  const QSize markSize = mark_.size() / mark_.devicePixelRatio();
  // Only the width limits the text; the huge height is mere room, and the result is the space
  // really used.
  const QRect needed = fontMetrics().boundingRect(QRect(0, 0, kWidestText, 1 << 20), kTextFlags, text_);
  // Text shorter than the mark is centred on it: 16 beside 32 starts at 12 + 8 = 20. Taller text
  // starts at the margin.
  const int textTop = kMargin + std::max(0, (markSize.height() - needed.height()) / 2);
  textArea_ = QRect(kMargin + markSize.width() + kGap, textTop, needed.width(), needed.height());
  auto* part = new MessageBoxText(text_, this);
  part->setGeometry(textArea_);
  part->lower();  // read before the buttons
  // QRect's bottom() and right() are the last pixel inside, hence the + 1 here and in the width.
  const int rowTop = std::max(kMargin + markSize.height(), textArea_.bottom() + 1) + kGap;
  std::vector<std::pair<QPushButton*, int>> row;  // each button with its width
  for (QPushButton* b : {yes_, no_})
    if (b) row.emplace_back(b, std::max(b->sizeHint().width(), kNarrowestButton));
  // yes_ is always in the row, so size() - 1 cannot wrap. Two buttons of 80 take 6 + 80 + 80 =
  // 166.
  int rowWidth = kButtonGap * static_cast<int>(row.size() - 1), rowHeight = 0;
  for (const auto& [b, w] : row) rowWidth += w, rowHeight = std::max(rowHeight, b->sizeHint().height());
  const int width = std::max(textArea_.right() + 1 + kMargin, rowWidth + 2 * kMargin);
  int x = width - kMargin - rowWidth;
  for (const auto& [b, w] : row) {
    b->setGeometry(x, rowTop, w, rowHeight);
    x += w + kButtonGap;
  }
  setFixedSize(width, rowTop + rowHeight + kMargin);

  // いいえ is chosen at first: Enter or Space answers with the chosen button, and Tab or the
  // arrow keys choose the other.
  QPushButton* first = no_ ? no_ : yes_;
  first->setDefault(true);
  first->setFocus();
}

void MessageBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(kMargin, kMargin, mark_);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(textArea_, kTextFlags, text_);
}

}  // namespace sora
