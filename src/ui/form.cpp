#include "ui/form.h"

#include "core/text.h"

namespace sora {

const char* FontFamily(Face face) {
  switch (face) {
    case Face::Gothic: return "IPAGothic";
    case Face::Mincho: return "IPAMincho";
    case Face::PGothic: break;
  }
  return "IPAPGothic";
}

Form::Form(const std::vector<ControlDesign>& design) {
  controls_.resize(design.size());
  names_.resize(design.size());
  dirty_.assign(design.size(), true);
  published_.resize(design.size());
  for (std::size_t i = 0; i < design.size(); ++i) {
    names_[i] = design[i].name;
    byName_.emplace(names_[i], static_cast<ControlId>(i));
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
}

ControlId Form::Id(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? kNoControl : it->second;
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
  for (ControlId c = id; c != kNoControl; c = controls_[c].parent)
    if (!controls_[c].visible) return false;
  int top = AbsTop(id);
  int left = AbsLeft(id);
  const Control& c = controls_[id];
  // Something of the control must lie inside the window's client area.
  return top < visibleHeight && top + c.height > 0 && left < 707 && left + c.width > 0;
}

std::shared_ptr<const Frame> Form::Snapshot() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (dirty_[i] || !published_[i]) {
      published_[i] = std::make_shared<const Control>(controls_[i]);
      dirty_[i] = false;
    }
  }
  changed_ = false;
  publishedShake_ = {shakeX, shakeY};
  publishedHeight_ = visibleHeight;
  auto frame = std::make_shared<Frame>();
  frame->controls = published_;
  frame->visibleHeight = visibleHeight;
  frame->shakeX = shakeX;
  frame->shakeY = shakeY;
  frame->serial = ++serial_;
  return frame;
}

}  // namespace sora
