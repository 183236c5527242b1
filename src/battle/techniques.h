#pragma once
// The hero's 24 techniques behind one table, and the small helpers the techniques, the defeat
// processing and the enemies' actions share.
#include <array>
#include <string>
#include <string_view>

#include "battle/roster.h"
#include "ui/game.h"

namespace sora {

// What a technique's effect leaves to the common closing of the hero's action.
enum class TechFlow {
  kClose,       // the closing processes the fallen and hands the battle on
  kHandedOver,  // the effect has already called NextEnemyTurn itself
};

// One technique's effect at level L (the level after the opening's refresh).
using TechniqueEffect = TechFlow (*)(Game& g, i32 L);

// The effects of techniques 1..8, 9..16 and 17..24, in number order.
const std::array<TechniqueEffect, 8>& AttackTechniques();
const std::array<TechniqueEffect, 8>& MagicTechniques();
const std::array<TechniqueEffect, 8>& SpecialTechniques();

// ダンス, technique 16, with its table of outcomes.
TechFlow Dance(Game& g, i32 L);

// The effect step of technique n; a number outside 1..24 has no effect.
TechFlow RunTechniqueEffect(Game& g, int n, i32 L);

// The three stages of the hero's action, as UseTechnique runs them.
i32 OpenTechnique(Game& g);         // cost, practice, spirits, refresh, announcement; returns L
void DefeatFallenEnemies(Game& g);  // rewards for every slot brought down by the action
void HandOverTurn(Game& g);         // to the enemies while one stands, else the treasure roll and EndBattle

// The enemy the current action aims at (the blank record of slot 0 for an index outside the roster).
inline tenemy& Target(Game& g) { return Combatant(g, g.target); }
inline u8 TargetSlot(const Game& g) { return static_cast<u8>(g.target); }

// A critical hit: one in 10 - luck div 10, but at least one in 2.
bool CriticalHit(Game& g);

// A flick lands on the target, or comes back at the hero from a reflecting one.
void Flick(Game& g, i32 d);

// The shown success percentage of the halving and card techniques at level L.
i32 ShownChance(i32 L);

// A catalogue row 0..252 with a name that the hero does not hold, now held; -1 when none came.
i32 TreasureDraw(Game& g);

// The picture image that holds slot k's enemy ("bak".."bak4").
std::string_view SlotPicture(i32 k);

// The appearance of an arriving enemy: the square (0,0)-(64,64) of holder grows from the centre
// of slot k's quadrant until it fills it, a repaint after each of 26 frames.
void GrowIntoQuadrant(Game& g, i32 k, std::string_view holder);

}  // namespace sora
