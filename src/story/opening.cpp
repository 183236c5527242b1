#include "story/opening.h"

#include <unordered_map>

#include "core/text.h"
#include "ui/sound.h"

namespace sora {

namespace {

constexpr Rect kWhole{0, 0, 690, 360};
constexpr int kTicksPerLine = 30;
constexpr int kTextX = 30, kTextY = 330;

std::unordered_map<const Game*, OpeningCounters>& AllCounters() {
  static std::unordered_map<const Game*, OpeningCounters> counters;
  return counters;
}

// Switching a timer on starts its interval afresh, as the toolkit's timers do.
void EnableTimer(Game& g, std::string_view name) {
  Timer& t = g.timer(name);
  t.enabled = true;
  t.due = g.host.NowMs() + t.interval;
}

// Back to the start panel, with the title music when the music is on.
void ReturnToStart(Game& g) {
  OpeningCounters& n = OpeningOf(g);
  n.tick = 0;
  n.line = 0;
  PlaySound(g, "1.wav");
  g.c("open_box").Hide();
  PlayMusic(g, "claping.mid");
  g.c("start_box").Show();
  g.timer("Timer6").enabled = false;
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

  EnableTimer(g, "Timer6");
  OpeningCounters& n = OpeningOf(g);
  n.tick = 0;
  n.line = 0;
}

// One pixel up every tick; a new line at the foot every 30 ticks.
void Timer6Timer(Game& g, ControlId) {
  Ctl cv = g.c("open_cg");
  cv.CopyRect({0, 0, 690, 359}, cv, {0, 1, 690, 360});

  OpeningCounters& n = OpeningOf(g);
  n.tick += 1;
  if (n.tick <= kTicksPerLine) return;
  n.tick = 1;
  n.line += 1;
  // A text without "end" stops after its last row instead of running off the table.
  if (n.line >= Tables::kOpening) {
    ReturnToStart(g);
    return;
  }
  const std::string& text = g.tables.Opening(n.line);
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
  g.timer("Timer6").enabled = false;
  OpeningOf(g).tick = 0;
  g.c("start_box").Show();
}

}  // namespace

OpeningCounters& OpeningOf(Game& g) { return AllCounters()[&g]; }

void RegisterOpeningHandlers(Game& g) {
  // A new game object may stand where an old one stood: its opening starts idle.
  OpeningOf(g) = OpeningCounters{};
  g.Register("BitBtn7Click", BitBtn7Click);
  g.Register("Timer6Timer", Timer6Timer);
  g.Register("open_cgClick", open_cgClick);
}

}  // namespace sora
