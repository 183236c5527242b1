#pragma once
// A watch over the speakers' going away: should it not be over within its limit (the audio thread
// stuck in the synthesiser, the mixer never letting go), it is told in the warnings and, if the
// program asked for that, the program ends at once with the status it set. The game asks for the
// end (it has saved by then, and a player must not be left with a window that never closes); any
// other program, a test run above all, only has it told, and waits on.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace sora {

enum class StuckTeardown {
  Tell,        // told in the warnings; the program goes on waiting
  EndProgram,  // told, then the process ends with the status set by SetExitStatus
};

class TeardownWatchdog {
 public:
  // The action of every watch from now on; a program that owns the speakers chooses it once.
  static void WhenStuck(StuckTeardown action);
  static void SetExitStatus(int status);

  // Starts watching; the limit runs from here.
  explicit TeardownWatchdog(std::chrono::milliseconds limit);
  // The teardown is over: nothing happens, however late.
  ~TeardownWatchdog();
  TeardownWatchdog(const TeardownWatchdog&) = delete;
  TeardownWatchdog& operator=(const TeardownWatchdog&) = delete;

 private:
  struct Watch {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
  };
  std::shared_ptr<Watch> watch_;  // shared with the watching thread, which may outlive this
};

}  // namespace sora
