// Closing the window at any moment, on the headless host: during a typed message, a walking
// animation, an open confirmation, the opening scroll and a battle chain. The running sequence
// ends at once, the loop reports closed, and the save holds the record as it stood.
//
// Each case plays the same way from a fixed seed up to an action, counts the sleeps the action
// takes, and then replays it once for each moment chosen among them, closing the window there.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>

#include "fixture.h"
#include "reliability/reliability.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

// The headless host, with the window closed by the player at a chosen sleep or confirmation,
// the way the desktop host does it: that sleep and every later one throw WindowClosing, and
// a question open at that moment, or asked later, is answered No.
class ClosingHost : public HeadlessHost {
 public:
  int closeAtSleep = 0;    // 1-based count of sleeps; 0: never
  int closeAtConfirm = 0;  // 1-based count of questions; 0: never
  int sleeps = 0, confirms = 0;
  bool closing = false;
  int sleepsAfterClose = 0;
  std::function<void()> onClose;  // the moment the player closes

  void Sleep(int ms) override {
    ++sleeps;
    if (!closing && sleeps == closeAtSleep) Close();
    if (closing) {
      ++sleepsAfterClose;
      throw WindowClosing();
    }
    HeadlessHost::Sleep(ms);
  }
  bool Confirm(const std::string& text) override {
    ++confirms;
    if (!closing && confirms == closeAtConfirm) Close();
    if (closing) return false;
    return HeadlessHost::Confirm(text);
  }

 private:
  void Close() {
    closing = true;
    if (onClose) onClose();
  }
};

// One run of the game from its real start, on a save folder of its own.
struct Session {
  Session(const fs::path& save, std::uint64_t seed)
      : g(host, Paths{SORA_TEST_GAME_DIR, save}), loop(g), runner(g, host, loop) {
    RegisterAllHandlers(g);
    FormCreate(g, StartOptions{seed});
    loop.StartTimers();
  }
  // Plays script lines; every line must hold.
  void Play(const std::string& script) {
    std::ostringstream err;
    ASSERT_EQ(runner.Run(ParseScript(script), err), kRunPassed) << err.str();
  }
  ClosingHost host;
  Game g;
  EventLoop loop;
  ScriptRunner runner;
};

struct Scenario {
  const char* name;
  std::string prelude;                   // script up to the action
  std::function<void(Session&)> action;  // the action during which the window closes
  std::uint64_t seed = 7;
};

class ClosingAtAnyMoment : public ::testing::Test {
 protected:
  std::unique_ptr<Session> Start(const Scenario& s) {
    std::error_code ec;
    for (const char* f : {"my.dat", "my.dat.bak", "my.dat.tmp"}) fs::remove(dir.path / f, ec);
    auto session = std::make_unique<Session>(dir.path / "my.dat", s.seed);
    session->Play(s.prelude);
    return session;
  }

  // The action without a close: how many sleeps it takes.
  int SleepsOf(const Scenario& s) {
    auto session = Start(s);
    if (HasFatalFailure()) return 0;
    const int before = session->host.sleeps;
    s.action(*session);
    EXPECT_FALSE(session->loop.Closed());
    return session->host.sleeps - before;
  }

  // The action again, the window closing at its n-th sleep (or n-th question).
  void CloseAt(const Scenario& s, int n, bool atQuestion = false) {
    SCOPED_TRACE(std::string(s.name) + (atQuestion ? ", question " : ", sleep ") + std::to_string(n));
    auto session = Start(s);
    if (HasFatalFailure()) return;
    Session& run = *session;
    const i32 playerWait = run.g.my.wait;  // the text speed the player chose
    (atQuestion ? run.host.closeAtConfirm : run.host.closeAtSleep) =
        (atQuestion ? run.host.confirms : run.host.sleeps) + n;
    std::string record, onScreen;
    std::size_t transcript = 0;
    std::chrono::steady_clock::time_point closedAt;
    run.host.onClose = [&] {
      tmy my = run.g.my;
      my.wait = playerWait;  // a sequence may quicken messages for a while; that is not the player's setting
      record = FormatSave(my);
      transcript = run.host.Transcript().size();
      onScreen = SjisToUtf8(run.g.c("moji_l").Caption());
      closedAt = std::chrono::steady_clock::now();
    };
    s.action(run);
    ASSERT_TRUE(run.host.closing) << "the action ended before that moment";
    // The close that the player's click put in the queue.
    run.loop.Dispatch({InputEvent::Close});
    const auto saved = std::chrono::steady_clock::now();

    EXPECT_TRUE(run.loop.Closed());
    EXPECT_LE(run.host.sleepsAfterClose, 1) << "the sequence went on sleeping after the window closed";
    EXPECT_EQ(run.host.Transcript().size(), transcript)
        << "the game went on after the window closed: " << run.host.Transcript().back();
    EXPECT_LT(saved - closedAt, std::chrono::seconds(1));
    EXPECT_TRUE(SameRecord(SavedRecord(dir.path / "my.dat"), record))
        << "the save is not the record as it stood; the message window showed \"" << EscapeBreaks(onScreen) << "\"";
    // Nothing more happens once closed: no input, no timer.
    run.runner.Wait(5000);
    run.loop.Dispatch({InputEvent::MouseMove, kNoControl});
    EXPECT_EQ(run.host.Transcript().size(), transcript);
    EXPECT_TRUE(SameRecord(SavedRecord(dir.path / "my.dat"), record));
  }

