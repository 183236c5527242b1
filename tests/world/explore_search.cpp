// What the glows hold: searching, disarming, the trap box, the traps that spring, and the draw
// of an ordinary find.
#include "explore_fixture.h"
#include "ui/recording.h"
#include "ui/status.h"

namespace sora::test {
namespace {

// What a search or a trap box may change.
struct Loot {
  // Counts held of row 10, an ordinary find, and row 600, the rare one. The expected values in the
  // case tables follow this field order.
  u8 item10, item600;
  i32 sp, money, star, hp, mp;
  bool operator==(const Loot&) const = default;
};

// Gives the search tests a hero with room to gain and lose: 100 of 500 Hp, 30 of 80 Mp, and level
// 5, where finds carry a random extra. Rows 10 and 600 are given names because a row without one
// is drawn again or pays a star instead. Now takes the record that the cases compare as a whole,
// so a change nobody expected fails too.
class ExploreSearch : public ExploreTest {
 protected:
  ExploreSearch() {
    SetItem(10, "きず薬");
    SetItem(600, "星のかけら");
    g.my.lv = 5;
    g.my.hp = 100;
    g.my.mp = 30;
    g.my.star = 3;
  }
  Loot Now() const { return {g.my.item[10], g.my.item[600], g.my.sp, g.my.money, g.my.star, g.my.hp, g.my.mp}; }
  void Queue(i32 value, int times) {
    for (int i = 0; i < times; ++i) g.rng.Queue(value);
  }
};

// The draw after the row picks the outcome: 0 and 5 give the item, 6 spirits, 7 and 8 money, 9 a
// star, 10 nothing and 11 a full recovery. Spirits are 5 plus a further draw, so 3 makes 8; money
// is 100 plus the draw, so 4 makes 104.
TEST_F(ExploreSearch, SearchOutcomes) {
  struct Case {
    std::vector<i32> draws;  // after the find's row 10
    std::vector<std::string> said;
    Loot after;
  } cases[] = {
      {{0}, {"↓\\r↓\\r↓\\r何かを発見した！", "【きず薬】を手に入れた"}, {1, 0, 40, 1000, 3, 100, 30}},
      {{5}, {"↓\\r↓\\r↓\\r何かを発見した！", "【きず薬】を手に入れた"}, {1, 0, 40, 1000, 3, 100, 30}},
      {{6, 3}, {"↓\\r↓\\r↓\\r何かを発見した！", "精霊達を見つけた！\\r精霊が8増えた"}, {0, 0, 48, 1000, 3, 100, 30}},
      {{7, 4}, {"↓\\r↓\\r↓\\r何かを発見した！", "お金104円を手に入れた"}, {0, 0, 40, 1104, 3, 100, 30}},
      {{8, 0}, {"↓\\r↓\\r↓\\r何かを発見した！", "お金100円を手に入れた"}, {0, 0, 40, 1100, 3, 100, 30}},
      {{9}, {"↓\\r↓\\r↓\\r何かを発見した！", "なんと星を1個見つけた！"}, {0, 0, 40, 1000, 4, 100, 30}},
      {{10}, {"↓\\r↓\\r何も無かった････"}, {0, 0, 40, 1000, 3, 100, 30}},
      {{11}, {"↓\\r↓\\r「天使の泉」", "Hp,Mpを回復した"}, {0, 0, 40, 1000, 3, 500, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws[0]);
    StandIn(2, 10);
    g.my.item[10] = 0;
    g.my.sp = 40, g.my.money = 1000, g.my.star = 3, g.my.hp = 100, g.my.mp = 30;
    g.c("sira_b").Show();
    // The row is drawn before the outcome and is spent even when the search ends in money or
    // nothing, so the script has to start with it.
    Draws({10});
    for (i32 v : c.draws) g.rng.Queue(v);
    Click("sira_b");
    std::vector<std::string> said{"ゴソゴソ\\r↓\\r↓\\r↓"};
    said.insert(said.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(Said(), said);
    EXPECT_EQ(Now(), c.after);
    EXPECT_FALSE(g.c("sira_b").Visible());
    EXPECT_FALSE(g.rng.HasQueued());
  }
}

// At level 1 the amounts are the bare 5 spirits and 100 money, and no draw for an extra is queued.
// The state runs on between the calls, so the money goes 1000, 1100, 1200.
TEST_F(ExploreSearch, AtLevelOneFindsAreExact) {
  g.my.lv = 1;
  g.my.sp = 40;
  Draws({10, 6});
  sira_bClick(g);
  EXPECT_EQ(g.my.sp, 45);
  Draws({10, 7});
  sira_bClick(g);
  EXPECT_EQ(g.my.money, 1100);
  g.c("d_wana_b").Show();
  Draws({1, 10, 8});
  d_wana_bClick(g);
  EXPECT_EQ(g.my.money, 1200);
  EXPECT_EQ(Said().back(), "お金100円を手に入れた！");
}

// The first draw decides the lock: 0 fails and costs 20 Mp, 1 to 4 open it. Then come the row and
// the outcome. Outcome 6 looks for a rare row, where a draw of 88 means row 600 (512 + 88); if
// that row is held or, as with 89, unnamed, a star is given. Money is 100 plus twice the last
// draw, so 3 makes 106.
TEST_F(ExploreSearch, TrapBoxOutcomes) {
  struct Case {
    std::vector<i32> draws;
    bool held600;
    std::vector<std::string> said;  // after the opening line
    Loot after;
  } cases[] = {
      {{0}, false, {"↓\\r↓\\r大失敗！！", "Mpが20減った"}, {0, 0, 40, 1000, 3, 100, 10}},
      {{1, 10, 0},
       false,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "【きず薬】を見つけた！"},
       {1, 0, 40, 1000, 3, 100, 30}},
      {{4, 10, 5},
       false,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "【きず薬】を見つけた！"},
       {1, 0, 40, 1000, 3, 100, 30}},
      {{2, 10, 6, 88},
       false,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "レアitem＞\\r【星のかけら】を見つけた！"},
       {0, 1, 40, 1000, 3, 100, 30}},
      {{2, 10, 6, 88},
       true,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "なんと星を1個見つけた！"},
       {0, 1, 40, 1000, 4, 100, 30}},
      {{2, 10, 6, 89},
       false,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "なんと星を1個見つけた！"},
       {0, 0, 40, 1000, 4, 100, 30}},
      {{3, 10, 7, 3},
       false,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "お金106円を手に入れた！"},
       {0, 0, 40, 1106, 3, 100, 30}},
      {{3, 10, 8, 0},
       false,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "お金100円を手に入れた！"},
       {0, 0, 40, 1100, 3, 100, 30}},
      {{1, 10, 9},
       false,
       {"↓\\r↓\\r↓\\rトラップ箱の解除に成功した！", "なんと星を1個見つけた！"},
       {0, 0, 40, 1000, 4, 100, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.draws.size() << " draws ending " << c.draws.back());
    StandIn(2, 10);
    g.my.item[10] = 0;
    g.my.item[600] = c.held600 ? 1 : 0;
    g.my.sp = 40, g.my.money = 1000, g.my.star = 3, g.my.hp = 100, g.my.mp = 30;
    g.c("d_wana_b").Show();
    for (i32 v : c.draws) g.rng.Queue(v);
    Click("d_wana_b");
    std::vector<std::string> said{"ガチャリ・・・\\r↓\\r↓\\r↓"};
    said.insert(said.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(Said(), said);
    EXPECT_EQ(Now(), c.after);
    EXPECT_FALSE(g.c("d_wana_b").Visible());
    EXPECT_FALSE(g.rng.HasQueued());
  }
}

