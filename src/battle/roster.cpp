#include "battle/roster.h"

#include "battle/battle.h"
#include "core/text.h"

namespace sora {

tenemy& Combatant(Game& g, i32 slot) {
  if (slot < 0 || slot >= static_cast<i32>(g.enemy.size())) return g.enemy[0];
  return g.enemy[static_cast<std::size_t>(slot)];
}

bool CanAct(Game& g, i32 slot) {
  const tenemy& e = Combatant(g, slot);
  return e.hp >= 1 && !e.name.empty();
}

Corner QuadrantCorner(i32 slot) {
  const EnemySlot* row = SlotRow(slot);
  return row ? row->corner : Corner{0, 0};
}

// Up to 150 redraws; the 150th gives up whatever it found.
i32 PickLivingEnemy(Game& g) {
  i32 k = 1 + g.Random(4);
  i32 tries = 0;
  while (g.enemy[static_cast<std::size_t>(k)].hp <= 0 && tries < 150) {
    k = 1 + g.Random(4);
    ++tries;
  }
  return tries < 150 ? k : 0;
}

void ShowTargets(Game& g) {
  static constexpr ControlName kButtons[] = {"e1", "e2", "e3", "e4"};
  for (ControlName b : kButtons) g.c(b).Hide();
  for (i32 k = 1; k <= 4; ++k) {
    const tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    if (e.hp < 1) continue;
    Ctl button = g.c(kButtons[k - 1]);
    button.Show();
    button.SetCaption(e.name);
  }
  // A name longer than 10 bytes shows its first 8 bytes and "..", on every button, shown or not.
  for (ControlName b : kButtons) {
    Ctl button = g.c(b);
    if (button.Caption().size() > 10) button.SetCaption(CutBytes(button.Caption(), 8) + "..");
  }
  g.c("e_who_box").Show();
}

}  // namespace sora
