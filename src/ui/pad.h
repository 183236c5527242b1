#pragma once
// A gamepad as keys of the game: the D-pad or the left stick are the arrows, repeating while
// held; A (south) presses, B (east) goes back, Start opens the help panel. The same for every
// platform's pad: the desktop reads SDL's game controllers, a page the Gamepad API.
#include <cstdint>
#include <vector>

#include "ui/focus.h"

namespace sora {

// What a pad holds at one moment. Several pads held at once count together.
struct PadState {
  bool up = false, down = false, left = false, right = false;  // the D-pad
  bool a = false, b = false, start = false;
  float stickX = 0, stickY = 0;  // the left stick, -1..1, y down
};

class PadKeys {
 public:
  // A held direction repeats after this, then at this pace: some eight steps a second.
  static constexpr std::int64_t kRepeatDelayMs = 400, kRepeatMs = 125;
  // The keys the new state presses at `nowMs` (a millisecond clock), in order.
  std::vector<Key> Update(const PadState& state, std::int64_t nowMs);

 private:
  enum class Way : std::uint8_t { None, Up, Down, Left, Right };
  Way Direction(const PadState& s);
  Way held_ = Way::None;
  bool stickOut_ = false;  // the stick is past its dead zone (with some hysteresis)
  std::int64_t nextRepeat_ = 0;
  bool a_ = false, b_ = false, start_ = false;
};

}  // namespace sora