  // Every sleep of a short action; of a long one the first and last few and a spread between.
  void CloseAtEveryMoment(const Scenario& s, int most = 60) {
    const int total = SleepsOf(s);
    ASSERT_GT(total, 0) << s.name << " takes no sleep";
    std::vector<int> moments;
    for (int n = 1; n <= total; ++n)
      if (total <= most || n <= 5 || n > total - 5 || n % (total / most + 1) == 0) moments.push_back(n);
    // The first moment that goes wrong is reported; the ones after it would only repeat it.
    const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result->total_part_count();
    for (int n : moments) {
      CloseAt(s, n);
      if (result->total_part_count() != before) return;
    }
  }

  void Click(Session& s, const std::string& name) {
    ControlId id = s.g.form.Id(name);
    ASSERT_NE(id, kNoControl) << name;
    ASSERT_TRUE(s.g.form.IsShowing(id)) << name << " is not showing";
    s.runner.Input({InputEvent::Click, id});
  }

  TempDir dir;
};

const std::string kToTheMap = "click Button39\n";
const std::string kIntoTheFirstPlace = kToTheMap + "click map2\n";
// A step that meets enemies: the first draw of the step picks a battle.
const std::string kIntoABattle = kIntoTheFirstPlace + "random 0\nclick Button27\nexpect visible.battle_box 1\n";

TEST_F(ClosingAtAnyMoment, DuringATypedMessage) {
  // The inn takes the money and heals first, then types its message.
  CloseAtEveryMoment({"the inn's message", kToTheMap + "set my.hp 3\nset my.wait 300\nclick Button14\nclick Button19\n",
                      [this](Session& s) { Click(s, "Button26"); }});
}

TEST_F(ClosingAtAnyMoment, DuringTheWalkingAnimation) {
  // A quiet step: 26 frames of the walking bands, nothing else.
  CloseAtEveryMoment({"a step", kIntoTheFirstPlace + "random 20\n", [this](Session& s) { Click(s, "Button27"); }});
}

TEST_F(ClosingAtAnyMoment, DuringAnOpenConfirmation) {
  Scenario newGame{"the new-game question", "", [this](Session& s) { Click(s, "Button1"); }};
  CloseAt(newGame, 1, /*atQuestion=*/true);
}

TEST_F(ClosingAtAnyMoment, DuringTheOpeningScroll) {
  // The scroll runs on its timer between handlers, so the close comes as the next input.
  for (int ms : {0, 10, 300, 310, 1234, 4000}) {
    SCOPED_TRACE(std::to_string(ms) + " ms into the opening");
    Scenario opening{"the opening", "click BitBtn7\nwait " + std::to_string(ms) + "\n", nullptr};
    auto session = Start(opening);
    ASSERT_TRUE(session->g.c("open_box").Showing());
    const std::string record = FormatSave(session->g.my);
    const std::size_t transcript = session->host.Transcript().size();
    session->loop.Dispatch({InputEvent::Close});
    EXPECT_TRUE(session->loop.Closed());
    EXPECT_TRUE(SameRecord(SavedRecord(dir.path / "my.dat"), record));
    session->runner.Wait(60000);  // the opening would have reached its end by now
    EXPECT_EQ(session->host.Transcript().size(), transcript) << session->host.Transcript().back();
  }
}

TEST_F(ClosingAtAnyMoment, DuringABattleChain) {
  // The step that starts the battle (the walk, the encounter, perhaps the enemies' first turn).
  CloseAtEveryMoment(
      {"the step into a battle", kIntoTheFirstPlace + "random 0\n", [this](Session& s) { Click(s, "Button27"); }});
  // The hero's attack and the enemies' turns that follow it, up to the next command or the end.
  CloseAtEveryMoment(
      {"an attack and the enemies' answer", kIntoABattle + "click w1_b\nmove w1\nclick w1\n", [this](Session& s) {
         for (const char* e : {"e1", "e2", "e3", "e4"})
           if (s.g.form.IsShowing(s.g.form.Id(e))) return Click(s, e);
         FAIL() << "no enemy to aim at";
       }});
}

}  // namespace
}  // namespace sora::test
