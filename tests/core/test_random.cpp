// The random source: a seed gives the same draws with every standard library.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/random.h"

namespace sora::test {
namespace {

struct SeededCase {
  std::uint64_t seed;
  i32 range;
  std::array<i32, 8> first;
};

// Worked out apart from the game, from mt19937_64 and the bounded draw described in random.h.
// The largest range shows the product's high half: a draw of only the top 32 bits of each output
// would give 343153634, 2130615613, 84973835, 1283110016, ... for seed 0.
constexpr SeededCase kSeeded[] = {
    {0, 2, {0, 1, 0, 1, 1, 0, 1, 0}},
    {0, 100, {15, 99, 3, 59, 54, 5, 63, 42}},
    {1, 7, {0, 0, 3, 0, 2, 6, 3, 0}},
    {4, 100, {78, 45, 59, 6, 54, 5, 84, 3}},
    {15, 7, {5, 0, 3, 5, 5, 0, 4, 0}},
    {0, 2147483647, {343153634, 2130615613, 84973835, 1283110017, 1164548105, 122749717, 1356196856, 909610786}},
    {1, 2147483647, {287497903, 292931879, 968976627, 45149186, 753547961, 1957126504, 1010932506, 159826556}},
    {15, 2147483647, {1680866396, 211598302, 1069942339, 1610875361, 1716438131, 288024955, 1435028249, 274536876}},
};

TEST(RandomSource, TheFirstDrawsOfASeedArePinned) {
  for (const SeededCase& c : kSeeded) {
    RandomSource random(c.seed);
    std::array<i32, 8> drawn{};
    for (i32& v : drawn) v = random(c.range);
    EXPECT_EQ(drawn, c.first) << "seed " << c.seed << ", range " << c.range;
  }
}

TEST(RandomSource, SeedingAgainStartsTheSameDraws) {
  RandomSource random(4);
  std::vector<i32> first;
  for (int i = 0; i < 5; ++i) first.push_back(random(30));
  random.Seed(4);
  for (i32 v : first) EXPECT_EQ(random(30), v);
}

TEST(RandomSource, QueuedValuesComeFirstAndARangeBelowOneIsZero) {
  RandomSource random(0);
  random.Queue(3);
  EXPECT_EQ(random(0), 0) << "an empty range takes nothing from the queue";
  EXPECT_EQ(random(-4), 0);
  EXPECT_EQ(random(5), 3);
  EXPECT_EQ(random(2), 0) << "then the generator, from the seed's first output";
}

}  // namespace
}  // namespace sora::test
