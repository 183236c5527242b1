#pragma once
#include "ui/game.h"
#include "ui/options.h"

namespace sora {
// --headless --script FILE: the game on virtual time, the transcript on stdout.
int RunHeadless(const AppOptions& o, const Paths& paths, int argc, char** argv);
}  // namespace sora
