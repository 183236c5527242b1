// A scenario played on the Windows program under Wine by a real pointer, or by the keyboard alone,
// through the X server gives the same transcript and the same recorded input as the headless
// runner: every click reaches the control under the pointer, the moves reach the control they are
// over, the keys move the focus and press as the game's rules say, the question is answered in its
// own box, and the close saves.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <thread>

#include "app/handlers.h"
#include "fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/event_loop.h"
#include "ui/keyboard_plan.h"
#include "ui/startup.h"
#include "view/real_input.h"
#include "wine/beside.h"
#include "wine/wine_game.h"

namespace sora::test {
namespace {

using Clock = std::chrono::steady_clock;

// A new game, the help panel's music switch, a step into the first place and two rounds of a
// battle there; the game's own draws (seed 1) make the battle, so the same seed plays the same
// game on both.
constexpr const char* kScenario =
    "answer yes\nclick Button1\nclick BitBtn3\nclick BitBtn8\nclick BitBtn2\nclick map2\nclick Button27\n"
    "click w1_b\nmove w1\nclick w1\nclick e1\nclick w1_b\nmove w1\nclick w1\nclick e2\n";

// A hand must be on a control to click it: every click is preceded by the move that brings the
// pointer there, unless the move came just before.
std::string WithMoves(const std::string& script) {
  std::istringstream in(script);
  std::string out, previous;
  for (std::string line; std::getline(in, line);) {
    const std::string name = line.substr(line.find(' ') + 1);
    if (line.starts_with("click ") && previous != "move " + name) out += "move " + name + "\n";
    out += line + "\n";
    previous = line;
  }
  return out;
}

std::string Text(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Waits until the real game's transcript has `lines` lines, answering the question box meanwhile
// with the answers queued; a moment more, for the frame after the handler to show.
bool Settle(WineGame& game, std::size_t lines, std::deque<bool>& answers, std::string* why) {
  for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;) {
    if (game.Transcript().size() >= lines) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      return true;
    }
    if (!answers.empty() && game.AwaitBox(0)) {
      // いいえ is chosen at first: Space answers with it, Tab goes to はい first.
      if (answers.front()) game.Tap("Tab");
      game.Tap("space");
      answers.pop_front();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  *why = "the real game said " + std::to_string(game.Transcript().size()) + " lines of " + std::to_string(lines);
  return false;
}

// The X key of each of the game's keys, and whether Shift goes with it.
std::pair<const char*, bool> XKeyOf(const std::string& key) {
  static const std::map<std::string, std::pair<const char*, bool>> keys{
      {"Tab", {"Tab", false}},       {"BackTab", {"Tab", true}},  {"Left", {"Left", false}},
      {"Right", {"Right", false}},   {"Up", {"Up", false}},       {"Down", {"Down", false}},
      {"Home", {"Home", false}},     {"End", {"End", false}},     {"PageUp", {"Prior", false}},
      {"PageDown", {"Next", false}}, {"Space", {"space", false}}, {"Return", {"Return", false}},
      {"Escape", {"Escape", false}}, {"Help", {"F1", false}}};
  const auto at = keys.find(key);
  return at == keys.end() ? std::pair<const char*, bool>{nullptr, false} : at->second;
}

enum class Hand { Mouse, Keyboard };
class WineRealInput : public ::testing::TestWithParam<Hand> {};

TEST_P(WineRealInput, TheFirstBattlePlaysAsTheHeadlessRunnerDoes) {
  if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(PrepareWinePrefix(), "");
  std::vector<ScriptCommand> commands = ParseScript(WithMoves(kScenario));
  TempDir headlessDir, realDir, besideDir, planDir;
  // The whole scenario headless first: its transcript and input, with the close.
  std::vector<ScriptCommand> closing = commands;
  closing.push_back(ParseScript("close\n").front());
  HeadlessRun headless = PlayHeadless(headlessDir.path, 1, closing);
  ASSERT_EQ(headless.error, "");
  if (GetParam() == Hand::Keyboard) {
    // The keys that make the same choices; the game must sound and say what the mouse's did.
    const KeyboardPlan plan = PlanKeyboard(planDir.path, 1, closing);
    ASSERT_EQ(plan.error, "");
    commands.clear();
    for (const ScriptCommand& c : ParseScript(plan.script))
      if (c.verb != "close") commands.push_back(c);
    TempDir keysDir;
    closing = commands;
    closing.push_back(ParseScript("close\n").front());
    const HeadlessRun byKeys = PlayHeadless(keysDir.path, 1, closing);
    ASSERT_EQ(byKeys.error, "");
    ASSERT_EQ(byKeys.transcript, headless.transcript) << "the keys do not play the mouse's game headless";
    headless.input = byKeys.input;
  }

  WineGame game(realDir.path, 1);
  std::string why;
  ASSERT_TRUE(game.AwaitWindow(&why)) << why;
  Beside beside(besideDir.path, 1);
  std::deque<bool> answers;
  for (const ScriptCommand& c : commands) {
    if (c.verb == "answer") {
      answers.push_back(c.words[0] == "yes");
      ASSERT_TRUE(beside.Step(c, &why)) << why;
      continue;
    }
    if (c.verb == "key") {
      const auto [keysym, shifted] = XKeyOf(c.words[0]);
      ASSERT_NE(keysym, nullptr) << "no key for " << c.words[0];
      game.Tap(keysym, shifted ? "Shift_L" : nullptr);
      ASSERT_TRUE(beside.Step(c, &why)) << why;
      ASSERT_TRUE(Settle(game, beside.Said(), answers, &why)) << "line " << c.line << ": " << why << "\n"
                                                              << Text(game.Transcript());
      continue;
    }
    if (c.verb != "click" && c.verb != "move") {
      ASSERT_TRUE(beside.Step(c, &why)) << why;  // what only the headless game needs
      continue;
    }
    const std::string& name = c.words[0];
    ASSERT_TRUE(beside.Reachable(name)) << "line " << c.line << ": " << name << " cannot be pointed at";
    // The hand goes to the control, or presses and lets go where it rests.
    if (c.verb == "move") {
      game.MoveTo(beside.Middle(name));
    } else {
      game.Press();
      game.Release();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    ASSERT_TRUE(beside.Step(c, &why)) << why;
    ASSERT_TRUE(Settle(game, beside.Said(), answers, &why)) << "line " << c.line << ": " << why << "\n"
                                                            << Text(game.Transcript());
  }
  game.AskToClose();
  const auto status = game.AwaitExit(std::chrono::seconds(60));
  ASSERT_TRUE(status.has_value()) << "the game did not end after the close: " << game.Errors() << "\n"
                                  << Text(game.Transcript());
  EXPECT_EQ(*status, 0) << game.Errors();
  EXPECT_EQ(Text(game.RecordedInput()), Text(headless.input)) << "the game received other input than the script's";
  EXPECT_EQ(Text(game.Transcript()), Text(headless.transcript));
}

// The track bar of the help panel (the speed of the messages): each press on its groove to the left
// of the thumb moves it one step that way, as the toolkit's track bar does; the game hears each
// step as the headless runner's slider line.
TEST(WineTrackBar, APressBesideTheThumbMovesItOneStepThatWay) {
  if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(PrepareWinePrefix(), "");
  const std::string script =
      WithMoves("click Button39\nclick BitBtn3\nslider e_sp_l 4\nslider e_sp_l 3\nclick BitBtn2\n");
  TempDir headlessDir, realDir, besideDir;
  const HeadlessRun headless = PlayHeadless(headlessDir.path, 3, ParseScript(script + "close\n"));
  ASSERT_EQ(headless.error, "");
  WineGame game(realDir.path, 3);
  std::string why;
  ASSERT_TRUE(game.AwaitWindow(&why)) << why;
  Beside beside(besideDir.path, 3);
  std::deque<bool> answers;
  for (const ScriptCommand& c : ParseScript(script)) {
    if (c.verb == "move") {
      game.MoveTo(beside.Middle(c.words[0]));
    } else if (c.verb == "slider") {
      // On the groove near its left end, well left of the thumb.
      const QPoint middle = beside.Middle(c.words[0]);
      game.MoveTo({middle.x() - 60, middle.y() - 2});
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      game.Press();
      game.Release();
    } else {
      game.Press();
      game.Release();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    ASSERT_TRUE(beside.Step(c, &why)) << why;
    ASSERT_TRUE(Settle(game, beside.Said(), answers, &why)) << "line " << c.line << ": " << why;
  }
  game.AskToClose();
  ASSERT_EQ(game.AwaitExit(std::chrono::seconds(60)), 0) << game.Errors();
  // The moves over the slider's groove are the hand's too: only the presses are compared.
  std::vector<std::string> real;
  for (const std::string& line : game.RecordedInput())
    if (!line.starts_with("move ")) real.push_back(line);
  std::vector<std::string> expected;
  for (const std::string& line : headless.input)
    if (!line.starts_with("move ")) expected.push_back(line);
  EXPECT_EQ(Text(real), Text(expected));
  EXPECT_EQ(Text(game.Transcript()), Text(headless.transcript));
}

INSTANTIATE_TEST_SUITE_P(Hands, WineRealInput, ::testing::Values(Hand::Mouse, Hand::Keyboard),
                         [](const ::testing::TestParamInfo<Hand>& row) {
                           return std::string(row.param == Hand::Mouse ? "ByTheMouse" : "ByTheKeysAlone");
                         });

}  // namespace
}  // namespace sora::test
