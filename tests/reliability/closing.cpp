// Closing the window at any moment, on the headless host: during a typed message, a walking
// animation, an open question, the opening scroll and a battle chain. A close is an event of its
// own: the running handler finishes at once and whole, and the save then holds the record the
// same action leaves without the close (a question the close met answered No).
//
// Each case plays the same way from a fixed seed up to an action, plays the action once to the
// end for its record and its number of sleeps, and then replays it once for each moment chosen
// among them, closing the window there.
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

// The closing host, which can also answer No from a chosen question on without closing: the
// run a close at that question must match.
class RefusingHost : public ClosingHost {
 public:
  int refuseFrom = 0;  // 1-based count of questions; 0: never
  bool Confirm(const std::string& text) override {
    if (refuseFrom > 0 && confirms + 1 >= refuseFrom) {
      ++confirms;
      return false;
    }
    return ClosingHost::Confirm(text);
  }
};

// One run of the game from its real start, on a save folder of its own.
struct Session {
  Session(const fs::path& save, std::uint64_t seed)
      : g(host, Paths{SORA_TEST_GAME_DIR, save}), loop(g), runner(g, host, loop) {
    RegisterAllHandlers(g);
    FormCreate(g, StartOptions{seed});
    loop.StartTimers();
    host.onClose = [this] { loop.RequestClose(); };
  }
  // Plays script lines; every line must hold.
  void Play(const std::string& script) {
    std::ostringstream err;
    ASSERT_EQ(runner.Run(ParseScript(script), err), kRunPassed) << err.str();
  }
  RefusingHost host;
  Game g;
  EventLoop loop;
  ScriptRunner runner;
};

struct Scenario {
  const char* name;
  std::string prelude;                   // script up to the action
  std::function<void(Session&)> action;  // the input during which the window closes
  std::uint64_t seed = 7;
};

// What an action leaves when it runs to its end.
struct Outcome {
  std::string record;
  int sleeps = 0;
  int questions = 0;
};

class ClosingAtAnyMoment : public ::testing::Test {
 protected:
  std::unique_ptr<Session> Start(const Scenario& s) {
    for (const auto& entry : fs::directory_iterator(dir.path)) fs::remove_all(entry.path());
    auto session = std::make_unique<Session>(dir.path / "my.dat", s.seed);
    session->Play(s.prelude);
    return session;
  }

  // The action without a close (questions from refuseFrom on answered No).
  Outcome Uninterrupted(const Scenario& s, int refuseFrom = 0) {
    auto session = Start(s);
    if (HasFatalFailure()) return {};
    Session& run = *session;
    run.host.refuseFrom = refuseFrom ? run.host.confirms + refuseFrom : 0;
    const int sleeps = run.host.sleeps, questions = run.host.confirms;
    s.action(run);
    EXPECT_FALSE(run.loop.Closed());
    return {FormatSave(run.g.my), run.host.sleeps - sleeps, run.host.confirms - questions};
  }

  // The action again, the window closing at its n-th sleep (or n-th question).
  void CloseAt(const Scenario& s, int n, const Outcome& expected, bool atQuestion = false) {
    SCOPED_TRACE(std::string(s.name) + (atQuestion ? ", question " : ", sleep ") + std::to_string(n));
    auto session = Start(s);
    if (HasFatalFailure()) return;
    Session& run = *session;
    (atQuestion ? run.host.closeAtConfirm : run.host.closeAtSleep) =
        (atQuestion ? run.host.confirms : run.host.sleeps) + n;
    std::size_t transcript = 0;
    int repaints = 0;
    std::chrono::steady_clock::time_point closedAt;
    run.host.onClose = [&] {
      run.loop.RequestClose();
      transcript = run.host.Transcript().size();
      repaints = run.host.Repaints();
      closedAt = std::chrono::steady_clock::now();
    };
    s.action(run);
    const auto saved = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.host.Closing()) << "the action ended before that moment";

    EXPECT_TRUE(run.loop.Closed()) << "the close did not follow the handler";
    EXPECT_LT(saved - closedAt, std::chrono::seconds(1));
    EXPECT_EQ(run.host.Repaints(), repaints) << "the game drew after the window closed";
    for (std::size_t i = transcript; i < run.host.Transcript().size(); ++i) {
      const std::string& line = run.host.Transcript()[i];
      EXPECT_TRUE(line.rfind("sound", 0) != 0 && line.rfind("music", 0) != 0)
          << "the game played after the window closed: " << line;
    }
    EXPECT_TRUE(SameRecord(SavedRecord(dir.path / "my.dat"), expected.record))
        << "the save is not the record the action leaves when it runs to its end";
    // Nothing more happens once closed: no input, no timer.
    const std::size_t atSave = run.host.Transcript().size();
    run.runner.Wait(5000);
    run.loop.Dispatch({InputEvent::MouseMove, kNoControl});
    EXPECT_EQ(run.host.Transcript().size(), atSave);
    EXPECT_TRUE(SameRecord(SavedRecord(dir.path / "my.dat"), expected.record));
  }

  // Every sleep of a short action, of a long one the first and last few and a spread between;
  // and every question, each against the run that answers it No.
  void CloseAtEveryMoment(const Scenario& s, int most = 60) {
    const Outcome whole = Uninterrupted(s);
    if (HasFatalFailure()) return;
    ASSERT_GT(whole.sleeps + whole.questions, 0) << s.name << " takes no sleep and asks nothing";
    std::vector<int> moments;
    const int total = whole.sleeps;
    for (int n = 1; n <= total; ++n)
      if (total <= most || n <= 5 || n > total - 5 || n % (total / most + 1) == 0) moments.push_back(n);
    // The first moment that goes wrong is reported; the ones after it would only repeat it.
    const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result->total_part_count();
    for (int q = 1; q <= whole.questions; ++q) {
      CloseAt(s, q, Uninterrupted(s, q), /*atQuestion=*/true);
      if (result->total_part_count() != before) return;
    }
    for (int n : moments) {
      CloseAt(s, n, whole);
      if (result->total_part_count() != before) return;
    }
  }

  // The action's input, handled as the event loop handles it: no timer runs after it.
  static void Click(Session& s, const std::string& name) {
    ControlId id = s.g.form.Id(name);
    ASSERT_NE(id, kNoControl) << name;
    ASSERT_TRUE(s.g.form.IsShowing(id)) << name << " is not showing";
    s.loop.Dispatch({InputEvent::Click, id});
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
  CloseAtEveryMoment({"the new-game question", "answer yes\n", [](Session& s) { Click(s, "Button1"); }});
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
