#pragma once
// The four battle slots on the battle picture, as the turns and the encounters see them.
#include "ui/game.h"
#include "ui/slots.h"

namespace sora {

// The record of a slot; an index outside the roster reads and writes the blank record 0.
tenemy& Combatant(Game& g, i32 slot);

// A slot that can act or be aimed at: hp at least 1 and a name.
bool CanAct(Game& g, i32 slot);

// Calls f(i) for slots 1..4 in order whose hp is 1 or more when the slot is reached.
template <class F>
void ForEachLivingEnemy(Game& g, F f) {
  for (i32 i = 1; i <= 4; ++i)
    if (g.enemy[i].hp >= 1) f(i);
}

// The corner of a slot's quadrant on cg (the slot table's); (0, 0) outside 1..4.
Corner QuadrantCorner(i32 slot);

}  // namespace sora
