// The pet: how one is had and its starting values, its panel with the picture by friendship,
// the mood line and the caps.
#include "town_fixture.h"

namespace sora::test {
namespace {

using Strings = std::vector<std::string>;

class TownPet : public TownTest {
 protected:
  TownPet() {
    g.tables.name[4] = Sj("ポチ");
    ShowPanel("my_box");
    g.c("bokujyo_b").Show();  // the status refresh shows it from 20 stars
  }
  void HavePet(i32 friendship) {
    g.my.item[300] = 1;
    g.my.pet_name = Sj("ポチ");
    g.my.pet_friend = friendship;
    g.my.pet_str = 3, g.my.pet_wis = 2, g.my.pet_life = 10;
  }
};

TEST_F(TownPet, ANewPetStartsWithValuesInTheirRanges) {
  struct Case {
    i32 friendDraw, strDraw, lifeDraw;
    i32 friendship, strength, life;
  };
  const Case cases[] = {{0, 0, 0, 0, 1, 8}, {9, 4, 4, 9, 5, 12}, {5, 2, 1, 5, 3, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.friendDraw);
    g.my.item[300] = 0;
    g.my.pet_wis = 7;
    // Friendship, strength, the name (a row of the name table, then no made-up name), life.
    Draws({c.friendDraw, c.strDraw, 4, 50, c.lifeDraw});
    Forget();
    Click("bokujyo_b");
    EXPECT_EQ(NewSaid(), Strings{"ペットができた！！"});
    EXPECT_EQ(NewSounds(), Strings{"on1.wav"});
    EXPECT_EQ(g.my.item[300], 1);
    EXPECT_EQ(g.my.pet_friend, c.friendship);
    EXPECT_EQ(g.my.pet_str, c.strength);
    EXPECT_EQ(g.my.pet_wis, 1);
    EXPECT_EQ(g.my.pet_life, c.life);
    EXPECT_EQ(SjisToUtf8(g.my.pet_name), "ポチ");
    EXPECT_FALSE(g.rng.HasQueued());
  }
  // One pet at a time.
  const tmy before = g.my;
  Click("bokujyo_b");
  EXPECT_EQ(NewSaid(), Strings{"既にペットがいます。"});
  EXPECT_EQ(NewSounds(), Strings{"off1.wav"});
  EXPECT_EQ(g.my.pet_friend, before.pet_friend);
  EXPECT_EQ(g.my.pet_life, before.pet_life);
}

TEST_F(TownPet, ThePanelShowsThePictureOfItsFriendship) {
  UseOwnGameFolder();
  WritePicture("jau.bmp", qRgb(10, 0, 0));
  WritePicture("jau2.bmp", qRgb(20, 0, 0));
  WritePicture("jau3.bmp", qRgb(30, 0, 0));
  const std::pair<i32, QRgb> cases[] = {
      {0, qRgb(10, 0, 0)}, {14, qRgb(10, 0, 0)}, {15, qRgb(20, 0, 0)}, {29, qRgb(20, 0, 0)}, {30, qRgb(30, 0, 0)}};
  for (const auto& [friendship, colour] : cases) {
    SCOPED_TRACE(friendship);
    HavePet(friendship);
    Click("BitBtn5");
    EXPECT_TRUE(Showing("p_box"));
    EXPECT_EQ(Pixel("jau_cg"), colour & 0xFFFFFF);
    // The picture is chosen only as the panel opens.
    g.my.pet_friend = friendship < 15 ? 20 : 0;
    Wait(60);
    EXPECT_EQ(Pixel("jau_cg"), colour & 0xFFFFFF);
    Click("BitBtn6");  // "閉じる" does what "ペット" does
    EXPECT_FALSE(Showing("p_box"));
  }
  EXPECT_TRUE(Said().empty());
  // A picture that cannot be read leaves the one before.
  RemovePicture("jau2.bmp");
  HavePet(20);
  Click("BitBtn5");
  EXPECT_TRUE(Showing("p_box"));
  EXPECT_EQ(Pixel("jau_cg"), qRgb(30, 0, 0) & 0xFFFFFF);
}

TEST_F(TownPet, WithoutAPetThePanelStaysClosed) {
  g.my.item[300] = 0;
  ShowPanel("p_box");
  Click("BitBtn5");
  EXPECT_FALSE(Showing("p_box"));
  EXPECT_EQ(Said(), Strings{"今はペットがいません"});
  EXPECT_EQ(Lines("sound"), Strings{"off1.wav"});
}

TEST_F(TownPet, TheTextTellsTheValuesAndTheMood) {
  HavePet(14);
  g.Fire("Timer3Timer");
  EXPECT_EQ(Caption("p_state_l"),
            "▼ポチちゃん-----------------\r友情：14\r強さ：3\r賢さ：2\r生命：10\r\rニコニコしている");

  const std::pair<i32, const char*> moods[] = {
      {-1, ""},
      {0, "ご機嫌斜めのようだ"},
      {4, "ご機嫌斜めのようだ"},
      {5, "あまりなついていない"},
      {9, "あまりなついていない"},
      {10, "ニコニコしている"},
      {15, "擦り寄ってくる。"},
      {19, "擦り寄ってくる。"},
      {20, "とても君のことが好きみたい"},
      {24, "とても君のことが好きみたい"},
      {25, "目がハートマーク♪"},
      {30, "目がハートマーク♪"},
      {35, ""},
  };
  for (const auto& [friendship, mood] : moods) {
    SCOPED_TRACE(friendship);
    g.my.pet_friend = friendship;
    g.Fire("Timer3Timer");
    const std::string text = Caption("p_state_l");
    EXPECT_NE(text.find("友情：" + std::to_string(friendship) + "\r"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(std::string("\r\r") + mood)) << text;
  }
  // Raised past its cap, friendship shows for one tick and is 30 from then on.
  EXPECT_EQ(g.my.pet_friend, 30);
  g.Fire("Timer3Timer");
  EXPECT_TRUE(Caption("p_state_l").ends_with("友情：30\r強さ：3\r賢さ：2\r生命：10\r\r目がハートマーク♪"));
}

TEST_F(TownPet, CapsOnWisdomFriendshipAndLife) {
  struct Case {
    i32 wis, friendship, life;
    i32 wisAfter, friendAfter, lifeAfter;
  };
  const Case cases[] = {
      {9, 29, 19, 9, 29, 19},
      {10, 30, 20, 10, 30, 20},
      {11, 31, 25, 10, 30, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wis);
    g.my.pet_wis = c.wis, g.my.pet_friend = c.friendship, g.my.pet_life = c.life;
    Wait(60);  // the timer runs whether or not there is a pet
    EXPECT_EQ(g.my.pet_wis, c.wisAfter);
    EXPECT_EQ(g.my.pet_friend, c.friendAfter);
    EXPECT_EQ(g.my.pet_life, c.lifeAfter);
  }
}

}  // namespace
}  // namespace sora::test
