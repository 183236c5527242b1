#include "ui/game.h"

namespace sora {

// Work in progress: the hover help and the help panel land with the message window.
void RegisterMessageHandlers(Game&) {}

}  // namespace sora
