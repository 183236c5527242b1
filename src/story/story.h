#pragma once
// The ending screen (the opening scroll is in story/opening.h).
#include "ui/game.h"

namespace sora {

// After the boss of place 7: the ending screen, which only closing the window leaves.
void ShowEnding(Game& g);

// The opening's and the developer controls' handlers.
void RegisterStoryHandlers(Game& g);

}  // namespace sora
