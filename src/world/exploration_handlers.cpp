#include "ui/game.h"

namespace sora {

// Work in progress: the map and dungeon handlers are registered here as they land.
void RegisterExplorationHandlers(Game&) {}

}  // namespace sora
