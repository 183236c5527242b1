// The event loop's rules: timers only between handlers, one tick for all that fell due during a
// handler, input for a control no longer showing dropped.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "core/save_file.h"
#include "fixture.h"

namespace sora::test {
namespace {

class EventLoopTest : public GameTest {
 protected:
  EventLoopTest() {
    for (Timer& t : g.timers) t.enabled = false;
    Timer& t = g.timer("Timer2");
    t.enabled = true;
    t.handler = "CountTick";
    g.Register("CountTick", [this](Game&, ControlId) { ticks.push_back(host.NowMs()); });
    loop.StartTimers();
  }
  std::vector<std::int64_t> ticks;
};

TEST_F(EventLoopTest, TimersTickOnTheirIntervalWhileIdle) {
  Wait(35);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{10, 20, 30}));
}

TEST_F(EventLoopTest, NoTickInsideAHandlerAndOneAfterIt) {
  std::vector<std::int64_t> seenDuring;
  g.Register("map2Click", [&](Game& game, ControlId) {
    game.Sleep(95);  // nine ticks fall due meanwhile
    seenDuring = ticks;
  });
  ShowPanel("map_box");
  Click("map2");
  EXPECT_TRUE(seenDuring.empty());
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{95})) << "the missed ticks fold into one, right after the handler";
  Wait(10);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{95, 105}));
}

TEST_F(EventLoopTest, AClickOnAControlHiddenMeanwhileIsDropped) {
  int clicks = 0;
  g.Register("map2Click", [&](Game&, ControlId) { ++clicks; });
  g.c("map_box").Show();
  ControlId map2 = g.form.Id("map2");
  loop.Post({InputEvent::Click, map2});  // queued while the panel is still shown
  g.c("map_box").Hide();                 // an earlier handler hides it
  loop.Dispatch({InputEvent::Click, map2});
  EXPECT_EQ(clicks, 0);
  g.c("map_box").Show();
  loop.Dispatch({InputEvent::Click, map2});
  EXPECT_EQ(clicks, 1);
}

// Moves that pile up while a handler runs fold into one while they stay over the same control;
// a move elsewhere, or any other input, keeps them apart. (That one pointer move is one move is
// the view's to say: ViewWidgets.APointerMoveIsPostedOnceForTheControlUnderIt.)
TEST_F(EventLoopTest, MovesOverOneControlThatWaitTheirTurnFoldIntoOne) {
  for (Timer& t : g.timers) t.enabled = false;
  std::vector<std::string> handled;
  for (const char* name : {"w1", "w2"})
    g.Register(std::string(name) + "MouseMove", [&handled, name](Game&, ControlId) { handled.push_back(name); });
  g.Register("w1Click", [&](Game&, ControlId) { handled.push_back("w1 click"); });
  g.Register("FormMouseMove", [&](Game&, ControlId) { handled.push_back("form"); });
  g.c("w_box").Show();
  g.c("w1").Show();
  g.c("w2").Show();
  const ControlId w1 = g.form.Id("w1"), w2 = g.form.Id("w2");
  for (const InputEvent& e : std::vector<InputEvent>{
           {InputEvent::MouseMove, w1},
           {InputEvent::MouseMove, w1},
           {InputEvent::MouseMove, w2},
           {InputEvent::MouseMove, w1},
           {InputEvent::Click, w1},
           {InputEvent::MouseMove, w1},
           {InputEvent::MouseMove, kNoControl},
           {InputEvent::MouseMove, kNoControl},
           {InputEvent::Close},
       })
    loop.Post(e);
  loop.Run();  // all of it waited its turn; the close ends the run
  EXPECT_EQ(handled, (std::vector<std::string>{"w1", "w2", "w1", "w1 click", "w1", "form"}));
}

