// The save-file reader on any text: it never faults, a bad line it names really is one, and
// whatever it reads writes back as 1968 CR LF lines that read again to the same record.
#include "core/save_file.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace sora;
  const std::string_view text = fuzz::AsText(data, size);
  tmy first;
  if (int bad = ParseSave(text, first)) {
    fuzz::CheckBadLine(text, bad);
    return 0;
  }
  const std::string written = FormatSave(first);
  FUZZ_CHECK(fuzz::CrLfLines(written) == 1968);
  tmy second;
  second.state = 7;  // never saved, so never read
  FUZZ_CHECK(ParseSave(written, second) == 0);
  FUZZ_CHECK(second.state == 7);
  FUZZ_CHECK(second.name == first.name && second.pet_name == first.pet_name);
  FUZZ_CHECK(FormatSave(second) == written);
  return 0;
}
