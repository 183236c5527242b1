// Where the focus can go: the controls that take it, the order Tab follows, the neighbour an
// arrow key finds.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "ui/design.h"
#include "ui/focus.h"

namespace sora {

namespace {

struct Box {
  ControlId id;
  int left, top, right, bottom;  // window pixels
};

Box BoxOf(const Form& form, ControlId id) {
  const Control& c = form.Get(id);
  const int left = form.AbsLeft(id), top = form.AbsTop(id);
  return {id, left, top, left + c.width, top + c.height};
}

// The panel on the window a control lies in; the control itself when it lies on the window.
ControlId OuterPanel(const Form& form, ControlId id) {
  while (form.Get(id).parent != kNoControl) id = form.Get(id).parent;
  return id;
}

// Row by row, left to right: a control starts a new row unless its top lies within half a
// height (the smaller one) of the row's first control.
void InRows(std::vector<Box>& boxes, std::vector<ControlId>& out) {
  std::sort(boxes.begin(), boxes.end(),
            [](const Box& a, const Box& b) { return std::tie(a.top, a.left, a.id) < std::tie(b.top, b.left, b.id); });
  for (std::size_t first = 0; first < boxes.size();) {
    std::size_t end = first + 1;
    auto height = [](const Box& b) { return b.bottom - b.top; };
    while (end < boxes.size() &&
           boxes[end].top - boxes[first].top < std::min(height(boxes[first]), height(boxes[end])) / 2)
      ++end;
    std::sort(boxes.begin() + static_cast<std::ptrdiff_t>(first), boxes.begin() + static_cast<std::ptrdiff_t>(end),
              [](const Box& a, const Box& b) { return std::tie(a.left, a.top, a.id) < std::tie(b.left, b.top, b.id); });
    for (std::size_t i = first; i < end; ++i) out.push_back(boxes[i].id);
    first = end;
  }
}

// The nearest focusable control `among` those the arrow's way from `from`.
template <typename Among>
ControlId Nearest(const Form& form, ControlId from, Key arrow, Among among) {
  const Box at = BoxOf(form, from);
  // Neighbouring buttons may share an edge pixel or two.
  constexpr int kOverlap = 3;
  ControlId best = kNoControl;
  std::tuple<int, int, int, int> bestScore{};
  for (ControlId id = 1; id < form.Count(); ++id) {
    if (id == from || !among(id) || !TakesFocus(form, id)) continue;
    const Box b = BoxOf(form, id);
    int ahead = 0, gap = 0, offCentre = 0;  // the distance that way, the gap across it, how far out of line
    const int gapAcrossRows = std::max(0, std::max(b.top, at.top) - std::min(b.bottom, at.bottom));
    const int gapAcrossColumns = std::max(0, std::max(b.left, at.left) - std::min(b.right, at.right));
    const int rowOffset = std::abs((b.top + b.bottom) - (at.top + at.bottom));
    const int columnOffset = std::abs((b.left + b.right) - (at.left + at.right));
    switch (arrow) {
      case Key::Right: ahead = b.left - at.right, gap = gapAcrossRows, offCentre = rowOffset; break;
      case Key::Left: ahead = at.left - b.right, gap = gapAcrossRows, offCentre = rowOffset; break;
      case Key::Down: ahead = b.top - at.bottom, gap = gapAcrossColumns, offCentre = columnOffset; break;
      case Key::Up: ahead = at.top - b.bottom, gap = gapAcrossColumns, offCentre = columnOffset; break;
      default: return kNoControl;
    }
    if (ahead < -kOverlap) continue;  // not that way
    // Nearest that way and least out of line, then the one most in line with it; a tie goes to
    // the first in reading order.
    const std::tuple<int, int, int, int> score{std::max(0, ahead) + 2 * gap, offCentre, b.top, b.left};
    if (best == kNoControl || score < bestScore) {
      best = id;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

bool TakesFocus(const Form& form, ControlId id) {
  if (id <= 0 || id >= form.Count()) return false;
  const Control& c = form.Get(id);
  switch (c.kind) {
    case Kind::Button:
    case Kind::BitButton:
    case Kind::TrackBar:
    case Kind::ListBox: break;
    case Kind::Image:
      // The home's figures tell of themselves under the pointer; some can be clicked.
      if (!*c.design->onClick && !*c.design->onMouseMove) return false;
      break;
    default: return false;
  }
  return form.IsReachable(id);
}

std::vector<ControlId> FocusOrder(const Form& form) {
  std::vector<Box> top, strip;
  std::map<ControlId, std::vector<Box>> panels;
  for (ControlId id = 1; id < form.Count(); ++id) {
    if (!TakesFocus(form, id)) continue;
    const Box box = BoxOf(form, id);
    const ControlId outer = OuterPanel(form, id);
    if (outer != id) panels[outer].push_back(box);
    else if (box.top < kPlayHeight) top.push_back(box);
    else strip.push_back(box);  // the developer strip below the panels
  }
  std::vector<ControlId> order;
  InRows(top, order);
  std::vector<Box> outers;
  for (const auto& [panel, boxes] : panels) outers.push_back(BoxOf(form, panel));
  std::sort(outers.begin(), outers.end(),
            [](const Box& a, const Box& b) { return std::tie(a.left, a.top, a.id) < std::tie(b.left, b.top, b.id); });
  for (const Box& panel : outers) InRows(panels[panel.id], order);
  InRows(strip, order);
  return order;
}

ControlId Neighbour(const Form& form, ControlId from, Key arrow) {
  if (from <= 0 || from >= form.Count()) return kNoControl;
  const ControlId parent = form.Get(from).parent;
  // Within the panel first; at its edge, on to the nearest control that way beyond it, so that
  // the arrows alone (a gamepad's) reach every control.
  const ControlId inPanel = Nearest(form, from, arrow, [&](ControlId id) { return form.Get(id).parent == parent; });
  if (inPanel != kNoControl) return inPanel;
  return Nearest(form, from, arrow, [&](ControlId id) { return form.Get(id).parent != parent; });
}

}  // namespace sora
