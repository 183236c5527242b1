#pragma once
// What the hero's progress opens: town buttons by the stars collected, the late specialists'
// flags by level and stars, and the map's places by their flags. Applied by the status refresh.
#include "ui/game.h"

namespace sora {

// Shows every button and place the stars and flags have earned; nothing is ever hidden again.
void OpenByProgress(Game& g);

}  // namespace sora
