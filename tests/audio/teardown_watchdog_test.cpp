// The watch over the speakers' going away, with a teardown that never finishes in time (the watch
// is simply kept past its limit): a test program is told and goes on, the game ends with its status.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/log.h"
#include "fixture.h"
#include "platform/sdl/teardown_watchdog.h"
#include "reliability/reliability.h"

namespace sora::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kToldStuck = "the audio did not stop in time";

std::string WaitForLog(const std::filesystem::path& log, const std::string& text) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  std::string said;
  while (std::chrono::steady_clock::now() < until) {
    said = FileBytes(log).value_or("");
    if (said.find(text) != std::string::npos) break;
    std::this_thread::sleep_for(5ms);
  }
  return said;
}

TEST(TeardownWatchdog, AStuckTeardownInATestProgramIsToldAndTheProgramGoesOn) {
  TempDir temp;
  const auto log = temp.path / "warnings.log";
  OpenLog(log);
  std::string said;
  {
    const TeardownWatchdog stuck(20ms);  // Tell is every program's action until it chooses
    said = WaitForLog(log, kToldStuck);
  }
  OpenLog({});
  EXPECT_NE(said.find("still waiting for it"), std::string::npos) << said;
}

TEST(TeardownWatchdog, AStuckTeardownInTheGameEndsItWithTheGamesStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TeardownWatchdog::WhenStuck(StuckTeardown::EndProgram);
        TeardownWatchdog::SetExitStatus(7);
        const TeardownWatchdog stuck(20ms);
        std::this_thread::sleep_for(30s);
      },
      testing::ExitedWithCode(7), kToldStuck);
}

TEST(TeardownWatchdog, ATeardownOverInTimeNeverEndsTheGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TeardownWatchdog::WhenStuck(StuckTeardown::EndProgram);
        TeardownWatchdog::SetExitStatus(7);
        { const TeardownWatchdog quick(20ms); }
        std::this_thread::sleep_for(200ms);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sora::test
