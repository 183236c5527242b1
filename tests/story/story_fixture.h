#pragma once
// The story's tests: the panels placed where start-up puts them, and a look at picture pixels.
#include <QImage>

#include "fixture.h"
#include "platform/qt/picture_image.h"
#include "story/opening.h"

namespace sora::test {

class StoryTest : public GameTest {
 protected:
  StoryTest() {
    for (const char* panel : {"start_box", "open_box", "end_box"}) g.c(panel).Move(0, 0);
  }

  // Rows top..bottom-1 of a control's picture hold a pixel that is not black.
  bool AnyLit(const std::string& control, int top, int bottom) {
    const QImage& p = ImageOf(g.c(control).get().picture);
    for (int y = std::max(0, top); y < std::min(bottom, p.height()); ++y)
      for (int x = 0; x < p.width(); ++x)
        if ((p.pixel(x, y) & 0xFFFFFF) != 0) return true;
    return false;
  }

  bool Timer6On() { return g.timer("Timer6").enabled; }
  // Lets n ticks of the opening's 10-ms timer pass.
  void Ticks(int n) { Wait(10 * n); }
};

}  // namespace sora::test
