// The hero's commands: a group, then a technique, then (for most techniques) a target.
#include "battle/commands.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>

#include "battle/battle.h"
#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"

namespace sora {

namespace {

struct Group {
  ControlName panel;
  int first;  // its techniques are first..first+7
};
const Group kGroups[3] = {{"w_box", 1}, {"m_box", 9}, {"t_box", 17}};

// The buttons of techniques 1..24.
constexpr ControlName kTechniqueButtons[24] = {"w1",  "w2",  "w3",  "w4",  "w5",  "w6",  "w7",  "w8",
                                               "w9",  "w10", "w11", "w12", "w13", "w14", "w15", "w16",
                                               "w17", "w18", "w19", "w20", "w21", "w22", "w23", "w24"};

// Opens a group's panel with the techniques learned so far; a learned button stays shown.
void OpenGroup(Game& g, int group) {
  PlaySound(g, "1.wav");
  for (int other = 0; other < 3; ++other)
    if (other != group) g.c(kGroups[other].panel).Hide();
  g.c("shop_box").Hide();
  g.c("about_box").Show();
  for (int n = kGroups[group].first; n < kGroups[group].first + 8; ++n)
    if (g.my.waza[static_cast<std::size_t>(n)].lv != 0) g.c(kTechniqueButtons[n - 1]).Show();
  g.c(kGroups[group].panel).Show();
}

void ChooseTarget(Game& g, i32 slot) {
  g.target = slot;
  UseTechnique(g);
}

}  // namespace

bool NeedsNoTarget(int technique) {
  static constexpr int kAtOnce[] = {7, 9, 10, 14, 15, 16, 19, 21, 24};
  return std::find(std::begin(kAtOnce), std::end(kAtOnce), technique) != std::end(kAtOnce);
}

void RegisterCommandHandlers(Game& game) {
  game.Register("w1_bClick", [](Game& g, ControlId) { OpenGroup(g, 0); });
  game.Register("w2_bClick", [](Game& g, ControlId) { OpenGroup(g, 1); });
  game.Register("w3_bClick", [](Game& g, ControlId) { OpenGroup(g, 2); });

  // One handler for all 24 technique buttons: the technique is the one last pointed at.
  game.Register("w1Click", [](Game& g, ControlId) {
    PlaySound(g, "1.wav");
    if (Div(g.cur_waza, 2) > g.my.mp) {
      Say(g, SJ("Mpが足りません"));
      return;
    }
    for (ControlName panel : std::initializer_list<ControlName>{"battle_box", "w_box", "m_box", "t_box"})
      g.c(panel).Hide();
    g.Repaint();
    if (NeedsNoTarget(g.cur_waza)) UseTechnique(g);
    else ShowTargets(g);
  });

  game.Register("e1Click", [](Game& g, ControlId) { ChooseTarget(g, 1); });
  game.Register("e2Click", [](Game& g, ControlId) { ChooseTarget(g, 2); });
  game.Register("e3Click", [](Game& g, ControlId) { ChooseTarget(g, 3); });
  game.Register("e4Click", [](Game& g, ControlId) { ChooseTarget(g, 4); });

  // Cancel: back to the choice of group; the technique panels stay closed.
  game.Register("Button8Click", [](Game& g, ControlId) {
    g.c("e_who_box").Hide();
    g.c("battle_box").Show();
    PlaySound(g, "1.wav");
  });
}

}  // namespace sora
