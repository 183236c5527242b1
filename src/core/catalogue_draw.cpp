#include "core/catalogue_draw.h"

namespace sora {

std::optional<i32> DrawCatalogueRow(RandomSource& random, const Tables& tables, const tmy& my,
                                    const CatalogueDraw& rule) {
  constexpr i32 kLastRow = 252;
  // Rows it does not take are drawn again without limit: a catalogue without one it takes would
  // never end that, so it finds nothing instead.
  bool any = false;
  for (i32 r = 0; r <= kLastRow && !any; ++r) any = rule.takes(tables.Item(r));
  if (!any) return std::nullopt;

  const auto held = [&](i32 row) { return my.item[static_cast<std::size_t>(row)] == 1; };
  i32 r = random(kLastRow);
  i32 redraws = 0;
  while (!rule.takes(tables.Item(r)) || (held(r) && redraws < rule.heldRedraws)) {
    r = random(kLastRow + 1);
    ++redraws;
  }
  if (held(r)) return std::nullopt;
  return r;
}

}  // namespace sora
