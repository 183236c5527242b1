#pragma once
// Named access to the game's fields and controls for scripts: my.hp, my.waza[3].lv, d.pos,
// enemy[2].hp, cur_waza, caption.moji_l, visible.map_box ... Values are UTF-8 text.
#include <optional>
#include <string>
#include <string_view>

#include "ui/game.h"

namespace sora {

// The field's current value, or nullopt for an unknown path.
std::optional<std::string> GetField(Game& g, std::string_view path);

// Sets a field (records only, not controls). Returns false for an unknown path or a bad value.
bool SetField(Game& g, std::string_view path, const std::string& value);

}  // namespace sora
