// A scenario played on the Windows program under Wine by a real pointer and real keys through the
// X server gives the same transcript and the same recorded input as the headless runner: every
// click reaches the control under the pointer, the moves reach the control they are over, the
// question is answered in its own box, and the close saves.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "app/handlers.h"
#include "fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/event_loop.h"
#include "ui/startup.h"
#include "view/real_input.h"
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

std::string Text(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// The headless game beside the real one, a command at a time: where each control stands when the
// hand goes for it, and how much the transcript has grown by then.
class Beside {
 public:
  Beside(const std::filesystem::path& folder, std::uint64_t seed)
      : g_(host_, Paths{SORA_TEST_GAME_DIR, folder / "my.dat"}), loop_(g_), runner_(g_, host_, loop_) {
    host_.KeepTranscript();
    RegisterAllHandlers(g_);
    FormCreate(g_, StartOptions{seed});
    loop_.StartTimers();
  }
  bool Step(const ScriptCommand& c, std::string* why) {
    std::ostringstream err;
    const bool ok = runner_.Run({c}, err) == kRunPassed;
    if (!ok) *why = err.str();
    return ok;
  }
  // The middle of the control, in window pixels.
  QPoint Middle(const std::string& name) const {
    const ControlId id = g_.form.Id(name);
    const Control& c = g_.form.Get(id);
    return {g_.form.AbsLeft(id) + c.width / 2, g_.form.AbsTop(id) + c.height / 2};
  }
  bool Reachable(const std::string& name) const {
    const ControlId id = g_.form.Id(name);
    return id != kNoControl && g_.form.IsReachable(id);
  }
  std::size_t Said() const { return host_.Transcript().size(); }
  const std::vector<std::string>& Transcript() const { return host_.Transcript(); }

 private:
  HeadlessHost host_;
  Game g_;
  EventLoop loop_;
  ScriptRunner runner_;
};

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

TEST(WineRealInput, TheFirstBattleByMousePlaysAsTheHeadlessRunnerDoes) {
  if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(PrepareWinePrefix(), "");
  const std::vector<ScriptCommand> commands = ParseScript(kScenario);
  TempDir headlessDir, realDir, besideDir;
  // The whole scenario headless first: its transcript and input, with the close.
  std::vector<ScriptCommand> closing = commands;
  closing.push_back(ParseScript("close\n").front());
  const HeadlessRun headless = PlayHeadless(headlessDir.path, 1, closing);
  ASSERT_EQ(headless.error, "");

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
    const std::string& name = c.words[0];
    ASSERT_TRUE(beside.Reachable(name)) << "line " << c.line << ": " << name << " cannot be pointed at";
    // The hand goes to the control, and for a click presses and lets go there.
    game.MoveTo(beside.Middle(name));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    if (c.verb == "click") {
      game.Press();
      game.Release();
    }
    ASSERT_TRUE(beside.Step(ParseScript("move " + name + "\n").front(), &why)) << why;
    if (c.verb == "click") {
      ASSERT_TRUE(beside.Step(c, &why)) << why;
    }
    ASSERT_TRUE(Settle(game, beside.Said(), answers, &why)) << "line " << c.line << ": " << why << "\n"
                                                            << Text(game.Transcript());
  }
  game.AskToClose();
  const auto status = game.AwaitExit(std::chrono::seconds(60));
  ASSERT_TRUE(status.has_value()) << "the game did not end after the close";
  EXPECT_EQ(*status, 0) << game.Errors();
  EXPECT_EQ(Text(game.RecordedInput()), Text(headless.input)) << "the game received other input than the script's";
  EXPECT_EQ(Text(game.Transcript()), Text(headless.transcript));
}

}  // namespace
}  // namespace sora::test
