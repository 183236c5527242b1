#pragma once
// The developer strip below the panels: shortcuts into game states for trying the game out.
#include "ui/game.h"

namespace sora {

void RegisterDeveloperHandlers(Game& g);

}  // namespace sora
