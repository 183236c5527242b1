#pragma once
// The opening scroll: its two counters and the handlers of the start panel's "オープニング".
#include "ui/game.h"

namespace sora {

// The scroll's progress lives in g.openingTick and g.openingLine (the row last written;
// a skip leaves it until the next start).

// BitBtn7Click, Timer6Timer and open_cgClick.
void RegisterOpeningHandlers(Game& g);

}  // namespace sora
