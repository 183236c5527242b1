#pragma once
// The enemies' repertoire: the 32 actions an enemy's job can choose.
#include "ui/game.h"

namespace sora {

// Performs action code 0..31 for the enemy in slot (= turn_slot). Returns true when the action
// ended the turn at once (it has called NextEnemyTurn itself), false when the turn goes on to
// the end check.
bool PerformEnemyAction(Game& g, u8 slot, int code);

}  // namespace sora
