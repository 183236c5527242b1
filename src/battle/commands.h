#pragma once
// The command panels of the battle and the registration of the battle's handlers.
#include "ui/game.h"

namespace sora {

// Techniques that act at once, without the panel ＷＨＯ.
bool NeedsNoTarget(int technique);

void RegisterCommandHandlers(Game& g);
void RegisterBattleEndHandlers(Game& g);

}  // namespace sora
