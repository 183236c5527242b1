// item.dat on any text: it never faults, a bad line it names really is one, and what it reads
// writes back as four lines a row that read again to the same rows.
#include <cstring>

#include "core/tables.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace sora;
  const std::string_view text = fuzz::AsText(data, size);
  static Tables first, second;
  first.item = {};
  if (int bad = ParseItemTable(text, first.item)) {
    fuzz::CheckBadLine(text, bad);
    return 0;
  }
  std::string written;
  for (const titem& row : first.item) {
    FUZZ_CHECK(row.name.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(row.about.find_first_of("\r\n") == std::string::npos);
    written +=
        row.name + "\r\n" + row.about + "\r\n" + std::to_string(row.kind) + "\r\n" + std::to_string(row.value) + "\r\n";
  }
  FUZZ_CHECK(ParseItemTable(written, second.item) == 0);
  for (std::size_t r = 0; r < first.item.size(); ++r) {
    const titem &a = first.item[r], &b = second.item[r];
    FUZZ_CHECK(a.name == b.name && a.about == b.about && a.kind == b.kind && a.value == b.value);
  }
  i32 index = 0;
  std::memcpy(&index, data, std::min(size, sizeof index));
  const titem* row = &first.Item(index);
  FUZZ_CHECK(row >= first.item.data() && row < first.item.data() + first.item.size());
  return 0;
}
