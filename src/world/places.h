#pragma once
// The places the hero can enter, each with the boss that waits at its end.
#include <optional>

#include "core/records.h"

namespace sora {

// One place: what EnterPlace copies into d. Texts are UTF-8 here and CP932 in d.
struct PlaceRow {
  i32 place;
  const char* name;
  i32 depth;  // the step where the boss waits
  i32 rank;   // enemy tier 0..4
  const char* boss_name;
  const char* boss_sp_name;
  i32 boss_lv, boss_hp, boss_mp, boss_attr, boss_job, boss_sp;
  const char* words;  // the boss's speech
};

constexpr i32 kFirstPlace = 2, kLastPlace = 18;

// The row of a place 2..18; nullopt for any other number.
std::optional<PlaceRow> FindPlace(i32 place);

// Copies the place's description and boss into d (texts converted to CP932). pos and place are
// left alone.
void FillPlace(td& d, const PlaceRow& row);

}  // namespace sora
