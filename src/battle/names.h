#pragma once
// The names the game gives its creatures: each enemy as it comes, and the pet.
#include <string>

#include "ui/game.h"

namespace sora {

// A name from the names table, or one time in a hundred four random syllables (CP932).
std::string MakeName(Game& g);

}  // namespace sora
