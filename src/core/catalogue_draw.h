#pragma once
// The two draws of a catalogue row over rows 0..252, the treasure of a won battle or a theft and
// the ordinary find of a search or a trap box, differ only in their two rules: which rows they
// take, and how often they draw again past a row the hero holds.
#include <optional>

#include "core/random.h"
#include "core/records.h"
#include "core/tables.h"

namespace sora {

struct CatalogueDraw {
  bool (*takes)(const titem& row);  // a row it does not take is drawn again without limit
  i32 heldRedraws;                  // a held row is drawn again while fewer redraws than this were made
};

// The first draw comes from 0..251 and every redraw from 0..252. The row drawn, or nullopt when the
// hero holds the row it stopped on, or when no row of the catalogue is one it takes.
std::optional<i32> DrawCatalogueRow(RandomSource& random, const Tables& tables, const tmy& my,
                                    const CatalogueDraw& rule);

}  // namespace sora
