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
  g.form.messageTyping = true;
  const int steps = (length + 1) / 2 + 1;  // a step for every two bytes, and the empty first
  if (!g.host.WantsFrames()) {
    window.SetCaption(text);  // the last step's cut is the whole text
    g.Sleep(10 * steps);      // the steps' time, at once: nothing is painted between them
  } else {
    for (int step = 0; step < steps; ++step) {
      window.SetCaption(CutBytes(text, static_cast<std::size_t>(2 * step)));
      // A step lasts its 10 ms with the painting of it, so that the message keeps its pace.
      const std::int64_t stepEnds = g.host.NowMs() + 10;
      g.Repaint();
      g.Sleep(static_cast<int>(std::max<std::int64_t>(0, stepEnds - g.host.NowMs())));
    }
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
