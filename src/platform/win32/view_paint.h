#pragma once
// Draws a whole frame into the window's back buffer: every control kind of the design, as the
// Qt view's widgets draw them, with GDI for the text, edges and buttons and plain pixel work for
// the pictures.
#include <windows.h>
#undef PlaySound  // the system's name for PlaySoundW, not the game's

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/win32/controls.h"
#include "ui/picture.h"

namespace sora::win {

// The back buffer: a DIB section of the window's design size, top-down 0x00RRGGBB pixels.
struct BackBuffer {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  std::uint32_t* bits = nullptr;
  int width = 0, height = 0;
  bool Make(int w, int h);
  ~BackBuffer();
};

class Painter {
 public:
  explicit Painter(std::filesystem::path resDir) : resDir_(std::move(resDir)) {}
  // pressed: the button held down under the pointer now (drawn pushed in).
  void Paint(BackBuffer& buffer, Scene& scene, ControlId pressed);

 private:
  void PaintControl(BackBuffer& b, Scene& scene, ControlId id, bool pressed);
  void Button(BackBuffer& b, const Control& c, const RECT& r, bool pressed);
  void Image(BackBuffer& b, const Control& c, const RECT& r, const RECT& clip);
  void List(BackBuffer& b, Scene& scene, ControlId id, const Control& c, const RECT& r);
  void Slider(BackBuffer& b, const Control& c, const RECT& r);
  const Pixels* Glyph(const char* file);
  std::filesystem::path resDir_;
  std::map<std::string, std::optional<Pixels>> glyphs_;
};

}  // namespace sora::win
