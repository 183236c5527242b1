#include "ui/status.h"

namespace sora {

// Work in progress: the full refresh lands with the status display.
void RefreshStatus(Game&) {}

void RegisterStatusHandlers(Game& g) { g.Register("Timer2Timer", [](Game& g, ControlId) { RefreshStatus(g); }); }

}  // namespace sora
