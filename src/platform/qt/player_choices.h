#pragma once
// The choices a player makes for the game itself that outlast a run, kept in the settings
// file beside the window's scale and full screen: the softer effects.
#include "ui/settings.h"

#include <optional>

namespace sora {

// Softer flashes and shakes: the choice given on the command line, which is remembered, else the
// one remembered, else off.
bool SoftEffectsChoice(Settings& settings, std::optional<bool> given);

}  // namespace sora
