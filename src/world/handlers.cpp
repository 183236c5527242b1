#include "ui/game.h"

namespace sora {

// Work in progress: the world handlers are registered here as they land.
void RegisterWorldHandlers(Game&) {}

}  // namespace sora
