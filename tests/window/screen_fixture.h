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
#include "view/window_game.h"
#include "view/x_server.h"

namespace sora::test {

class ScreenTest : public WindowGameTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "the game's window goes through X";
    ASSERT_TRUE(x.Connected());
    WindowGameTest::SetUp();
    if (HasFatalFailure()) return;
    // A window manager that has only just started may map it late.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop->view(), 30000)) << "the window was never shown";
    window = static_cast<std::uint32_t>(desktop->view().winId());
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
  XServer x;
  std::uint32_t window = 0;
};

}  // namespace sora::test
