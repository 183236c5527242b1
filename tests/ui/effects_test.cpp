// The battle picture's effects, checked frame by frame on the published frames.
#include <QImage>

#include <functional>

#include "platform/qt/picture_image.h"
#include "recording.h"
#include "ui/effects.h"

namespace sora::test {
namespace {

class Effects : public RecordingTest {
 protected:
  Effects() {
    // A picture every colour of which an effect could not draw by chance.
    Ctl cg = g.c("cg");
    cg.SetPictureSize(200, 200);
    QImage p = EditImage(cg.Canvas());
    // Blue is 77 everywhere, while the effect colours below have blue 0 or 255, so a match can
    // only come from an effect.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) p.setPixel(x, y, qRgb(x, y, 77));
    // copy() is deep: what is drawn on cg later cannot reach it.
    before = p.copy();
    g.c("cg_bak").SetPictureSize(37, 37);  // as small as its control: the snapshot must still hold cg
  }
  QRgb Pixel(std::size_t frame, int x, int y) const { return At(frame, "cg").picture.Pixel(x, y); }
  // Reads cg as it stands now, where Pixel reads a recorded frame.
  QRgb Now(int x, int y) { return g.c("cg").get().picture.Pixel(x, y); }
  // Whether every pixel of frame f inside r (and only there, when exact) has the colour.
  bool Covers(std::size_t f, Rect r, QRgb colour) const {
    // Right and bottom are exclusive. Pixels outside r are not looked at, so tests add a Count to
    // show that nothing else was painted.
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Pixel(f, x, y) != colour) return false;
    return true;
  }
  int Count(std::size_t f, QRgb colour) const {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) n += Pixel(f, x, y) == colour;
    return n;
  }
  QImage before;
};

// Without alpha, as the picture's Pixel gives them; values from QImage::pixel carry alpha and are
// masked with 0xFFFFFF before such a comparison.
constexpr QRgb kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlue = 0x0000FF, kLime = 0x00FF00, kFuchsia = 0xFF00FF;

// The effects that take a snapshot: their frames, their sleeps, and cg as it was afterwards.
struct SnapshotCase {
  const char* name;
  std::function<void(Game&)> run;
  std::size_t frames;
  int ms;
  // Whether cg's pen and brush must both be black after the effect.
  bool blackPen;
};

class SnapshotEffects : public Effects, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotEffects, LeaveThePictureAsItWas) {
  const SnapshotCase& c = GetParam();
  // Both are set because some cases draw at target and others at turn_slot.
  g.target = 2;
  g.turn_slot = 3;
  c.run(g);
  EXPECT_EQ(host.frames.size(), c.frames);
  EXPECT_EQ(host.NowMs(), c.ms);
  EXPECT_TRUE(ImageOf(g.c("cg").get().picture) == before) << "cg changed";
  if (c.blackPen) {
    EXPECT_EQ(g.c("cg").get().pen, cl::Black);
    EXPECT_EQ(g.c("cg").get().brush, cl::Black);
  }
}

// The third value is the frame count, the fourth the total sleep: FlashActor's 8 frames take 10 ms
// each, FloatText's 51 take 2 ms each plus a 400 ms rest, 502 in all.
INSTANTIATE_TEST_SUITE_P(
    All, SnapshotEffects,
    ::testing::Values(
        SnapshotCase{"SweepUp", SweepUp, 26, 26, true}, SnapshotCase{"SweepDown", SweepDown, 26, 26, true},
        SnapshotCase{"FlashActor", FlashActor, 8, 80, true}, SnapshotCase{"BlueSweep", BlueSweep, 25, 25, true},
        SnapshotCase{"RedBox", RedBox, 26, 26, true}, SnapshotCase{"LimeBox", LimeBox, 26, 26, true},
        SnapshotCase{"RedSweepActor", RedSweepActor, 26, 26, true}, SnapshotCase{"RedSweep", RedSweep, 26, 0, true},
        SnapshotCase{"FloatText", [](Game& g) { FloatText(g, Sj("ミケ")); }, 51, 51 * 2 + 400, false}),
    NamedBy<&SnapshotCase::name>{});

