// The random choice of a living enemy and the target panel.
#include <vector>

#include "flow_support.h"

namespace sora::test {
namespace {

using FlowRoster = FlowTest;

// A draw v stands for slot v + 1, so the draw 2 picks slot 3. An expected value of 0 means that no
// enemy was picked.
struct PickCase {
  const char* what;
  std::vector<i32> living;  // slots with hp 1
  std::vector<i32> draws;   // results of Random(4)
  i32 expected;
  std::size_t used;  // draws consumed
};

class FlowPickLivingEnemy : public FlowTest, public ::testing::WithParamInterface<PickCase> {};

// Gives n copies of v and then tail: Repeat(0, 149, {2}) is 150 draws, the last of which hits slot
// 3.
std::vector<i32> Repeat(i32 v, int n, std::vector<i32> tail = {}) {
  std::vector<i32> out(static_cast<std::size_t>(n), v);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

TEST_P(FlowPickLivingEnemy, DrawsUntilAlive) {
  const PickCase& c = GetParam();
  // The fallen slots carry names, so hp has to keep them from being picked.
  Put(1, "ゼロ", 1).hp = 0;  // hp exactly 0 is not alive
  Put(2, "マイナス", 1).hp = -4;
  Put(4, "無名", 1).hp = 0;
  for (i32 k : c.living) Put(k, "生き", 1);
  for (i32 v : c.draws) g.rng.Queue(v);
  g.rng.Queue(0);  // one more than needed, to count what was used
  EXPECT_EQ(PickLivingEnemy(g), c.expected) << c.what;
  std::size_t left = 0;
  while (g.rng.HasQueued()) {
    g.Random(4);
    ++left;
  }
  // With four draws and the spare queued, a right run leaves one value: 4 + 1 - 1 = 4. One draw
  // too many would take the spare and give 5.
  EXPECT_EQ(c.draws.size() + 1 - left, c.used) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowPickLivingEnemy,
    ::testing::Values(PickCase{"first draw alive", {3}, {2}, 3, 1},
                      PickCase{"redraws past the fallen", {3}, {0, 1, 3, 2}, 3, 4},
                      PickCase{"found on the 149th redraw", {3}, Repeat(0, 149, {2}), 3, 150},
                      PickCase{"the 150th redraw gives up even on a hit", {3}, Repeat(0, 150, {2}), 0, 151},
                      PickCase{"nobody alive", {}, Repeat(1, 151), 0, 151}),
    NamedBy<&PickCase::what>{});

struct TargetCase {
  const char* what;
  const char* name;   // UTF-8
  const char* shown;  // UTF-8
};

class FlowShowTargetsCut : public FlowTest, public ::testing::WithParamInterface<TargetCase> {};

// The limits count Shift-JIS bytes, not letters: a wide kana takes two and a half-width one takes
// one. Six wide kana are 12 bytes, so the first 8 bytes, four kana, stay and two dots follow.
TEST_P(FlowShowTargetsCut, TenBytesWholeLongerCutToEight) {
  Put(1, GetParam().name, 5);
  ShowTargets(g);
  EXPECT_EQ(Caption("e1"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, FlowShowTargetsCut,
                         ::testing::Values(TargetCase{"ten letters whole", "abcdefghij", "abcdefghij"},
                                           TargetCase{"eleven letters cut", "abcdefghijk", "abcdefgh.."},
                                           TargetCase{"five wide whole", "ソラミナス", "ソラミナス"},
                                           TargetCase{"six wide cut", "ソラミナスタ", "ソラミナ.."},
                                           TargetCase{"twelve half width cut", "ｿﾗﾐﾅｽﾀｰﾀﾞﾝｽ", "ｿﾗﾐﾅｽﾀｰﾀ.."}),
                         NamedBy<&TargetCase::what>{});

TEST_F(FlowRoster, ShowTargetsOffersOnlyTheLiving) {
  // Slot 2 gets a fallen enemy with another name below, so the old caption at the end proves that
  // ShowTargets shortens what the button holds and does not write the name of a fallen enemy into
  // it.
  g.c("e2").SetCaption(Sj("前の戦いの長い名前"));
  Put(1, "スライム", 1);
  Put(2, "倒れた", 1).hp = 0;
  Put(4, "ドラゴン", 30);
  ShowTargets(g);
  EXPECT_TRUE(Showing("e_who_box"));
  EXPECT_TRUE(Showing("e1"));
  EXPECT_FALSE(g.c("e2").Visible());
  EXPECT_FALSE(g.c("e3").Visible());
  EXPECT_TRUE(Showing("e4"));
  EXPECT_EQ(Caption("e1"), "スライム");
  EXPECT_EQ(Caption("e4"), "ドラゴン");
  // A hidden button keeps its old caption, cut like the others.
  EXPECT_EQ(Caption("e2"), "前の戦い..");
}

}  // namespace
}  // namespace sora::test
