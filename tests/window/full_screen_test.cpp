// Full screen as the desktop's own state, and back: F11 (or Alt+Enter) asks the window manager for
// _NET_WM_STATE_FULLSCREEN, and leaving it gives back exactly the window there was — its place on
// the screen, its size and its picture — however often, and whatever the frame's buttons were
// asked first. On X with openbox and on weston through XWayland.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include <QToolTip>

#include "core/save_file.h"
#include "platform/qt/full_screen.h"
#include "view/real_input.h"
#include "window/display.h"
#include "window/screen_fixture.h"

namespace sora::test {
namespace {

bool Has(const std::vector<std::string>& states, const std::string& state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

std::string Text(QRect r) {
  std::ostringstream s;
  s << r.width() << "×" << r.height() << " at " << r.x() << "," << r.y();
  return s.str();
}

class FullScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return x.Framed(window); }, 30)) << "no window manager took the window in";
  }
  void TearDown() override {
    holding = false;
    ScreenTest::TearDown();
  }
  // Holds the game between two handlers, so that the window's picture stays as it is.
  void HoldTheGame() {
    std::atomic<bool> held = false;
    desktop->loop().Post({.type = InputEvent::Task, .task = [&](Game&) {
                            held = true;
                            while (holding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          }});
    ASSERT_TRUE(WaitFor([&] { return held.load(); }, 30));
  }
  // Where the window's corner stands and how large it is, on the screen.
  QRect OnScreen() { return QRect(x.ClientOrigin(window), x.Geometry(window).size()); }
  // The window as it was: its size, and on X its place; a Wayland compositor places windows itself
  // (weston puts a window back by its frame's offset from where it stood).
  bool AsItWas(QRect windowed) {
    const QRect now = OnScreen();
    return OnWayland() ? now.size() == windowed.size() : now == windowed;
  }
  void Switch() { QTest::keyClick(&desktop->view(), Qt::Key_F11); }
  bool FullScreenShown() {
    return OnScreen() == QRect(0, 0, 1600, 1000) && Has(x.States(window), "_NET_WM_STATE_FULLSCREEN");
  }
  std::atomic<bool> holding = true;
};

TEST_F(FullScreenTest, EachRoundTripGivesBackExactlyTheWindow) {
  ToTheMap();
  HoldTheGame();
  const QRect windowed = OnScreen();
  ASSERT_EQ(windowed.size(), QSize(707, 378));
  const QImage picture = Shot(707, 378);
  for (int trip = 1; trip <= 3; ++trip) {
    SCOPED_TRACE("round trip " + std::to_string(trip));
    Switch();
    ASSERT_TRUE(WaitFor([&] { return FullScreenShown(); }, 30))
        << "full screen is not the window manager's: " << Text(OnScreen());
    Switch();
    ASSERT_TRUE(WaitFor([&] { return AsItWas(windowed) && !Has(x.States(window), "_NET_WM_STATE_FULLSCREEN"); }, 30))
        << Text(OnScreen()) << " after full screen, " << Text(windowed) << " before";
    EXPECT_TRUE(WaitFor([&] { return Shot(707, 378) == picture; })) << "the window's picture changed";
  }
}

// The frame's maximise (a title bar's double click, a pager) asked before F11: the window stays as
// designed, goes full screen and back, and closes saving the hero.
TEST_F(FullScreenTest, MaximiseAskedThenFullScreenTwiceLeavesTheWindowWhole) {
  ToTheMap();
  const QRect windowed = OnScreen();
  x.AskState(window, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
  // Refused (openbox: the window manager has handled the ask once it has handled a second one
  // after it), or granted all the same (weston) and taken back by the game.
  if (x.Supported("_NET_WM_STATE_ABOVE")) {
    x.AskState(window, true, "_NET_WM_STATE_ABOVE");
    ASSERT_TRUE(WaitFor([&] { return Has(x.States(window), "_NET_WM_STATE_ABOVE"); }, 30));
  } else {
    ASSERT_TRUE(WaitFor([&] { return Has(x.States(window), "_NET_WM_STATE_MAXIMIZED_VERT"); }, 30))
        << "the window manager neither refused nor granted the maximise";
  }
  EXPECT_TRUE(WaitFor([&] { return !Has(x.States(window), "_NET_WM_STATE_MAXIMIZED_VERT") && AsItWas(windowed); }, 30))
      << "the window stayed maximised: " << Text(OnScreen());
  Switch();
  ASSERT_TRUE(WaitFor([&] { return FullScreenShown(); }, 30)) << Text(OnScreen());
  Switch();
  ASSERT_TRUE(WaitFor([&] { return AsItWas(windowed); }, 30)) << Text(OnScreen());
  EXPECT_FALSE(Has(x.States(window), "_NET_WM_STATE_MAXIMIZED_VERT")) << "the window was maximised";
  desktop->view().close();
  ASSERT_TRUE(WaitFor([&] { return desktop->Finished(); }, 30)) << "the game did not end";
  EXPECT_EQ(desktop->ExitCode(), 0);
  tmy saved;
  EXPECT_FALSE(LoadSave(temp.path / "my.dat", saved)) << "the hero was not saved";
}

// In full screen the pointer finds what it finds in the window: the item list's hand and the item
// panel's button tips, the pointer moved through the X server.
TEST_F(FullScreenTest, ThePictureShowsTheListsHandAndTheButtonsTips) {
  ToTheMap();
  OnGame([](Game& g) {
    for (int row = 0; row < 5; ++row) g.my.item[row] = 1;
    g.Fire("BitBtn1Click");
    g.Repaint();
  });
  Switch();
  ASSERT_TRUE(WaitFor([&] { return FullScreenShown(); }, 30)) << Text(OnScreen());
  GameView& view = desktop->view();
  auto* picture = static_cast<FullScreenPicture*>(view.FullScreenSurface());
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(WaitFor([&] { return picture->width() == 1600; }, 30));
  XPointer hand;
  ASSERT_TRUE(hand.Usable());
  auto over = [&](const char* name) {
    QWidget* w = view.WidgetOf(name);
    const QPoint client = w->mapTo(w->window(), w->rect().center());
    hand.MoveTo(&view, picture->mapToGlobal(picture->FromClient(client)));
  };
  over("item_list");
  EXPECT_TRUE(WaitFor([&] { return picture->cursor().shape() == Qt::PointingHandCursor; }))
      << "no hand over the item list";
  over("item_use");
  const QString tip = view.WidgetOf("item_use")->toolTip();
  ASSERT_FALSE(tip.isEmpty());
  EXPECT_TRUE(WaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == tip; })) << "no tip over アイテム使用";
  EXPECT_NE(picture->cursor().shape(), Qt::PointingHandCursor) << "the list's hand stayed over a button";
}

}  // namespace
}  // namespace sora::test
