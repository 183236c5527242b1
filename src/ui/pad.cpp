#include "ui/pad.h"

#include <cmath>

namespace sora {

namespace {
// The stick counts as pushed past half way and as let go below a third: a stick resting near
// the edge of its dead zone does not chatter.
constexpr float kStickOut = 0.5f, kStickBack = 0.35f;

Key ArrowOf(int way) {
  switch (way) {
    case 1: return Key::Up;
    case 2: return Key::Down;
    case 3: return Key::Left;
    default: return Key::Right;
  }
}
}  // namespace

PadKeys::Way PadKeys::Direction(const PadState& s) {
  if (s.up != s.down) return s.up ? Way::Up : Way::Down;
  if (s.left != s.right) return s.left ? Way::Left : Way::Right;
  const float reach = std::max(std::fabs(s.stickX), std::fabs(s.stickY));
  stickOut_ = reach >= (stickOut_ ? kStickBack : kStickOut);
  if (!stickOut_) return Way::None;
  // The axis pushed further decides.
  if (std::fabs(s.stickY) >= std::fabs(s.stickX)) return s.stickY < 0 ? Way::Up : Way::Down;
  return s.stickX < 0 ? Way::Left : Way::Right;
}

std::vector<Key> PadKeys::Update(const PadState& state, std::int64_t nowMs) {
  std::vector<Key> keys;
  const Way way = Direction(state);
  if (way != held_) {
    held_ = way;
    if (way != Way::None) {
      keys.push_back(ArrowOf(static_cast<int>(way)));
      nextRepeat_ = nowMs + kRepeatDelayMs;
    }
  } else if (way != Way::None && nowMs >= nextRepeat_) {
    keys.push_back(ArrowOf(static_cast<int>(way)));
    nextRepeat_ = nowMs + kRepeatMs;
  }
  // The buttons press once each time they go down; held, they press no more.
  if (state.a && !a_) keys.push_back(Key::Space);
  if (state.b && !b_) keys.push_back(Key::Escape);
  if (state.start && !start_) keys.push_back(Key::Help);
  a_ = state.a, b_ = state.b, start_ = state.start;
  return keys;
}

}  // namespace sora
