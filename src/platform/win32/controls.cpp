/*
 * Turns a frame's controls into rectangles, a paint order and an answer to what lies under a
 * point, and measures text and widget parts. Scene::Build comes first: it resets the placements
 * and lets Place walk the panels from the root, filling placed_ and order_ together. At then reads
 * order_ backwards, so painting and pointing agree on what is on top. Label sizes come through
 * Layout, which keeps the results of LayOutLabel from one frame to the next.
 */
#include "platform/win32/controls.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/text.h"
#include "platform/win32/view_faces.h"
#include "platform/win32/view_text.h"
#include "ui/line_breaks.h"

namespace sora::win {

namespace {

bool IsGraphic(Kind k) { return k == Kind::Label || k == Kind::Image || k == Kind::Shape || k == Kind::Gauge; }

// Rectangles that do not meet give an empty one, never a negative size: spans 0 to 10 and 20 to 30
// give 20 to 20, which Contains answers with false.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// The right and bottom edges are outside, so a point on the border of two touching controls
// belongs to just one.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Labels that do not wrap, set on the left, grow to fit their text as the original's did.
bool GrowsToFit(const Control& c) {
  return c.kind == Kind::Label && !c.design->wordWrap && c.design->align == Align::Left;
}

}  // namespace

int TextWidth(const std::string& sjis, const Font& font) {
  const std::wstring text = DecodeSjis(sjis);
  HDC dc = MeasuringDc();
  HGDIOBJ old = SelectObject(dc, FontOf(font));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return size.cx;
}

LabelLayout LayOutLabel(const Control& c, int wrapWidth) {
  HDC dc = MeasuringDc();
  HGDIOBJ old = SelectObject(dc, FontOf(c.font));
  // BreakLines and the width sum below both ask for the same characters, so each distinct one is
  // measured once per call.
  std::unordered_map<std::string, int> advances;
  auto charWidth = [&](const std::string& ch) {
    auto [it, fresh] = advances.try_emplace(ch, 0);
    if (fresh) {
      const std::wstring text = DecodeSjis(ch);
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      it->second = size.cx;
    }
    return it->second;
  };
  LabelLayout layout;
  layout.lines = BreakLines(c.caption, c.design->wordWrap ? wrapWidth : 0, charWidth);
  // Lines follow the font's pixel height; the baseline divides it as the face's ascent and
  // descent divide its em, rounded down the screen so that no glyph reaches above its line.
  layout.pitch = std::max(1, c.font.px);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int em = tm.tmAscent + tm.tmDescent;
  // With a pitch of 16, an ascent of 14 and a descent of 4, 16 * 14 / 18 is 12.4, so the baseline
  // lies at 13. A face that reports no height puts it at the full pitch.
  layout.baseline = em > 0 ? static_cast<int>(std::ceil(double(layout.pitch) * tm.tmAscent / em)) : layout.pitch;
  for (const std::string& line : layout.lines) {
    int w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // A lead byte takes its trail byte along; one left alone at the line's end counts as a
      // single byte, so the step never passes the end.
      const std::size_t n = IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
      w += charWidth(line.substr(i, n));
      i += n - 1;
    }
    layout.width = std::max(layout.width, w);
  }
  SelectObject(dc, old);
  return layout;
}

// A control 116 wide has a span of 100, so value 5 of 10 stands at 8 + 50 = 58, and ValueAt turns
// 58 back into 5. Without a positive maximum the thumb rests at the left margin.
int SliderMetrics::XOf(const Control& c, int value) {
  const int span = std::max(0, c.width - 2 * kMargin);
  if (c.maxValue <= 0) return kMargin;
  return kMargin + static_cast<int>(std::lround(double(span) * std::clamp(value, 0, c.maxValue) / c.maxValue));
}

int SliderMetrics::ValueAt(const Control& c, int x) {
  // At least 1, unlike in XOf, because the span is the divisor here.
  const int span = std::max(1, c.width - 2 * kMargin);
  if (c.maxValue <= 0) return 0;
  return std::clamp(static_cast<int>(std::lround(double(x - kMargin) * c.maxValue / span)), 0, c.maxValue);
}

