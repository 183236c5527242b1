// Closing the window at any moment, on the headless host: during a typed message, a walking
// animation, an open question, the opening scroll, a battle chain, and every action that changes
// the hero in several steps. A close is an event of its
// own: the running handler finishes at once and whole, and the save then holds the record the
// same action leaves without the close (a question the close met answered No).
//
// Each case plays the same way from a fixed seed up to an action, plays the action once to the
// end for its record and its number of sleeps, and then replays it once for each moment chosen
// among them, closing the window there.
#include <gtest/gtest.h>

#include <algorithm>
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
  std::vector<int> sleepsBeforeQuestion;
  bool Confirm(const std::string& text) override {
    sleepsBeforeQuestion.push_back(sleeps);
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
    host.KeepTranscript();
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
  std::string outcome = {};              // expect lines that hold once the action ran to its end
  std::uint64_t seed = 7;
};

// The action's input, handled as the event loop handles it: no timer runs after it.
void Click(Session& s, const std::string& name) {
  ControlId id = s.g.form.Id(name);
  ASSERT_NE(id, kNoControl) << name;
  ASSERT_TRUE(s.g.form.IsShowing(id)) << name << " is not showing";
  s.loop.Dispatch({InputEvent::Click, id});
}
std::function<void(Session&)> Clicking(std::string name) {
  return [name](Session& s) { Click(s, name); };
}

// What an action leaves when it runs to its end.
struct Outcome {
  std::string record;
  int sleeps = 0;
  int questions = 0;
  std::vector<int> sleepsBeforeQuestion;  // of each question, counted from the action's start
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
    // The action really did its work, so that no case passes by doing nothing.
    if (!refuseFrom) run.Play(s.outcome);
    std::vector<int> asked(run.host.sleepsBeforeQuestion.begin() + questions, run.host.sleepsBeforeQuestion.end());
    for (int& n : asked) n -= sleeps;
    return {FormatSave(run.g.my), run.host.sleeps - sleeps, run.host.confirms - questions, asked};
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
    int sleepsAtClose = 0;
    run.host.onClose = [&] {
      run.loop.RequestClose();
      transcript = run.host.Transcript().size();
      repaints = run.host.Repaints();
      sleepsAtClose = run.host.sleeps;
    };
    s.action(run);
    ASSERT_TRUE(run.host.Closing()) << "the action ended before that moment";

    EXPECT_TRUE(run.loop.Closed()) << "the close did not follow the handler";
    EXPECT_EQ(run.host.sleeps, sleepsAtClose) << "the handler slept after the window closed";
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
  // and every question, each against the run that answers it No. A close at a sleep also
  // answers No to the questions the action asks after it.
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
    std::vector<Outcome> refusing(static_cast<std::size_t>(whole.questions) + 1);  // [q]: No from question q on
    for (int q = 1; q <= whole.questions; ++q) {
      refusing[static_cast<std::size_t>(q)] = Uninterrupted(s, q);
      CloseAt(s, q, refusing[static_cast<std::size_t>(q)], /*atQuestion=*/true);
      if (result->total_part_count() != before) return;
    }
    for (int n : moments) {
      const auto& asked = whole.sleepsBeforeQuestion;
      const auto firstAfter = std::find_if(asked.begin(), asked.end(), [n](int sleeps) { return sleeps >= n; });
      CloseAt(s, n,
              firstAfter == asked.end() ? whole : refusing[static_cast<std::size_t>(firstAfter - asked.begin()) + 1]);
      if (result->total_part_count() != before) return;
    }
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
                      Clicking("Button26")});
}

TEST_F(ClosingAtAnyMoment, DuringTheWalkingAnimation) {
  // A quiet step: 26 frames of the walking bands, nothing else.
  CloseAtEveryMoment({"a step", kIntoTheFirstPlace + "random 20\n", Clicking("Button27")});
}

