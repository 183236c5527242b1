// Stand-ins for operations whose subsystems are still being built, so that every part of the
// game links while they land. Each real definition replaces its stand-in (these are weak).
// This file goes away once every subsystem is in.
#include <iostream>

#include "battle/battle.h"
#include "story/story.h"
#include "ui/effects.h"
#include "ui/status.h"
#include "world/world.h"

namespace sora {

namespace {
void NotYet(const char* what) { std::cerr << "soramina4: " << what << " is not built yet\n"; }
}  // namespace

[[gnu::weak]] void RefreshStatus(Game&) {}
// The linker matches a real definition by name, namespace and parameter types together. A
// definition with other parameters, say an int in place of this u8, would be a separate overload,
// and calls made through this signature would still end here.
[[gnu::weak]] void FlashEnemy(Game&, u8) { NotYet("FlashEnemy"); }
[[gnu::weak]] void ShakeWindow(Game&) { NotYet("ShakeWindow"); }
[[gnu::weak]] void SweepUp(Game&) { NotYet("SweepUp"); }
[[gnu::weak]] void SweepDown(Game&) { NotYet("SweepDown"); }
[[gnu::weak]] void FlashActor(Game&) { NotYet("FlashActor"); }
[[gnu::weak]] void BlueSweep(Game&) { NotYet("BlueSweep"); }
[[gnu::weak]] void RedBox(Game&) { NotYet("RedBox"); }
[[gnu::weak]] void LimeBox(Game&) { NotYet("LimeBox"); }
[[gnu::weak]] void RedSweepActor(Game&) { NotYet("RedSweepActor"); }
[[gnu::weak]] void RedSweep(Game&) { NotYet("RedSweep"); }
[[gnu::weak]] void FloatText(Game&, const std::string&) { NotYet("FloatText"); }
// The callers need a value, so this gives 0, which is outside the fighting slots 1..4 and is what
// Game::target uses for none.
[[gnu::weak]] i32 PickLivingEnemy(Game&) { NotYet("PickLivingEnemy"); return 0; }
[[gnu::weak]] void ShowTargets(Game&) { NotYet("ShowTargets"); }
[[gnu::weak]] std::string MakeName(Game&) { NotYet("MakeName"); return {}; }
[[gnu::weak]] void StartBattle(Game&) { NotYet("StartBattle"); }
[[gnu::weak]] void StartBossBattle(Game&) { NotYet("StartBossBattle"); }
[[gnu::weak]] void UseTechnique(Game&) { NotYet("UseTechnique"); }
[[gnu::weak]] void DamageEnemy(Game&, i32) { NotYet("DamageEnemy"); }
[[gnu::weak]] void DamageHero(Game&, i32) { NotYet("DamageHero"); }
[[gnu::weak]] void AllyTurn(Game&) { NotYet("AllyTurn"); }
[[gnu::weak]] void NextEnemyTurn(Game&) { NotYet("NextEnemyTurn"); }
[[gnu::weak]] void EnemyAct(Game&, u8) { NotYet("EnemyAct"); }
[[gnu::weak]] void EndBattle(Game&) { NotYet("EndBattle"); }
[[gnu::weak]] void LoseBattle(Game&) { NotYet("LoseBattle"); }
[[gnu::weak]] void EnterPlace(Game&, u8) { NotYet("EnterPlace"); }
[[gnu::weak]] void LeaveDungeon(Game&) { NotYet("LeaveDungeon"); }
[[gnu::weak]] void RefreshItemList(Game&) { NotYet("RefreshItemList"); }
[[gnu::weak]] void UseItem(Game&, i32) { NotYet("UseItem"); }
[[gnu::weak]] void ShowEnding(Game&) { NotYet("ShowEnding"); }

}  // namespace sora

#include "battle/enemy_actions.h"

namespace sora {
// Returns false with no action performed and the Game unchanged; the slot and the number passed in
// are ignored.
[[gnu::weak]] bool PerformEnemyAction(Game&, u8, int) { NotYet("PerformEnemyAction"); return false; }
}  // namespace sora
