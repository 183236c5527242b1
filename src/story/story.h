#pragma once
// The opening scroll and the ending screen.
#include "ui/game.h"

namespace sora {

// After the boss of place 7: the ending screen, which only closing the window leaves.
void ShowEnding(Game& g);

}  // namespace sora