TEST_F(ClosingAtAnyMoment, DuringAnOpenConfirmation) {
  CloseAtEveryMoment({"the new-game question", "answer yes\n", Clicking("Button1")});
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
  CloseAtEveryMoment({"the step into a battle", kIntoTheFirstPlace + "random 0\n", Clicking("Button27")});
  // The hero's attack and the enemies' turns that follow it, up to the next command or the end.
  CloseAtEveryMoment(
      {"an attack and the enemies' answer", kIntoABattle + "click w1_b\nmove w1\nclick w1\n", [](Session& s) {
         for (const char* e : {"e1", "e2", "e3", "e4"})
           if (s.g.form.IsShowing(s.g.form.Id(e))) return Click(s, e);
         FAIL() << "no enemy to aim at";
       }});
}

// Every action that changes the hero in several steps, each closed at every moment. The prelude
// shows the hero before, the outcome the change the whole action makes.
struct Transaction {
  const char* id;  // the test's name
  Scenario scenario;
};

Transaction ToyPurchase(const char* id, const char* button, int price, int k, int technique) {
  const std::string toy = "my.toy[" + std::to_string(k) + "]";
  const std::string lv = "my.waza[" + std::to_string(technique) + "].lv";
  return {id,
          {"buying a figure that teaches",
           kToTheMap + "set my.money 2500\nset my.star 10\nwait 20\nclick Button14\nclick toy_b\nexpect " + toy +
               " 0\nexpect " + lv + " 0\n",
           Clicking(button),
           "expect my.money " + std::to_string(2500 - price) + "\nexpect " + toy + " 1\nexpect " + lv + " 1\n"}};
}

// From the command panel with でこぴん chosen, the click on the first enemy is the action.
const std::string kAimed = "click w1_b\nmove w1\nclick w1\n";
// A battle against one enemy, ピッコ, with the hero to move.
const std::string kIntoABattleWithOneEnemy =
    kIntoTheFirstPlace +
    "random 0 0 4 8 3 0 0 3 2 5 3 7\nclick Button27\nexpect visible.battle_box 1\nexpect visible.e2 0\n";
// The boss battle of a place entered by the prelude, its boss alone standing with 1 Hp.
std::string ToTheBossAlone(int depth) {
  return "set d.pos " + std::to_string(depth - 1) +
         "\nclick Button27\nexpect boss_fight 1\nexpect visible.battle_box 1\nset enemy[1].hp 1\n"
         "set enemy[2].hp 0\nset enemy[2].state 9\nset enemy[3].hp 0\nset enemy[3].state 9\n"
         "set enemy[4].hp 0\nset enemy[4].state 9\n";
}

