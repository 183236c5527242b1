// Walking through a place: a step forward with its event, a step back, and the way out.
#include "battle/battle.h"
#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "ui/status.h"
#include "world/exploration.h"
#include "world/world.h"

namespace sora {

namespace {

// Frame i (0..25) of the walking band: 50 pixels wide at the top, the full 200 at the bottom.
constexpr Rect WalkBand(int i) { return {75 - 3 * i, 8 * i, 125 + 3 * i, 8 * i + 25}; }

void DrawBand(Game& g, int i, bool pause) {
  Ctl cg = g.c("cg");
  cg.SetPen(cl::Black);
  cg.SetBrush(cl::Maroon);
  cg.FillRect(WalkBand(i));
  g.Repaint();
  if (pause) g.Sleep(1);
  cg.SetBrush(cl::Black);
  cg.FillRect(WalkBand(i));
}

// The square grows to 80 × 80 in the glow's colour, flickers while it shrinks, and leaves the
// picture black.
void Glow(Game& g, Color colour) {
  Ctl cg = g.c("cg");
  for (int i = 0; i <= 10; ++i) {
    cg.SetPen(cl::Black);
    cg.SetBrush(colour);
    cg.FillRect(CentreSquare(i));
    g.Repaint();
    g.Sleep(1);
  }
  for (int i = 10; i >= 0; --i) {
    cg.SetBrush(colour);
    cg.FillRect(CentreSquare(i));
    g.Repaint();
    g.Sleep(1);
    cg.SetBrush(cl::Black);
    cg.FillRect({0, 0, 200, 200});
  }
}

// Every step costs a year of lifespan; with none left it costs a hit point and a spirit, but
// never takes either below 1.
void SpendLifespan(Game& g) {
  Ctl warning = g.c("moji_l2");
  g.my.life -= 1;
  if (g.my.life > 0) {
    warning.Hide();
    return;
  }
  g.my.life = 0;
  warning.Show();
  g.my.hp -= 1;
  g.my.sp -= 1;
  if (g.my.hp <= 1) g.my.hp = 1;
  if (g.my.sp <= 1) g.my.sp = 1;
  warning.SetCaption(SJ("寿命が0です＞Hp,精霊-1"));
}

void HideGlows(Game& g) {
  g.c("sira_b").Hide();
  g.c("wana_b").Hide();
  g.c("d_wana_b").Hide();
}

void LeaveForBattle(Game& g) {
  g.c("d_state").Hide();
  g.c("danjyon_box").Hide();
}

// What a step short of the boss brings, by a draw of 0..27.
void StepEvent(Game& g) {
  switch (g.Random(28)) {
    case 1:
    case 7:
      Glow(g, cl::White);
      g.c("sira_b").Show();
      break;
    case 2:
      Glow(g, cl::Red);
      g.c("wana_b").Show();
      break;
    case 3:
      Glow(g, cl::Yellow);
      g.c("d_wana_b").Show();
      break;
    case 0:
    case 4:
    case 5:
    case 6:
      LeaveForBattle(g);
      StartBattle(g);
      break;
    default: break;  // a quiet step
  }
}

void MeetBoss(Game& g) {
  g.boss_fight = 1;
  LeaveForBattle(g);
  StartBossBattle(g);
  // Reaching the top of the tower counts whatever the battle brings.
  if (g.d.place == 7) g.my.flag[0] = 1;
}

}  // namespace

void Button27Click(Game& g) {
  // A pending trap springs instead of the step.
  if (g.c("wana_b").Visible()) {
    g.c("wana_b").Hide();
    Say(g, SJ("トラップ！！"));
    SpringTrap(g, Trap::kRed);
    return;
  }
  if (g.c("d_wana_b").Visible()) {
    g.c("d_wana_b").Hide();
    Say(g, SJ("トラップ！！"));
    SpringTrap(g, Trap::kYellow);
    return;
  }
  HideGlows(g);  // a search not taken is lost
  for (int i = 0; i <= 25; ++i) DrawBand(g, i, true);
  g.d.pos += 1;
  SpendLifespan(g);
  if (g.d.pos < g.d.depth) StepEvent(g);
  else MeetBoss(g);
}

void Button16Click(Game& g) {
  HideGlows(g);  // stepping back drops any glow
  for (int i = 25; i >= 0; --i) DrawBand(g, i, false);
  g.d.pos -= 1;
  SpendLifespan(g);
  RefreshStatus(g);
  if (g.d.pos <= 0) LeaveDungeon(g);
}

void LeaveDungeon(Game& g) {
  PlayMusic(g, "lumo5.mid");
  g.c("d_state").Hide();
  g.c("map_box").Show();
  g.c("danjyon_box").Hide();
  // The map comes back from the centre outwards.
  Ctl cg = g.c("cg");
  Ctl map = g.c("bakmap");
  for (int i = 0; i <= 25; ++i) {
    cg.CopyRect(CentreSquare(i), map, CentreSquare(i));
    g.Repaint();
    g.Sleep(1);
  }
  SayNoPause(g, SJ("････") + g.my.name + SJ("は") + g.d.name + SJ("から地上へ出た"));
}

}  // namespace sora
