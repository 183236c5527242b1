// magic.dat on any text: five lines a row in field order whatever the line ends, and the
// guarded look-up by technique and level never leaves the table.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/tables.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace sora;
  const std::string_view text = fuzz::AsText(data, size);
  static Tables t;
  FUZZ_CHECK(ParseMagicTable(text, t.magic) == 0);
  const auto lines = fuzz::Lines(text);
  auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };
  for (std::size_t r = 0; r < t.magic.size(); ++r) {
    const tmagic& m = t.magic[r];
    FUZZ_CHECK(m.name == line(5 * r) && m.extra == line(5 * r + 1) && m.power == line(5 * r + 2));
    FUZZ_CHECK(m.cost == line(5 * r + 3) && m.remark == line(5 * r + 4));
  }
  i32 technique = 0, level = 0;
  std::memcpy(&technique, data, std::min(size, sizeof technique));
  if (size > sizeof technique)
    std::memcpy(&level, data + sizeof technique, std::min(size - sizeof technique, sizeof level));
  // The row of that technique and level, or the nearest one when it lies outside the table.
  const std::int64_t wanted = (std::int64_t{technique} - 1) * 10 + (std::clamp(level, 1, 10) - 1);
  const std::int64_t nearest = std::clamp<std::int64_t>(wanted, 0, Tables::kMagic - 1);
  FUZZ_CHECK(&t.Magic(technique, level) == &t.magic[static_cast<std::size_t>(nearest)]);
  return 0;
}