const Transaction kTransactions[] = {
    ToyPurchase("ToyShopIchigo", "Button46", 2000, 6, 19),
    ToyPurchase("ToyShopMacbeth", "Button44", 500, 3, 21),
    ToyPurchase("ToyShopOctavian", "Button48", 1000, 4, 24),
    {"ItemRaisingBothMaxima",
     {"the order of the star warrior",
      kToTheMap + "set my.item[25] 1\nclick BitBtn1\nexpect items.item_list 星士の勲章\nlist item_list 0\n" +
          "expect my.max_hp 60\nexpect my.max_mp 5\n",
      Clicking("item_use"), "expect my.max_hp 65\nexpect my.max_mp 10\nexpect my.item[25] 0\n"}},
    {"ItemOfAFormerPet",
     {"a former pet's collar",
      kToTheMap + "set my.item[32] 1\nset my.atk 4\nset my.mag 4\nset my.def 4\nclick BitBtn1\n" +
          "expect items.item_list 古い首輪\nlist item_list 0\n",
      Clicking("item_use"), "expect my.atk 5\nexpect my.mag 5\nexpect my.def 5\nexpect my.item[32] 0\n"}},
    // 銅の剣, value 2: its spirit gives attack (the technique drawn, then 1 of 0..1).
    {"SwordReleased",
     {"a sword released",
      kToTheMap + "set my.item[34] 1\nset my.star 5\nset my.money 250\nset my.atk 7\nwait 20\nclick Button14\n" +
          "click ken_b\nlist item_list 0\nexpect caption.ken_l2 解放料金 200円\nanswer yes\nrandom 0 4 1\n",
      Clicking("item_use"), "expect my.atk 9\nexpect my.item[34] 0\nexpect my.money 50\n"}},
    // The dream of 3: 【防御力】 + 1, after its messages.
    {"StarRoom",
     {"the star room and its dream",
      kToTheMap + "set my.money 600\nset my.hp 3\nset my.life 20\nset my.def 4\nclick Button14\nclick Button19\n" +
          "random 3\n",
      Clicking("Button22"), "expect my.money 100\nexpect my.hp 60\nexpect my.life 150\nexpect my.def 5\n"}},
    {"BossOfAPlace",
     {"the boss of 愛の町 beaten",
      kIntoTheFirstPlace + ToTheBossAlone(30) + "set my.money 0\nexpect my.flag[3] 0\nexpect my.plant 0\n" +
          "answer yes\n" + kAimed,
      Clicking("e1"),
      // 10 円 for the boss as for any enemy, then its gold: 300 + 30 for each level
      "expect my.money 340\nexpect my.flag[3] 1\nexpect my.plant 1\nexpect boss_fight 0\nexpect visible.map_box 1\n"
      "expect my.sp_name 祖国\n"}},
    {"FigureFight",
     {"a figure's fight won",
      kToTheMap + "set my.toy[11] 1\nclick Button23\nclick Image12\nexpect d.place 14\n" + ToTheBossAlone(2) +
          "expect my.item[301] 0\nanswer no\n" + kAimed,
      Clicking("e1"), "expect my.toy[11] 2\nexpect my.item[301] 1\nexpect my.plant 1\nexpect visible.map_box 1\n"}},
    {"LastBoss",
     {"the last boss beaten",
      kToTheMap + "set my.flag[7] 1\nwait 20\nclick map7\n" + ToTheBossAlone(50) + "expect my.flag[8] 0\nanswer yes\n" +
          kAimed,
      Clicking("e1"), "expect my.flag[8] 1\nexpect my.flag[0] 1\nexpect visible.end_box 1\nexpect boss_fight 1\n"}},
    // 4 + 0 more Hp and 1 + 0 more Mp, drawn from the seed; the Hp full, and a quarter more as the
    // battle ends.
    {"LevelUp",
     {"a level-up",
      kIntoABattleWithOneEnemy + "set my.exp 99\nset my.atk 500\nexpect my.lv 1\nexpect my.max_hp 60\n" +
          "expect my.max_mp 5\nanswer yes\n" + kAimed,
      Clicking("e1"),
      "expect my.lv 2\nexpect my.max_hp 64\nexpect my.max_mp 6\nexpect my.hp 80\nexpect visible.danjyon_box 1\n"}},
    // No critical hit (5), ピッコ flicks (0 of 0..10) for 6 of the hero's 1 Hp; the Hp full again, and a
    // quarter more as the battle ends.
    {"Defeat",
     {"a defeat",
      kIntoABattleWithOneEnemy + "set enemy[1].hp 999\nset my.hp 1\nset my.money 901\nset my.sp 40\nrandom 5 0 1\n" +
          kAimed,
      Clicking("e1"),
      "expect my.money 450\nexpect my.sp 0\nexpect my.sp_name ぬけがら\nexpect my.hp 75\nexpect boss_fight 0\n"
      "expect visible.map_box 1\n"}},
};

void PrintTo(const Transaction& t, std::ostream* os) { *os << t.scenario.name; }

class ClosingATransaction : public ClosingAtAnyMoment, public ::testing::WithParamInterface<Transaction> {};

TEST_P(ClosingATransaction, SavesItWhole) { CloseAtEveryMoment(GetParam().scenario); }

INSTANTIATE_TEST_SUITE_P(Each, ClosingATransaction, ::testing::ValuesIn(kTransactions),
                         [](const ::testing::TestParamInfo<Transaction>& row) { return row.param.id; });

}  // namespace
}  // namespace sora::test
