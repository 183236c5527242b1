// A gamepad's state as the game's keys: a direction once and then repeating while held, the
// stick with a dead zone that does not chatter, each button once a press.
#include <gtest/gtest.h>

#include "ui/pad.h"

namespace sora::test {
namespace {

// Lets a braced list stand inside EXPECT_EQ, which cannot take one directly; Keys({}) is no key at
// all.
std::vector<Key> Keys(std::initializer_list<Key> k) { return k; }

TEST(PadKeys, AHeldDirectionRepeatsAfterAPauseAtAComfortablePace) {
  PadKeys pad;
  PadState down;
  down.down = true;
  EXPECT_EQ(pad.Update(down, 0), Keys({Key::Down}));
  // One millisecond short of the delay gives nothing; the second repeat is then due kRepeatMs
  // after the first.
  EXPECT_EQ(pad.Update(down, PadKeys::kRepeatDelayMs - 1), Keys({}));
  EXPECT_EQ(pad.Update(down, PadKeys::kRepeatDelayMs), Keys({Key::Down}));
  EXPECT_EQ(pad.Update(down, PadKeys::kRepeatDelayMs + PadKeys::kRepeatMs - 1), Keys({}));
  EXPECT_EQ(pad.Update(down, PadKeys::kRepeatDelayMs + PadKeys::kRepeatMs), Keys({Key::Down}));
  EXPECT_EQ(pad.Update(PadState{}, 2000), Keys({}));
  PadState left;
  left.left = true;
  EXPECT_EQ(pad.Update(left, 2001), Keys({Key::Left})) << "a new direction goes at once";
}

TEST(PadKeys, TheStickPastHalfWayIsADirectionUntilItComesBackBelowAThird) {
  PadKeys pad;
  PadState s;
  s.stickX = 0.45f;
  EXPECT_EQ(pad.Update(s, 0), Keys({})) << "inside the dead zone";
  s.stickX = 0.6f, s.stickY = -0.3f;
  EXPECT_EQ(pad.Update(s, 10), Keys({Key::Right}));
  // 0.4 would not start a direction, as 0.45 did not above, but it is enough to keep one held.
  s.stickX = 0.4f;
  EXPECT_EQ(pad.Update(s, 20), Keys({})) << "still held: no second press";
  // Both axes are now under a third, which lets Right go without a key.
  s.stickX = 0.2f, s.stickY = -0.2f;
  EXPECT_EQ(pad.Update(s, 30), Keys({}));
  s.stickX = 0.3f, s.stickY = -0.9f;
  EXPECT_EQ(pad.Update(s, 40), Keys({Key::Up})) << "the axis pushed further decides";
}

TEST(PadKeys, EachButtonPressesOnceAPress) {
  PadKeys pad;
  PadState s;
  s.a = true;
  EXPECT_EQ(pad.Update(s, 0), Keys({Key::Space}));
  EXPECT_EQ(pad.Update(s, 5000), Keys({})) << "a held A does not press again";
  // A is let go in the same update that presses two others, and both their keys come back from the
  // one call; A at 5002 is therefore a new press.
  s.a = false, s.b = true, s.start = true;
  EXPECT_EQ(pad.Update(s, 5001), Keys({Key::Escape, Key::Help}));
  s = PadState{};
  s.a = true;
  EXPECT_EQ(pad.Update(s, 5002), Keys({Key::Space}));
}

}  // namespace
}  // namespace sora::test