TEST_F(Effects, RedBoxShrinksToTheCentreOfTheTargetsQuadrantAndCrosses) {
  g.target = 1;
  RedBox(g);
  ASSERT_EQ(host.frames.size(), 26u);
  EXPECT_TRUE(Covers(0, {0, 0, 100, 100}, kRed));
  // Each side moves in 4 pixels a frame: 4 * 12 = 48 and 100 - 48 = 52, a square of 4 x 4 = 16
  // pixels.
  EXPECT_EQ(Count(12, kRed), 16) << "frame 12 is the square (48, 48)-(52, 52)";
  EXPECT_TRUE(Covers(12, {48, 48, 52, 52}, kRed));
  EXPECT_TRUE(Covers(25, {0, 0, 100, 100}, kRed)) << "frame 25 is the crossed square (100, 100)-(0, 0)";
  EXPECT_EQ(Count(25, kRed), 100 * 100);
  EXPECT_EQ(Count(13, kRed), 16) << "frame 13 is crossed: (52, 52)-(48, 48)";
  // Still crossed: 4 * 20 = 80 against 100 - 80 = 20, so 60 a side.
  EXPECT_EQ(Count(20, kRed), 60 * 60);
}

TEST_F(Effects, LimeBoxForTheWholePictureShrinksEightPixelsASide) {
  g.target = 0;
  LimeBox(g);
  EXPECT_TRUE(Covers(0, {0, 0, 200, 200}, kLime));
  // 200 - 2 * 8 = 184 a side.
  EXPECT_EQ(Count(1, kLime), 184 * 184);
  EXPECT_TRUE(Covers(1, {8, 8, 192, 192}, kLime));
}

TEST_F(Effects, BlueSweepCoversThePictureOrOnlyTheTargetsQuadrant) {
  for (i32 target : {0, 3}) {
    host.frames.clear();
    g.target = target;
    BlueSweep(g);
    ASSERT_EQ(host.frames.size(), 25u);
    // Collects each pixel that was blue in at least one of the 25 frames, so the bar's whole path
    // can be compared with the area.
    QImage reached(200, 200, QImage::Format_RGB32);
    reached.fill(Qt::black);
    for (std::size_t f = 0; f < host.frames.size(); ++f)
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
          if (Pixel(f, x, y) == kBlue) reached.setPixel(x, y, qRgb(255, 255, 255));
    const Rect area = target == 0 ? Rect{0, 0, 200, 200} : Rect{0, 100, 100, 200};
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        // ASSERT stops at the first wrong pixel instead of reporting up to 40,000.
        ASSERT_EQ((reached.pixel(x, y) & 0xFFFFFF) != 0, inside) << "target " << target << " at " << x << "," << y;
      }
  }
  // The bar climbs: for target 3 the first frame is at the bottom of the quadrant.
  EXPECT_TRUE(Covers(0, {0, 196, 100, 200}, kBlue));
  // The frames are still those of target 3, the last pass. The bar is 12 high and climbs 4 a
  // frame: 196 - 4 * 24 = 100.
  EXPECT_TRUE(Covers(24, {0, 100, 100, 112}, kBlue));
}

TEST_F(Effects, SweepsRunAWhiteBarUpOrDown) {
  SweepUp(g);
  EXPECT_EQ(Count(0, kWhite), 0) << "the first bar starts below the picture";
  // The bar is 25 high and its top is at 200 - 8 * frame: 192 here, with 8 rows in the picture,
  // and 0 at frame 25.
  EXPECT_TRUE(Covers(1, {0, 192, 200, 200}, kWhite));
  EXPECT_EQ(Count(1, kWhite), 200 * 8);
  EXPECT_TRUE(Covers(25, {0, 0, 200, 25}, kWhite));
  host.frames.clear();
  SweepDown(g);
  EXPECT_TRUE(Covers(0, {0, 0, 200, 25}, kWhite));
  EXPECT_EQ(Count(0, kWhite), 200 * 25);
  // Going down, the top is at 8 * frame: 80 here.
  EXPECT_TRUE(Covers(10, {0, 80, 200, 105}, kWhite));
}

