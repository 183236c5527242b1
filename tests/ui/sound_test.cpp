// The music switches and the rules of PlayMusic, as the host hears them.
#include "ui/sound.h"
#include "fixture.h"

namespace sora::test {
namespace {

// Calls PlayMusic with my.bgm on and off and compares the music and sound lines the host logs. The
// fixture moves help_box to the corner and shows it, so that clicks reach the two switch buttons
// inside it.
class Music : public GameTest {
 protected:
  Music() {
    g.c("help_box").Move(0, 0);
    ShowPanel("help_box");
  }
};

TEST_F(Music, SwitchingOnStartsNothingUntilTheNextPiece) {
  g.my.bgm = 0;
  PlayMusic(g, "lumo5.mid");
  Click("BitBtn8");
  EXPECT_EQ(g.my.bgm, 1);
  EXPECT_TRUE(Lines("music").empty());
  PlayMusic(g, "lumo3.mid");
  EXPECT_EQ(Lines("music"), (std::vector<std::string>{"lumo3.mid"}));
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"on1.wav"}));
}

TEST_F(Music, SwitchingOffStopsAtOnceAndSilencesLaterPieces) {
  g.my.bgm = 1;
  PlayMusic(g, "lumo_s1.mid");
  Click("BitBtn9");
  EXPECT_EQ(g.my.bgm, 0);
  // With my.bgm at 0 neither this piece nor "not" adds a line, so the single "stop" comes from the
  // click.
  PlayMusic(g, "lumo5.mid");
  PlayMusic(g, "not");
  EXPECT_EQ(Lines("music"), (std::vector<std::string>{"lumo_s1.mid", "stop"}));
  EXPECT_EQ(Lines("sound"), (std::vector<std::string>{"on1.wav"}));
}

TEST_F(Music, NotStopsAndAnEmptyNameDoesNothing) {
  g.my.bgm = 1;
  PlayMusic(g, "");
  PlayMusic(g, "not");
  EXPECT_EQ(Lines("music"), (std::vector<std::string>{"stop"}));
}

}  // namespace
}  // namespace sora::test
