/*
 * Turns Qt key presses into the game's keys, and outlines one control with an overlay widget. The
 * two halves share no state: GameKey depends only on its arguments, while Ring sets the overlay's
 * geometry and visibility, from which paintEvent draws.
 */
#include "platform/qt/focus_ring.h"

#include <QKeyEvent>
#include <QPainter>

namespace sora {

std::optional<Key> GameKey(const QKeyEvent& e, bool repeat) {
  // Alt and Control belong to the window (Alt+Enter is full screen), not to the game.
  if (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return std::nullopt;
  auto moving = [&](Key k) { return std::optional<Key>(k); };
  auto pressing = [&](Key k) { return repeat ? std::nullopt : std::optional<Key>(k); };
  switch (e.key()) {
    // Shift+Tab can arrive as Key_Tab with Shift held or as Key_Backtab; both give BackTab.
    case Qt::Key_Tab: return moving(e.modifiers() & Qt::ShiftModifier ? Key::BackTab : Key::Tab);
    case Qt::Key_Backtab: return moving(Key::BackTab);
    case Qt::Key_Left: return moving(Key::Left);
    case Qt::Key_Right: return moving(Key::Right);
    case Qt::Key_Up: return moving(Key::Up);
    case Qt::Key_Down: return moving(Key::Down);
    case Qt::Key_Home: return moving(Key::Home);
    case Qt::Key_End: return moving(Key::End);
    case Qt::Key_PageUp: return moving(Key::PageUp);
    case Qt::Key_PageDown: return moving(Key::PageDown);
    case Qt::Key_Space: return pressing(Key::Space);
    case Qt::Key_Return:
    case Qt::Key_Enter: return pressing(Key::Return);
    case Qt::Key_Escape: return pressing(Key::Escape);
    case Qt::Key_F1: return pressing(Key::Help);
    default: return std::nullopt;
  }
}

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // An explicit hide keeps the ring from appearing along with its parent before Ring is called.
  hide();
}

void FocusRing::Ring(QWidget* control) {
  if (!control) {
    hide();
    return;
  }
  // mapTo needs the parent to be an ancestor of control. The position is taken once, so a control
  // that moves needs another Ring call.
  const QRect at(control->mapTo(parentWidget(), QPoint(0, 0)), control->size());
  if (geometry() != at) setGeometry(at);
  show();
  raise();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::NoBrush);
  // Five pixels inside the control's edge: a dark line, three light ones, a dark one.
  const QColor light(255, 230, 0);
  const QColor rings[] = {Qt::black, light, light, light, Qt::black};
  for (int i = 0; i < 5; ++i) {
    p.setPen(rings[i]);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the extra -1:
    // at width 100, i = 4 covers columns 4 to 95.
    p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
  }
}

}  // namespace sora
