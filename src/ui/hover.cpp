// Hover help: pointing at a technique fills the technique panel, pointing at a target marks the
// enemy with the blinking arrow and lights its panel; the help panel with its text-speed slider.
#include <string>

#include "core/text.h"
#include "ui/game.h"
#include "ui/slots.h"
#include "ui/sound.h"

namespace sora {

namespace {

// Moving over the window itself, or over the panels w_box and e_who_box.
void FormMouseMove(Game& g, ControlId) {
  g.c("f_moji").SetCaption({});
  if (!g.c("e_who_box").Visible()) {
    g.cur_waza = 0;
  } else {
    ParkOffScreen(g.c("mark"));
    for (const EnemySlot& slot : kEnemySlots) g.c(slot.panel).SetTransparent(true);
  }
}

// Pointing at the target of slot k (1..4): its panel turns opaque, the arrow goes to the top of
// its quadrant of the battle picture.
void PointAtTarget(Game& g, int k) {
  for (int i = 1; i <= 4; ++i) g.c(kEnemySlots[i - 1].panel).SetTransparent(i != k);
  Ctl picture = g.c("cg");
  const Corner q = SlotRow(k)->corner;
  g.c("mark").Move(picture.Left() + q.x + 42, picture.Top() + q.y);  // the arrow over the quadrant's middle
}

void BitBtn3Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  g.c("help_box").Show();
  // The slider keeps itself within 0..10; placing it leaves the reading time as it is.
  g.c("e_sp_l").SetPosition(Div(g.my.wait - 200, 100));
}

void BitBtn2Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  g.c("help_box").Hide();
}

void e_sp_lChange(Game& g, ControlId) { g.my.wait = g.c("e_sp_l").Position() * 100 + 200; }

}  // namespace

void RegisterMessageHandlers(Game& game) {
  game.Register("FormMouseMove", FormMouseMove);
  for (int n = 1; n <= 24; ++n)
    game.Register("w" + std::to_string(n) + "MouseMove", [n](Game& g, ControlId) { g.cur_waza = static_cast<u8>(n); });
  for (int k = 1; k <= 4; ++k)
    game.Register("e" + std::to_string(k) + "MouseMove", [k](Game& g, ControlId) { PointAtTarget(g, k); });
  game.Register("BitBtn3Click", BitBtn3Click);
  game.Register("BitBtn2Click", BitBtn2Click);
  game.Register("e_sp_lChange", e_sp_lChange);
}

}  // namespace sora
