#pragma once
// An enemy's turn in slot 4, the last slot, so that an action ending the turn at once leads
// straight to the hero side's prompt. Slot 1 holds another enemy, the one the hero last aimed at.
#include "tech_fixture.h"

namespace sora::test {

class ActionTest : public BattleTest {
 protected:
  ActionTest() {
    g.my.sp = 50;
    tenemy& e = Foe(4, "ボス", 50);
    e.lv = 7;
    e.sp = 30;
    e.max_hp = 100;
    e.mp = 20;
    e.sp_name = Sj("闇の精");
    Foe(1, "アサ", 50);
    Empty(2);
    Empty(3);
    g.turn_slot = 4;
    g.target = 1;
  }

  tenemy& E() { return g.enemy[4]; }
  bool Act(int code) { return PerformEnemyAction(g, 4, code); }
};

using Msgs = std::vector<std::string>;

}  // namespace sora::test
