#pragma once
// The opening scroll: its progress and the handlers of the start panel's "オープニング".
#include "ui/game.h"

namespace sora {

// The scroll's progress, kept for the game as g.LayerState<OpeningScroll>().
struct OpeningScroll {
  i32 tick = 0;  // ticks since the last line was written, 0 when idle
  i32 line = 0;  // the row of the opening text last written; a skip leaves it until the next start
};

// BitBtn7Click, Timer6Timer and open_cgClick.
void RegisterOpeningHandlers(Game& g);

}  // namespace sora
