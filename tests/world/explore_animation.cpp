// The picture animations of the map and the dungeon, frame by frame on virtual time.
#include <QImage>

#include "core/text.h"
#include "fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/qt/picture_image.h"
#include "ui/game.h"
#include "world/exploration.h"
#include "world/world.h"

namespace sora::test {
namespace {

// Keeps the picture cg of every repaint with the virtual time it was shown at.
class RecordingHost : public HeadlessHost {
 public:
  // One repaint: the picture as it looked and the virtual milliseconds at which it was published.
  // The tests index these by frame number.
  struct Shot {
    QImage cg;
    std::int64_t at;
  };
  // Repaints are not recorded until the fixture sets this to the picture's id, which it can only
  // look up once the game's form exists.
  ControlId cg = kNoControl;
  std::vector<Shot> shots;
  void Publish(std::shared_ptr<const Frame> frame) override {
    // The frame is read before it is handed on, because the move below leaves the pointer empty.
    if (cg != kNoControl) shots.push_back({ImageOf(frame->controls[static_cast<std::size_t>(cg)]->picture), NowMs()});
    HeadlessHost::Publish(std::move(frame));
  }
};

// Opaque alpha in the top byte, as QImage::pixel returns it, so colours compare directly. kGreen
// equals QColor(0, 128, 0), the fill of the map in the last test.
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kMaroon = 0xFF800000, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00,
               kGreen = 0xFF008000;

class ExploreAnimation : public ::testing::Test {
 protected:
  ExploreAnimation() : g(host, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}) {
    RegisterAllHandlers(g);
    host.cg = g.form.Id("cg");
    g.my.name = Sj("ソラ");
    g.my.hp = g.my.max_hp = 500;
    g.my.life = 100;
    EditImage(g.c("cg").Canvas()).fill(Qt::white);
  }
  // at() throws when there are too few frames, so the test fails there and does not read past the
  // end.
  QRgb At(std::size_t shot, int x, int y) const { return host.shots.at(shot).cg.pixel(x, y); }
  // Stands at step 3 of place 2 with nothing recorded yet.
  void InPlace() {
    // Entering draws its own animation and takes a random draw, so the picture is made white again
    // and the shots cleared afterwards: shot 0 is then the first frame of the next action. The
    // clock runs on, which is why tests note their own start.
    g.rng.Queue(0);
    EnterPlace(g, 2);
    g.d.pos = 3;
    for (const char* glow : {"sira_b", "wana_b", "d_wana_b"}) g.c(glow).Hide();
    EditImage(g.c("cg").Canvas()).fill(Qt::white);
    host.shots.clear();
  }

