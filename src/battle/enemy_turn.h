#pragma once
// The enemies' turn: the action an enemy's job chooses.
#include "ui/game.h"

namespace sora {

// Draws the action code 0..31 of an enemy of that job; a job outside 0..26 uses 0 without a draw.
int ChooseEnemyAction(Game& g, i32 job);

}  // namespace sora
