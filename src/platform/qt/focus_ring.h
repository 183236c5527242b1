#pragma once
// The keyboard's side of the window: the keys the game takes, and the ring that marks the focused
// control, drawn over it without moving anything.
#include <QWidget>

#include <optional>

#include "ui/focus.h"

class QKeyEvent;

namespace sora {

// The game's key for a key press; nullopt for a key the game does not take. A held key (repeat)
// repeats only where a repeat means something (moving, not pressing).
std::optional<Key> GameKey(const QKeyEvent& e, bool repeat);

// A ring inside the edge of the focused control: black, yellow, black, so that it shows on the
// light and the dark faces of the window alike. It takes no input.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* parent);
  // Rings `control` (a widget inside the ring's parent), or hides for nullptr.
  void Ring(QWidget* control);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace sora