  // The order matters: the game is built from the host and the folder, so both must be constructed
  // before it and outlive it.
  TempDir temp;
  RecordingHost host;
  Game g;
};

TEST_F(ExploreAnimation, EntrySquareGrowsFromTheCentreOneMillisecondAFrame) {
  const std::int64_t start = host.NowMs();
  g.rng.Queue(0);
  EnterPlace(g, 2);
  ASSERT_GE(host.shots.size(), 26u);
  for (int i = 0; i <= 25; ++i) {
    SCOPED_TRACE(i);
    // The square's upper left corner on the diagonal: 100, the centre, at frame 0, 96 at frame 1
    // and 0 at frame 25. At the last frame k - 1 would lie outside the picture, hence the check
    // below.
    const int k = (25 - i) * 4;
    EXPECT_EQ(host.shots[i].at, start + i);
    if (i > 0) {
      EXPECT_EQ(At(i, k, k), kBlack);
    }
    if (i < 25) {
      EXPECT_EQ(At(i, k - 1, k - 1), kWhite);
    }
  }
  // The frames after the square are the message being typed; the square covers everything.
  for (std::size_t s = 26; s < host.shots.size(); ++s)
    EXPECT_EQ(host.shots[s].at - host.shots[s - 1].at, s == 26 ? 1 : 10);
  EXPECT_EQ(At(25, 0, 0), kBlack);
  EXPECT_EQ(At(25, 199, 199), kBlack);
}

TEST_F(ExploreAnimation, WalkingBandSlidesDownAndWidens) {
  InPlace();
  g.rng.Queue(8);  // a quiet step
  const std::int64_t start = host.NowMs();
  Button27Click(g);
  ASSERT_EQ(host.shots.size(), 26u);
  for (int i = 0; i <= 25; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(host.shots[i].at, start + i);
    if (i == 25) continue;                            // the last band lies below the picture
    // Each frame moves the band down 8 pixels and its left edge out by 3: frame 0 has its edge at
    // 75, frame 24 at 3 with row 195 tested. Frame 25 would need row 203 of a picture 200 high.
    EXPECT_EQ(At(i, 100, 8 * i + 3), kMaroon);        // inside the band
    EXPECT_EQ(At(i, 75 - 3 * i, 8 * i + 3), kBlack);  // its black outline
    if (i > 0) {
      EXPECT_EQ(At(i, 100, 8 * i - 1), kBlack);
    }  // the last band blacked out
  }
  // 50 pixels wide at the top: 75..124, outlined in black.
  EXPECT_EQ(At(0, 74, 12), kWhite);
  EXPECT_EQ(At(0, 75, 12), kBlack);
  EXPECT_EQ(At(0, 76, 12), kMaroon);
  EXPECT_EQ(At(0, 124, 12), kBlack);
  EXPECT_EQ(At(0, 125, 12), kWhite);
  // The last frame shows at start + 25 and one more millisecond passes after it.
  EXPECT_EQ(host.NowMs() - start, 26);
}

TEST_F(ExploreAnimation, WalkingBackSlidesUpWithoutSleeping) {
  InPlace();
  const std::int64_t start = host.NowMs();
  Button16Click(g);
  ASSERT_EQ(host.shots.size(), 26u);
  for (int j = 0; j <= 25; ++j) {
    // The same bands in reverse: shot 1 shows band 24 at row 195, shot 25 shows band 0 at row 3.
    // Shot 0 is band 25, below the picture.
    const int i = 25 - j;
    if (i < 25) {
      EXPECT_EQ(At(j, 100, 8 * i + 3), kMaroon) << i;
    }
  }
  EXPECT_EQ(host.NowMs(), start);
}

TEST_F(ExploreAnimation, GlowsGrowAndFlickerInTheirColour) {
  struct Case {
    i32 draw;
    QRgb colour;
  } cases[] = {{1, kWhite}, {7, kWhite}, {2, kRed}, {3, kYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    // Each case starts from a fresh place and white picture, since the cases share one game.
    InPlace();
    g.rng.Queue(c.draw);
    const std::int64_t start = host.NowMs();
    Button27Click(g);
    ASSERT_EQ(host.shots.size(), 26u + 22u);
    for (int i = 0; i <= 10; ++i) {
      const int k = (25 - i) * 4;
      // After the 26 walking frames come 11 growing ones, 26 to 36, and 11 shrinking ones, 37 to
      // 47. Both are indexed by size, so i = 10, the largest, is shots 36 and 37, and i = 0 is
      // shots 26 and 47.
      const std::size_t grow = 26 + i, shrink = 26 + 11 + (10 - i);
      if (i > 0) {
        EXPECT_EQ(At(grow, k + 1, k + 1), c.colour) << i;
      }
      EXPECT_EQ(At(grow, k - 2, k - 2), At(25, k - 2, k - 2)) << i;  // outside lies what the walk left
      if (i > 0) {
        EXPECT_EQ(At(shrink, k + 1, k + 1), c.colour) << i;
      }
      if (i < 10) {
        EXPECT_EQ(At(shrink, k - 2, k - 2), kBlack) << i;
      }  // blacked between flickers
    }
    EXPECT_EQ(host.NowMs() - start, 26 + 22);
    // 80 × 80 at its largest, outlined in black.
    EXPECT_EQ(At(36, 61, 61), c.colour);
    EXPECT_EQ(At(36, 60, 60), kBlack);
    EXPECT_EQ(At(36, 139, 139), kBlack);
    EXPECT_EQ(At(36, 59, 59), At(25, 59, 59));
    const QImage& end = ImageOf(g.c("cg").get().picture);
    for (int y = 0; y < 200; y += 3)
      for (int x = 0; x < 200; x += 3) ASSERT_EQ(end.pixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(ExploreAnimation, LeavingDrawsTheMapBackFromTheCentre) {
  InPlace();
  g.c("bakmap").SetPictureSize(200, 200);
  EditImage(g.c("bakmap").Canvas()).fill(QColor(0, 128, 0));
  EditImage(g.c("cg").Canvas()).fill(Qt::black);
  // From step 1 a step back leaves the place, where InPlace's step 3 would only walk back.
  g.d.pos = 1;
  Button16Click(g);
  ASSERT_GE(host.shots.size(), 26u + 26u);
  // Shots 0 to 25 are the walk back; the map's own 26 frames start here, and shot 51 is the last,
  // with k at 0 and the whole picture green.
  const std::int64_t start = host.shots[26].at;
  for (int i = 1; i <= 25; ++i) {
    SCOPED_TRACE(i);
    const int k = (25 - i) * 4;
    EXPECT_EQ(host.shots[26 + i].at, start + i);
    EXPECT_EQ(At(26 + i, k, k), kGreen);
    if (i < 25) {
      EXPECT_EQ(At(26 + i, k - 1, k - 1), kBlack);
    }
  }
  EXPECT_EQ(At(51, 0, 0), kGreen);
}

}  // namespace
}  // namespace sora::test
