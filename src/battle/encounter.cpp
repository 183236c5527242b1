// Encounters: how many enemies come, how each is made, how they appear, and who moves first.
#include <string>

#include "battle/battle.h"
#include "battle/names.h"
#include "battle/techniques.h"
#include "core/text.h"
#include "ui/messages.h"
#include "ui/slots.h"
#include "ui/sound.h"
#include "ui/status.h"

namespace sora {

namespace {

// The level of a new enemy: around the hero's, then shifted by the place's tier, at least 1.
i32 MakeLevel(Game& g) {
  static const i32 kOffset[12] = {-2, -1, -1, -1, 0, 0, 0, 0, 1, 2, -3, 0};
  static const i32 kRankShift[5] = {-1, 0, 1, 2, 3};
  i32 lv = g.my.lv + kOffset[g.Random(12)];
  if (g.d.rank >= 0 && g.d.rank <= 4) lv += kRankShift[g.d.rank];
  return lv < 1 ? 1 : lv;
}

// The kind grows with the hero's level and the place's tier; 27 and above is one kind.
void MakeKindAndAttribute(Game& g, tenemy& e) {
  e.job = g.Random(Div(g.my.lv, 2) + g.d.rank);
  if (e.job >= 27) e.job = 27;
  e.attr = g.Random(5);
}

// Loads the picture of a kind into the slot's image; a missing picture falls back to unit-1.
void LoadPicture(Game& g, i32 slot, const std::string& file, i32 job) {
  Ctl image = g.c(SlotPicture(slot));
  if (job < 27) {
    if (!image.LoadPicture(g.paths.Cg(file))) image.LoadPicture(g.paths.Cg("unit-1.bmp"));
  } else {
    image.LoadPicture(g.paths.Cg("unit-1.bmp"));
  }
}

std::string UnitPicture(i32 job) { return "unit" + Num(job) + ".bmp"; }

// What both encounters do before any enemy is made.
void ClearTheField(Game& g, bool ordinary) {
  if (ordinary) g.c("mark").SetCaption(SJ("▼"));
  ParkOffScreen(g.c("mark"));
  ParkOffScreen(g.c("mark2"));
  for (const EnemySlot& slot : kEnemySlots) g.c(slot.panel).SetTransparent(true);
  for (i32 k = 1; k <= 4; ++k) {
    tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    e.hp = 0;
    e.name.clear();
    e.state = kDead;
  }
}

// The enemy of a slot is on the field: its picture grows from the centre of its quadrant with no
// pause between frames, its panel shows, it is announced.
void Arrive(Game& g, i32 slot, std::string& announcement) {
  GrowIntoQuadrant(g, slot, SlotPicture(slot));
  tenemy& e = g.enemy[static_cast<std::size_t>(slot)];
  e.state = kNone;
  RefreshStatus(g);
  announcement += e.name + SJ("が現れた") + "\r";
}

// Nine times in ten the hero side moves first.
void FirstMove(Game& g, bool boss) {
  if (g.Random(10) != 0) {
    AllyTurn(g);
    return;
  }
  Say(g, SJ("敵の先制攻撃"));
  if (boss) g.turn_slot = 0;
  NextEnemyTurn(g);
}

}  // namespace

namespace {

// How an encounter makes its enemies: the same steps, with numbers of its own.
struct EnemyMaking {
  i32 hpPerLevel;             // most Hp: hpPerLevel × lv + 5 + Random(lv)
  i32 mpSpread;               // most Mp: 8 + Random(mpSpread)
  i32 spPerLevel, spPerHalf;  // spirits: spPerLevel × lv + spPerHalf × (lv div 2) + Random(spSpread)
  i32 spSpread;
};
constexpr EnemyMaking kOrdinary{5, 8, 2, 1, 8};
constexpr EnemyMaking kBossCompany{4, 13, 3, 0, 10};

// Makes the enemy of slot k by the encounter's numbers (level, name, Hp, Mp, kind, attribute and
// spirits, in the order of their draws).
tenemy& MakeEnemy(Game& g, i32 k, const EnemyMaking& m) {
  tenemy& e = g.enemy[static_cast<std::size_t>(k)];
  e.lv = MakeLevel(g);
  e.name = MakeName(g);
  e.max_hp = m.hpPerLevel * e.lv + 5 + g.Random(e.lv);
  e.max_mp = 8 + g.Random(m.mpSpread);
  e.hp = e.max_hp;
  e.mp = e.max_mp;
  MakeKindAndAttribute(g, e);
  e.sp = m.spPerLevel * e.lv + m.spPerHalf * Div(e.lv, 2) + g.Random(m.spSpread);
  e.sp_name = g.tables.Aiko(Div(e.sp, 10));
  return e;
}

}  // namespace

void StartBattle(Game& g) {
  PlayMusic(g, "lumo_s" + Num(g.Random(3) + 1) + ".mid");
  ClearTheField(g, true);

  // More enemies come the deeper the place, up to four from place 4 on.
  static const i32 kCount[9][4] = {{1, 2, 2, 2}, {1, 2, 2, 2}, {1, 2, 2, 2}, {1, 2, 2, 2}, {1, 1, 1, 1},
                                   {1, 1, 1, 1}, {1, 2, 3, 3}, {1, 2, 3, 3}, {1, 2, 3, 4}};
  const i32 p = g.d.place >= 4 ? 4 : g.d.place;
  const i32 column = p <= 1 ? 0 : p - 1;
  const i32 n = kCount[g.Random(9)][column];

  std::string announcement;
  for (i32 k = 1; k <= n; ++k) {
    const tenemy& e = MakeEnemy(g, k, kOrdinary);
    LoadPicture(g, k, UnitPicture(e.job), e.job);
    Arrive(g, k, announcement);
  }
  Say(g, announcement);
  g.turn_slot = 0;
  FirstMove(g, false);
}

void StartBossBattle(Game& g) {
  PlayMusic(g, "lumo3.mid");
  ClearTheField(g, false);

  // The boss never comes alone: two to four enemies.
  const i32 n = g.d.place >= 4 ? 4 : (g.d.place <= 1 ? 2 : g.d.place);
  std::string announcement;
  for (i32 k = 1; k <= n; ++k) {
    tenemy& e = MakeEnemy(g, k, kBossCompany);
    if (k == 1) {
      // The boss itself is the place's own, whatever was drawn for it.
      e.lv = g.d.boss_lv;
      e.name = g.d.boss_name;
      e.max_hp = e.hp = g.d.boss_hp;
      e.max_mp = e.mp = g.d.boss_mp;
      e.job = g.d.boss_job;
      e.attr = g.d.boss_attr;
      e.sp = g.d.boss_sp;
      e.sp_name = g.d.boss_sp_name;
      e.state = kNone;
    }
    LoadPicture(g, k, k == 1 ? "boss" + Num(g.d.place) + ".bmp" : UnitPicture(e.job), e.job);
    Arrive(g, k, announcement);
  }
  g.turn_slot = 0;
  Say(g, announcement);
  g.Sleep(300);
  Say(g, SJ("「") + g.d.words + SJ("」"));
  g.Sleep(400);
  FirstMove(g, true);
}

}  // namespace sora
