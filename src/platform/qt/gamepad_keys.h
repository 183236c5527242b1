#pragma once
// A gamepad's keys in the window: to the game, or to the question on screen (its buttons chosen
// with the directions, pressed with A, answered いいえ with B). The first press of a direction
// or of A, while no ring shows, only shows it.
#include "ui/focus.h"

namespace sora {

class GameView;

// On the GUI thread.
void DeliverPadKey(GameView& view, Key key);

}  // namespace sora
