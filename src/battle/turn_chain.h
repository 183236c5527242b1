#pragma once
// The turn chain. Enemy turns and the hero side's turn hand over to each other by asking for the
// next step as their last act: an enemy after its action, an action that ends the turn at once, a
// hero who sleeps, is stone or is confused, a hero's technique, a failed flight. Written as plain
// calls, the chain would nest one level per turn, and a hero asleep for many turns would grow the
// stack without bound. So the first hand-over of a chain drives it: it performs one step, and a
// hand-over from inside that step only marks the next step as due and returns. The step then
// unwinds at once and the driver performs the next one: the same turns, messages and draws in the
// same order, on a flat stack. The chain ends when a step asks for no further turn: the command
// panel waits for the player, the battle ends, or the hero has fallen.
//
// This holds only while a hand-over is its step's last act, so the driver checks it: a step that
// draws, edits the window, waits or hands over again after its hand-over throws std::logic_error
// naming the turn it was in. The chain's state lives in the game.
#include "ui/game.h"

namespace sora {

using TurnStep = void (*)(Game& g);

// Asks for `step` as the next turn step: performed now, and the chain driven, when no chain is
// being driven; otherwise the caller must return at once.
void ChainTurn(Game& g, TurnStep step);

}  // namespace sora
