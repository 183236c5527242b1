#pragma once
// Where each control of a frame stands in the Win32 window, what lies over what, and what a point
// of the window is: the view draws every control itself, so these are its widgets' metrics. A
// control's rectangles are in window client pixels at scale 1.
#include <windows.h>
#undef PlaySound  // the system's name for PlaySoundW, not the game's

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

namespace sora::win {

// A label's text as drawn: its lines (CP932), the distance between them, where the first line's
// baseline lies below the label's top, and the widest line.
struct LabelLayout {
  std::vector<std::string> lines;
  int pitch = 0;
  int baseline = 0;
  int width = 0;
};
LabelLayout LayOutLabel(const Control& c, int wrapWidth);
// The width of a CP932 text in the font.
int TextWidth(const std::string& sjis, const Font& font);

// The track bar: where its values lie along it, and its thumb.
struct SliderMetrics {
  static constexpr int kMargin = 8;  // from each end to the first and last value
  static constexpr int kThumbWidth = 11, kThumbHeight = 18, kGrooveTop = 8, kGrooveHeight = 4;
  static int XOf(const Control& c, int value);  // from the control's left
  static int ValueAt(const Control& c, int x);  // the nearest value to x
  static RECT Thumb(const Control& c);          // in the control's own pixels
};

// The list box: rows of the design's height under a one-pixel frame, a scroll bar when they do not
// all fit.
struct ListMetrics {
  static constexpr int kFrame = 1, kScrollWidth = 16;
  static int VisibleRows(const Control& c);
  static bool Scrolls(const Control& c) { return static_cast<int>(c.items.size()) > VisibleRows(c); }
  static RECT Rows(const Control& c);  // the entries' area, in the control's own pixels
};

struct Placed {
  RECT rect{};  // the control, labels grown to fit their text
  RECT clip{};  // what of it can be seen within the panels it lies in and the window
  bool showing = false;
};

// One frame as the window lays it out.
class Scene {
 public:
  void Build(const std::shared_ptr<const Frame>& frame);
  const Frame& frame() const { return *frame_; }
  const Placed& Of(ControlId id) const { return placed_[static_cast<std::size_t>(id)]; }
  // Every showing control from the bottom up: within a panel, labels, images, shapes and gauges
  // under buttons and panels, otherwise later controls over earlier ones.
  const std::vector<ControlId>& PaintOrder() const { return order_; }
  // The control that hears the pointer at p: the top one there; kNoControl for the background.
  ControlId At(POINT p) const;
  const LabelLayout& Layout(ControlId id);
  // The first row a list shows (kept while the window lives, as the player scrolled it).
  int& TopRow(ControlId id) { return topRow_[id]; }

 private:
  void Place(ControlId id, RECT parentClip, POINT origin);
  std::shared_ptr<const Frame> frame_;
  std::vector<Placed> placed_;
  std::vector<ControlId> order_;
  std::vector<std::vector<ControlId>> children_;
  struct Kept {
    std::string caption;
    Font font;
    int wrapWidth = -1;
    LabelLayout layout;
  };
  std::map<ControlId, Kept> layouts_;
  std::map<ControlId, int> topRow_;
};

}  // namespace sora::win
