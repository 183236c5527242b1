#include "ui/status.h"

namespace sora {

void RegisterStatusHandlers(Game& g) { g.Register("Timer2Timer", [](Game& g, ControlId) { RefreshStatus(g); }); }

}  // namespace sora
