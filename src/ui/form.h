#pragma once
// The window as a model: every control of the window's design with its current look and state.
// Game operations change the model; a repaint publishes it to the view as an immutable frame.
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/int32.h"
#include "ui/paint.h"
#include "ui/picture.h"

namespace sora {

class Host;

enum class Kind : std::uint8_t { Form, Panel, Button, BitButton, Label, Image, Shape, Gauge, TrackBar, ListBox, Media };
enum class Align : std::uint8_t { Left, Center, Right };

using ControlId = int;
constexpr ControlId kNoControl = -1;

// The hash the form files its control names under (64-bit FNV-1a).
constexpr std::uint64_t NameHash(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  return h;
}

// A control's name written in the code: the compiler works out its hash, so that finding the
// control costs one look into the form's table of names. Only a literal, or a constexpr table of
// them, makes one; a name made while the game runs is found by Form::Id.
class ControlName {
 public:
  template <std::size_t N>
  consteval ControlName(const char (&name)[N]) : text_(name, N - 1), hash_(NameHash(text_)) {
    if (name[N - 1] != '\0') throw "a control's name is a string literal";  // does not compile
  }
  constexpr std::string_view text() const { return text_; }
  constexpr const char* c_str() const { return text_.data(); }  // a literal ends in its NUL
  constexpr std::uint64_t hash() const { return hash_; }

 private:
  std::string_view text_;
  std::uint64_t hash_;
};

// One row of the window's design, the way a form file declares a control.
struct ControlDesign {
  const char* name = "";
  Kind kind = Kind::Label;
  const char* parent = "";  // "" = the window itself
  int left = 0, top = 0, width = 0, height = 0;
  const char* caption = "";  // UTF-8 in the design, CP932 in the model
  bool visible = true;
  Font font{};
  Color color = cl::BtnFace;  // background
  bool transparent = false;
  bool parentColor = true;  // a label without its own background shows its parent's colour
  Align align = Align::Left;
  bool wordWrap = false;
  bool stretch = false;      // images: the picture fills the control
  const char* picture = "";  // images: a picture of the program's own (res/), loaded at start
  const char* onClick = "";
  const char* onMouseMove = "";
  const char* onMouseDown = "";  // list box: mouse down and up
  const char* onChange = "";     // track bar
  const char* hint = "";
  int penWidth = 1;  // shapes
  Color pen = cl::Black;
  bool hollow = false;   // shapes without a brush
  bool rounded = false;  // shapes: rounded square
  int maxValue = 0;      // gauge maximum or track bar maximum
  int value = 0;         // gauge progress or track bar position
  Color barColor = cl::Navy;
  int itemHeight = 13;  // list box rows
};

// A control as it stands now.
struct Control {
  const ControlDesign* design = nullptr;
  ControlId parent = kNoControl;
  Kind kind = Kind::Label;
  std::string caption;  // CP932
  bool visible = true;
  int left = 0, top = 0, width = 0, height = 0;
  Font font;
  Color color = cl::BtnFace;
  bool transparent = false;
  // Gauge and track bar.
  int maxValue = 0, value = 0;
  Color barColor = cl::Navy;
  // List box.
  std::vector<std::string> items;  // CP932
  int itemIndex = -1;
  // Image: its picture and the canvas drawing state.
  Picture picture;
  Color pen = cl::Black, brush = cl::White;
  Font canvasFont{Face::PGothic, 12, false, false, cl::Black};
};

// The window: 707 client pixels wide, 562 designed high; start-up cuts it to 412 outer pixels.
constexpr int kClientWidth = 707;
constexpr int kDesignHeight = 562;
constexpr int kPlayHeight = 378;  // client rows the player sees: down to y = 377

// What the view shows: the controls at one repaint. Controls that did not change between two
// frames share the same object, so the view can tell what to redraw by comparing pointers.
struct Frame {
  std::vector<std::shared_ptr<const Control>> controls;
  int visibleHeight = kPlayHeight;  // client rows the player can see
  int shakeX = 0, shakeY = 0;       // offset of the window while it shakes
  bool messageTyping = false;       // the message window shows a message still being typed
  std::uint64_t serial = 0;
  // Published by the event loop after a handler or a timer tick, not by the game's own repaint:
  // a later frame may replace it before it is seen.
  bool betweenHandlers = false;
  // Something was drawn on a picture that shows, or the window moved: a frame of an animation.
  // A repaint's animation frame stays on the screen for at least one refresh of the display;
  // the timers' frames (the opening's scroll) go at their own pace.
  bool animation = false;
  // The control the keyboard acts on, ringed; none while the pointer leads (no key used since
  // the last click).
  ControlId focus = kNoControl;
};

// The keyboard's focus: the control it acts on, whether its ring shows, and what the focus rules
// remember between inputs (ui/focus.h).
struct KeyboardFocus {
  ControlId control = kNoControl;
  bool shown = false;               // a key was used since the last click
  std::vector<ControlId> panels;    // the panels with a control to focus, as last seen
  std::vector<ControlId> cameFrom;  // where the focus was before each panel it went into
};

class Form {
 public:
  explicit Form(const std::vector<ControlDesign>& design);

