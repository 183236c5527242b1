#include "battle/turn_chain.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sora {

namespace {

// What a step leaves behind that the player could notice: anything drawn or said edits the
// window, anything timed waits or paints through the host, anything left to chance draws.
struct Footprint {
  std::uint64_t edits = 0, draws = 0, hostCalls = 0;
  bool operator==(const Footprint&) const = default;
};
Footprint FootprintOf(const Game& g) { return {g.form.Edits(), g.rng.Draws(), g.HostCalls()}; }

struct TurnChainState {
  bool driving = false;
  TurnStep due = nullptr;  // the step asked for, if any
  Footprint atHandOver;    // the game as the running step handed over
  i32 handedOverIn = 0;    // the turn slot then: an enemy's, or 0 for the hero side
};

std::string TurnName(i32 slot) {
  return slot == 0 ? std::string("the hero side's turn") : "the turn of enemy " + std::to_string(slot);
}

}  // namespace

void ChainTurn(Game& g, TurnStep step) {
  TurnChainState& chain = g.LayerState<TurnChainState>();
  if (chain.driving) {
    if (chain.due) throw std::logic_error("the turn chain: " + TurnName(g.turn_slot) + " handed over twice");
    chain.due = step;
    chain.atHandOver = FootprintOf(g);
    chain.handedOverIn = g.turn_slot;
    return;
  }
  // Drive this chain; it is over however the turn ends, a thrown error too.
  struct Over {
    TurnChainState& chain;
    ~Over() { chain = {}; }
  } over{chain};
  chain.driving = true;
  chain.due = step;
  while (TurnStep next = chain.due) {
    chain.due = nullptr;
    next(g);
    if (chain.due && !(FootprintOf(g) == chain.atHandOver))
      throw std::logic_error("the turn chain: " + TurnName(chain.handedOverIn) +
                             " went on after handing over (drew, edited the window, waited or painted)");
  }
}

}  // namespace sora
