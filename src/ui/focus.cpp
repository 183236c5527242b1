// What the keys do: the focus moves as the pointer would arrive, a press is that arrival and a
// click, Escape presses the button that goes back, Help the help panel's buttons.
#include "ui/focus.h"

#include <algorithm>
#include <array>

#include "ui/game.h"

namespace sora {

namespace {

constexpr std::array<std::string_view, 15> kKeyNames = {
    "Tab",    "BackTab",  "Left",  "Right",  "Up",     "Down", "Home",  "End",
    "PageUp", "PageDown", "Space", "Return", "Escape", "Help", "Focus",
};

// The buttons that go back where the player came from: Cancel, とじる, 閉じる, the shops' and the
// home's 出る, and the opening's picture, which a click skips. Escape presses them.
constexpr std::string_view kGoBack[] = {"Button8",  "Button17", "BitBtn2", "BitBtn6",  "Button15",
                                        "Button20", "Button41", "s_out",   "Button31", "Button18",
                                        "Button30", "Button24", "open_cg"};
// The focus coming into a panel passes over these (and 逃亡, which ends a battle) to the first
// control that goes on, unless there is nothing else.
bool GoesBack(const Form& form, ControlId id) {
  const std::string& name = form.Name(id);
  return std::find(std::begin(kGoBack), std::end(kGoBack), name) != std::end(kGoBack);
}
bool Leaves(const Form& form, ControlId id) { return GoesBack(form, id) || form.Name(id) == "Button50"; }

constexpr std::size_t kRemembered = 16;  // the panels gone into that the focus comes back from

ControlId OuterPanel(const Form& form, ControlId id) {
  while (form.Get(id).parent != kNoControl) id = form.Get(id).parent;
  return id;
}

bool LiesIn(const Form& form, ControlId id, ControlId panel) {
  for (; id != kNoControl; id = form.Get(id).parent)
    if (id == panel) return true;
  return false;
}

// The pointer arriving over a control crosses the panel it lies in first (or the window's
// background): both report the move, as they would to the mouse.
void Arrive(Game& g, ControlId id) {
  const ControlId parent = g.form.Get(id).parent;
  g.Fire(g.form.Get(parent == kNoControl ? 0 : parent).design->onMouseMove, parent);
  g.Fire(g.form.Get(id).design->onMouseMove, id);
}

void MoveFocus(Game& g, ControlId id) {
  g.form.focus.control = id;
  Arrive(g, id);
}

// A click from the keyboard: the pointer arrives over the control and clicks it.
void Press(Game& g, ControlId id) {
  g.form.focus.control = id;
  Arrive(g, id);
  g.Fire(g.form.Get(id).design->onClick, id);
}

// The panels on the window that hold a control to focus, in the window's order (the last lies
// over the others).
std::vector<ControlId> PanelsWithFocus(const Form& form, const std::vector<ControlId>& order) {
  std::vector<ControlId> panels;
  for (ControlId id : order) {
    const ControlId outer = OuterPanel(form, id);
    if (outer != id && std::find(panels.begin(), panels.end(), outer) == panels.end()) panels.push_back(outer);
  }
  std::sort(panels.begin(), panels.end());
  return panels;
}

// Where the focus lands in a panel: its first control that goes on, else its first.
ControlId Landing(const Form& form, const std::vector<ControlId>& order, ControlId panel) {
  ControlId first = kNoControl;
  for (ControlId id : order) {
    if (!LiesIn(form, id, panel)) continue;
    if (!Leaves(form, id)) return id;
    if (first == kNoControl) first = id;
  }
  return first;
}

// The focus is gone (its control hidden or covered), or was never placed: back where it came
// from, else into the panel on top, else the first control.
ControlId Replacement(Game& g, const std::vector<ControlId>& order) {
  KeyboardFocus& f = g.form.focus;
  while (!f.cameFrom.empty()) {
    const ControlId back = f.cameFrom.back();
    f.cameFrom.pop_back();
    if (TakesFocus(g.form, back)) return back;
  }
  const std::vector<ControlId> panels = PanelsWithFocus(g.form, order);
  if (!panels.empty()) return Landing(g.form, order, panels.back());
  return order.empty() ? kNoControl : order.front();
}

// Puts the focus on a control when it has none to act on; true when it did.
bool PlaceFocus(Game& g) {
  KeyboardFocus& f = g.form.focus;
  if (TakesFocus(g.form, f.control)) return false;
  const ControlId to = Replacement(g, FocusOrder(g.form));
  if (to != kNoControl) MoveFocus(g, to);
  return true;
}

void PickEntry(Game& g, ControlId list, int index) {
  Ctl c = g.c(list);
  if (c.ItemCount() == 0) return;
  index = std::clamp(index, 0, c.ItemCount() - 1);
  // As the mouse picks it: pressed and released over the entry.
  c.SetItemIndex(index);
  const char* handler = c.get().design->onMouseDown;
  g.Fire(handler, list);
  g.Fire(handler, list);
}

void SetSlider(Game& g, ControlId slider, int position) {
  Ctl c = g.c(slider);
  position = std::clamp(position, 0, c.get().maxValue);
  if (position == c.Position()) return;  // a slider at its end does not move
  c.SetPosition(position);
  g.Fire(c.get().design->onChange, slider);
}

// The keys a list or the slider takes for itself; false for the keys that move the focus on.
bool ControlTakes(Game& g, ControlId id, Key key) {
  const Control& c = g.form.Get(id);
  if (c.kind == Kind::ListBox) {
    const int at = c.itemIndex, rows = std::max(1, c.height / std::max(1, c.design->itemHeight) - 1);
    switch (key) {
      case Key::Up: PickEntry(g, id, at < 0 ? 0 : at - 1); return true;
      case Key::Down: PickEntry(g, id, at + 1); return true;
      case Key::Home: PickEntry(g, id, 0); return true;
      case Key::End: PickEntry(g, id, static_cast<int>(c.items.size()) - 1); return true;
      case Key::PageUp: PickEntry(g, id, at - rows); return true;
      case Key::PageDown: PickEntry(g, id, at < 0 ? 0 : at + rows); return true;
      case Key::Space:
      case Key::Return:
        if (at >= 0) PickEntry(g, id, at);
        return true;
      default: return false;
    }
  }
  if (c.kind == Kind::TrackBar) {
    // Along the slider: a step, a page (one step, as the slider is set), an end.
    switch (key) {
      case Key::Left:
      case Key::PageUp: SetSlider(g, id, c.value - 1); return true;
      case Key::Right:
      case Key::PageDown: SetSlider(g, id, c.value + 1); return true;
      case Key::Home: SetSlider(g, id, 0); return true;
      case Key::End: SetSlider(g, id, c.maxValue); return true;
      case Key::Space:
      case Key::Return: return true;
      default: return false;
    }
  }
  return false;
}

// The button that goes back: the one in the focused control's panel, else the one on top.
ControlId GoBackButton(const Form& form) {
  ControlId onTop = kNoControl;
  const ControlId focused = form.focus.control;
  const ControlId focusPanel = focused > 0 && focused < form.Count() ? OuterPanel(form, focused) : kNoControl;
  for (std::string_view name : kGoBack) {
    const ControlId id = form.Id(name);
    if (!TakesFocus(form, id)) continue;
    if (focusPanel != kNoControl && OuterPanel(form, id) == focusPanel) return id;
    onTop = std::max(onTop, id);
  }
  return onTop;
}

void PressIfThere(Game& g, const char* name) {
  const ControlId id = g.form.Id(name);
  if (TakesFocus(g.form, id)) Press(g, id);
}

}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) { return kKeyNames.at(static_cast<std::size_t>(key)); }

