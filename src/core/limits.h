#pragma once
// The ranges the hero's and the enemies' figures are held in. The status refresh applies them
// (after showing the figures as they stood, so that a value past its limit is seen once).
#include "core/records.h"

namespace sora {

// Money never stays below zero.
void HoldMoneyInRange(tmy& my);
// Hp within 0..max_hp, Mp within 0..max_mp, life at most 150, defence at most 999, the other
// figures at most 99, the level at most 999 and the stars at most 9999.
void HoldHeroInRange(tmy& my);
// A living enemy's Hp and Mp at most their maximum; a defeated or empty slot is left alone.
void HoldEnemyInRange(tenemy& e);
// A technique raised past level 10 stands at 10, and a mastered one's count of uses at 0.
void HoldTechniqueInRange(twaza& w);

}  // namespace sora
