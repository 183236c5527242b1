#include "platform/qt/gamepad_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/dialogs.h"
#include "platform/qt/view.h"

namespace sora {

namespace {

// The key of the keyboard a question takes for the pad's key: the directions go from button to
// button as Tab and Shift+Tab do.
int QtKeyOf(Key key) {
  switch (key) {
    case Key::Left:
    case Key::Up: return Qt::Key_Backtab;
    case Key::Right:
    case Key::Down: return Qt::Key_Tab;
    case Key::Space: return Qt::Key_Space;
    case Key::Escape: return Qt::Key_Escape;
    default: return 0;
  }
}

}  // namespace

void DeliverPadKey(GameView& view, Key key) {
  if (auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget())) {
    const int qtKey = QtKeyOf(key);
    QWidget* to = box->focusWidget() ? box->focusWidget() : box;
    if (!qtKey) return;
    const Qt::KeyboardModifiers shift = qtKey == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, qtKey, shift), release(QEvent::KeyRelease, qtKey, shift);
    QCoreApplication::sendEvent(to, &press);
    QCoreApplication::sendEvent(to, &release);
    return;
  }
  const bool needsFocus = key != Key::Escape && key != Key::Help;
  if (needsFocus && view.RingedControl() == kNoControl) key = Key::Focus;
  view.PressKey(key);
}

}  // namespace sora
