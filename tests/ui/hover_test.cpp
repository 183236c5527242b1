// Hover help over techniques and targets, and the help panel with its text-speed slider.
#include "fixture.h"

namespace sora::test {
namespace {

// Start-up brings the help panel into the window.
class HelpPanelTest : public GameTest {
 protected:
  // gtest builds a new fixture for each test, so this runs before every test body, also in the
  // classes derived from this one.
  HelpPanelTest() { g.c("help_box").Move(0, 0); }
};

class Hover : public HelpPanelTest {
 protected:
  bool Transparent(const std::string& panel) { return g.c(panel).get().transparent; }
  // In slot order: the panel of slot n is kPanels[n - 1], and slot 1's name carries no digit.
  static constexpr const char* kPanels[] = {"e_state", "e_state2", "e_state3", "e_state4"};
};

// The number in a button's name is the value expected: hovering w7 must leave cur_waza at 7.
TEST_F(Hover, EachTechniqueButtonPointsAtItsTechnique) {
  for (const char* panel : {"w_box", "m_box", "t_box"}) ShowPanel(panel);
  for (int n = 1; n <= 24; ++n) {
    const std::string button = "w" + std::to_string(n);
    g.c(button).Show();
    Move(button);
    EXPECT_EQ(g.cur_waza, n) << button;
  }
}

struct TargetCase {
  int slot;
  int left, top;  // where the arrow goes, in window pixels
};

// Hover brings the fixture and WithParamInterface only adds GetParam, so gtest's Test base is
// inherited once.
class TargetHover : public Hover, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetHover, MarksTheEnemyAndLightsOnlyItsPanel) {
  const TargetCase& c = GetParam();
  ShowPanel("e_who_box");
  const std::string button = "e" + std::to_string(c.slot);
  g.c(button).Show();
  // All four start opaque, so the hover itself has to make the other three transparent; for slot 2
  // the loop below expects true, false, true, true.
  for (const char* panel : kPanels) g.c(panel).SetTransparent(false);
  Move(button);
  EXPECT_EQ(g.c("mark").Left(), c.left);
  EXPECT_EQ(g.c("mark").Top(), c.top);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(Transparent(kPanels[k - 1]), k != c.slot) << "panel of slot " << k;
}

// The picture cg lies at (157, 4); the arrow goes to the top of the slot's quadrant.
INSTANTIATE_TEST_SUITE_P(Slots, TargetHover,
                         ::testing::Values(TargetCase{1, 199, 4}, TargetCase{2, 299, 4}, TargetCase{3, 199, 104},
                                           TargetCase{4, 299, 104}),
                         [](const auto& test) { return "slot" + std::to_string(test.param.slot); });

TEST_F(Hover, LeavingATargetForThePanelHidesTheArrowAndTheHighlight) {
  ShowPanel("e_who_box");
  g.c("e2").Show();
  g.cur_waza = 5;
  // Filled first, so that the empty caption expected at the end cannot pass merely because nothing
  // was ever written there.
  g.c("f_moji").SetCaption(Sj("ロラン"));
  Move("e2");
  Move("e_who_box");
  // Hidden is judged by position alone: the arrow is parked at (-100, -100).
  EXPECT_EQ(g.c("mark").Left(), -100);
  EXPECT_EQ(g.c("mark").Top(), -100);
  for (const char* panel : kPanels) EXPECT_TRUE(Transparent(panel)) << panel;
  EXPECT_EQ(g.cur_waza, 5) << "the technique chosen stays while a target is picked";
  EXPECT_EQ(Caption("f_moji"), "");
}

// Unlike the test before, e_who_box is not opened here, and that decides whether leaving a button
// clears cur_waza. Both the technique panel and the bare form count as background.
TEST_F(Hover, WithTheTargetPanelClosedTheBackgroundEmptiesTheTechniquePanel) {
  ShowPanel("w_box");
  g.c("w3").Show();
  Move("w3");
  EXPECT_EQ(g.cur_waza, 3);
  // Slot 1's place, so an arrow sent away to -100 would be noticed.
  g.c("mark").Move(199, 4);
  Move("w_box");
  EXPECT_EQ(g.cur_waza, 0);
  EXPECT_EQ(g.c("mark").Left(), 199) << "the arrow is left where it is";
  // Set again because the move before has already cleared it; otherwise the check on the form
  // would pass without the form doing anything.
  g.cur_waza = 4;
  Move("form");
  EXPECT_EQ(g.cur_waza, 0);
}

// Opening the help panel puts the slider at (wait - 200) div 100, kept within 0..10.
struct SliderCase {
  i32 wait;
  int position;
};

class HelpSlider : public HelpPanelTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(HelpSlider, OpeningPlacesTheSliderWithoutChangingTheWait) {
  g.my.wait = GetParam().wait;
  Click("BitBtn3");
  EXPECT_TRUE(Showing("help_box"));
  EXPECT_EQ(g.c("e_sp_l").Position(), GetParam().position);
  // Were the position written back as a wait, 750 would return from position 5 as 700.
  EXPECT_EQ(g.my.wait, GetParam().wait);
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"1.wav"}));
}

// Remainders are dropped, so 700 and 750 both give 5 and 1299 still gives 10; 5000 would give 48
// and is held at 10, and -900 is held at 0.
INSTANTIATE_TEST_SUITE_P(Waits, HelpSlider,
                         ::testing::Values(SliderCase{750, 5}, SliderCase{700, 5}, SliderCase{200, 0},
                                           SliderCase{150, 0}, SliderCase{0, 0}, SliderCase{1200, 10},
                                           SliderCase{1299, 10}, SliderCase{5000, 10}, SliderCase{-900, 0}),
                         [](const auto& test) { return CaseName("wait " + std::to_string(test.param.wait)); });

// The reverse of the rule above: wait = 200 + 100 * position, so position 3 gives 500.
TEST_F(Hover, MovingTheSliderSetsTheWaitAndClosingHidesThePanel) {
  Click("BitBtn3");
  const ControlId slider = g.form.Id("e_sp_l");
  for (auto [position, wait] : {std::pair{0, 200}, {3, 500}, {10, 1200}}) {
    runner.Input({InputEvent::SliderChange, slider, position});
    EXPECT_EQ(g.my.wait, wait) << "position " << position;
  }
  Click("BitBtn2");
  EXPECT_FALSE(Showing("help_box"));
  // One sound for opening and one for closing; the three slider moves between add none.
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"1.wav", "1.wav"}));
}

TEST_F(HelpPanelTest, HeadingsAndTextsKeepTheirLook) {
  for (const char* heading : {"Label44", "Label65", "Label43", "Label37", "Label55", "Label63", "Label51", "Label23",
                              "Label52", "Label48", "Label53"}) {
    const Control& c = g.c(heading).get();
    EXPECT_EQ(c.font, (Font{Face::PGothic, 16, true, false, cl::Teal})) << heading;
    EXPECT_EQ(c.color, cl::White) << heading;
  }
  // The texts, the date line (also italic) and the credit line among them.
  for (const char* text : {"Label49", "Label77", "Label66", "Label54", "Label45", "Label56", "Label64", "Label50",
                           "Label42", "Label57", "Label46", "Label47"}) {
    const Control& c = g.c(text).get();
    // Compared as a string_view, since == on two char pointers would compare addresses and not the
    // names.
    const bool italic = std::string_view(text) == "Label46";
    EXPECT_EQ(c.font, (Font{Face::PGothic, 13, true, italic, cl::White})) << text;
    EXPECT_TRUE(c.design->wordWrap) << text;
  }
}

}  // namespace
}  // namespace sora::test
