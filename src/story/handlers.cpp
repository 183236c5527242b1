/*
 * Joins the opening scroll, the developer strip and the battle's ending to the game.
 */
#include "story/developer.h"
#include "story/opening.h"
#include "story/story.h"

namespace sora {

void RegisterStoryHandlers(Game& g) {
  RegisterOpeningHandlers(g);
  RegisterDeveloperHandlers(g);
  g.battleExits.ending = ShowEnding;
}

}  // namespace sora
