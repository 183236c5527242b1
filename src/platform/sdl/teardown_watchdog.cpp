#include "platform/sdl/teardown_watchdog.h"

#include <unistd.h>

#include <thread>

#include "core/log.h"

namespace sora {

namespace {
std::atomic<StuckTeardown> gAction{StuckTeardown::Tell};  // until a program asks for the end
std::atomic<int> gExitStatus{1};                          // until the game says how it ended
}  // namespace

void TeardownWatchdog::WhenStuck(StuckTeardown action) { gAction = action; }
void TeardownWatchdog::SetExitStatus(int status) { gExitStatus = status; }

TeardownWatchdog::TeardownWatchdog(std::chrono::milliseconds limit) : watch_(std::make_shared<Watch>()) {
  // The action is read when the watch starts, so that a stuck teardown does what was chosen then.
  const StuckTeardown action = gAction.load();
  std::thread([watch = watch_, limit, action] {
    std::unique_lock lock(watch->mutex);
    if (watch->done.wait_for(lock, limit, [&] { return watch->finished; })) return;
    if (action == StuckTeardown::EndProgram) {
      LogWarning(LogCategory::Audio, "the audio did not stop in time; the game ends without waiting for it");
      ::_exit(gExitStatus.load());
    }
    LogWarning(LogCategory::Audio, "the audio did not stop in time; still waiting for it");
  }).detach();
}

TeardownWatchdog::~TeardownWatchdog() {
  {
    std::lock_guard lock(watch_->mutex);
    watch_->finished = true;
  }
  watch_->done.notify_all();
}

}  // namespace sora
