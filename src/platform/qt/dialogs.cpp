#include "platform/qt/dialogs.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "platform/qt/qt_host.h"
#include "platform/qt/widgets.h"
#include "ui/paint.h"

namespace sora {

namespace {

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

QAbstractButton* SetUpBox(QMessageBox& box, DialogKind kind, const QString& text) {
  box.setWindowTitle(DialogTitle());
  box.setText(text);
  box.setIconPixmap(DialogMark(kind, box));
  if (kind != DialogKind::Question) return box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  QPushButton* yes = box.addButton(QString::fromUtf8("はい"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QString::fromUtf8("いいえ"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  return yes;
}

}  // namespace sora
