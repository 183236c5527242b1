#pragma once
// The status display: RefreshStatus brings every status text up to date and applies the rules
// that depend only on the current values (unlocks, flags, clamps, level-ups, rewards).
#include "ui/game.h"

namespace sora {

void RefreshStatus(Game& g);

}  // namespace sora
