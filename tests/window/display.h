#pragma once
// The desktops the real-window tests run on. The test program starts one before Qt, and each
// test is a process of its own (a ctest entry of its own) on a desktop of its own:
//   x11:     Xvfb with openbox, an X desktop;
//   wayland: weston nested in an Xvfb of its own, with XWayland, a Wayland desktop. The game runs
//            there through XWayland, as it does on a player's Wayland desktop; the pointer is
//            driven through the outer Xvfb, so that every event passes through weston.
// A test that ends its desktop (a compositor that dies) starts one more of its own for the game.
#include <sys/types.h>

#include <memory>
#include <string>

#include "view/spawn.h"

namespace sora::test {

enum class DisplayKind { X11, Wayland };

// The kind the test program was started for (SORA_TEST_DISPLAY; x11 when unset).
DisplayKind CurrentDisplayKind();
inline bool OnWayland() { return CurrentDisplayKind() == DisplayKind::Wayland; }

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Empty once it runs; otherwise why it does not.
  virtual std::string Failure() const = 0;
  // What a program started on it has in its environment: DISPLAY, and for Wayland
  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
  virtual Environment Variables() const = 0;
  // The X display a player's pointer is driven on (XTest).
  virtual std::string InputDisplay() const = 0;
  // Ends it now, as a desktop that goes away does (the X server or the compositor killed).
  virtual void Kill() = 0;
};

// A desktop of the kind, `size` the screen's ("1600x1000").
std::unique_ptr<Desktop> StartDesktop(DisplayKind kind, const std::string& size = "1600x1000");

// Points this process's environment at the desktop, for Qt and the programs the test starts.
void UseDesktop(const Desktop& desktop);

// The input display of the desktop this process uses (SORA_TEST_INPUT_DISPLAY, else DISPLAY).
std::string InputDisplay();

}  // namespace sora::test
