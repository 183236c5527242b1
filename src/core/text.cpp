#include "core/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "core/kept.h"

namespace sora {
namespace {

// The conversion table, written at build time by tools/mkcp932 from the build machine's iconv
// (glibc's CP932), so that every platform converts exactly as the desktop does without asking
// an iconv of its own (some have no CP932 at all).
#include "cp932_table.inc"

// Where each first byte's 256 pairs start in kPairs, or -1 for a byte that starts none.
constexpr std::array<int, 256> kPairStart = [] {
  std::array<int, 256> start{};
  start.fill(-1);
  for (std::size_t i = 0; i < std::size(kLeads); ++i) start[kLeads[i]] = static_cast<int>(i * 256);
  return start;
}();

// Writes cp's UTF-8 at `to`; returns the byte after it.
char* PutUtf8(char* to, std::uint32_t cp) {
  if (cp < 0x80) {
    *to++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *to++ = static_cast<char>(0xC0 | cp >> 6);
    *to++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *to++ = static_cast<char>(0xE0 | cp >> 12);
    *to++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *to++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *to++ = static_cast<char>(0xF0 | cp >> 18);
    *to++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    *to++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *to++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return to;
}

// Length of the UTF-8 sequence starting with c (1 for a stray byte): how far a character that
// cannot be written is stepped over.
std::size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// The character of the well-formed UTF-8 sequence at the start of in (its length in *length), or
// -1 for a sequence that is not one: a bad first or following byte, a sequence cut short, or one
// longer than its character needs.
long ReadUtf8(std::string_view in, std::size_t* length) {
  const auto c = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
  const unsigned char first = c(0);
  std::size_t n;
  long cp;
  if (first < 0x80) {
    *length = 1;
    return first;
  } else if (first >= 0xC2 && first < 0xE0) {
    n = 2, cp = first & 0x1F;
  } else if (first >= 0xE0 && first < 0xF0) {
    n = 3, cp = first & 0x0F;
  } else if (first >= 0xF0 && first < 0xF8) {
    n = 4, cp = first & 0x07;
  } else {
    return -1;
  }
  if (in.size() < n) return -1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((c(i) & 0xC0) != 0x80) return -1;
    cp = cp << 6 | (c(i) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return -1;
  *length = n;
  return cp;
}

// The CP932 bytes of a Unicode character (kNothing: written as nothing), or -1 when it has none.
long Encoded(long cp) {
  const auto c = static_cast<std::uint32_t>(cp);
  const auto* end = std::end(kEncoded);
  const auto* it =
      std::lower_bound(std::begin(kEncoded), end, c, [](const auto& entry, std::uint32_t v) { return entry[0] < v; });
  return it != end && (*it)[0] == c ? static_cast<long>((*it)[1]) : -1;
}

}  // namespace

std::string ToSjis(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 0;
    const long cp = ReadUtf8(utf8.substr(i), &length);
    const long bytes = cp < 0 ? -1 : Encoded(cp);
    if (bytes < 0) {
      // Not a character, or none CP932 holds: one '?', and the sequence its first byte starts
      // is stepped over.
      out.push_back('?');
      i += std::min(utf8.size() - i, Utf8Length(static_cast<unsigned char>(utf8[i])));
      continue;
    }
    if (bytes >= 0x100 && bytes != static_cast<long>(kNothing)) out.push_back(static_cast<char>(bytes >> 8));
    if (bytes != static_cast<long>(kNothing)) out.push_back(static_cast<char>(bytes & 0xFF));
    i += length;
  }
  return out;
}

const std::string& SjisOfLiteral(Utf8Literal literal) {
  static const std::string none;
  const char* utf8 = literal.c_str();
  if (!utf8) return none;
  thread_local std::unordered_map<const char*, std::string> kept;
  auto it = kept.find(utf8);
  if (it == kept.end()) it = kept.emplace(utf8, ToSjis(utf8)).first;
  else if (CheckingKept() && it->second != ToSjis(utf8)) KeptValueWrong("a literal's CP932 differs from its text's");
  return it->second;
}

std::string SjisToUtf8(std::string_view sjis) {
  // Written straight into a string long enough for the longest text, then cut to what was
  // written: a byte gives at most three bytes of UTF-8 (a half-width kana, or U+FFFD for one
  // refused), a pair at most four.
  std::string out(sjis.size() * 3, '\0');
  char* to = out.data();
  for (std::size_t i = 0; i < sjis.size();) {
    const auto first = static_cast<unsigned char>(sjis[i]);
    std::uint32_t cp = kSingle[first];
    std::size_t width = 1;
    if (cp == kLead && i + 1 < sjis.size()) {
      cp = kPairs[static_cast<std::size_t>(kPairStart[first]) + static_cast<unsigned char>(sjis[i + 1])];
      width = 2;
    }
    if (cp == kLead || cp == kRefused) {
      // A refused byte or pair, or a first byte at the very end: one byte stepped over.
      cp = 0xFFFD;
      width = 1;
    }
    to = PutUtf8(to, cp);
    i += width;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string Num(i32 v) { return std::to_string(v); }

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string CutBytes(std::string_view s, std::size_t n) {
  if (n >= s.size()) return std::string(s);
  std::size_t i = 0;
  while (i < n) {
    std::size_t width = IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    if (i + width > n) break;
    i += width;
  }
  return std::string(s.substr(0, i));
}

}  // namespace sora
