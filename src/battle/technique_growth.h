#pragma once
// How the hero's techniques grow outside any one action: a technique learned by the stars, a
// level gained after ten uses with the prizes of mastery, and the items given for feats. The
// status refresh applies them in its order (StatusRules).
#include "ui/game.h"

namespace sora {

// At 100 stars the card technique (22) is learned, once.
void LearnByStars(Game& g);
// Every technique used ten times since its last level goes up a level, told with both levels'
// names; a technique standing at 10 may bring a hidden technique or an item, each once.
void LevelUpTechniques(Game& g);
// The items given once for feats: every technique mastered, 100 flights, 100000 spirits, 100000 円.
void GiveFeatRewards(Game& g);

}  // namespace sora
