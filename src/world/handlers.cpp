/*
 * Registers the exploration and town handlers, then fills two hooks with world functions.
 */
#include "world/progress.h"
#include "world/world.h"

namespace sora {

void RegisterExplorationHandlers(Game& g);
void RegisterTownHandlers(Game& g);

void RegisterWorldHandlers(Game& g) {
  RegisterExplorationHandlers(g);
  RegisterTownHandlers(g);
  // RefreshStatus reaches the unlock rules through this hook.
  g.statusRules.openByProgress = OpenByProgress;
  g.battleExits.leaveDungeon = LeaveDungeon;
}

}  // namespace sora
