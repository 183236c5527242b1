// Hover help: pointing at a technique fills the technique panel, pointing at a target marks the
// enemy with the blinking arrow and lights its panel; the help panel with its text-speed slider.
#include <string>

#include "core/text.h"
#include "ui/game.h"
#include "ui/sound.h"

namespace sora {

namespace {

const char* const kEnemyPanels[] = {"e_state", "e_state2", "e_state3", "e_state4"};

// Moving over the window itself, or over the panels w_box and e_who_box.
void FormMouseMove(Game& g, ControlId) {
  g.c("f_moji").SetCaption({});
  if (!g.c("e_who_box").Visible()) {
    g.cur_waza = 0;
  } else {
    g.c("mark").Move(-100, -100);
    for (const char* panel : kEnemyPanels) g.c(panel).SetTransparent(true);
  }
}

// Pointing at the target of slot k (1..4): its panel turns opaque, the arrow goes to the top of
// its quadrant of the battle picture.
void PointAtTarget(Game& g, int k) {
  for (int i = 1; i <= 4; ++i) g.c(kEnemyPanels[i - 1]).SetTransparent(i != k);
  Ctl picture = g.c("cg");
  const bool right = k == 2 || k == 4, lower = k >= 3;
  g.c("mark").Move(picture.Left() + (right ? 142 : 42), picture.Top() + (lower ? 100 : 0));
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
