// The battle picture's effects, frame by frame: each frame is drawn on cg, the window repainted
// at once, and the effect sleeps before the next.
#include "ui/effects.h"

#include <algorithm>

#include "core/text.h"
#include "ui/slots.h"

namespace sora {

namespace {

constexpr Rect kWhole{0, 0, 200, 200};

// The corner of slot k's quadrant, from the slot table; false outside 1..4.
bool Quadrant(i32 slot, Corner& q) {
  const EnemySlot* row = SlotRow(slot);
  if (row) q = row->corner;
  return row != nullptr;
}

void Fill(Ctl& cg, Color colour, Rect r) {
  cg.SetPen(colour);
  cg.SetBrush(colour);
  cg.FillRect(r);
}

// A frame of colour four pixels wide just inside the quadrant: the softened flash.
void Outline(Ctl& cg, Color colour, Rect r) {
  Fill(cg, colour, {r.left, r.top, r.right, r.top + 4});
  Fill(cg, colour, {r.left, r.bottom - 4, r.right, r.bottom});
  Fill(cg, colour, {r.left, r.top, r.left + 4, r.bottom});
  Fill(cg, colour, {r.right - 4, r.top, r.right, r.bottom});
}

// Four flashes of 10 + 10 ms, or, softened, the frame held as long once.
constexpr int kFlashes = 4, kFlashMs = 10;

void BackToBlack(Ctl& cg) {
  cg.SetPen(cl::Black);
  cg.SetBrush(cl::Black);
}

// The effects that draw over the picture keep a copy of all of it in cg_bak and put it back
// after every frame.
class Snapshot {
 public:
  explicit Snapshot(Game& g) : cg_(g.c("cg")), bak_(g.c("cg_bak")) {
    // The copy must hold the whole picture even when cg_bak's own picture is smaller.
    const Picture& held = bak_.get().picture;
    if (held.Width() < 200 || held.Height() < 200)
      bak_.SetPictureSize(std::max(200, held.Width()), std::max(200, held.Height()));
    bak_.CopyRect(kWhole, cg_, kWhole);
  }
  void Restore() { cg_.CopyRect(kWhole, bak_, kWhole); }

