// The CP932 conversions on any bytes: decoding always gives well-formed UTF-8 (a bad byte becomes
// U+FFFD), encoding always gives CP932 that decodes without a bad byte, and decoded text survives
// a round trip; cutting at n bytes never splits a double-byte character.
#include "core/text.h"

#include <algorithm>

#include "fuzz/check.h"

namespace {

bool WellFormedUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

const std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace sora;
  const std::string_view bytes = fuzz::AsText(data, size);

  const std::string utf8 = SjisToUtf8(bytes);
  FUZZ_CHECK(WellFormedUtf8(utf8));
  // What decoding gave is text CP932 can hold, except the replacement marks, which encode as '?'.
  const std::string again = SjisToUtf8(ToSjis(utf8));
  FUZZ_CHECK(again == ReplaceAll(utf8, kReplacement, "?"));

  // The same bytes read as UTF-8 (a script or a literal): encoding never makes bad CP932.
  const std::string sjis = ToSjis(bytes);
  FUZZ_CHECK(SjisToUtf8(sjis).find(kReplacement) == std::string::npos);

  const std::size_t n = size ? data[0] : 0;
  const std::string cut = CutBytes(bytes, n);
  FUZZ_CHECK(bytes.starts_with(cut));
  FUZZ_CHECK(cut.size() == std::min(n, bytes.size()) ||
             (cut.size() + 1 == n && IsLeadByte(static_cast<unsigned char>(bytes[n - 1]))));
  return 0;
}
