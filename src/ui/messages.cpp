#include "ui/messages.h"

#include "core/text.h"

#include <algorithm>
#include <cstdint>

namespace sora {

void Say(Game& g, const std::string& text) {
  Ctl window = g.c("moji_l");
  const int length = static_cast<int>(text.size());
  // The first step shows an empty window; each further step adds two bytes. A cut inside a
  // double-byte character leaves the half character out until the next step completes it.
  // Where no frame is built (a headless run taking no pictures) nothing can see the steps
  // between: they keep their time, and the caption is written once, whole, at the last.
  const bool drawn = g.host.WantsFrames();
  g.form.messageTyping = true;
  for (int step = 0; length + 1 >= 2 * step;) {
    const bool lastStep = length + 1 < 2 * (step + 1);
    if (drawn || lastStep) window.SetCaption(CutBytes(text, static_cast<std::size_t>(2 * step)));
    ++step;
    if (!drawn) {  // nothing is painted: the step is its 10 ms
      g.Sleep(10);
      continue;
    }
    // A step lasts its 10 ms with the painting of it, so that the message keeps its pace.
    const std::int64_t stepEnds = g.host.NowMs() + 10;
    g.Repaint();
    g.Sleep(static_cast<int>(std::max<std::int64_t>(0, stepEnds - g.host.NowMs())));
  }
  g.form.messageTyping = false;
  g.host.Said(text);
  g.Sleep(g.my.wait);
}

void SayNoPause(Game& g, const std::string& text) {
  MessagePause quick(g, 0);
  Say(g, text);
}

}  // namespace sora