  // The control of that name, kNoControl when there is none: a name written in the code, or one
  // made while the game runs (not a literal: that is the first).
  ControlId Id(ControlName name) const { return Find(name.text(), name.hash()); }
  template <typename Name>
  requires std::convertible_to<const Name&, std::string_view> &&(!std::is_array_v<Name>)ControlId
      Id(const Name& name) const {
    const std::string_view text(name);
    return Find(text, NameHash(text));
  }
  const Control& Get(ControlId id) const { return controls_[id]; }
  // How many edits the form has had: a change of any control is one more.
  std::uint64_t Edits() const { return edits_; }
  Control& Edit(ControlId id) {
    ++edits_;
    if (!dirty_[id]) {
      dirty_[id] = true;
      dirtyList_.push_back(id);
    }
    return controls_[id];
  }
  // Something the player could see changed since the last frame: the toolkit repaints it after
  // the handler. A control that stood and stands outside the window (the blinking arrow parked
  // off it) waits for the next visible change.
  bool Changed() const;
  // False while nothing shows the pictures (a headless run without shots): drawing on the
  // canvases is then skipped, since no rule of the game reads their pixels back.
  bool DrawsPictures() const;
  const Host* host = nullptr;  // whose screen the frames go to
  int Count() const { return static_cast<int>(controls_.size()); }
  const std::string& Name(ControlId id) const { return names_[id]; }

  // Shown itself, every panel it lies in shown, and within the visible height of the window.
  bool IsShowing(ControlId id) const;
  // Showing, and not wholly covered by a button or panel that lies over it: the player can
  // point at it. The last answer is kept while no control has been edited since (a click asks
  // twice: whether it can be made, then whether its control takes the focus).
  bool IsReachable(ControlId id) const;
  // Position of the control in window client pixels.
  int AbsLeft(ControlId id) const;
  int AbsTop(ControlId id) const;

  int visibleHeight = kDesignHeight;
  int shakeX = 0, shakeY = 0;
  bool messageTyping = false;  // Say is typing a message into the message window
  KeyboardFocus focus;
  // The control the frame rings: the focus, while the keyboard leads.
  ControlId RingedControl() const { return focus.shown ? focus.control : kNoControl; }

  // Builds a frame, copying only the controls changed since the last one.
  std::shared_ptr<const Frame> Snapshot(bool betweenHandlers = false);

 private:
  std::vector<Control> controls_;
  std::vector<std::string> names_;
  std::vector<bool> dirty_;
  // The window controls (buttons, panels, ...) that lie in each panel, by the panel's id + 1
  // (0: the window itself): what could cover a control there.
  std::vector<std::vector<ControlId>> windowedIn_;
  std::vector<std::shared_ptr<const Control>> published_;
  // The controls by name: an open table at most half full, each name in the slot of its hash or
  // in the first free one after it.
  struct NameSlot {
    std::uint64_t hash = 0;
    ControlId id = kNoControl;
  };
  std::vector<NameSlot> byName_;
  ControlId Find(std::string_view name, std::uint64_t hash) const {
    const std::size_t mask = byName_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const NameSlot& s = byName_[slot];
      if (s.id == kNoControl) return kNoControl;
      if (s.hash == hash && names_[static_cast<std::size_t>(s.id)] == name) return s.id;
    }
  }
  bool WorkOutReachable(ControlId id) const;
  // Every Edit counts: a control's place, size or visibility changes only through one.
  std::uint64_t edits_ = 0;
  struct KeptReach {
    ControlId id = kNoControl;
    std::uint64_t edits = 0;
    int visibleHeight = 0;
    bool reachable = false;
  };
  mutable KeptReach lastReach_;
  std::uint64_t serial_ = 0;
  std::vector<ControlId> dirtyList_;
  bool firstFrame_ = true;
  std::pair<int, int> publishedShake_{0, 0};
  ControlId publishedFocus_ = kNoControl;
  int publishedHeight_ = 0;
};

}  // namespace sora
