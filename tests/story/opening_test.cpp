// The opening: one pixel up per tick, a line every 30 ticks, back to the start panel at "end"
// or at a click.
#include <utility>

#include "platform/qt/picture_image.h"
#include "story_fixture.h"

namespace sora::test {
namespace {

class OpeningTest : public StoryTest {
 protected:
  OpeningTest() { g.my.bgm = 1; }
  OpeningScroll& Scroll() { return g.LayerState<OpeningScroll>(); }

  // The first row of open_cg that holds a lit pixel, or -1.
  int TopLit() {
    const QImage& p = ImageOf(g.c("open_cg").get().picture);
    for (int y = 0; y < p.height(); ++y)
      if (AnyLit("open_cg", y, y + 1)) return y;
    return -1;
  }

  // The first column of open_cg that holds a lit pixel (-1 for none), and how many lit pixels
  // are of another colour than white.
  std::pair<int, int> LeftLitAndNotWhite() {
    const QImage& p = ImageOf(g.c("open_cg").get().picture);
    int left = -1, notWhite = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        const Color c = p.pixel(x, y) & 0xFFFFFF;
        if (c == cl::Black) continue;
        if (c != cl::White) ++notWhite;
        if (left < 0 || x < left) left = x;
      }
    return {left, notWhite};
  }

  void ExpectBackAtStart() {
    EXPECT_TRUE(Showing("start_box"));
    EXPECT_FALSE(g.c("open_box").Visible());
    EXPECT_FALSE(Timer6On());
    EXPECT_EQ(Scroll().tick, 0);
  }
};

TEST_F(OpeningTest, StartsOnABlackCanvasWithItsMusicAndTheTimer) {
  g.tables.opening[1] = "end";
  Click("BitBtn7");
  EXPECT_EQ(Lines("sound"), std::vector<std::string>{"1.wav"});
  EXPECT_EQ(Lines("music"), std::vector<std::string>{"lumo4.mid"});
  EXPECT_FALSE(g.c("start_box").Visible());
  EXPECT_TRUE(Showing("open_cg"));
  EXPECT_TRUE(Timer6On());
  EXPECT_EQ(Scroll().tick, 0);
  EXPECT_EQ(Scroll().line, 0);

  const Control& cv = g.c("open_cg").get();
  EXPECT_EQ(cv.picture.Width(), 690);
  EXPECT_EQ(cv.picture.Height(), 360);
  EXPECT_FALSE(AnyLit("open_cg", 0, 360));
  EXPECT_EQ(cv.brush, cl::Black);
  EXPECT_EQ(cv.pen, cl::Black);
  EXPECT_EQ(cv.canvasFont, (Font{Face::Gothic, 27, true, false, cl::White}));
}

TEST_F(OpeningTest, WritesRowOneAtTick31AndTheNextRows30TicksApart) {
  // Row 0 is never read: were it, the opening would end at once.
  g.tables.opening[0] = "end";
  g.tables.opening[1] = Sj("星が昇る");
  g.tables.opening[2] = Sj("はじまり");
  g.tables.opening[3] = "end";
  Click("BitBtn7");

  Ticks(30);
  EXPECT_EQ(Scroll().tick, 30);
  EXPECT_EQ(Scroll().line, 0);
  EXPECT_FALSE(AnyLit("open_cg", 0, 360));

  Ticks(1);
  EXPECT_EQ(Scroll().tick, 1);
  EXPECT_EQ(Scroll().line, 1);
  const int top = TopLit();
  EXPECT_GE(top, 330);
  EXPECT_FALSE(AnyLit("open_cg", 0, 330));
  // White text from x = 30 on (the glyph's own bearing aside).
  const auto [left, notWhite] = LeftLitAndNotWhite();
  EXPECT_GE(left, 30);
  EXPECT_LE(left, 33);
  EXPECT_EQ(notWhite, 0);

  // Each tick moves everything up one pixel.
  Ticks(1);
  EXPECT_EQ(TopLit(), top - 1);
  Ticks(28);
  EXPECT_EQ(Scroll().line, 1);
  EXPECT_EQ(TopLit(), top - 29);

  Ticks(1);
  EXPECT_EQ(Scroll().line, 2);
  EXPECT_TRUE(Showing("open_box"));
  EXPECT_EQ(Lines("sound").size(), 1u);

  // Row 3 is "end": after another 30 ticks the start panel is back and nothing further is read.
  Ticks(29);
  EXPECT_TRUE(Timer6On());
  Ticks(1);
  ExpectBackAtStart();
  EXPECT_EQ(Scroll().line, 0);
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"1.wav", "1.wav"}));
  EXPECT_EQ(Lines("music"), (std::vector<std::string>{"lumo4.mid", "claping.mid"}));
}

