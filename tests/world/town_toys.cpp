// The toy shop: prices, the money-first order, the three teaching figures, the two figures that
// come to lie over others, and the preview.
#include "platform/qt/picture_image.h"
#include "town_fixture.h"

namespace sora::test {
namespace {

using Strings = std::vector<std::string>;

class TownToys : public TownTest {
 protected:
  TownToys() {
    for (int k = 0; k < 10; ++k) g.tables.figure[static_cast<std::size_t>(k)] = Sj("人形" + std::to_string(k));
    ShowPanel("toy_box");
    g.c("f_b").Show();   // the status refresh shows it from 40 stars
    g.c("f_b2").Show();  // and this one from 30
  }
};

struct ToyCase {
  const char* button;
  i32 price;
  std::size_t k;
};

const ToyCase kToys[] = {
    {"Button42", 100, 0},  {"Button43", 200, 1},  {"Button45", 300, 2},  {"Button44", 500, 3}, {"Button48", 1000, 4},
    {"Button47", 1000, 5}, {"Button46", 2000, 6}, {"Button49", 2000, 7}, {"f_b", 9000, 8},     {"f_b2", 1000, 9},
};

TEST_F(TownToys, EachFigureAsksAboutMoneyBeforeWhatIsHeld) {
  for (const ToyCase& t : kToys) {
    SCOPED_TRACE(t.button);
    g.my.waza[24].lv = 1;  // so that f_b teaches nothing here
    g.my.money = t.price - 1;
    Forget();
    Click(t.button);
    EXPECT_EQ(NewSaid(), Strings{"お金が足りないヨ"});
    EXPECT_EQ(g.my.toy[t.k], 0);

    g.my.money = t.price;
    Click(t.button);
    Strings said = NewSaid();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0], "【人形" + std::to_string(t.k) + "】のＳＲフィギュアを購入した");
    EXPECT_EQ(NewSounds(), (Strings{"off1.wav", "on1.wav"}));
    EXPECT_EQ(g.my.toy[t.k], 1);
    EXPECT_EQ(g.my.money, 0);

    // Owned: too little money is still the reason given; with money, "already held".
    Click(t.button);
    EXPECT_EQ(NewSaid(), Strings{"お金が足りないヨ"});
    g.my.money = t.price;
    Click(t.button);
    EXPECT_EQ(NewSaid(), Strings{"それはもうもってるよ？"});
    EXPECT_EQ(g.my.money, t.price);
  }
}

TEST_F(TownToys, ThreeFiguresTeachATechnique) {
  struct Case {
    const char* button;
    i32 price;
    std::size_t technique;
    u8 before;
    u8 after;
    const char* lesson;  // nullptr: nothing is taught
  };
  const Case cases[] = {
      {"Button44", 500, 21, 0, 1, "【泣く】の技を修得した！"},
      {"Button44", 500, 21, 7, 1, "【泣く】の技を修得した！"},
      {"Button48", 1000, 24, 0, 1, "【星を見上げる】の技を修得した！"},
      {"Button48", 1000, 24, 5, 1, "【星を見上げる】の技を修得した！"},
      {"Button46", 2000, 19, 9, 1, "【シルヴィア剣】の技を修得した！"},
      {"f_b", 9000, 24, 0, 1, "【星を見上げる】の技を修得した！"},
      {"f_b", 9000, 24, 5, 5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from level " + std::to_string(c.before));
    g.my.toy = {};
    g.my.waza[c.technique].lv = c.before;
    g.my.money = c.price;
    Forget();
    Click(c.button);
    const Strings said = NewSaid();
    ASSERT_EQ(said.size(), c.lesson ? 2u : 1u);
    if (c.lesson) {
      EXPECT_EQ(said[1], c.lesson);
    }
    EXPECT_EQ(g.my.waza[c.technique].lv, c.after);
  }
}

// From 30 and 40 stars the variants lie over オクタビアン and ハリー: later in the window's order,
// on the same spot and at least as large, so the buttons beneath can no longer be reached.
TEST_F(TownToys, VariantsCoverTheButtonsBeneath) {
  const std::pair<const char*, const char*> covers[] = {{"f_b", "Button48"}, {"f_b2", "Button49"}};
  for (const auto& [top, beneath] : covers) {
    SCOPED_TRACE(top);
    const Control& over = g.c(top).get();
    const Control& under = g.c(beneath).get();
    EXPECT_GT(g.form.Id(top), g.form.Id(beneath));
    EXPECT_EQ(over.left, under.left);
    EXPECT_EQ(over.top, under.top);
    EXPECT_GE(over.width, under.width);
    EXPECT_GE(over.height, under.height);
  }
}

// The status refresh brings the variants out at 30 and 40 stars, with their price labels.
TEST_F(TownToys, VariantsAppearAtThirtyAndFortyStars) {
  struct Case {
    i32 stars;
    bool queen, roland;
    const char* queenLabel;
    const char* rolandLabel;
  };
  const Case cases[] = {
      {29, false, false, "1000円／別ver.もあるらしい", "2000円／？？？？"},
      {30, false, true, "1000円／別ver.もあるらしい", "1000円／ロラン"},
      {39, false, true, "1000円／別ver.もあるらしい", "1000円／ロラン"},
      {40, true, true, "9000円／ｵｸﾀﾋﾞｱﾝの別ver.", "1000円／ロラン"},
  };
  g.c("f_b").Hide();
  g.c("f_b2").Hide();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    g.my.star = c.stars;
    Wait(20);
    EXPECT_EQ(Showing("f_b"), c.queen);
    EXPECT_EQ(Showing("f_b2"), c.roland);
    EXPECT_EQ(Caption("f_l"), c.queenLabel);
    EXPECT_EQ(Caption("f_l2"), c.rolandLabel);
  }
}

TEST_F(TownToys, PreviewShowsTheFigureUnderThePointer) {
  QImage strip(640, 64, QImage::Format_RGB32);
  for (int k = 0; k < 10; ++k)
    for (int x = 64 * k; x < 64 * k + 64; ++x)
      for (int y = 0; y < 64; ++y) strip.setPixel(x, y, qRgb(20 * k, 255 - 20 * k, 7 * k));
  g.c("f_bak").edit().picture = PictureOf(strip);
  g.c("cg_f").SetPictureSize(160, 160);
  for (const ToyCase& t : kToys) {
    SCOPED_TRACE(t.button);
    Move(t.button);
    const int k = static_cast<int>(t.k);
    EXPECT_EQ(Pixel("cg_f", 0, 0), qRgb(20 * k, 255 - 20 * k, 7 * k) & 0xFFFFFF);
    EXPECT_EQ(Pixel("cg_f", 159, 159), qRgb(20 * k, 255 - 20 * k, 7 * k) & 0xFFFFFF);
  }
  // The preview keeps the last figure shown.
  Move("form");
  EXPECT_EQ(Pixel("cg_f", 80, 80), qRgb(180, 75, 63) & 0xFFFFFF);
}

TEST_F(TownToys, TheMenuOpensAndClosesTheShop) {
  g.c("toy_box").Hide();
  ShowPanel("shop_box");
  g.c("toy_b").Show();
  Click("toy_b");
  EXPECT_TRUE(Showing("toy_box"));
  EXPECT_FALSE(Showing("shop_box"));
  Click("Button41");
  EXPECT_FALSE(Showing("toy_box"));
  EXPECT_TRUE(Showing("shop_box"));
  EXPECT_EQ(Lines("sound"), (Strings{"1.wav", "1.wav"}));
}

}  // namespace
}  // namespace sora::test
