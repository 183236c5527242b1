#include "ui/autosave.h"

#include "ui/startup.h"

namespace sora {

namespace {

// Panels that take the player off the map: places and battles, shops, the home, the items and
// the pet, the opening and the ending. The hover help is not one of them.
constexpr const char* kAwayPanels[] = {"danjyon_box", "battle_box", "shop_box", "star_box", "yado_box",
                                       "dougu_box",   "card_box",   "ken_box",  "toy_box",  "my_box",
                                       "item_box",    "p_box",      "open_box", "end_box"};

bool AnyAwayPanelShowing(const Game& g) {
  for (const char* panel : kAwayPanels)
    if (g.form.IsShowing(g.form.Id(panel))) return true;
  return false;
}

}  // namespace

void SaveAtSafeMoment(Game& g) {
  if (g.form.IsShowing(g.form.Id("start_box"))) return;  // play has not begun
  const bool onMap = g.form.IsShowing(g.form.Id("map_box")) && !AnyAwayPanelShowing(g);
  if (!onMap) {
    g.save.awayFromMap = true;
    return;
  }
  if (!g.save.awayFromMap) return;
  g.save.awayFromMap = false;
  SaveHeroInBackground(g);
}

}  // namespace sora
