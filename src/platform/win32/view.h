#pragma once
// The Win32 window of the game. It shows only frames the game published, drawn whole into a back
// buffer and put on the screen at once, and sends the player's input to the game's event loop:
// a control hears the pointer's moves over itself alone, a click is a press and a release on the
// same control, the list and the track bar answer as the toolkit's do, and the keys are the
// game's (ui/focus.h) but for full screen (F11, Alt+Enter). Everything here runs on the thread
// that made the window.
#include <windows.h>
#undef PlaySound  // the system's name for PlaySoundW, not the game's

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/win32/controls.h"
#include "platform/win32/view_paint.h"
#include "ui/event_loop.h"
#include "ui/focus.h"

namespace sora::win {

class Window {
 public:
  using Post = std::function<void(const InputEvent&)>;
  // scale 0: as the monitor's DPI suggests (a whole number of times, at least once).
  Window(const Form& form, Post post, std::filesystem::path resDir, int scale);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Makes the window, hidden until the first frame; false when it cannot be made.
  bool Create();
  HWND Handle() const { return hwnd_; }
  // Runs work on the window's thread (from any thread); false once the window is gone.
  bool RunOnWindowThread(std::function<void()> work);
  // Shows a frame: laid out, drawn and on the screen before it returns.
  void Apply(const std::shared_ptr<const Frame>& frame);
  std::uint64_t FramesShown() const { return framesShown_; }
  // Refreshes a second of the monitor the window is on; 60 when it does not say.
  double RefreshRate() const;

  // How a close goes: the game saves first and lets the window close when it is done.
  // unwatched: no one is at the window (the session ends), notices go to the log instead.
  void SetCloseHandler(std::function<void(bool unwatched)> onClose) { onClose_ = std::move(onClose); }
  void AllowClose() { closeAllowed_ = true; }
  // Waits, pumping nothing, until the game has saved (the session is ending); set by the owner.
  void SetSessionEndWait(std::function<void()> wait) { sessionEndWait_ = std::move(wait); }

  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_; }
  void SetOnFullScreenChanged(std::function<void(bool)> f) { onFullScreenChanged_ = std::move(f); }
  int Scale() const { return scale_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Present(HDC dc);
  void Layout();                                   // the picture's scale and place in the client area
  std::optional<POINT> ToDesign(LPARAM lp) const;  // a client point in the design's pixels
  void MouseMove(POINT p);
  void MouseDown(POINT p);
  void MouseUp(POINT p);
  void Wheel(POINT p, int delta);
  void Key(WPARAM vk, LPARAM lp, bool alt);
  void SizeToFrame();
  void Shake();
  void UpdateTips();
  void SetIcons();
  int ListRowAt(ControlId id, POINT p) const;  // -1 off every entry
  void ScrollList(ControlId id, int rows);

  const Form& form_;
  Post post_;
  std::filesystem::path resDir_;
  int wantedScale_;
  int scale_ = 1;
  HWND hwnd_ = nullptr;
  HWND tips_ = nullptr;
  std::vector<bool> tipAdded_;
  std::function<void(bool)> onClose_;
  std::function<void()> sessionEndWait_;
  std::function<void(bool)> onFullScreenChanged_;
  bool closeAllowed_ = false;
  Scene scene_;
  Painter painter_;
  BackBuffer buffer_;
  std::shared_ptr<const Frame> shown_;
  std::uint64_t framesShown_ = 0;
  // The pointer: where it was last heard, the control its button went down on, a thumb dragged.
  std::optional<POINT> lastMove_;
  bool tracking_ = false;
  ControlId pressed_ = kNoControl;
  bool dragging_ = false;
  int dragValue_ = 0;
  // Full screen and the shake: the picture's scale and corner in the client area.
  bool fullScreen_ = false;
  WINDOWPLACEMENT windowed_{};
  int pictureScale_ = 1;
  POINT pictureAt_{0, 0};
  POINT shaken_{0, 0};
  POINT home_{0, 0};
  bool fullScreenKeyDown_ = false;  // a held key switches once
};

}  // namespace sora::win
