// Scenarios played on the real window by a real pointer through the X server give the same
// transcript and the same recorded input as the headless runner: no move echoed to a panel, no
// click lost, whether the hand is held still or moves while it clicks. On X the pointer is driven
// through the X server, on Wayland through the X server weston's output stands on, so that weston
// delivers every event.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture.h"
#include "ui/keyboard_plan.h"
#include "view/real_input.h"

namespace sora::test {
namespace {

const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e";

std::string ReadScript(const std::string& file) {
  std::ifstream in(kScripts / file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The script's lines up to and including the first line that is `last`.
std::string UpTo(const std::string& script, const std::string& last) {
  const auto at = script.find("\n" + last + "\n");
  return at == std::string::npos ? script : script.substr(0, at + last.size() + 2);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A player's hand must be on a control to click it: every click and list entry is preceded by
// the move that brings the pointer there, unless the script moved it there just before.
std::string WithMoves(const std::string& script) {
  std::istringstream in(script);
  std::string out, previous;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string verb, name;
    words >> verb >> name;
    if ((verb == "click" || verb == "list") && previous != "move " + name) out += "move " + name + "\n";
    out += line + "\n";
    if (!line.empty() && line[0] != '#') previous = line;
  }
  return out;
}

// Messages follow each other without the reading pause (the new game sets it to 700 ms).
std::string Quick(const std::string& script) {
  return Replace(script, "click Button1\n", "click Button1\nset my.wait 0\n");
}

struct Scenario {
  const char* name;
  std::uint64_t seed;
  std::string script;
  Hand hand;
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

std::vector<Scenario> Scenarios() {
  const std::string battle = Quick(ReadScript("first_battle.txt"));
  // The target panel's hover: the arrow and the highlight come over the enemy and go over the
  // panel's background; the technique panel empties over the technique panel's background.
  const std::string hover = Replace(
      Replace(
          battle, "click w1_b\nmove w1\nclick w1\nclick e1\n",
          "click w1_b\nmove w1\nexpect cur_waza 1\nmove w_box\nexpect cur_waza 0\nmove w1\nclick w1\n"
          "move e1\nexpect transparent.e_state 0\nexpect left.mark 199\nexpect top.mark 4\nmove e_who_box\nexpect left.mark -100\n"
          "expect transparent.e_state 1\nmove e1\nclick e1\n"),
      "expect enemy[1].hp 6\n", "expect enemy[1].hp 6\nexpect cur_waza 1\n");
  // Shopping (the inn, the tool shop, the toy shop), an item used, the home's hover, and a step
  // into the first place with a glow and its search.
  const std::string town = Quick(UpTo(ReadScript("walkthrough.txt"), "click sira_b"));
  // The keyboard and the pointer together: Return on the focused technique while the pointer
  // rests on another uses the focused one; Escape in the target panel cancels.
  const std::string mixed = UpTo(battle, "click Button27") +
                            "set my.waza[2].lv 1\nkey Tab\nkey Return\nexpect focused.w1 1\nkey Down\n"
                            "expect focused.w2 1\nmove w1\nexpect cur_waza 1\nexpect focused.w2 1\nkey Return\n"
                            "expect cur_waza 2\nexpect visible.e_who_box 1\nexpect focused.e1 1\nkey Escape\n"
                            "expect visible.e_who_box 0\nexpect visible.battle_box 1\nexpect focused.w1_b 1\n";
  return {
      {"TheFirstBattleWithAStillHand", 1, battle, Hand::Still},
      {"TheFirstBattleWithAMovingHand", 1, battle, Hand::Moving},
      {"ATargetChosenByHover", 1, hover, Hand::Moving},
      {"ShoppingAnItemAndASearch", 4, town, Hand::Still},
      // The same choices made with the keyboard alone, questions answered by keys too.
      {"TheFirstBattleByKeysAlone", 1, battle, Hand::Keyboard},
      {"ShoppingAnItemAndASearchByKeysAlone", 4, town, Hand::Keyboard},
      {"AFocusedTechniqueAndEscapeWithThePointerAside", 1, mixed, Hand::Still},
      // The first battle won with a gamepad alone: its directions, A, B and Start.
      {"TheFirstBattleByAGamepadAlone", 1, battle, Hand::Pad},
  };
}

class RealInput : public ::testing::TestWithParam<Scenario> {};

TEST_P(RealInput, PlaysAsTheHeadlessRunnerDoes) {
  const Scenario& s = GetParam();
  // Both end with the player closing the window (the recording has the close).
  auto commands = ParseScript(WithMoves(s.script) + "close\n");
  TempDir headlessDir, realDir, planDir;
  HeadlessRun headless = PlayHeadless(headlessDir.path, s.seed, commands);
  ASSERT_EQ(headless.error, "") << "the scenario does not hold headless";
  if (s.hand == Hand::Keyboard || s.hand == Hand::Pad) {
    // The keys that make the same choices; the game must sound and say what the mouse's did.
    const KeyboardPlan plan = PlanKeyboard(planDir.path, s.seed, commands, s.hand == Hand::Pad);
    ASSERT_EQ(plan.error, "");
    commands = ParseScript(plan.script);
    TempDir keysDir;
    const HeadlessRun byKeys = PlayHeadless(keysDir.path, s.seed, commands);
    ASSERT_EQ(byKeys.error, "");
    ASSERT_EQ(byKeys.transcript, headless.transcript) << "the keys do not play the mouse's game headless";
    headless.input = byKeys.input;
  }

  std::vector<std::string> transcript, input, failures;
  {
    RealGame real(realDir.path, s.seed);
    std::string why;
    const bool played = real.Play(commands, s.hand, &why);
    std::string last;
    for (const std::string& line : real.Transcript()) last += line + "\n";
    ASSERT_TRUE(played) << why << "\nthe transcript so far:\n" << last;
    ASSERT_TRUE(real.Close()) << "the game did not end after the close";
    transcript = real.Transcript();
    input = real.RecordedInput();
    failures = real.failures;
  }
  EXPECT_EQ(failures, std::vector<std::string>{});
  // As text, so that a difference prints as a diff.
  auto text = [](const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  };
  EXPECT_EQ(text(input), text(headless.input)) << "the game received other input than the script's";
  EXPECT_EQ(text(transcript), text(headless.transcript));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RealInput, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sora::test