// Experience stops at 100, so 95 + 10 gives 100. A failure leaves at least 1: Hp 5 - 10 ends at 1,
// and Mp that was already 0 is raised to 1. The messages still name the full 10 or 20, so they do
// not tell the real change.
TEST_F(ExploreSearch, DisarmingAndFailingAreCapped) {
  struct Case {
    const char* button;
    i32 draw, exp, hp, mp;
    i32 expAfter, hpAfter, mpAfter;
    std::vector<std::string> said;
  } cases[] = {
      {"wana_b",
       3,
       50,
       100,
       30,
       60,
       100,
       30,
       {"カチャカチャ\\r↓\\r↓\\r↓", "↓\\r↓\\r↓\\rワナの解除に成功した！", "経験値を10取得した"}},
      {"wana_b",
       1,
       95,
       100,
       30,
       100,
       100,
       30,
       {"カチャカチャ\\r↓\\r↓\\r↓", "↓\\r↓\\r↓\\rワナの解除に成功した！", "経験値を10取得した"}},
      {"wana_b", 0, 50, 100, 30, 50, 90, 30, {"カチャカチャ\\r↓\\r↓\\r↓", "↓\\r↓\\r失敗！！", "Hpが10減った"}},
      {"wana_b", 0, 50, 5, 30, 50, 1, 30, {"カチャカチャ\\r↓\\r↓\\r↓", "↓\\r↓\\r失敗！！", "Hpが10減った"}},
      {"d_wana_b", 0, 50, 100, 10, 50, 100, 1, {"ガチャリ・・・\\r↓\\r↓\\r↓", "↓\\r↓\\r大失敗！！", "Mpが20減った"}},
      {"d_wana_b", 0, 50, 100, 0, 50, 100, 1, {"ガチャリ・・・\\r↓\\r↓\\r↓", "↓\\r↓\\r大失敗！！", "Mpが20減った"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " draw " << c.draw << " exp " << c.exp << " hp " << c.hp);
    StandIn(2, 10);
    g.my.exp = c.exp, g.my.hp = c.hp, g.my.mp = c.mp;
    g.c(c.button).Show();
    Draws({{c.draw, 5}});  // a trap and a trap box each come off four times in five
    Click(c.button);
    EXPECT_EQ(g.my.exp, c.expAfter);
    EXPECT_EQ(g.my.hp, c.hpAfter);
    EXPECT_EQ(g.my.mp, c.mpAfter);
    EXPECT_EQ(Said(), c.said);
    EXPECT_FALSE(g.c(c.button).Visible());
  }
}

// The odd starting values show the rounding: half of 101 is 50 and of 51 is 25, a third of 91 is
// 30 and of 41 is 13. Yellow has the same six rows as red but divides by three. On row 4 the money
// lost is 10 plus a second draw, doubled for yellow, so a draw of 5 costs 15 or 30.
TEST_F(ExploreSearch, EveryTrapRow) {
  struct Case {
    Trap kind;
    i32 t;
    i32 hp, mp, exp, sp, money;
    const char* message;
  } cases[] = {
      {Trap::kRed, 0, 50, 51, 91, 41, 1000, "ソラは足をケガした。\\r↓\\rHpが半分になってしまった"},
      {Trap::kRed, 1, 101, 25, 91, 41, 1000, "ソラは頭をケガした。\\r↓\\rMpが半分になってしまった"},
      {Trap::kRed, 2, 101, 51, 91, 41, 1000, "ソラは素早くかわした。"},
      {Trap::kRed, 3, 101, 51, 45, 41, 1000, "ソラは腕をケガした。\\r↓\\r経験値が半分になってしまった"},
      {Trap::kRed, 4, 101, 51, 91, 41, 985, "ソラはつまづいた。\\r↓\\rお金を15円落としてしまった"},
      {Trap::kRed, 5, 101, 51, 91, 20, 1000, "ソラは胸をケガした。\\r↓\\r精霊達が半分減少した"},
      {Trap::kYellow, 0, 33, 51, 91, 41, 1000, "ソラは足を大ケガした。\\r↓\\rHpが1/3になってしまった"},
      {Trap::kYellow, 1, 101, 17, 91, 41, 1000, "ソラは頭を大ケガした。\\r↓\\rMpが1/3になってしまった"},
      {Trap::kYellow, 2, 101, 51, 91, 41, 1000, "ソラは素早くかわした。"},
      {Trap::kYellow, 3, 101, 51, 30, 41, 1000, "ソラは腕を大ケガした。\\r↓\\r経験値が1/3になってしまった"},
      {Trap::kYellow, 4, 101, 51, 91, 41, 970, "ソラはつまづいた。\\r↓\\rお金を30円落としてしまった"},
      {Trap::kYellow, 5, 101, 51, 91, 13, 1000, "ソラは胸を大ケガした。\\r↓\\r精霊達が2/3減少した"},
  };
  g.my.max_hp = 999, g.my.max_mp = 999;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.kind == Trap::kRed ? "red " : "yellow ") << c.t);
    host.ClearTranscript();
    g.my.hp = 101, g.my.mp = 51, g.my.exp = 91, g.my.sp = 41, g.my.money = 1000;
    Draws({c.t});
    if (c.t == 4) Draws({5});
    SpringTrap(g, c.kind);
    EXPECT_EQ(g.my.hp, c.hp);
    EXPECT_EQ(g.my.mp, c.mp);
    EXPECT_EQ(g.my.exp, c.exp);
    EXPECT_EQ(g.my.sp, c.sp);
    EXPECT_EQ(g.my.money, c.money);
    EXPECT_EQ(Said(), std::vector<std::string>{c.message});
    EXPECT_FALSE(g.rng.HasQueued());
  }
}

