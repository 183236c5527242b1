/*
 * Writes the settings only when a choice is given.
 */
#include "platform/qt/player_choices.h"

namespace sora {

bool SoftEffectsChoice(Settings& settings, std::optional<bool> given) {
  if (given) {
    // An explicit false is stored too, over a remembered true.
    settings.SetSwitch("effects", "soft", *given);
    return *given;
  }
  return settings.Switch("effects", "soft").value_or(false);
}

}  // namespace sora
