#include "story/opening.h"

#include "core/text.h"
#include "ui/sound.h"

namespace sora {

namespace {

constexpr Rect kWhole{0, 0, 690, 360};
constexpr int kTicksPerLine = 30;
constexpr int kTextX = 30, kTextY = 330;

// Back to the start panel, with the title music when the music is on.
void ReturnToStart(Game& g) {
  g.LayerState<OpeningScroll>() = {};
  PlaySound(g, "1.wav");
  g.c("open_box").Hide();
  PlayMusic(g, "claping.mid");
  g.c("start_box").Show();
  g.SetTimerEnabled("Timer6", false);
}

void BitBtn7Click(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  // The opening has its music even with the music switched off.
  const u8 bgm = g.my.bgm;
  g.my.bgm = 1;
  PlayMusic(g, "lumo4.mid");
  g.my.bgm = bgm;
  g.c("start_box").Hide();
  g.c("open_box").Show();

  Ctl cv = g.c("open_cg");
  cv.SetBrush(cl::Black);
  cv.SetPen(cl::Black);
  cv.SetCanvasFont(Font{Face::Gothic, 27, true, false, cl::White});  // 20 points
  cv.FillRect(kWhole);

  g.SetTimerEnabled("Timer6", true);
  g.LayerState<OpeningScroll>() = {};
}

// One pixel up every tick; a new line at the foot every 30 ticks.
void Timer6Timer(Game& g, ControlId) {
  Ctl cv = g.c("open_cg");
  cv.CopyRect({0, 0, 690, 359}, cv, {0, 1, 690, 360});

  OpeningScroll& scroll = g.LayerState<OpeningScroll>();
  scroll.tick += 1;
  if (scroll.tick <= kTicksPerLine) return;
  scroll.tick = 1;
  scroll.line += 1;
  // A text without "end" stops after its last row instead of running off the table.
  if (scroll.line >= Tables::kOpening) {
    ReturnToStart(g);
    return;
  }
  const std::string& text = g.tables.Opening(scroll.line);
  if (text == "end") {
    ReturnToStart(g);
    return;
  }
  cv.TextOut(kTextX, kTextY, text);
}

// A click skips the rest; the line reached stays until the next start.
void open_cgClick(Game& g, ControlId) {
  PlaySound(g, "1.wav");
  PlayMusic(g, "claping.mid");
  g.c("open_box").Hide();
  g.SetTimerEnabled("Timer6", false);
  g.LayerState<OpeningScroll>().tick = 0;
  g.c("start_box").Show();
}

}  // namespace

void RegisterOpeningHandlers(Game& g) {
  g.Register("BitBtn7Click", BitBtn7Click);
  g.Register("Timer6Timer", Timer6Timer);
  g.Register("open_cgClick", open_cgClick);
}

}  // namespace sora