TEST_F(Effects, TheActorsEffectsUseTurnSlotAndNothingOutsideTheSlots) {
  g.turn_slot = 4;
  RedSweepActor(g);
  // Slot 4 is the lower right quadrant; the bar ends with its top at 200 - 4 * 25 = 100.
  EXPECT_TRUE(Covers(25, {100, 100, 200, 112}, kRed));
  EXPECT_EQ(Count(25, kRed), 100 * 12);
  host.frames.clear();
  FlashActor(g);
  EXPECT_TRUE(Covers(0, {100, 100, 200, 200}, kWhite));
  EXPECT_EQ(Count(1, kWhite), 0);
  host.frames.clear();
  // Slot 0 is no quadrant: whatever frames come out must show cg untouched.
  g.turn_slot = 0;
  FlashActor(g);
  RedSweepActor(g);
  for (std::size_t f = 0; f < host.frames.size(); ++f)
    ASSERT_TRUE(ImageOf(At(f, "cg").picture) == before) << "frame " << f;
}

TEST_F(Effects, RedSweepRunsUpWithoutPauses) {
  RedSweep(g);
  EXPECT_EQ(host.NowMs(), 0);
  EXPECT_TRUE(Covers(25, {0, 0, 200, 12}, kRed));
  EXPECT_EQ(Count(25, kRed), 200 * 12);
  // The top is at 200 - 8 * 20 = 40, twice the step of the quadrant's sweep.
  EXPECT_TRUE(Covers(20, {0, 40, 200, 52}, kRed));
}

TEST_F(Effects, FloatTextClimbsAndRestsHalfWay) {
  FloatText(g, Sj("ミケ"));
  // First and last row with white, both inclusive; {200, -1} when there is none.
  auto rows = [&](std::size_t f) {
    int top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (Pixel(f, x, y) == kWhite) top = std::min(top, y), bottom = std::max(bottom, y);
    return std::pair{top, bottom};
  };
  EXPECT_EQ(rows(0).second, -1) << "the first frame writes below the picture";
  auto [top, bottom] = rows(25);
  EXPECT_GE(top, 100);
  EXPECT_LT(bottom, 130);
  EXPECT_GT(bottom, top);
  EXPECT_GE(rows(50).first, 0);
  EXPECT_LT(rows(50).second, 30);
  EXPECT_EQ(g.c("cg").get().canvasFont, (Font{Face::PGothic, 24, true, false, cl::White}));
}

class Flash : public Effects {
 protected:
  Flash() {
    // Slot 2's picture: a 64 x 64 square of one colour in a bigger image.
    Ctl bak = g.c("bak2");
    bak.SetPictureSize(80, 80);
    // The colour is 0x010203, which the tests look for over the whole 100 x 100 quadrant once the
    // enemy is redrawn.
    EditImage(bak.Canvas()).fill(qRgb(1, 2, 3));
  }
};

TEST_F(Flash, FlashesTheQuadrantAndRedrawsTheEnemy) {
  struct Case {
    u8 waza;
    QRgb colour;
  };
  // Both ends of each technique group: 0 to 8 red, 9 to 16 white, 17 to 24 fuchsia.
  for (Case c :
       {Case{0, kRed}, Case{8, kRed}, Case{9, kWhite}, Case{16, kWhite}, Case{17, kFuchsia}, Case{24, kFuchsia}}) {
    host.frames.clear();
    const std::int64_t start = host.NowMs();
    g.cur_waza = c.waza;
    FlashEnemy(g, 2);
    ASSERT_EQ(host.frames.size(), 8u) << int(c.waza);
    EXPECT_EQ(host.NowMs() - start, 80);
    // Even frames are the flash, odd ones the enemy again: four flashes.
    for (std::size_t f = 0; f < 8; f += 2) {
      EXPECT_TRUE(Covers(f, {100, 0, 200, 100}, c.colour)) << int(c.waza) << " frame " << f;
      EXPECT_TRUE(Covers(f + 1, {100, 0, 200, 100}, 0x010203)) << int(c.waza) << " frame " << f + 1;
    }
    // Just outside slot 2's quadrant, which starts at x = 100 and ends at y = 99. Inside it the
    // enemy stays drawn, so cg as a whole no longer equals before.
    EXPECT_EQ(Now(99, 0), before.pixel(99, 0) & 0xFFFFFF) << "the other quadrants stay";
    EXPECT_EQ(Now(100, 100), before.pixel(100, 100) & 0xFFFFFF);
    EXPECT_EQ(g.c("cg").get().pen, cl::Black);
    EXPECT_EQ(g.c("cg").get().brush, cl::Black);
  }
}

