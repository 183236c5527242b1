#pragma once
#include "ui/game.h"
#include "ui/options.h"

namespace sora {
// The application's names for the desktop, before the QApplication is made.
void NameApplication();
// The game in its real window: the Qt view on the GUI thread, the game on its own thread.
int RunDesktop(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers, int argc, char** argv);
}  // namespace sora
