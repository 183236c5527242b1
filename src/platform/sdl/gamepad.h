#pragma once
// Gamepads on the desktop, through SDL2's game-controller layer (SDL2 is the library the speakers
// load too): any pad plugged in, at start or later, gives the game its keys (ui/pad.h).
//
// No pad, no cost: the pads' thread sleeps until the folder of input devices changes (a pad
// plugged in) or it is asked to look again; only while a pad is attached does it read the pads,
// some sixty times a second.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "ui/focus.h"

namespace sora {

class SdlGamepad {
 public:
  // onKey runs on the pads' thread. devices is the folder whose changes mean a pad may have come
  // or gone.
  explicit SdlGamepad(std::function<void(Key)> onKey, std::filesystem::path devices = "/dev/input");
  ~SdlGamepad();
  SdlGamepad(const SdlGamepad&) = delete;
  SdlGamepad& operator=(const SdlGamepad&) = delete;

  // Loads SDL and starts the pads' thread; false (told in the warnings) when SDL cannot be had.
  // Call it once, where nothing else is setting SDL up at the same moment.
  bool Start();
  // Looks for pads again now (a pad that SDL alone knows of, such as a virtual one).
  void LookAgain();

  int Attached() const { return attached_; }      // pads open now
  std::uint64_t Looks() const { return looks_; }  // times the thread has looked at the pads

 private:
  void Run();
  std::function<void(Key)> onKey_;
  std::filesystem::path devices_;
  std::thread thread_;
  int wake_[2] = {-1, -1};  // a pipe: a byte asks the thread to look again, closing it to stop
  std::atomic<int> attached_ = 0;
  std::atomic<std::uint64_t> looks_ = 0;
  std::atomic<bool> stopping_ = false;
};

}  // namespace sora
