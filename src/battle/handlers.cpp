#include "battle/commands.h"
#include "ui/game.h"

namespace sora {

void RegisterBattleHandlers(Game& g) {
  RegisterCommandHandlers(g);
  RegisterBattleEndHandlers(g);
}

}  // namespace sora
