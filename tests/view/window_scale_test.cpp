// Whole scales of the window's picture that fit a screen.
#include "platform/qt/window_scale.h"

#include <gtest/gtest.h>

namespace sora::test {
namespace {

TEST(WindowScale, TheLargestWholeScaleThatFitsAndNoneAboveTheWish) {
  const QSize play(707, 378), none(0, 0);
  struct Case {
    QSize frame, available;
    int wanted, got;
  } cases[] = {
      {kWindowFrame, {1280, 800}, 2, 1},   // 1414 pixels would not fit: back to 1
      {kWindowFrame, {1920, 1050}, 2, 2},  // a full HD desktop with its panel
      {kWindowFrame, {1920, 1050}, 4, 2}, {kWindowFrame, {2560, 1400}, 4, 3},
      {kWindowFrame, {640, 400}, 3, 1},  // never below 1, even where 1 does not fit
      {none, {1600, 1000}, 4, 2},        // the whole screen, as full screen uses it
      {none, {1414, 755}, 2, 1},         // one row short
  };
  for (const Case& c : cases)
    EXPECT_EQ(LargestFittingScale(play, c.frame, c.available, c.wanted), c.got)
        << c.available.width() << "×" << c.available.height() << " wanting " << c.wanted;
}

}  // namespace
}  // namespace sora::test