// A hurt shakes the window, then the status shows the loss, and only then is the loss said; a
// dodge or a disarmed trap does not shake at all.
using ExploreShake = RecordingTest;

// The order is read from the recorded frames. Money starts at 50, below the losses of 80 (10 + 70)
// and 160, so the panel must show 0 and no negative sum while the message names the full loss.
TEST_F(ExploreShake, TheWindowShakesBeforeTheLossIsShownAndSaid) {
  struct Case {
    const char* what;
    std::vector<i32> draws;
    void (*act)(Game&);
    const char* message;    // the last message (UTF-8, \r as two characters)
    int shakes;             // frames with the window moved
    const char* moneyThen;  // the money shown when that message starts
  } cases[] = {
      {"red money",
       {4, 70},
       [](Game& game) { SpringTrap(game, Trap::kRed); },
       "ソラはつまづいた。\\r↓\\rお金を80円落としてしまった",
       5,
       "0円"},
      {"yellow money",
       {4, 70},
       [](Game& game) { SpringTrap(game, Trap::kYellow); },
       "ソラはつまづいた。\\r↓\\rお金を160円落としてしまった",
       5,
       "0円"},
      {"red dodge", {2}, [](Game& game) { SpringTrap(game, Trap::kRed); }, "ソラは素早くかわした。", 0, "50円"},
      {"disarm failed", {0}, wana_bClick, "Hpが10減った", 5, "50円"},
      {"disarmed", {1}, wana_bClick, "経験値を10取得した", 0, "50円"},
      {"trap box failed", {0}, d_wana_bClick, "Mpが20減った", 5, "50円"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.my.name = Sj("ソラ");
    g.my.hp = 100, g.my.max_hp = 500, g.my.mp = 30, g.my.max_mp = 80, g.my.money = 50;
    RefreshStatus(g);
    // Drops the frames of the set-up, so those counted below come from the action alone.
    host.frames.clear();
    for (i32 v : c.draws) g.rng.Queue(v);
    c.act(g);
    const std::string last = Sj(UnescapeBreaks(c.message));
    ASSERT_FALSE(host.frames.empty());
    EXPECT_EQ(At(host.frames.size() - 1, "moji_l").caption, last);
    // The first frame that types the last message.
    std::size_t typing = host.frames.size();
    // Text is typed bit by bit, so the message has begun at the first frame whose caption is a
    // prefix of it. An empty caption is a prefix of anything and is left out. typing stays at
    // size() until a frame matches, and a match also ends the loop.
    for (std::size_t f = 0; f < host.frames.size() && typing == host.frames.size(); ++f) {
      const std::string& shown = At(f, "moji_l").caption;
      if (!shown.empty() && last.compare(0, shown.size(), shown) == 0) typing = f;
    }
    ASSERT_LT(typing, host.frames.size());
    EXPECT_EQ(SjisToUtf8(At(typing, "state_l2").caption), c.moneyThen);
    int shaken = 0;
    for (std::size_t f = 0; f < host.frames.size(); ++f) {
      if (host.frames[f]->shakeX == 0 && host.frames[f]->shakeY == 0) continue;
      ++shaken;
      EXPECT_LT(f, typing) << "shaken while the loss is said";
      EXPECT_EQ(SjisToUtf8(At(f, "state_l2").caption), "50円") << "the loss shown while the window still shakes";
    }
    EXPECT_EQ(shaken, c.shakes);
    EXPECT_FALSE(g.rng.HasQueued());
  }
}

// These traps have no floor of 1 as a failed disarm has: 2 / 3 leaves 0 Hp. Integer division drops
// toward zero, so -5 / 2 is -2, where rounding down would give -3.
TEST_F(ExploreSearch, TrapsTruncateTowardZeroAndMayLeaveNoHp) {
  g.my.hp = 2;
  Draws({0});
  SpringTrap(g, Trap::kYellow);
  EXPECT_EQ(g.my.hp, 0);
  g.my.sp = -5;
  Draws({5});
  SpringTrap(g, Trap::kRed);
  EXPECT_EQ(g.my.sp, -2);
}

TEST_F(ExploreSearch, FindsSkipCardsEmptyRowsAndHeldItems) {
  SetItem(20, "毒消し");
  SetItem(30, "カード", 111);
  SetItem(252, "最後の品");
  g.my.item[20] = 1;
  struct Case {
    std::vector<i32> draws;
    std::optional<i32> row;
  } cases[] = {
      {{30, 40, 30, 10}, 10},  // a card and an empty row are drawn again
      {{20, 20, 10}, 10},      // so is a held row
      {{40, 252}, 252},        // every draw after the first reaches row 252
      {{251, 10}, 10},
  };
  for (const Case& c : cases) {
    for (i32 v : c.draws) g.rng.Queue(v);
    EXPECT_EQ(DrawOrdinaryFind(g), c.row);
    EXPECT_FALSE(g.rng.HasQueued());
  }
  // The first draw is of rows 0..251 only.
  Draws({252});
  // The scripted source throws when a queued value lies outside the range asked for, which proves
  // the bound of the first draw.
  EXPECT_THROW(DrawOrdinaryFind(g), RandomSource::ScriptedValueOutOfRange);
  g.rng.ClearQueue();
}

// Rows 10 and 20 are held and 30 is a card, so no draw can succeed. The search gives up on a held
// row once 253 redraws are made: 10 and then 253 times 20, or 10, 252 times 20, the empty 40 and a
// closing 20. A new limit means changing both pairs.
TEST_F(ExploreSearch, EveryOrdinaryItemHeldFindsNothingAfter253Redraws) {
  SetItem(20, "毒消し");
  SetItem(30, "カード", 111);
  g.my.item[10] = 1;
  g.my.item[20] = 1;
  struct Case {
    int held, empty;  // redraws of held rows, then of empty rows, before the last redraw
  } cases[] = {{253, 0}, {252, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    host.ClearTranscript();
    const Loot before = Now();
    g.c("sira_b").Show();
    Draws({10});
    Queue(20, c.held);
    Queue(40, c.empty);        // past the limit an empty row is still drawn again...
    if (c.empty) Draws({20});  // ...until a named one, held or not
    Draws({7});                // left for whoever draws next
    sira_bClick(g);
    EXPECT_EQ(Said(), (std::vector<std::string>{"ゴソゴソ\\r↓\\r↓\\r↓", "↓\\r↓\\r何も無かった････"}));
    EXPECT_EQ(Now(), before);
    // The 7 is still there, so a search that finds no row asks for no outcome draw.
    EXPECT_EQ(g.Random(10), 7);
    EXPECT_FALSE(g.rng.HasQueued());
  }
}

// An empty row is drawn again even past the redraw limit, so a catalogue without names would keep
// the loop running for good. It has to be recognised before the first draw, which the untouched 3
// proves.
TEST_F(ExploreSearch, ACatalogueWithoutOrdinaryRowsFindsNothingAtOnce) {
  struct Case {
    const char* what;
    void (*fill)(Tables&);
  } cases[] = {
      {"empty", [](Tables&) {}},
      {"only cards",
       [](Tables& t) {
         for (int r = 0; r <= 252; ++r) t.item[r] = {"c", "", 111, 0};
       }},
      {"named rows past 252 only",
       [](Tables& t) {
         for (int r = 253; r <= 300; ++r) t.item[r] = {"x", "", 1, 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.tables.item = {};
    c.fill(g.tables);
    Draws({3});
    EXPECT_EQ(DrawOrdinaryFind(g), std::nullopt);
    EXPECT_EQ(g.Random(10), 3);  // nothing was drawn
  }
  // The last catalogue of the loop is still in place. The draw of 1 opens the box, which then
  // reports the same message as a search without a find.
  host.ClearTranscript();
  g.c("d_wana_b").Show();
  Draws({1});
  d_wana_bClick(g);
  EXPECT_EQ(Said().back(), "↓\\r↓\\r何も無かった････");
}

}  // namespace
}  // namespace sora::test
