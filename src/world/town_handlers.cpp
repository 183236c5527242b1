#include "ui/game.h"

namespace sora {

// Work in progress: the shop, home, item and pet handlers are registered here as they land.
void RegisterTownHandlers(Game&) {}

}  // namespace sora