TEST_F(Flash, DrawsNothingForNoSlotOrATechniqueOutsideTheGroups) {
  struct Case {
    u8 waza, slot;
  };
  // Slots below and above 1 to 4, then a technique past the last group on a valid slot.
  for (Case c : {Case{3, 0}, Case{3, 5}, Case{25, 2}}) {
    // Whatever the canvas held before, the pen and brush are black afterwards.
    g.c("cg").SetPen(cl::Lime);
    g.c("cg").SetBrush(cl::Yellow);
    g.cur_waza = c.waza;
    FlashEnemy(g, c.slot);
    EXPECT_EQ(g.c("cg").get().pen, cl::Black) << int(c.waza) << " on slot " << int(c.slot);
    EXPECT_EQ(g.c("cg").get().brush, cl::Black) << int(c.waza) << " on slot " << int(c.slot);
  }
  EXPECT_TRUE(host.frames.empty());
  EXPECT_EQ(host.NowMs(), 0);
  EXPECT_TRUE(ImageOf(g.c("cg").get().picture) == before);
}

// Softened for a player sensitive to flashing: one coloured frame held as long as the four flashes
// took, the enemy redrawn after; the timing stays the game's.
TEST_F(Flash, SoftenedAFlashIsAFrameHeldOnce) {
  g.softEffects = true;
  g.cur_waza = 1;
  FlashEnemy(g, 2);
  ASSERT_EQ(host.frames.size(), 2u);
  EXPECT_EQ(host.NowMs(), 80);
  EXPECT_TRUE(Covers(0, {100, 0, 200, 4}, kRed) && Covers(0, {196, 0, 200, 100}, kRed)) << "the frame";
  // The frame is 4 pixels wide, leaving 100 - 2 * 4 = 92 a side unpainted.
  EXPECT_EQ(Count(0, kRed), 100 * 100 - 92 * 92) << "only the frame";
  EXPECT_TRUE(Covers(1, {100, 0, 200, 100}, 0x010203)) << "the enemy drawn again";
  host.frames.clear();
  g.turn_slot = 3;
  // FlashEnemy has left the enemy on cg, so FlashActor is compared with this copy and not with
  // before.
  const QImage flashed = ImageOf(g.c("cg").get().picture).copy();
  FlashActor(g);
  ASSERT_EQ(host.frames.size(), 2u);
  // 80 ms from each of the two effects, as the clock was not reset.
  EXPECT_EQ(host.NowMs(), 160);
  EXPECT_EQ(Count(0, kWhite), 100 * 100 - 92 * 92);
  EXPECT_TRUE(Covers(0, {0, 196, 100, 200}, kWhite));
  EXPECT_TRUE(ImageOf(g.c("cg").get().picture) == flashed) << "the picture as it was";
}

TEST_F(Effects, SoftenedTheWindowDoesNotShake) {
  g.softEffects = true;
  ShakeWindow(g);
  for (const auto& frame : host.frames) EXPECT_TRUE(frame->shakeX == 0 && frame->shakeY == 0);
  EXPECT_EQ(host.NowMs(), 0);
}

TEST_F(Effects, ShakeWindowMovesTheWindowAndBringsItBack) {
  ShakeWindow(g);
  ASSERT_EQ(host.frames.size(), 10u);
  for (std::size_t f = 0; f < 10; ++f) {
    // Even frames are displaced, odd ones at rest, so the last, frame 9, leaves the window in its
    // place.
    EXPECT_EQ(host.frames[f]->shakeX, f % 2 ? 0 : -4) << f;
    EXPECT_EQ(host.frames[f]->shakeY, f % 2 ? 0 : 4) << f;
  }
  EXPECT_EQ(host.NowMs(), 0);
  EXPECT_TRUE(ImageOf(g.c("cg").get().picture) == before);
}

}  // namespace
}  // namespace sora::test
