#include "ui/game.h"

namespace sora {

// Work in progress: the story handlers are registered here as they land.
void RegisterStoryHandlers(Game&) {}

}  // namespace sora
