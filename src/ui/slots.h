#pragma once
// The four enemy slots of the battle picture, 1..4, once: each one's status panel, the picture
// holder its enemy is drawn from, and the corner of its quadrant of cg (1 top left, 2 top right,
// 3 bottom left, 4 bottom right). Slot 0, the blank "nobody", has none of them.
#include "core/int32.h"
#include "ui/control.h"

namespace sora {

struct Corner {
  int x, y;
};

struct EnemySlot {
  ControlName panel;    // its status panel, e_state..e_state4
  ControlName picture;  // its picture holder, bak..bak4
  Corner corner;        // its quadrant's top left corner on cg
};

inline constexpr EnemySlot kEnemySlots[4] = {
    {"e_state", "bak", {0, 0}},
    {"e_state2", "bak2", {100, 0}},
    {"e_state3", "bak3", {0, 100}},
    {"e_state4", "bak4", {100, 100}},
};

// Slot k's row; nullptr outside 1..4.
constexpr const EnemySlot* SlotRow(i32 k) { return k >= 1 && k <= 4 ? &kEnemySlots[k - 1] : nullptr; }

// The pointer marks (mark, mark2) wait off the window while they point at nothing.
inline constexpr int kOffScreen = -100;
inline void ParkOffScreen(Ctl mark) { mark.Move(kOffScreen, kOffScreen); }

}  // namespace sora
