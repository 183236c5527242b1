// The end of a battle: recovery, the boss rewards, defeat, and flight.
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/commands.h"
#include "core/text.h"
#include "ui/messages.h"
#include "ui/slots.h"
#include "ui/sound.h"
#include "ui/status.h"

namespace sora {

namespace {

// Where the battle's end leads, through the layer above that owns it.
void Exit(Game& g, void (*exit)(Game&), const char* what) {
  if (!exit) throw std::logic_error(std::string("a battle ended with no layer to lead it ") + what);
  exit(g);
}
void ExitToMap(Game& g) { Exit(g, g.battleExits.leaveDungeon, "back to the map"); }
void ExitToEnding(Game& g) { Exit(g, g.battleExits.ending, "to the ending"); }

// What beating a place's boss gives beyond the gold every boss leaves, in the order said.
struct BossReward {
  i32 place = 0;
  std::string notice{};    // said first, or empty
  int closesArena = 0;     // the arena flag cleared and its map button hidden, or 0
  i32 gold = 0;            // more gold found, or 0
  int trophy = -1;         // the figure whose fight is now won, or -1
  int opensArena = 0;      // the arena flag set, or 0
  std::string appeared{};  // said when an arena opens
  int prize = 0;           // the catalogue row given, or 0
};

const std::vector<BossReward>& BossRewards() {
  static const std::vector<BossReward> rows = {
      {.place = 7, .gold = 3000},
      {.place = 8, .gold = 7000},
      {.place = 9, .notice = SJ("闘技場は幻のように消え去った・・・・"), .closesArena = 9, .gold = 5000},
      {.place = 10, .notice = SJ("土地だけが残った・・・・"), .gold = 8000},
      {.place = 11, .notice = SJ("土地だけが残った・・・・"), .gold = 9000},
      {.place = 12, .notice = SJ("闘技場は幻のように消え去った・・・・"), .closesArena = 12, .gold = 15000},
      {.place = 13, .trophy = 10, .opensArena = 9, .appeared = SJ("【幻の試合場スペシャリスト１】が出現した・・・・")},
      {.place = 14, .trophy = 11, .prize = 301},
      {.place = 15, .trophy = 12, .prize = 302},
      {.place = 16, .trophy = 13, .prize = 303},
      {.place = 17, .trophy = 14, .opensArena = 12, .appeared = SJ("【幻の試合場スペシャリスト４】が出現した・・・・")},
      {.place = 18, .trophy = 15, .prize = 304},
  };
  return rows;
}

const char* ArenaButton(int flag) { return flag == 9 ? "map9" : "map12"; }

void SayGold(Game& g, i32 gold) { Say(g, SJ("金塊") + Num(gold) + SJ("円を発見した")); }

void GiveExtraReward(Game& g, const BossReward& r) {
  tmy& my = g.my;
  if (!r.notice.empty()) {
    Say(g, r.notice);
    g.Sleep(200);
  }
  if (r.closesArena) {
    my.flag[static_cast<std::size_t>(r.closesArena)] = 0;
    g.c(ArenaButton(r.closesArena)).Hide();
  }
  if (r.gold) {
    my.money += r.gold;
    SayGold(g, r.gold);
    g.Sleep(200);
  }
  if (r.trophy >= 0) my.toy[static_cast<std::size_t>(r.trophy)] = 2;
  if (r.opensArena) {
    my.flag[static_cast<std::size_t>(r.opensArena)] = 1;
    Say(g, r.appeared);
    g.Sleep(200);
  }
  if (r.prize) {
    my.item[static_cast<std::size_t>(r.prize)] = 1;
    Say(g, SJ("【") + g.tables.Item(r.prize).name + SJ("】を入手した！"));
    g.Sleep(200);
  }
}

void BossBeaten(Game& g) {
  tmy& my = g.my;
  my.plant += 1;
  const i32 gold = (g.d.place + 1) * 100 + my.lv * 30;
  my.money += gold;
  SayGold(g, gold);
  // Beating a boss of places up to 7 opens what comes after it.
  if (g.d.place <= 7 && g.d.place + 1 >= 0) my.flag[static_cast<std::size_t>(g.d.place + 1)] = 1;
  for (const BossReward& r : BossRewards())
    if (r.place == g.d.place) GiveExtraReward(g, r);
  if (g.d.place == 7) {
    // The last boss: the ending, from which the game does not return to the map.
    ExitToEnding(g);
    return;
  }
  g.boss_fight = 0;
  ExitToMap(g);
}

void Flee(Game& g) {
  for (const char* panel : {"battle_box", "w_box", "t_box", "m_box"}) g.c(panel).Hide();
  if (g.boss_fight == 1) {
    Say(g, SJ("逃げられない！"));
    NextEnemyTurn(g);
    return;
  }
  Say(g, g.my.name + SJ("＞逃げる") + SJ("\r↓\r↓\r↓"));
  // Two in three at luck 0..9, one in two at 10..19, never from 20 on.
  i32 n = 3 - Div(g.my.luck, 10);
  if (n < 0) n = 1;
  if (g.Random(n) != 0) {
    Say(g, SJ("↓\r↓\r↓\r成功！"));
    Say(g, SJ("経験値を10取得した"));
    g.my.exp += 10;
    g.my.flee += 1;
    EndBattle(g);
  } else {
    Say(g, SJ("↓\r↓\r↓\r失敗！"));
    NextEnemyTurn(g);
  }
}

}  // namespace

void EndBattle(Game& g) {
  PlayMusic(g, "not");
  ParkOffScreen(g.c("mark"));
  ParkOffScreen(g.c("mark2"));
  for (const char* panel : {"battle_box", "w_box", "t_box", "m_box"}) g.c(panel).Hide();
  for (const EnemySlot& slot : kEnemySlots) g.c(slot.panel).Hide();
  for (i32 k = 1; k <= 4; ++k) {
    tenemy& e = g.enemy[static_cast<std::size_t>(k)];
    e.hp = 0;
    e.name.clear();
    e.state = kDead;
  }
  // A partial recovery; the next status refresh cuts what passes the maxima.
  g.my.hp += Div(g.my.max_hp, 4);
  g.my.mp += Div(g.my.max_mp, 3);
  g.my.state = kNone;

  if (g.boss_fight == 1) {
    BossBeaten(g);
    return;
  }
  g.c("d_state").Show();
  g.c("danjyon_box").Show();
  PlayMusic(g, g.Random(2) == 0 ? "lumo0.mid" : "lumo2.mid");
  // The battle picture closes with a black square growing from its centre.
  Ctl cg = g.c("cg");
  cg.SetPen(cl::Black);
  cg.SetBrush(cl::Black);
  for (int i = 0; i <= 25; ++i) {
    const int x = (25 - i) * 4;
    cg.FillRect({x, x, 200 - x, 200 - x});
    g.Repaint();
    g.Sleep(1);
  }
}

// The hero has fallen: the spirits, the spirit's name and half the money are lost.
void LoseBattle(Game& g) {
  tmy& my = g.my;
  my.hp = 0;
  Say(g, my.name + SJ("は死んでしまった"));
  my.sp = 0;
  RefreshStatus(g);
  Say(g, my.name + SJ("の精霊【") + my.sp_name + SJ("】が奪われた"));
  my.sp_name = SJ("ぬけがら");
  RefreshStatus(g);
  my.money = Div(my.money, 2);
  RefreshStatus(g);
  Say(g, SJ("お金が1/2になった\r････復活した"));
  my.hp = my.max_hp;
  my.mp = my.max_mp;
  g.boss_fight = 0;
  EndBattle(g);
  ExitToMap(g);
}

void RegisterBattleEndHandlers(Game& game) {
  game.Register("Button50Click", [](Game& g, ControlId) { Flee(g); });
}

}  // namespace sora
