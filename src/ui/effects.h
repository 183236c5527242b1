#pragma once
// The battle picture's effects: each draws frame by frame on cg, repaints and sleeps.
// Every effect but FlashEnemy leaves cg as it was; all but ShakeWindow and FloatText leave
// cg's pen and brush black.
#include <string>

#include "ui/game.h"

namespace sora {

void FlashEnemy(Game& g, u8 slot);  // colour by cur_waza; nothing for slot 0
void ShakeWindow(Game& g);
void SweepUp(Game& g);
void SweepDown(Game& g);
void FlashActor(Game& g);     // the quadrant of turn_slot
void BlueSweep(Game& g);      // by target
void RedBox(Game& g);         // by target
void LimeBox(Game& g);        // by target
void RedSweepActor(Game& g);  // the quadrant of turn_slot
void RedSweep(Game& g);
void FloatText(Game& g, const std::string& text);  // CP932

}  // namespace sora