TEST_F(EventLoopTest, ClosingDuringASequenceLetsItFinishAtOnceAndThenSaves) {
  ClosingHost closing;
  Game game(closing, Paths{SORA_TEST_GAME_DIR, temp.path / "closing.dat"});
  EventLoop closingLoop(game);
  closing.closeAtSleep = 4;
  closing.onClose = [&] { closingLoop.RequestClose(); };
  game.form.visibleHeight = 378;
  game.my.money = 5;
  game.c("map_box").Show();
  int ticksAfterClose = 0;
  game.timer("Timer1").handler = "Timer1Timer";
  game.Register("Timer1Timer", [&](Game&, ControlId) { ++ticksAfterClose; });
  game.Register("map2Click", [](Game& running, ControlId) {
    for (int i = 0; i < 10; ++i) {
      running.my.money += 1;
      running.Sleep(10);
    }
  });
  closingLoop.StartTimers();
  closingLoop.Dispatch({InputEvent::Click, game.form.Id("map2")});
  EXPECT_TRUE(closingLoop.Closed());
  tmy saved;
  ASSERT_FALSE(LoadSave(temp.path / "closing.dat", saved));
  EXPECT_EQ(saved.money, 15) << "the sequence ran to its end before the save";
  EXPECT_EQ(closing.NowMs(), 30) << "the sleeps after the close took time";
  closing.AdvanceTo(1000);
  closingLoop.FireDueTimers();
  EXPECT_EQ(ticksAfterClose, 0) << "a timer ticked after the close";
}

// Handlers are wired by name: every name the design and the timers give has one, and firing a
// name without one is an error rather than nothing.
TEST_F(EventLoopTest, EveryHandlerNamedInTheDesignAndTheTimersIsRegistered) {
  Game game(host, Paths{SORA_TEST_GAME_DIR, temp.path / "handlers.dat"});
  RegisterAllHandlers(game);
  std::set<std::string> named;
  for (ControlId id = 0; id < game.form.Count(); ++id) {
    const ControlDesign& d = *game.form.Get(id).design;
    for (const char* name : {d.onClick, d.onMouseMove, d.onMouseDown, d.onChange})
      if (*name) named.insert(name);
  }
  for (const Timer& t : game.timers)
    if (*t.handler) named.insert(t.handler);
  EXPECT_GT(named.size(), 150u) << "the design's handler names were not found";
  for (const std::string& name : named) EXPECT_NE(game.FindHandler(name), nullptr) << name;
  EXPECT_THROW(game.Fire("NoSuchButtonClick"), std::logic_error);
}

TEST_F(EventLoopTest, EachControlNameOfTheDesignIsUnique) {
  // Each design name is unique, so a handler's sender is never ambiguous.
  std::set<std::string> names;
  for (ControlId id = 0; id < g.form.Count(); ++id)
    EXPECT_TRUE(names.insert(g.form.Name(id)).second) << g.form.Name(id);
}

// Every control is found by its name, written in the code (hashed by the compiler) or made while
// the game runs; a name in a reused buffer is looked up by its text each time.
TEST_F(EventLoopTest, EveryControlIsFoundByItsName) {
  for (ControlId id = 0; id < g.form.Count(); ++id) EXPECT_EQ(g.form.Id(g.form.Name(id)), id) << g.form.Name(id);
  EXPECT_EQ(g.c("e_state2").id(), g.form.Id(std::string("e_state2")));
  EXPECT_NE(g.form.Id("e_state"), g.form.Id("e_state2"));
  char name[16] = "moji_l";
  EXPECT_EQ(g.c(std::string_view(name)).id(), g.form.Id("moji_l"));
  std::strcpy(name, "cg");
  EXPECT_EQ(g.c(std::string_view(name)).id(), g.form.Id("cg"));
  std::strcpy(name, "no_such");
  EXPECT_THROW(g.c(std::string_view(name)), std::logic_error);
  EXPECT_THROW(g.c("no_such"), std::logic_error);
  EXPECT_EQ(g.form.Id(""), kNoControl);
}

}  // namespace
}  // namespace sora::test
