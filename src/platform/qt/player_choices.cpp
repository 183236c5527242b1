#include "platform/qt/player_choices.h"

namespace sora {

namespace {
const QString kSoftEffects = QStringLiteral("effects/soft");
}

bool SoftEffectsChoice(QSettings& settings, std::optional<bool> given) {
  if (given) {
    settings.setValue(kSoftEffects, *given);
    return *given;
  }
  return settings.value(kSoftEffects, false).toBool();
}

}  // namespace sora
