#include "ui/game.h"

namespace sora {

// Work in progress: the battle handlers are registered here as they land.
void RegisterBattleHandlers(Game&) {}

}  // namespace sora
