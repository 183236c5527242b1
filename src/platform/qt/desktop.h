#pragma once
#include "app/options.h"
#include "ui/game.h"

namespace sora {
// The game in its real window: the Qt view on the GUI thread, the game on its own thread.
int RunDesktop(const AppOptions& o, const Paths& paths, int argc, char** argv);
}  // namespace sora
