#pragma once
// The status display: RefreshStatus brings every status text up to date, applying in between the
// rules that depend only on the current values (StatusRules: techniques learned and levelled up,
// prizes and rewards, buttons and places opened) and the ranges of core/limits.h.
#include "ui/game.h"

namespace sora {

void RefreshStatus(Game& g);

}  // namespace sora