RECT SliderMetrics::Thumb(const Control& c) {
  const int x = XOf(c, c.value);
  return RECT{x - kThumbWidth / 2, 2, x - kThumbWidth / 2 + kThumbWidth, 2 + kThumbHeight};
}

int ListMetrics::VisibleRows(const Control& c) {
  // Only whole rows count: a height of 100 with rows of 12 gives 98 / 12 = 8. The floor of 1 holds
  // even for a list too low for one row.
  return std::max(1, (c.height - 2 * kFrame) / std::max(1, c.design->itemHeight));
}

RECT ListMetrics::Rows(const Control& c) {
  RECT r{kFrame, kFrame, c.width - kFrame, c.height - kFrame};
  if (Scrolls(c)) r.right -= kScrollWidth;
  return r;
}

void Scene::Build(const std::shared_ptr<const Frame>& frame) {
  frame_ = frame;
  const auto& controls = frame->controls;
  const std::size_t n = controls.size();
  // The tree is kept while the number of controls stays the same, so between such frames each id
  // must keep its parent. Ids are added in rising order, which puts later siblings on top.
  if (children_.size() != n) {
    children_.assign(n, {});
    for (ControlId id = 1; id < static_cast<ControlId>(n); ++id)
      children_[static_cast<std::size_t>(std::max(0, controls[id]->parent))].push_back(id);
  }
  // Cleared for each frame, so a control that Place skips, or one inside a skipped panel, reads as
  // not showing.
  placed_.assign(n, Placed{});
  order_.clear();
  const RECT window{0, 0, kClientWidth, frame->visibleHeight};
  placed_[0] = {window, window, true};
  Place(0, window, POINT{0, 0});
}

void Scene::Place(ControlId parent, RECT parentClip, POINT origin) {
  for (bool graphic : {true, false})
    for (ControlId id : children_[static_cast<std::size_t>(parent)]) {
      const Control& c = *frame_->controls[id];
      if (IsGraphic(c.kind) != graphic || !c.visible || c.kind == Kind::Media) continue;
      RECT r{origin.x + c.left, origin.y + c.top, origin.x + c.left + c.width, origin.y + c.top + c.height};
      if (GrowsToFit(c)) {
        // Labels only grow: text 52 wide in a label designed 40 wide makes it 53, while shorter
        // text leaves the designed size.
        const LabelLayout& need = Layout(id);
        r.right = std::max<LONG>(r.right, r.left + need.width + 1);
        r.bottom = std::max<LONG>(r.bottom, r.top + need.pitch * static_cast<LONG>(need.lines.size()));
      }
      Placed& p = placed_[static_cast<std::size_t>(id)];
      p.rect = r;
      // Cut after the growth, so a grown label still ends at its panel's edge.
      p.clip = Intersect(r, parentClip);
      p.showing = true;
      order_.push_back(id);
      if (c.kind == Kind::Panel) Place(id, p.clip, POINT{r.left, r.top});
    }
}

ControlId Scene::At(POINT p) const {
  // Clips are tested rather than full rectangles, so a part cut off by a panel does not catch the
  // pointer.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it)
    if (Contains(placed_[static_cast<std::size_t>(*it)].clip, p)) return *it;
  return kNoControl;
}

const LabelLayout& Scene::Layout(ControlId id) {
  const Control& c = *frame_->controls[id];
  const int wrapWidth = c.design->wordWrap ? c.width : 0;
  // A new entry's wrapWidth of -1 forces the first layout. The returned reference stays valid as
  // other labels are added, but a later call for the same id may replace what it holds.
  Kept& kept = layouts_[id];
  if (kept.wrapWidth != wrapWidth || !(kept.font == c.font) || kept.caption != c.caption)
    kept = {c.caption, c.font, wrapWidth, LayOutLabel(c, wrapWidth)};
  return kept.layout;
}

}  // namespace sora::win
