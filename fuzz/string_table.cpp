// A one-string-a-row table (name.dat, e_job.dat, aiko.dat, f.dat, open.dat) on any text: row r
// is line r + 1 whatever the line ends, rows past the end are empty, and the guarded look-ups
// never leave the table.
#include <cstring>

#include "core/tables.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace sora;
  const std::string_view text = fuzz::AsText(data, size);
  static Tables t;
  const int count = Tables::kAiko;
  FUZZ_CHECK(ParseStringTable(text, t.aiko.data(), count) == 0);
  const auto lines = fuzz::Lines(text);
  for (int r = 0; r < count; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    FUZZ_CHECK(t.aiko[i] == (i < lines.size() ? lines[i] : std::string_view()));
  }
  // Look-ups by an index taken from the text itself, as a spirit count or an opening line would be.
  i32 index = 0;
  std::memcpy(&index, data, std::min(size, sizeof index));
  FUZZ_CHECK(&t.Aiko(index) >= t.aiko.data() && &t.Aiko(index) < t.aiko.data() + count);
  FUZZ_CHECK(&t.Opening(index) >= t.opening.data() && &t.Opening(index) < t.opening.data() + Tables::kOpening);
  return 0;
}
