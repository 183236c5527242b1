#pragma once
// The game's one event loop: one input event or timer tick at a time, each handler to its end.
// Timers tick only between handlers; a tick that fell due during a handler fires once after it.
// A click on a control that is no longer showing when its turn comes is dropped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "ui/game.h"
#include "ui/recorder.h"

namespace sora {

struct InputEvent {
  enum Type { Click, MouseMove, MouseDown, MouseUp, SliderChange, Key, Close, Task } type = Click;
  ControlId id = kNoControl;             // kNoControl: the window background
  int value = 0;                         // list entry for mouse down/up, position for the slider, the Key
  std::function<void(Game&)> task = {};  // Task: work run on the game's thread like a handler
};

class EventLoop {
 public:
  explicit EventLoop(Game& g) : g_(g) {}

  // From any thread.
  void Post(const InputEvent& e);
  void RequestClose();
  bool CloseRequested() const;

  // Real time: runs until the window closes, then saves (FormClose). Returns when done.
  void Run();

  // Handles one input event now (the headless runner and tests). Closing events save.
  void Dispatch(const InputEvent& e);
  // Fires every enabled timer that is due at the clock's current time, each once.
  void FireDueTimers();
  // Earliest due time of an enabled timer.
  std::optional<std::int64_t> NextDue() const;
  // Starts the timers' clocks at the current time.
  void StartTimers();
  bool Closed() const { return closed_; }
  // Every input posted has been handled, and nothing is running (from any thread).
  bool Idle() const;
  // How many inputs have been handled so far (from any thread).
  std::uint64_t HandledCount() const;
  // When set, every input handled is recorded as a script line.
  Recorder* recorder = nullptr;

 private:
  void HandleInput(const InputEvent& e);
  void RepaintIfChanged();
  void CloseNow();
  Game& g_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<InputEvent> queue_;
  // Set under mutex_ with the close queued; read without it, since every timer tick asks.
  std::atomic<bool> closeRequested_ = false;
  std::uint64_t posted_ = 0, handled_ = 0;  // inputs queued and inputs finished (under mutex_)
  bool closed_ = false;
};

// FormClose: saves the hero; a failure is told on stderr and in a dialog.
void SaveOnClose(Game& g);

}  // namespace sora
