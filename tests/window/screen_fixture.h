#pragma once
// The real game in this process on the tests' desktop, with the X server's own view of its
// window: where it stands, its properties and its pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "fixture.h"
#include "platform/qt/desktop_game.h"
#include "view/x_server.h"

namespace sora::test {

// Runs the GUI's events until the condition holds or `seconds` pass.
inline bool WaitFor(const std::function<bool()>& condition, int seconds = 10) {
  using Clock = std::chrono::steady_clock;
  auto until = Clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (Clock::now() > until) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "the game's window goes through X";
    ASSERT_TRUE(x.Connected());
    AppOptions o;
    o.mute = true;
    o.seed = 7;
    desktop = std::make_unique<DesktopGame>(o, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}, RegisterAllHandlers);
    desktop->Start();
    desktop->ShowFirstFrame();
    ASSERT_TRUE(desktop->view().isVisible());
    // A window manager that has only just started may map it late.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop->view(), 30000)) << "the window was never shown";
    window = static_cast<std::uint32_t>(desktop->view().winId());
  }
  void TearDown() override {
    if (desktop && !desktop->Finished()) {
      desktop->view().close();
      WaitFor([&] { return desktop->Finished(); });
    }
  }
  // Runs f on the game's thread as one handler and waits for it, the window living meanwhile.
  void OnGame(const std::function<void(Game&)>& f) {
    std::atomic<bool> done = false;
    desktop->loop().Post({.type = InputEvent::Task, .task = [&](Game& g) {
                            f(g);
                            done = true;
                          }});
    ASSERT_TRUE(WaitFor([&] { return done.load(); }, 30));
  }
  // The window's pixels once the X server has drawn everything the game's window asked of it so
  // far: a round trip on Qt's own connection, whose requests the server handles in order.
  QImage Shot(int width, int height) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* own = x11 ? x11->connection() : nullptr;
    if (own) std::free(xcb_get_input_focus_reply(own, xcb_get_input_focus(own), nullptr));
    return x.Pixels(window, width, height);
  }
  void ToTheMap() {
    OnGame([](Game& g) { g.Fire("Button39Click"); });
    ASSERT_TRUE(WaitFor([&] {
      QWidget* w = desktop->view().WidgetOf("map_box");
      return w && w->isVisible();
    }));
  }
  TempDir temp;
  XServer x;
  std::unique_ptr<DesktopGame> desktop;
  std::uint32_t window = 0;
};

}  // namespace sora::test
