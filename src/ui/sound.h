#pragma once
// Sound effects and music, through the host's speakers.
#include <string_view>

#include "ui/game.h"

namespace sora {

// Plays a WAV of dat/ once, queued behind the effects still playing. Failures stay silent.
void PlaySound(Game& g, std::string_view file);

// Plays a MIDI of dat/ from its start, looping, when the music switch is on.
// "not" stops the music; an empty name does nothing.
void PlayMusic(Game& g, std::string_view file);

}  // namespace sora
