#include "story/developer.h"

#include "battle/battle.h"

namespace sora {

namespace {

// Every technique back to level 1 and a small hero to try them with.
void AllTechniques(Game& g) {
  for (int n = 1; n <= 24; ++n) g.my.waza[static_cast<std::size_t>(n)].lv = 1;
  g.my.max_hp = 30;
  g.my.hp = 30;
  g.my.max_mp = 8;
  g.my.mp = 8;
}

// The hovered technique one level up; with none hovered, entry 0, which no technique uses.
void RaiseHoveredTechnique(Game& g) {
  if (g.cur_waza < g.my.waza.size()) g.my.waza[g.cur_waza].lv += 1;
}

void StrongHero(Game& g) {
  g.my.lv += 10;
  g.my.max_hp = 9999;
  g.my.hp = 9999;
  g.my.max_mp = 999;
  g.my.mp = 999;
  g.my.sp = 999;
}

void AnyFigure(Game& g) { g.my.toy[static_cast<std::size_t>(g.Random(17))] = 1; }

// The buttons play no sound of their own: 敵出現, 戦闘終了 and the two turns bring the sounds and
// music of what they start. The next status refresh shows each result and cuts what is out of
// range.
struct DevButton {
  const char* handler;
  void (*effect)(Game&);
};

constexpr DevButton kButtons[] = {
    {"Button2Click", AllTechniques},                          // 全技
    {"Button3Click", [](Game& g) { StartBattle(g); }},        // 敵出現
    {"Button4Click", [](Game& g) { EndBattle(g); }},          // 戦闘終了
    {"Button5Click", [](Game& g) { NextEnemyTurn(g); }},      // 敵のターン
    {"Button6Click", [](Game& g) { AllyTurn(g); }},           // 味方のターン
    {"Button10Click", [](Game& g) { g.my.star += 10; }},      // star
    {"Button54Click", [](Game& g) { g.my.money = 100000; }},  // かね
    {"Button55Click", [](Game& g) { g.my.lv = 101; }},        // lv:=100; (101 opens ｽﾍﾟｼｬﾘｽﾄ2)
    {"Button57Click", RaiseHoveredTechnique},                 // w.lv
    {"Button58Click", [](Game& g) { g.my.exp += 99; }},       // exp
    {"Button59Click", [](Game& g) { g.d.pos = 40; }},         // d
    {"Button40Click", StrongHero},                            // lvup
    {"Button25Click", AnyFigure},                             // フシギュア
};

}  // namespace

void RegisterDeveloperHandlers(Game& game) {
  // 初期化 (Button60) and マップへ (first_b) use the start panel's own handlers.
  for (const DevButton& b : kButtons) game.Register(b.handler, [effect = b.effect](Game& g, ControlId) { effect(g); });
}

}  // namespace sora
