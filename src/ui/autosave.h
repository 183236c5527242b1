#pragma once
// Saving at safe moments: besides the save at close, the hero is written whenever the player has
// come back to the map from a place, a shop, the home or the item panel, and no handler runs. The
// record is then exactly what a close at that moment would save, so a crash, a power cut or a
// kill loses at most what happened since.
#include "ui/game.h"

namespace sora {

// Called by the event loop after each handler. The record is taken at once; the disk work goes to
// the save writer's thread, through the same safe path as the close, and only when the record
// differs from the one last written. A failure is told in the warnings (the close still reports
// its own).
void SaveAtSafeMoment(Game& g);

}  // namespace sora
