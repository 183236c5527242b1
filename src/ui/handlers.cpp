/*
 * Passes one Game to four registration functions, declared here directly, so that a single call
 * covers them all.
 */
#include "ui/game.h"

namespace sora {

void RegisterUiStartHandlers(Game& g);
void RegisterStatusHandlers(Game& g);
void RegisterMessageHandlers(Game& g);
void RegisterSoundHandlers(Game& g);

void RegisterUiHandlers(Game& g) {
  RegisterUiStartHandlers(g);
  RegisterStatusHandlers(g);
  RegisterMessageHandlers(g);
  RegisterSoundHandlers(g);
}

}  // namespace sora
