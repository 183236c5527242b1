// What the real window does between the events a script names, with the hand through the X
// server: a press let go elsewhere clicks nothing; a press on one list entry let go on another
// picks the pressed one; moves over two controls while a handler sleeps both reach the game, in
// order; a held F11 switches full screen once. Each time the recording replays on the headless
// runner to the real window's transcript.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include <chrono>
#include <functional>

#include "fixture.h"
#include "view/real_input.h"

namespace sora::test {
namespace {

using Clock = std::chrono::steady_clock;

// Runs the window's events until `done` holds; false when it has not after `seconds`.
bool Until(const std::function<bool()>& done, int seconds = 10) {
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (Clock::now() > until) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The pointer's events as the toolkit hands them to the window's widgets: the hand waits for each
// of its moves and presses to arrive before it makes the next.
class PointerSeen : public QObject {
 public:
  PointerSeen() { qApp->installEventFilter(this); }
  ~PointerSeen() override { qApp->removeEventFilter(this); }
  int presses = 0, releases = 0;
  QPoint at{-1, -1};  // where the last move was seen, on the screen
  // The last move was seen on the widget's face.
  bool On(const QWidget* w) const { return w && w->rect().contains(w->mapFromGlobal(at)); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) ++presses;
    if (e->type() == QEvent::MouseButtonRelease) ++releases;
    // Placed by where the toolkit believes the widget stands, as the hand's points are (the
    // window system may have the window elsewhere).
    auto* w = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseMove && w) at = w->mapToGlobal(static_cast<QMouseEvent*>(e)->position()).toPoint();
    return false;
  }
};

std::string Text(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

class BetweenEvents : public ::testing::Test {
 protected:
  void SetUp() override { real = std::make_unique<RealGame>(realDir.path, kSeed); }
  void Play(const std::string& script) {
    played += script;
    std::string why;
    ASSERT_TRUE(real->Play(ParseScript(script), Hand::Still, &why)) << why;
  }
  std::string Field(const std::string& path) {
    std::string value;
    real->desktop().loop().Post(
        {InputEvent::Task, kNoControl, 0, [&](Game& g) { value = GetField(g, path).value_or("?"); }});
    std::string why;
    EXPECT_TRUE(real->Settle(&why, 0, 0)) << why;
    return value;
  }
  // Closes the window. What the game received beyond the script's own input goes into `extra`;
  // the script with that input, replayed headless with `checks` after it, holds them and sounds
  // and says what the window did.
  void ReplaysTheSame(const std::string& checks = "") {
    ASSERT_TRUE(real->Close());
    const std::vector<std::string> input = real->RecordedInput();
    TempDir scriptDir, replayDir;
    const std::size_t own = PlayHeadless(scriptDir.path, kSeed, ParseScript(played)).input.size();
    ASSERT_TRUE(input.size() > own && input.back() == "close") << Text(input);
    for (std::size_t i = own; i + 1 < input.size(); ++i) extra += input[i] + "\n";
    const HeadlessRun replay = PlayHeadless(replayDir.path, kSeed, ParseScript(played + extra + checks + "close\n"));
    EXPECT_EQ(replay.error, "") << extra;
    EXPECT_EQ(Text(replay.transcript), Text(real->Transcript()));
    EXPECT_EQ(Text(replay.input), Text(input));
  }
  static constexpr std::uint64_t kSeed = 1;
  static constexpr const char* kNewGame = "answer yes\nrandom 5 42\nmove Button1\nclick Button1\nset my.wait 0\n";
  TempDir realDir;
  std::unique_ptr<RealGame> real;
  std::string played, extra;  // the script played, and the input the hand made beyond it
};

TEST_F(BetweenEvents, APressLetGoOverAnotherButtonClicksNeither) {
  Play(kNewGame);
  const std::size_t lines = real->Transcript().size();
  GameView& view = real->desktop().view();
  PointerSeen seen;
  std::string why;
  ASSERT_TRUE(real->PointAt("Button14", &why)) << why;
  ASSERT_TRUE(Until([&] { return seen.On(view.WidgetOf("Button14")); })) << "the move never arrived";
  real->pointer().Press();
  ASSERT_TRUE(Until([&] { return seen.presses > 0; })) << "the press never arrived";
  ASSERT_TRUE(real->PointAt("Button23", &why)) << why;
  ASSERT_TRUE(Until([&] { return seen.On(view.WidgetOf("Button23")); })) << "the move never arrived";
  real->pointer().Release();
  ASSERT_TRUE(real->Settle(&why, 0, 0)) << why;
  EXPECT_EQ(real->Transcript().size(), lines) << "a button made a sound";
  EXPECT_EQ(Field("visible.map_box"), "1");
  ReplaysTheSame("expect visible.map_box 1\n");
  EXPECT_EQ(extra.find("click Button14"), std::string::npos) << extra;
  EXPECT_EQ(extra.find("click Button23"), std::string::npos) << extra;
}

TEST_F(BetweenEvents, APressOnOneEntryLetGoOnAnotherPicksThePressedOne) {
  Play(std::string(kNewGame) + "set my.item[0] 1\nset my.item[2] 1\nmove BitBtn1\nclick BitBtn1\n");
  auto* list = qobject_cast<QListWidget*>(real->desktop().view().WidgetOf("item_list"));
  ASSERT_TRUE(list && list->count() == 2);
  auto entry = [&](int row) { return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center()); };
  PointerSeen seen;
  real->pointer().MoveTo(&real->desktop().view(), entry(0));
  ASSERT_TRUE(Until([&] { return seen.at == entry(0); })) << "the move never arrived";
  real->pointer().Press();
  ASSERT_TRUE(Until([&] { return seen.presses > 0; })) << "the press never arrived";
  for (int step = 1; step <= 4; ++step) {  // down to the next entry, the button held
    const QPoint to = entry(0) + (entry(1) - entry(0)) * step / 4;
    real->pointer().MoveTo(&real->desktop().view(), to);
    ASSERT_TRUE(Until([&] { return seen.at == to; })) << "move " << step << " never arrived";
  }
  real->pointer().Release();
  std::string why;
  ASSERT_TRUE(real->Settle(&why, 0, 0)) << why;
  EXPECT_EQ(Field("itemindex.item_list"), "0");
  const std::string about = Field("caption.item_about");
  ReplaysTheSame("expect itemindex.item_list 0\nexpect caption.item_about " + about + "\n");
  EXPECT_NE(extra.find("list item_list 0\n"), std::string::npos) << extra;
  EXPECT_EQ(extra.find("list item_list 1"), std::string::npos) << extra;
}

TEST_F(BetweenEvents, MovesOverTwoControlsWhileAHandlerSleepsBothArriveInOrder) {
  Play(std::string(kNewGame) +
       "random 0\nmove map2\nclick map2\nrandom 0 0 4 8 3 0 0 3 2 5 3 7\nmove Button27\nclick Button27\n"
       "random 5 0 1 9\nmove w1_b\nclick w1_b\nmove w1\nclick w1\nmove e1\n");
  std::string why;
  GameView& view = real->desktop().view();
  EventLoop& loop = real->desktop().loop();
  const std::uint64_t before = loop.HandledCount();
  PointerSeen seen;
  real->pointer().Press();
  real->pointer().Release();
  // The attack types its messages for most of a second: once the click has reached the game, the
  // pointer goes over two buttons meanwhile, each move seen by the window before the next.
  ASSERT_TRUE(Until([&] { return seen.releases > 0 && !loop.Idle(); })) << "the click never reached the game";
  ASSERT_TRUE(real->PointAt("BitBtn5", &why)) << why;
  ASSERT_TRUE(Until([&] { return seen.On(view.WidgetOf("BitBtn5")); })) << "the move never arrived";
  ASSERT_TRUE(real->PointAt("BitBtn1", &why)) << why;
  ASSERT_TRUE(Until([&] { return seen.On(view.WidgetOf("BitBtn1")); })) << "the move never arrived";
  EXPECT_FALSE(loop.Idle()) << "the attack was over before the pointer moved: nothing came while it slept";
  ASSERT_TRUE(real->Settle(&why, before, 3)) << why;
  ReplaysTheSame("expect enemy[1].hp 6\n");
  EXPECT_NE(extra.find("click e1\nmove BitBtn5\nmove BitBtn1\n"), std::string::npos) << extra;
}

// Counts the key presses of one key that the window is sent, the repeats among them.
class PressCounter : public QObject {
 public:
  explicit PressCounter(int key) : key_(key) {}
  int presses = 0, repeats = 0, letGo = 0;  // letGo: releases that are not a repeat's
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == key_) {
      ++presses;
      repeats += static_cast<QKeyEvent*>(e)->isAutoRepeat();
    }
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == key_)
      letGo += !static_cast<QKeyEvent*>(e)->isAutoRepeat();
    return false;
  }

 private:
  int key_;
};

TEST_F(BetweenEvents, AHeldF11SwitchesFullScreenOnce) {
  GameView& view = real->desktop().view();
  int switches = 0;
  QObject::connect(&view, &GameView::FullScreenChanged, &view, [&](bool) { ++switches; });
  PressCounter counter(Qt::Key_F11);
  qApp->installEventFilter(&counter);
  view.activateWindow();
  Until([&] { return QApplication::activeWindow() == &view; }, 2);
  real->keyboard().Press("F11");
  // Held past the X server's repeat delay: it repeats the key while it is held.
  const bool repeated = Until([&] { return counter.repeats > 0; }, 5);
  real->keyboard().Release("F11");
  // The key's last release comes after every press of it, each of which has switched or not.
  const bool letGo = Until([&] { return counter.letGo > 0; });
  qApp->removeEventFilter(&counter);
  ASSERT_GT(counter.presses, 0) << "the window never got the key";
  if (!repeated) GTEST_SKIP() << "this X server does not repeat a held key";
  ASSERT_TRUE(letGo) << "the key's release never arrived";
  EXPECT_EQ(switches, 1) << counter.repeats << " repeats";
  EXPECT_TRUE(view.FullScreen());
  ReplaysTheSame();
}

}  // namespace
}  // namespace sora::test
