#pragma once
// The battle: the roster's helpers, encounters, the hero's action, the enemies' and the allies'
// turns, and the end of a battle. A whole battle runs as one chain inside the handler that
// started it, until the command panel waits for the player again.
#include <string>

#include "ui/game.h"

namespace sora {

// Roster and encounters.
i32 PickLivingEnemy(Game& g);   // a random slot with hp > 0, or 0
void ShowTargets(Game& g);      // offers the living enemies in the panel ＷＨＯ
void StartBattle(Game& g);      // an ordinary encounter
void StartBossBattle(Game& g);  // the boss at a dungeon's end; boss_fight is already 1

// The hero's side.
void UseTechnique(Game& g);  // performs cur_waza on target, then the enemies act
// Strikes enemy[target]. Reads besides the amount: the target's attribute for the hero's opposite
// one, and cur_waza for the power bonus (attack or magic) whoever strikes, the hero's last
// technique deciding it in the allies' and the enemies' turns too.
void DamageEnemy(Game& g, i32 amount);
// Strikes the hero. Reads besides the amount: d.place, and the attribute of the enemy in slot
// target for the defence: whatever slot the latest action aimed at, not always the one acting.
void DamageHero(Game& g, i32 amount);
void AllyTurn(Game& g);

// The enemies' side. NextEnemyTurn hands the turn on to the next enemy that can act, or to the
// hero side; it must be its caller's last act (battle/turn_chain.h checks that).
void NextEnemyTurn(Game& g);
void EnemyAct(Game& g, u8 slot);

// The end.
void EndBattle(Game& g);
void LoseBattle(Game& g);

// The command panel's and the flight's handlers.
void RegisterBattleHandlers(Game& g);

}  // namespace sora
