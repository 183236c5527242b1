#pragma once
// Every handler of the game. Each layer registers the handlers it owns; the window model knows
// nothing of the layers above it, so the program, which knows them all, brings them together.
#include "battle/battle.h"
#include "story/story.h"
#include "ui/game.h"
#include "world/world.h"

namespace sora {

inline void RegisterAllHandlers(Game& g) {
  RegisterUiHandlers(g);
  RegisterBattleHandlers(g);
  RegisterWorldHandlers(g);
  RegisterStoryHandlers(g);
}

}  // namespace sora
