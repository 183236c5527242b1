#pragma once
// The message window: Say types a message two bytes a step, then holds it for my.wait ms.
#include <string>

#include "ui/game.h"

namespace sora {

// Types text (CP932) into moji_l: L bytes take floor((L+1)/2)+1 steps of 10 ms, then my.wait ms.
void Say(Game& g, const std::string& text);

}  // namespace sora
