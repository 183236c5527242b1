// The enemies' turn: each living enemy acts in slot order 1..4, then the hero side's turn comes.
#include "battle/enemy_turn.h"

#include <vector>

#include "battle/battle.h"
#include "battle/conditions.h"
#include "battle/enemy_actions.h"
#include "battle/roster.h"
#include "battle/turn_chain.h"
#include "core/text.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "ui/slots.h"
#include "ui/status.h"

namespace sora {

namespace {

// The action an enemy of each job takes, by the value of its draw; the draw's range is the row's
// length.
const std::vector<std::vector<int>>& JobActions() {
  static const std::vector<std::vector<int>> rows = {
      /* 0 */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 6},
      /* 1 */ {0, 0, 0, 0, 23, 23, 23, 23, 23, 1, 6},
      /* 2 */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 6, 13},
      /* 3 */ {0, 0, 0, 0, 0, 0, 15, 15, 13, 1, 6},
      /* 4 */ {0, 0, 0, 14, 14, 14, 14, 14, 14, 1, 6},
      /* 5 */ {0, 0, 0, 0, 2, 2, 2, 8, 0, 1, 6},
      /* 6 */ {0, 0, 0, 0, 0, 7, 7, 7, 7, 1, 6},
      /* 7 */ {0, 0, 0, 0, 0, 25, 25, 25, 21, 18, 6},
      /* 8 */ {0, 0, 0, 3, 3, 15, 15, 13, 13, 1, 6},
      /* 9 */ {4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 6},
      /* 10 */ {18, 18, 9, 2, 0, 0, 0, 0, 0, 1, 6},
      /* 11 */ {3, 8, 8, 12, 21, 0, 0, 0, 0, 1, 6},
      /* 12 */ {17, 17, 17, 20, 13, 0, 0, 0, 0, 1, 6},
      /* 13 */ {1, 1, 1, 6, 4, 4, 24, 20, 26},
      /* 14 */ {7, 8, 9, 10, 11, 12, 0, 0, 0, 6, 6},
      /* 15 */ {5, 5, 10, 10, 11, 4, 0, 0, 0, 1, 6},
      /* 16 */ {13, 13, 21, 18, 18, 18, 19, 0, 0, 1, 6},
      /* 17 */ {7, 7, 13, 13, 17, 17, 17, 20, 0, 0, 6},
      /* 18 */ {4, 4, 12, 14, 15, 0, 0, 0, 0, 1, 6},
      /* 19 */ {4, 4, 19, 19, 19, 0, 0, 0, 0, 1, 6},
      /* 20 */ {20, 20, 4, 16, 16, 23, 0, 0, 0, 1, 6, 30},
      /* 21 */ {4, 4, 20, 20, 0, 0, 0, 0, 0, 1, 6},
      /* 22 */ {24, 24, 20, 20, 0, 0, 0, 25, 26, 1, 6},
      /* 23 */ {3, 3, 16, 16, 0, 0, 0, 0, 0, 1, 6},
      /* 24 */ {0, 1, 3, 7, 8, 10, 11, 12, 21, 14, 16, 17, 18, 19, 20, 22, 22, 22, 22, 22, 29, 29},
      /* 25 */ {1, 23, 26, 6, 1, 25, 24, 27, 28},
      /* 26 */ {0, 1, 23, 30, 31, 0, 0, 0, 0},
  };
  return rows;
}

// Steps 1 to 6: find the next enemy that can act, mark it, let it act; after slot 4 the hero side.
void EnemyTurnStep(Game& g) {
  g.turn_slot += 1;
  for (const EnemySlot& slot : kEnemySlots) {
    Ctl label = g.c(slot.panel);
    label.SetTransparent(true);
    label.SetFontColor(cl::Yellow);
  }
  g.c("mark").SetCaption(SJ("▼"));
  ParkOffScreen(g.c("mark"));
  ParkOffScreen(g.c("mark2"));
  while (g.turn_slot <= 4 && !CanAct(g, g.turn_slot)) g.turn_slot += 1;
  if (g.turn_slot >= 5) {
    g.turn_slot = 0;
    g.target = 0;
    AllyTurn(g);
    return;
  }
  const EnemySlot& slot = *SlotRow(g.turn_slot);
  Ctl cg = g.c("cg");
  g.c("mark2").Move(cg.Left() + slot.corner.x, cg.Top() + slot.corner.y);
  g.c(slot.panel).SetTransparent(false);
  EnemyAct(g, static_cast<u8>(g.turn_slot));
}

}  // namespace

int ChooseEnemyAction(Game& g, i32 job) {
  const auto& rows = JobActions();
  if (job < 0 || job >= static_cast<i32>(rows.size())) return 0;
  const std::vector<int>& row = rows[static_cast<std::size_t>(job)];
  return row[static_cast<std::size_t>(g.Random(static_cast<i32>(row.size())))];
}

void NextEnemyTurn(Game& g) { ChainTurn(g, EnemyTurnStep); }

void EnemyAct(Game& g, u8 slot) {
  tenemy& e = Combatant(g, slot);
  // Its condition first; a sleeping, stone or confused enemy may lose its turn.
  if (ConditionAtTurnStart(g, EnemyBearer(e, slot)) == AtTurnStart::Lasts) {
    NextEnemyTurn(g);
    return;
  }
  RefreshStatus(g);
  Say(g, e.name + SJ("の攻撃"));
  // Spirits wear off by one a turn, never below 1.
  e.sp -= 1;
  if (e.sp <= 1) e.sp = 1;
  if (PerformEnemyAction(g, slot, ChooseEnemyAction(g, e.job))) return;
  if (g.my.hp > 0) NextEnemyTurn(g);
  else LoseBattle(g);
}

}  // namespace sora
