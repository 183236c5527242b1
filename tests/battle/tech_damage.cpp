// The two damage routines every side of the battle uses, and the critical chance.
#include "tech_fixture.h"

namespace sora::test {
namespace {

class TechDamage : public BattleTest {
 protected:
  TechDamage() {
    tmy& my = g.my;
    my.sun = 1;
    my.water = 2;
    my.demon = 3;
    my.angel = 4;
    my.atk = 5;
    my.mag = 6;
    my.def = 0;
  }
};

// The attack bonus comes from the hero's attribute opposite to the enemy's, the power bonus
// from the group of the hero's last technique, whoever strikes.
struct EnemyCase {
  i32 attr;
  u8 waza;
  i32 dealt;
};

TEST_F(TechDamage, DamageEnemyAddsTheOppositeAttributeAndThePowerOfTheGroup) {
  // clang-format off
  const EnemyCase cases[] = {
      {0, 1, 10 + 10},      // no attribute; an attack adds atk x 2
      {1, 8, 10 + 4 + 10},  // sun: the hero's water
      {2, 9, 10 + 2 + 12},  // water: the hero's sun; magic adds mag x 2
      {3, 16, 10 + 8 + 12}, // demon: the hero's angel
      {4, 17, 10 + 6},      // angel: the hero's demon; specials add no power
      {0, 0, 10},           // no technique recorded: nothing
      {2, 25, 10 + 2},      // a number past the groups: nothing
  };
  // clang-format on
  for (const EnemyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "attr " << c.attr << " waza " << int(c.waza));
    host.ClearTranscript();
    Foe(2, "ゴブ", 100, c.attr);
    g.cur_waza = c.waza;
    g.target = 2;
    DamageEnemy(g, 10);
    EXPECT_EQ(g.enemy[2].hp, 100 - c.dealt);
    EXPECT_EQ(Said(), std::vector<std::string>{std::to_string(c.dealt) + "ダメージ与えた"});
  }
}

TEST_F(TechDamage, DamageEnemyCanHealWithANegativeAmount) {
  Foe(1, "ゴブ", 1);
  g.cur_waza = 23;
  g.target = 1;
  DamageEnemy(g, -1);
  EXPECT_EQ(g.enemy[1].hp, 2);
  EXPECT_EQ(Said(), std::vector<std::string>{"-1ダメージ与えた"});
}

// The place adds two a number; the defence uses the hero's attribute equal to the attribute of
// the enemy in target, then the hero's def; at least 1 always lands.
struct HeroCase {
  i32 place, attr, def, amount, taken;
};

TEST_F(TechDamage, DamageHeroByPlaceAttributeAndDefenceAtLeastOne) {
  // clang-format off
  const HeroCase cases[] = {
      {0, 0, 0, 10, 10},
      {3, 0, 0, 10, 16},
      {3, 1, 0, 10, 14},  // sun against sun
      {3, 2, 0, 10, 12},  // water against water
      {3, 3, 0, 10, 10},  // demon
      {3, 4, 0, 10, 8},   // angel
      {3, 4, 2, 10, 4},
      {0, 4, 9, 10, 1},   // far below 1: 1
      {0, 0, 0, 1, 1},
      {0, 0, 0, 2, 2},
      {0, 0, 0, -50, 1},
  };
  // clang-format on
  for (const HeroCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.place << " attr " << c.attr << " def " << c.def);
    host.ClearTranscript();
    g.my.hp = 100;
    g.d.place = c.place;
    g.my.def = c.def;
    Foe(3, "ゴブ", 50, c.attr);
    g.target = 3;
    DamageHero(g, c.amount);
    EXPECT_EQ(g.my.hp, 100 - c.taken);
    EXPECT_EQ(Said(), std::vector<std::string>{std::to_string(c.taken) + "のダメージを受けた"});
  }
}

TEST_F(TechDamage, CriticalChanceByLuckIsNeverBetterThanOneInTwo) {
  const std::pair<i32, i32> cases[] = {{0, 10}, {9, 10}, {10, 9}, {55, 5},  {79, 3},
                                       {80, 2}, {85, 2}, {99, 2}, {-20, 12}};
  for (auto [luck, range] : cases) {
    g.my.luck = luck;
    EXPECT_EQ(RangeOfFirstDraw([&] { CriticalHit(g); }), range) << "luck " << luck;
  }
  Draws({0, 1});
  EXPECT_TRUE(CriticalHit(g));
  EXPECT_FALSE(CriticalHit(g));
}

}  // namespace
}  // namespace sora::test
