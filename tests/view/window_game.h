#pragma once
// The game in a real window of this process, for the tests that look at it through the toolkit:
// the GUI's events run until a condition holds, and a fixture that starts the game (muted, on a
// fixed seed, from a save in the test's own folder) with its first frame on the screen, and
// closes it at the end, saved.
#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <functional>
#include <memory>

#include "fixture.h"
#include "platform/qt/desktop_game.h"

namespace sora::test {

// Runs the GUI's events until the condition holds or `seconds` pass (a limit against a hung test:
// under the sanitizers on a loaded machine, a start alone has taken seconds).
inline bool WaitFor(const std::function<bool()>& condition, int seconds = 30) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

class WindowGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppOptions o;
    o.mute = true;
    o.seed = 7;
    desktop = std::make_unique<DesktopGame>(o, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}, RegisterAllHandlers);
    desktop->Start();
    desktop->ShowFirstFrame();
    ASSERT_TRUE(desktop->view().isVisible()) << "the window never showed its first frame";
  }
  void TearDown() override {
    if (desktop && !desktop->Finished()) {
      desktop->view().close();
      WaitFor([&] { return desktop->Finished(); });
    }
  }
  TempDir temp;
  std::unique_ptr<DesktopGame> desktop;
};

}  // namespace sora::test