void PressKey(Game& g, Key key) {
  KeyboardFocus& f = g.form.focus;
  if (!f.shown) {
    // The keyboard takes over from the pointer: the panels showing now are not new to it.
    f.shown = true;
    f.panels = PanelsWithFocus(g.form, FocusOrder(g.form));
  }
  switch (key) {
    case Key::Escape: {
      const ControlId back = GoBackButton(g.form);
      if (back != kNoControl) Press(g, back);
      return;
    }
    case Key::Help:
      if (g.form.IsShowing(g.form.Id("help_box"))) PressIfThere(g, "BitBtn2");
      else PressIfThere(g, "BitBtn3");
      return;
    default: break;
  }
  // A key that needs a control, with none to act on, only puts the focus where it belongs.
  if (PlaceFocus(g) || key == Key::Focus) return;
  const ControlId at = f.control;
  if (ControlTakes(g, at, key)) return;
  switch (key) {
    case Key::Tab:
    case Key::BackTab: {
      const std::vector<ControlId> order = FocusOrder(g.form);
      auto it = std::find(order.begin(), order.end(), at);
      if (order.empty() || it == order.end()) return;
      std::ptrdiff_t i = it - order.begin() + (key == Key::Tab ? 1 : -1);
      const auto n = static_cast<std::ptrdiff_t>(order.size());
      MoveFocus(g, order[static_cast<std::size_t>((i + n) % n)]);
      return;
    }
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      if (const ControlId to = Neighbour(g.form, at, key); to != kNoControl) MoveFocus(g, to);
      return;
    case Key::Space:
    case Key::Return: Press(g, at); return;
    default: return;
  }
}

void PointerPressed(Game& g, ControlId id) {
  KeyboardFocus& f = g.form.focus;
  if (f.control == id && !f.shown) return;
  if (TakesFocus(g.form, id)) f.control = id;
  f.shown = false;
}

void FollowFocus(Game& g) {
  KeyboardFocus& f = g.form.focus;
  if (!f.shown) return;
  // Cheap while nothing changed: the focused control still there, and no panel to look for.
  const std::vector<ControlId> order = FocusOrder(g.form);
  std::vector<ControlId> panels = PanelsWithFocus(g.form, order);
  ControlId newest = kNoControl;
  for (ControlId p : panels)
    if (std::find(f.panels.begin(), f.panels.end(), p) == f.panels.end()) newest = p;
  f.panels = std::move(panels);
  const bool focusThere = TakesFocus(g.form, f.control);
  if (newest != kNoControl && !(focusThere && LiesIn(g.form, f.control, newest))) {
    // Back where the focus was when the player last left this panel, else its first control.
    for (std::size_t i = f.cameFrom.size(); i-- > 0;) {
      if (LiesIn(g.form, f.cameFrom[i], newest) && TakesFocus(g.form, f.cameFrom[i])) {
        const ControlId back = f.cameFrom[i];
        f.cameFrom.resize(i);
        MoveFocus(g, back);
        return;
      }
    }
    const ControlId to = Landing(g.form, order, newest);
    if (to == kNoControl) return;
    if (f.control != kNoControl) {
      if (f.cameFrom.size() == kRemembered) f.cameFrom.erase(f.cameFrom.begin());
      f.cameFrom.push_back(f.control);
    }
    MoveFocus(g, to);
    return;
  }
  if (!focusThere) {
    const ControlId to = Replacement(g, order);
    if (to != kNoControl) MoveFocus(g, to);
  }
}

}  // namespace sora
