#pragma once
// The opening scroll: its two counters and the handlers of the start panel's "オープニング".
#include "ui/game.h"

namespace sora {

// The scroll's progress: ticks since the last line was written (0 when idle) and the row of
// the opening text last written (0 when idle; a skip leaves it until the next start).
struct OpeningCounters {
  i32 tick = 0;
  i32 line = 0;
};

// The counters of that game's opening.
OpeningCounters& OpeningOf(Game& g);

// BitBtn7Click, Timer6Timer and open_cgClick; also sets the counters to idle.
void RegisterOpeningHandlers(Game& g);

}  // namespace sora
