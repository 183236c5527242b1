#pragma once
// Exploration (the map, places, dungeons) and the town (shops, home, items, the pet).
#include "ui/game.h"

namespace sora {

void EnterPlace(Game& g, u8 place);  // fills d from the place table and shows the dungeon
void LeaveDungeon(Game& g);          // back to the map

void RefreshItemList(Game& g);  // the item panel's list mirrors my.item
void UseItem(Game& g, i32 row);

// The handlers of the map, the dungeon and every town panel.
void RegisterWorldHandlers(Game& g);

}  // namespace sora