TEST_F(OpeningTest, EndAsRowOneReturnsAfter31TicksWithoutText) {
  g.tables.opening[1] = "end";
  g.tables.opening[2] = Sj("見えない行");
  Click("BitBtn7");
  Ticks(30);
  EXPECT_TRUE(Showing("open_box"));
  Ticks(1);
  ExpectBackAtStart();
  EXPECT_EQ(Scroll().line, 0);
  EXPECT_FALSE(AnyLit("open_cg", 0, 360));
  Ticks(100);
  EXPECT_EQ(Scroll().line, 0);
  EXPECT_EQ(Scroll().tick, 0);
}

TEST_F(OpeningTest, AClickSkipsTheRestAndTheNextStartBeginsAtRowOne) {
  for (int r = 1; r <= 3; ++r) g.tables.opening[static_cast<std::size_t>(r)] = Sj("行") + Num(r);
  g.tables.opening[4] = "end";
  Click("BitBtn7");
  Ticks(71);  // row 2 written 10 ticks ago
  ASSERT_EQ(Scroll().line, 2);
  ASSERT_EQ(Scroll().tick, 11);

  host.ClearTranscript();
  Click("open_cg");
  ExpectBackAtStart();
  EXPECT_EQ(Scroll().line, 2);  // kept until the next start
  EXPECT_EQ(Lines("sound"), std::vector<std::string>{"1.wav"});
  EXPECT_EQ(Lines("music"), std::vector<std::string>{"claping.mid"});
  Ticks(100);
  EXPECT_EQ(Scroll().line, 2);

  Click("BitBtn7");
  EXPECT_EQ(Scroll().line, 0);
  EXPECT_FALSE(AnyLit("open_cg", 0, 360));
  Ticks(31);
  EXPECT_EQ(Scroll().line, 1);
  EXPECT_TRUE(AnyLit("open_cg", 330, 360));
}

TEST_F(OpeningTest, ATextWithoutEndStopsAfterItsLastRow) {
  for (std::string& row : g.tables.opening) row = Sj("続く");
  Click("BitBtn7");
  Scroll().line = 253;  // as if rows 1..253 had scrolled past
  Ticks(31);
  EXPECT_EQ(Scroll().line, 254);
  Ticks(30);
  EXPECT_EQ(Scroll().line, 255);  // the last row is still written
  EXPECT_TRUE(Showing("open_box"));
  EXPECT_TRUE(AnyLit("open_cg", 330, 360));
  Ticks(30);
  ExpectBackAtStart();
  EXPECT_EQ(Scroll().line, 0);
  EXPECT_EQ(Lines("music"), (std::vector<std::string>{"lumo4.mid", "claping.mid"}));
}

// The opening's music plays with the switch off; the title music after it only with it on.
TEST_F(OpeningTest, MusicIsForcedOnAndTheTitleMusicFollowsTheSwitch) {
  struct Case {
    u8 bgm;
    bool skip;
    std::vector<std::string> music;
  };
  const Case cases[] = {
      {1, false, {"lumo4.mid", "claping.mid"}},
      {1, true, {"lumo4.mid", "claping.mid"}},
      {0, false, {"lumo4.mid"}},
      {0, true, {"lumo4.mid"}},
  };
  g.tables.opening[1] = Sj("ひとつ");
  g.tables.opening[2] = "end";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bgm " << int(c.bgm) << (c.skip ? ", skipped" : ", to the end"));
    host.ClearTranscript();
    g.my.bgm = c.bgm;
    Click("BitBtn7");
    EXPECT_EQ(g.my.bgm, c.bgm);
    if (c.skip) {
      Ticks(40);
      Click("open_cg");
    } else {
      Ticks(61);
    }
    ExpectBackAtStart();
    EXPECT_EQ(Lines("music"), c.music);
    EXPECT_EQ(g.my.bgm, c.bgm);
  }
}

}  // namespace
}  // namespace sora::test
