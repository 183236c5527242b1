#pragma once
// A condition at the start of its bearer's turn, the hero's and an enemy's alike.
#include <string>

#include "ui/game.h"

namespace sora {

// Whoever's turn starts: the hero (slot 0) or the enemy of a slot.
struct Bearer {
  const std::string& name;
  i32& state;
  i32& hp;
  i32& sp;
  i32 max_hp;
  i32 slot;
  bool Hero() const { return slot == 0; }
};

Bearer HeroBearer(Game& g);
Bearer EnemyBearer(tenemy& e, i32 slot);

// Sleep, stone and confusion either last (and the turn is lost) or wear off; the seals do the
// same for the hero only (their lasting is the sealed prompt). Poison, regeneration and fury act
// and the turn goes on. Says what happened; Lasts when the bearer's condition held on.
enum class AtTurnStart { Acts, Lasts };
AtTurnStart ConditionAtTurnStart(Game& g, const Bearer& b);

}  // namespace sora
