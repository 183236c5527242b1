#include "ui/form.h"

#include <algorithm>

#include "core/kept.h"
#include "core/text.h"
#include "ui/host.h"

namespace sora {

namespace {
// Buttons, panels and the other window controls lie over labels, images and shapes.
bool IsWindowed(Kind k) {
  return k == Kind::Panel || k == Kind::Button || k == Kind::BitButton || k == Kind::TrackBar || k == Kind::ListBox;
}
}  // namespace

Form::Form(const std::vector<ControlDesign>& design) {
  controls_.resize(design.size());
  names_.resize(design.size());
  dirty_.assign(design.size(), true);
  published_.resize(design.size());
  std::size_t slots = 2;
  while (slots < 2 * design.size()) slots *= 2;
  byName_.resize(slots);
  for (std::size_t i = 0; i < design.size(); ++i) {
    names_[i] = design[i].name;
    const std::uint64_t hash = NameHash(names_[i]);
    std::size_t slot = hash & (slots - 1);
    while (byName_[slot].id != kNoControl) slot = (slot + 1) & (slots - 1);
    byName_[slot] = {hash, static_cast<ControlId>(i)};
  }
  for (std::size_t i = 0; i < design.size(); ++i) {
    const ControlDesign& d = design[i];
    Control& c = controls_[i];
    c.design = &d;
    c.kind = d.kind;
    c.parent = *d.parent ? Id(d.parent) : kNoControl;
    c.caption = ToSjis(d.caption);
    c.visible = d.visible;
    c.left = d.left, c.top = d.top, c.width = d.width, c.height = d.height;
    c.font = d.font;
    c.color = d.color;
    c.transparent = d.transparent;
    c.maxValue = d.maxValue;
    c.value = d.value;
    c.barColor = d.barColor;
    c.pen = d.pen;
  }
  windowedIn_.resize(design.size() + 1);
  for (std::size_t i = 0; i < design.size(); ++i)
    if (IsWindowed(controls_[i].kind))
      windowedIn_[static_cast<std::size_t>(controls_[i].parent + 1)].push_back(static_cast<ControlId>(i));
}

int Form::AbsLeft(ControlId id) const {
  int x = 0;
  for (ControlId c = id; c != kNoControl; c = controls_[c].parent) x += controls_[c].left;
  return x;
}

int Form::AbsTop(ControlId id) const {
  int y = 0;
  for (ControlId c = id; c != kNoControl; c = controls_[c].parent) y += controls_[c].top;
  return y;
}

bool Form::IsShowing(ControlId id) const {
  if (id < 0 || id >= Count()) return false;
  // Shown itself and in every panel it lies in, and something of it inside each of those
  // panels: a panel cuts off what lies beyond its edges, as the window cuts off what lies below.
  int left = 0, top = 0, right = 0, bottom = 0;  // the control's visible part, in its parent's pixels
  for (ControlId c = id; c != kNoControl; c = controls_[c].parent) {
    const Control& k = controls_[c];
    if (!k.visible) return false;
    if (c == id) {
      left = k.left, top = k.top, right = k.left + k.width, bottom = k.top + k.height;
    } else {
      left = std::max(left, 0) + k.left, top = std::max(top, 0) + k.top;
      right = std::min(right, k.width) + k.left, bottom = std::min(bottom, k.height) + k.top;
    }
    if (right <= left || bottom <= top) return false;
  }
  return left < kClientWidth && right > 0 && top < visibleHeight && bottom > 0;
}

bool Form::DrawsPictures() const { return !host || host->WantsFrames(); }

bool Form::Changed() const {
  if (firstFrame_ || visibleHeight != publishedHeight_ || shakeX != publishedShake_.first ||
      shakeY != publishedShake_.second || RingedControl() != publishedFocus_)
    return true;
  auto onScreen = [&](ControlId id, const Control& c) {
    const Control& now = controls_[id];
    int left = AbsLeft(id) - now.left + c.left, top = AbsTop(id) - now.top + c.top;
    return left < kClientWidth && left + c.width > 0 && top < visibleHeight && top + c.height > 0;
  };
  for (ControlId id : dirtyList_)
    if (onScreen(id, controls_[id]) || !published_[id] || onScreen(id, *published_[id])) return true;
  return false;
}

bool Form::IsReachable(ControlId id) const {
  const KeptReach& kept = lastReach_;
  if (kept.id == id && kept.id != kNoControl && kept.edits == edits_ && kept.visibleHeight == visibleHeight) {
    if (CheckingKept() && WorkOutReachable(id) != kept.reachable)
      KeptValueWrong("whether a control can be pointed at differs from what its form gives");
    return kept.reachable;
  }
  const bool reachable = WorkOutReachable(id);
  lastReach_ = {id, edits_, visibleHeight, reachable};
  return reachable;
}

bool Form::WorkOutReachable(ControlId id) const {
  if (!IsShowing(id)) return false;
  // At each level, from the control up through the panels it lies in, a shown window control
  // of the same parent that lies above it and holds its whole rectangle covers it.
  // A window control lies above those before it in the design; a label, image or shape lies
  // beneath every window control beside it.
  for (ControlId c = id; c != kNoControl; c = controls_[c].parent) {
    const Control& k = controls_[c];
    const std::vector<ControlId>& beside = windowedIn_[static_cast<std::size_t>(k.parent + 1)];
    auto from = IsWindowed(k.kind) ? std::upper_bound(beside.begin(), beside.end(), c) : beside.begin();
    for (auto o = from; o != beside.end(); ++o) {
      const Control& other = controls_[*o];
      if (*o == c || !other.visible) continue;
      if (other.left <= k.left && other.top <= k.top && other.left + other.width >= k.left + k.width &&
          other.top + other.height >= k.top + k.height)
        return false;
    }
  }
  return true;
}

namespace {
// Drawn on, or given another picture, since it was published: a picture shares its pixels with
// the published copy until it is drawn on.
bool PictureChanged(const Control& now, const Control& published) { return !now.picture.SamePixels(published.picture); }
}  // namespace

std::shared_ptr<const Frame> Form::Snapshot(bool betweenHandlers) {
  auto frame = std::make_shared<Frame>();
  frame->betweenHandlers = betweenHandlers;
  frame->animation = shakeX != publishedShake_.first || shakeY != publishedShake_.second;
  for (ControlId id : dirtyList_) {
    const Control& now = controls_[id];
    if (now.kind == Kind::Image && published_[id] && PictureChanged(now, *published_[id]) && IsShowing(id))
      frame->animation = true;
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (dirty_[i] || !published_[i]) {
      published_[i] = std::make_shared<const Control>(controls_[i]);
      dirty_[i] = false;
    }
  }
  dirtyList_.clear();
  firstFrame_ = false;
  publishedShake_ = {shakeX, shakeY};
  publishedHeight_ = visibleHeight;
  frame->controls = published_;
  frame->visibleHeight = visibleHeight;
  frame->shakeX = shakeX;
  frame->shakeY = shakeY;
  frame->messageTyping = messageTyping;
  frame->focus = publishedFocus_ = RingedControl();
  frame->serial = ++serial_;
  return frame;
}

}  // namespace sora
