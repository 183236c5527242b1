#pragma once
// Playing without a mouse: the keyboard's focus and what each key does, as rules of the window
// model, so that every view (the desktop window, the page, the gamepad) plays by the same ones.
//
// The focus goes through the controls a player could point at (showing, nothing lying over
// them): the buttons along the top of the window, then the panels from left to right (at one
// left edge, top to bottom), then the developer strip; within each, row by row, left to right.
// Moving the focus onto a control counts as the pointer arriving over it, through the panel it
// lies in: the technique panel shows the focused technique, the target's arrow and highlight go
// to the focused enemy. The arrows go to the neighbouring control, within the panel first, so
// that a gamepad's directions alone reach everything. A key press is that arrival followed by a click, so the keyboard
// can do nothing a mouse could not.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace sora {

struct Game;

// The keys of the game. Help opens the help panel (or closes it); Focus only shows the ring
// (a gamepad's first press).
enum class Key : std::uint8_t {
  Tab,
  BackTab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Space,
  Return,
  Escape,
  Help,
  Focus,
};

// The key's name in scripts and recordings (Tab, BackTab, Left, ..., Return, Escape, Help,
// Focus); nullopt for a name that is none.
std::optional<Key> KeyNamed(std::string_view name);
std::string_view KeyName(Key key);

// A control the focus can go to: a button, the slider, a list, or a picture that answers the
// pointer, that the player could point at now.
bool TakesFocus(const Form& form, ControlId id);
// Every control that takes the focus now, in the order Tab goes through them.
std::vector<ControlId> FocusOrder(const Form& form);
// The control an arrow key goes to from `from`: the nearest that way among the focusable controls
// of its panel, else beyond the panel; kNoControl when none lies that way.
ControlId Neighbour(const Form& form, ControlId from, Key arrow);

// The event loop's handling of a key: moves the focus, presses, picks a list entry, moves the
// slider; shows the ring.
void PressKey(Game& g, Key key);
// The pointer pressed a control: the focus goes there, and the ring hides until the next key.
void PointerPressed(Game& g, ControlId id);
// After each input and timer tick, while the ring shows: a panel that came to show takes the
// focus (back where it was when the player left it, or on its first control), and a focused
// control that went away gives it back to where it came from.
void FollowFocus(Game& g);

}  // namespace sora
