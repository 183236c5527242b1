/*
 * Connects the battle code to a Game by registering its handlers and pointing three status rules
 * at the technique-growth functions.
 */
#include "battle/battle.h"
#include "battle/commands.h"
#include "battle/technique_growth.h"

namespace sora {

void RegisterBattleHandlers(Game& g) {
  RegisterCommandHandlers(g);
  RegisterBattleEndHandlers(g);
  g.statusRules.learnByStars = LearnByStars;
  g.statusRules.levelUps = LevelUpTechniques;
  g.statusRules.rewards = GiveFeatRewards;
}

}  // namespace sora
