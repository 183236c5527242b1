/*
 * Registers the command handlers first, then those for battle's end.
 */
#include "battle/battle.h"
#include "battle/commands.h"

namespace sora {

void RegisterBattleHandlers(Game& g) {
  RegisterCommandHandlers(g);
  RegisterBattleEndHandlers(g);
}

}  // namespace sora
