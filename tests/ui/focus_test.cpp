// Playing with the keyboard: the order Tab follows, the arrows' neighbours, what each key does,
// how the focus follows the panels and mixes with the pointer, and whole games played by keys.
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "ui/focus.h"
#include "ui/keyboard_plan.h"
#include "ui/recorder.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e";

std::string ReadScript(const std::string& file) {
  std::ifstream in(kScripts / file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A game started as the program starts it: the start panel, the shipped save.
class Keys : public GameTest {
 protected:
  Keys() {
    FormCreate(g, StartOptions{1});
    g.my.wait = 0;
  }
  // Runs script lines; their expectations must hold.
  void Play(const std::string& script) {
    std::ostringstream err;
    EXPECT_EQ(runner.Run(ParseScript(script), err), kRunPassed) << err.str();
  }
  std::string Order() {
    std::string names;
    for (ControlId id : FocusOrder(g.form)) names += (names.empty() ? "" : " ") + g.form.Name(id);
    return names;
  }
  std::string Focused() { return g.form.RingedControl() == kNoControl ? "" : g.form.Name(g.form.RingedControl()); }
  // A new hero on the map (the new game's question answered yes, 42 円).
  void NewGame() { Play("answer yes\nrandom 5 42\nclick Button1\n"); }
  // The first battle of a new game, the hero to move: one ピッコ.
  void FirstBattle() {
    NewGame();
    Play("random 0\nclick map2\nrandom 0 0 4 8 3 0 0 3 2 5 3 7\nclick Button27\nexpect visible.battle_box 1\n");
  }
};

TEST_F(Keys, TabGoesThroughWhatThePlayerCanPointAtInReadingOrder) {
  // The map's buttons under the start panel and the developer strip below the window are not
  // there for the player.
  EXPECT_EQ(Order(), "Button39 Button1 BitBtn7");
  NewGame();
  EXPECT_EQ(Order(), "BitBtn3 BitBtn5 BitBtn1 map2 Button23 Button14");
  Play("click Button14\n");
  EXPECT_EQ(Order(), "BitBtn3 BitBtn5 BitBtn1 Button19 Button21 Button15");
  Play("click Button15\nclick BitBtn3\n");
  EXPECT_EQ(Order(), "BitBtn8 BitBtn9 e_sp_l BitBtn2") << "the help panel covers the rest";
  Play("click BitBtn2\nrandom 0\nclick map2\nrandom 0 0 4 8 3 0 0 3 2 5 3 7\nclick Button27\nclick w1_b\n");
  // The buttons along the top, the command panel, the technique panel; 逃亡 stands first in its row.
  EXPECT_EQ(Order(), "BitBtn3 BitBtn5 BitBtn1 Button50 w1_b w2_b w3_b w1");
  g.form.visibleHeight = 562;  // the developer's full height: the strip comes last
  EXPECT_TRUE(
      Order().ends_with("w1 Button2 Button3 Button4 Button5 Button6 Button10 Button54 first_b Button55 "
                        "Button57 Button58 Button59 Button40 Button25 Button60 BitBtn4"))
      << Order();
}

struct NeighbourCase {
  const char* from;
  Key arrow;
  const char* to;  // "" none
};

void PrintTo(const NeighbourCase& c, std::ostream* out) { *out << c.from << " " << KeyName(c.arrow); }

class Neighbours : public Keys, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(Neighbours, AnArrowGoesToTheNearestButtonThatWay) {
  g.c("start_box").Hide();
  for (const char* panel : {"battle_box", "e_who_box", "map_box"}) g.c(panel).Show();
  g.c("e_who_box").Move(552, 0);
  g.c("map_box").Move(0, 160);  // beside the others, so that nothing covers it
  for (const char* button : {"w1_b", "w2_b", "e2", "e3", "e4", "map3", "map4", "map5"}) g.c(button).Show();
  const NeighbourCase& c = GetParam();
  const ControlId to = Neighbour(g.form, g.form.Id(c.from), c.arrow);
  EXPECT_EQ(to == kNoControl ? "" : g.form.Name(to), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, Neighbours,
    ::testing::Values(NeighbourCase{"Button50", Key::Right, "w2_b"},  // the tall 逃亡: the one beside its middle
                      NeighbourCase{"w2_b", Key::Left, "Button50"}, NeighbourCase{"w1_b", Key::Down, "w2_b"},
                      NeighbourCase{"w2_b", Key::Up, "w1_b"},
                      NeighbourCase{"w3_b", Key::Down, "map5"},  // beyond the panel
                      NeighbourCase{"Button50", Key::Left, "map3"}, NeighbourCase{"BitBtn3", Key::Up, ""},
                      NeighbourCase{"e1", Key::Right, "e2"}, NeighbourCase{"e2", Key::Down, "e4"},
                      NeighbourCase{"e3", Key::Down, "Button8"}, NeighbourCase{"Button8", Key::Up, "e3"},
                      NeighbourCase{"map2", Key::Down, "map4"}, NeighbourCase{"map5", Key::Left, "map4"},
                      NeighbourCase{"map3", Key::Down, "map5"}),
    [](const auto& test) {
      return CaseName(std::string(test.param.from) + " " + std::string(KeyName(test.param.arrow)));
    });

TEST_F(Keys, TheFirstKeyPlacesTheFocusAndTheNextMoveIt) {
  EXPECT_EQ(Focused(), "");
  Play("key Return\n");
  EXPECT_EQ(Focused(), "Button39") << "nothing was pressed: the focus only came";
  EXPECT_TRUE(Showing("start_box"));
  Play(
      "key Tab\nexpect focused.Button1 1\nkey Tab\nexpect focused.BitBtn7 1\nkey Tab\nexpect focused.Button39 1\n"
      "key BackTab\nexpect focused.BitBtn7 1\nkey Up\nexpect focused.Button1 1\n");
}

TEST_F(Keys, TheFocusArrivesAsThePointerDoes) {
  FirstBattle();
  g.my.waza[2].lv = 1;
  // Into the technique panel: the first technique is pointed at.
  Play(
      "key Tab\nexpect focused.w1_b 1\nkey Return\nexpect focused.w1 1\nexpect cur_waza 1\nkey Down\n"
      "expect focused.w2 1\nexpect cur_waza 2\n");
  // Up to the buttons along the top: the window's background is crossed, as the mouse crosses it.
  Play(
      "key BackTab\nkey BackTab\nkey BackTab\nkey BackTab\nkey BackTab\nkey BackTab\nexpect focused.BitBtn1 1\n"
      "expect cur_waza 0\n");
  // The target panel: the arrow and the highlight go with the focus, and leave for Cancel.
  Play(
      "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nexpect focused.w1 1\nkey Return\nexpect focused.e1 1\n"
      "expect left.mark 199\nexpect transparent.e_state 0\n");
  g.c("e2").Show();
  Play(
      "key Right\nexpect focused.e2 1\nexpect left.mark 299\n"
      "expect transparent.e_state 1\nexpect transparent.e_state2 0\nkey Down\nexpect focused.Button8 1\n"
      "expect left.mark -100\nexpect transparent.e_state2 1\n");
}

TEST_F(Keys, ReturnOnAFocusedTechniqueUsesItWhereverThePointerRests) {
  FirstBattle();
  g.my.waza[2].lv = 1;
  g.my.mp = 5;
  Play("key Tab\nkey Return\nkey Down\nexpect focused.w2 1\n");
  // The pointer rests on でこぴん: it is what the mouse points at, but the focus stays.
  Play("move w1\nexpect cur_waza 1\nexpect focused.w2 1\n");
  Play("key Return\nexpect cur_waza 2\nexpect visible.e_who_box 1\nexpect focused.e1 1\n");
}

TEST_F(Keys, EscapePressesTheButtonThatGoesBack) {
  FirstBattle();
  const std::size_t sounds = Lines("sound").size();
  Play("key Escape\nexpect visible.battle_box 1\n");  // nothing goes back from the command panel
  EXPECT_EQ(Lines("sound").size(), sounds) << "no button was pressed";
  Play(
      "expect focused.w1_b 1\nkey Return\nkey Return\nexpect visible.e_who_box 1\nkey Escape\nexpect visible.e_who_box 0\n"
      "expect visible.battle_box 1\nexpect focused.w1_b 1\n");
  EXPECT_EQ(Lines("sound").back(), "1.wav");
  // The help panel opens with Help and closes with Escape, and the focus comes back.
  Play(
      "key Help\nexpect visible.help_box 1\nexpect focused.BitBtn8 1\nkey Escape\nexpect visible.help_box 0\n"
      "expect focused.w1_b 1\nkey Help\nkey Help\nexpect visible.help_box 0\n");
}

TEST_F(Keys, TheFocusGoesIntoEachPanelAndComesBackWhereItLeft) {
  NewGame();
  Play(
      "key Tab\nexpect focused.map2 1\nkey Tab\nkey Tab\nexpect focused.Button14 1\nkey Return\n"
      "expect focused.Button19 1\nkey Return\nexpect visible.yado_box 1\nexpect focused.Button26 1\n"
      "key Escape\nexpect visible.shop_box 1\nexpect focused.Button19 1\nkey Escape\nexpect visible.map_box 1\n"
      "expect focused.Button14 1\n");
}

TEST_F(Keys, AClickMovesTheFocusAndHidesTheRingAndAMoveTakesNothing) {
  NewGame();
  Play("key Tab\nexpect focused.map2 1\nmove Button14\nexpect focused.map2 1\n");
  Play("click Button14\nexpect focused.Button14 0\nexpect visible.shop_box 1\n");
  // While the pointer leads, the focus stays where the click put it; the next key takes it into
  // the panel on top.
  EXPECT_EQ(g.form.focus.control, g.form.Id("Button14"));
  Play("key Tab\nexpect focused.Button19 1\n");
}

TEST_F(Keys, TheListAndTheSliderTakeTheirOwnKeys) {
  NewGame();
  Play(
      "set my.item[0] 1\nset my.item[2] 1\nclick BitBtn1\nkey Tab\nexpect focused.item_list 1\n"
      "expect itemindex.item_list -1\nkey Down\nexpect itemindex.item_list 0\nkey End\nexpect itemindex.item_list 1\n"
      "key Down\nexpect itemindex.item_list 1\nkey Right\nexpect focused.item_use 1\n");
  EXPECT_EQ(Caption("item_about"), SjisToUtf8(g.tables.Item(2).about)) << "the entry was picked as by the mouse";
  Play(
      "click Button17\nclick BitBtn3\nkey Tab\nexpect focused.BitBtn8 1\nkey Tab\nkey Tab\nexpect focused.e_sp_l 1\nkey End\nexpect my.wait 1200\n"
      "key Left\nexpect my.wait 1100\nkey Home\nexpect my.wait 200\nset my.wait 250\nkey Left\n"
      "expect my.wait 250\nkey Down\nexpect focused.BitBtn2 1\n");
}

TEST_F(Keys, AKeyIsRecordedAndReplaysToTheSameGame) {
  Recorder recorder(temp.path / "keys.rec", 1);
  loop.recorder = g.recorder = &recorder;
  NewGame();
  Play("key Tab\nkey Return\nkey Right\n");
  std::vector<std::string> keys;
  for (const std::string& line : recorder.Lines())
    if (line.starts_with("key ")) keys.push_back(line);
  EXPECT_EQ(keys, (std::vector<std::string>{"key Tab", "key Return", "key Right"}));
  EXPECT_THROW(ParseScript("key Enter\n"), ScriptError);
  EXPECT_THROW(ParseScript("key\n"), ScriptError);
}

// The first battle and a morning in town, their choices made by keys alone: the same game, sound
// for sound and message for message, as with the mouse.
TEST_F(Keys, ScenariosPlayedByKeysAloneGiveTheMouseTranscript) {
  for (const char* file : {"first_battle.txt", "walkthrough.txt"}) {
    std::string mouse = ReadScript(file);
    if (std::string(file) == "walkthrough.txt") mouse = mouse.substr(0, mouse.find("click sira_b\n") + 13);
    const std::vector<ScriptCommand> commands = ParseScript(mouse);
    TempDir planDir, mouseDir, keyDir;
    const KeyboardPlan plan = PlanKeyboard(planDir.path, 4, commands);
    ASSERT_EQ(plan.error, "") << file;
    EXPECT_EQ(plan.script.find("click "), std::string::npos);
    EXPECT_NE(plan.script.find("key Down"), std::string::npos) << "arrows as well as Tab";
    auto transcript = [](const std::filesystem::path& dir, const std::string& script) {
      HeadlessHost h;
      h.KeepTranscript();
      Game game(h, Paths{SORA_TEST_GAME_DIR, dir / "my.dat"});
      RegisterAllHandlers(game);
      EventLoop l(game);
      ScriptRunner r(game, h, l);
      FormCreate(game, StartOptions{4});
      l.StartTimers();
      std::ostringstream err;
      EXPECT_EQ(r.Run(ParseScript(script), err), kRunPassed) << err.str();
      return h.Transcript();
    };
    EXPECT_EQ(transcript(keyDir.path, plan.script), transcript(mouseDir.path, mouse)) << file;
  }
}

}  // namespace
}  // namespace sora::test
