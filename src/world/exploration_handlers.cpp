// The click handlers of the map, the home's figure pictures and the dungeon panel.
#include <string>

#include "world/exploration.h"
#include "world/world.h"

namespace sora {

// Ties the design names of the panels to functions that take just the game, so each small lambda
// drops the control id.
void RegisterExplorationHandlers(Game& game) {
  // Builds map2Click to map12Click. The number is captured by value because the handler runs long
  // after the loop variable is gone.
  for (int place = 2; place <= 12; ++place)
    game.Register("map" + std::to_string(place) + "Click",
                  [place](Game& g, ControlId) { EnterPlace(g, static_cast<u8>(place)); });
  // Picture names start at 11 while figures count from 0: Image13Click passes j = 2.
  for (int j = 0; j <= 5; ++j)
    game.Register("Image" + std::to_string(11 + j) + "Click", [j](Game& g, ControlId) { HomeFigureClick(g, j); });
  // Numbers 0 and 1 stay out of the loop above because they open the star shop instead of entering
  // a place.
  game.Register("map0Click", [](Game& g, ControlId) { map0Click(g); });
  game.Register("map1Click", [](Game& g, ControlId) { map1Click(g); });
  game.Register("Button14Click", [](Game& g, ControlId) { Button14Click(g); });

  game.Register("Button27Click", [](Game& g, ControlId) { Button27Click(g); });
  game.Register("Button16Click", [](Game& g, ControlId) { Button16Click(g); });
  game.Register("sira_bClick", [](Game& g, ControlId) { sira_bClick(g); });
  game.Register("wana_bClick", [](Game& g, ControlId) { wana_bClick(g); });
  game.Register("d_wana_bClick", [](Game& g, ControlId) { d_wana_bClick(g); });
}

}  // namespace sora