 private:
  Ctl cg_, bak_;
};

// A frame of a snapshot effect: draw, repaint, sleep, restore.
template <typename Draw>
void SnapshotFrames(Game& g, int frames, int sleepMs, Draw draw) {
  Ctl cg = g.c("cg");
  Snapshot snapshot(g);
  for (int f = 0; f < frames; ++f) {
    draw(cg, f);
    g.Repaint();
    if (sleepMs > 0) g.Sleep(sleepMs);
    snapshot.Restore();
  }
  BackToBlack(cg);
}

// RedBox and LimeBox: a square shrinking to the centre of the target's quadrant (or of the whole
// picture for target 0), crossing over and growing again.
void ShrinkingBox(Game& g, Color colour) {
  const i32 target = g.target;
  SnapshotFrames(g, 26, 1, [&](Ctl& cg, int i) {
    Corner q;
    if (target == 0) Fill(cg, colour, {8 * i, 8 * i, 200 - 8 * i, 200 - 8 * i});
    else if (Quadrant(target, q)) Fill(cg, colour, {q.x + 4 * i, q.y + 4 * i, q.x + 100 - 4 * i, q.y + 100 - 4 * i});
  });
}

// A white bar 25 high over the whole picture, 8 pixels a frame; m from first to last.
void WhiteSweep(Game& g, int first, int last) {
  const int step = first <= last ? 1 : -1;
  SnapshotFrames(g, 26, 1, [&](Ctl& cg, int f) {
    const int m = first + step * f;
    Fill(cg, cl::White, {0, 8 * m, 200, 8 * m + 25});
  });
}

}  // namespace

void FlashEnemy(Game& g, u8 slot) {
  Ctl cg = g.c("cg");
  Color colour = cl::Black;
  const bool known = g.cur_waza <= 24;
  if (g.cur_waza <= 8) colour = cl::Red;
  else if (g.cur_waza <= 16) colour = cl::White;
  else if (g.cur_waza <= 24) colour = cl::Fuchsia;
  Corner q;
  // A technique outside the three groups, or no slot, flashes nothing and does not wait; the
  // canvas is left with a black pen and brush all the same.
  if (known && Quadrant(slot, q)) {
    Ctl picture = g.c(SlotRow(slot)->picture);
    const Rect quadrant{q.x, q.y, q.x + 100, q.y + 100};
    if (g.softEffects) {
      Outline(cg, colour, quadrant);
      g.Repaint();
      g.Sleep(2 * kFlashes * kFlashMs);
      cg.CopyRect(quadrant, picture, {0, 0, 64, 64});
      g.Repaint();
    }
    for (int f = 0; f < kFlashes && !g.softEffects; ++f) {
      Fill(cg, colour, quadrant);
      g.Repaint();
      g.Sleep(kFlashMs);
      cg.CopyRect(quadrant, picture, {0, 0, 64, 64});
      g.Repaint();
      g.Sleep(kFlashMs);
    }
  }
  BackToBlack(cg);
}

void ShakeWindow(Game& g) {
  if (g.softEffects) return;  // the window stands still
  for (int f = 0; f < 5; ++f) {
    g.form.shakeX = -4;
    g.form.shakeY = 4;
    g.Repaint();
    g.form.shakeX = 0;
    g.form.shakeY = 0;
    g.Repaint();
  }
}

void SweepUp(Game& g) { WhiteSweep(g, 25, 0); }

void SweepDown(Game& g) { WhiteSweep(g, 0, 25); }

void FlashActor(Game& g) {
  Ctl cg = g.c("cg");
  const i32 slot = g.turn_slot;
  Snapshot snapshot(g);
  Corner q{};
  const bool inPicture = Quadrant(slot, q);
  const Rect quadrant{q.x, q.y, q.x + 100, q.y + 100};
  if (g.softEffects) {
    if (inPicture) Outline(cg, cl::White, quadrant);
    g.Repaint();
    g.Sleep(2 * kFlashes * kFlashMs);
    snapshot.Restore();
    g.Repaint();
  }
  for (int f = 0; f < kFlashes && !g.softEffects; ++f) {
    if (inPicture) Fill(cg, cl::White, quadrant);
    g.Repaint();
    g.Sleep(kFlashMs);
    snapshot.Restore();
    g.Repaint();
    g.Sleep(kFlashMs);
  }
  BackToBlack(cg);
}

void BlueSweep(Game& g) {
  const i32 target = g.target;
  SnapshotFrames(g, 25, 1, [&](Ctl& cg, int f) {
    const int m = 24 - f;
    Corner q;
    if (target == 0) Fill(cg, cl::Blue, {0, 8 * m, 200, 8 * m + 25});
    else if (Quadrant(target, q)) Fill(cg, cl::Blue, {q.x, q.y + 4 * m, q.x + 100, q.y + 4 * m + 12});
  });
}

void RedBox(Game& g) { ShrinkingBox(g, cl::Red); }

void LimeBox(Game& g) { ShrinkingBox(g, cl::Lime); }

void RedSweepActor(Game& g) {
  const i32 slot = g.turn_slot;
  SnapshotFrames(g, 26, 1, [&](Ctl& cg, int f) {
    const int m = 25 - f;
    Corner q;
    if (Quadrant(slot, q)) Fill(cg, cl::Red, {q.x, q.y + 4 * m, q.x + 100, q.y + 4 * m + 12});
  });
}

void RedSweep(Game& g) {
  SnapshotFrames(g, 26, 0, [&](Ctl& cg, int f) {
    const int m = 25 - f;
    Fill(cg, cl::Red, {0, 8 * m, 200, 8 * m + 12});
  });
}

void FloatText(Game& g, const std::string& text) {
  Ctl cg = g.c("cg");
  Snapshot snapshot(g);
  const Font font{Face::PGothic, 24, true, false, cl::White};  // 18 points
  for (int i = 0; i <= 50; ++i) {
    cg.SetCanvasFont(font);
    cg.TextOver(0, 200 - 4 * i, text);  // straight over the picture, without a background cell
    g.Repaint();
    g.Sleep(2);
    // Half-way up, the text rests a while.
    if (i == 25) g.Sleep(400);
    snapshot.Restore();
  }
}

}  // namespace sora
