// Writes the game's CP932 conversion table as C++ source, asked character by character of the
// build machine's iconv (glibc's CP932), so that the game converts its texts with a table of its
// own on every platform, whatever iconv the platform has or lacks.
//   mkcp932 OUTPUT.inc
// The table holds, for each byte, what it is alone (a character, the first byte of a pair, or
// refused); for each first byte, what every pair starting with it is; and every Unicode character
// iconv can write in CP932, with its bytes.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum class Outcome { Converted, CutShort, Refused };

// What iconv makes of in alone, from a fresh state.
Outcome Once(iconv_t cd, const std::string& in, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[16];
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  out.assign(buffer, static_cast<std::size_t>(dst - buffer));
  if (r != static_cast<size_t>(-1) && srcLeft == 0) return Outcome::Converted;
  return r == static_cast<size_t>(-1) && errno == EINVAL ? Outcome::CutShort : Outcome::Refused;
}

// The one character of a UTF-8 text iconv wrote, or -1 when it wrote anything else.
long OneCodePoint(const std::string& utf8) {
  if (utf8.empty()) return -1;
  const auto c = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  std::size_t n = c(0) < 0x80 ? 1 : c(0) < 0xE0 ? 2 : c(0) < 0xF0 ? 3 : 4;
  if (utf8.size() != n) return -1;
  long cp = n == 1 ? c(0) : c(0) & (0xFF >> (n + 1));
  for (std::size_t i = 1; i < n; ++i) cp = cp << 6 | (c(i) & 0x3F);
  return cp;
}

std::string Utf8(long cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | cp >> 18);
    s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "mkcp932: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: mkcp932 OUTPUT.inc");
  iconv_t toUtf8 = iconv_open("UTF-8", "CP932");
  iconv_t toSjis = iconv_open("CP932", "UTF-8");
  if (toUtf8 == reinterpret_cast<iconv_t>(-1) || toSjis == reinterpret_cast<iconv_t>(-1))
    return Fail("this machine's iconv cannot convert between CP932 and UTF-8");

  // A byte alone: its character, kLead or kRefused.
  constexpr long kLead = 0x110000, kRefused = 0x110001;
  constexpr unsigned kNothing = 0xFFFF;  // a character iconv writes as nothing at all
  std::vector<long> single(256);
  std::vector<int> leads;
  std::string out;
  for (int b = 0; b < 256; ++b) {
    switch (Once(toUtf8, std::string(1, static_cast<char>(b)), out)) {
      case Outcome::Converted: single[b] = OneCodePoint(out); break;
      case Outcome::CutShort:
        single[b] = kLead;
        leads.push_back(b);
        break;
      case Outcome::Refused: single[b] = kRefused; break;
    }
    if (single[b] < 0) return Fail("byte " + std::to_string(b) + " is not one character");
  }
  // Every pair starting with a first byte: its character or kRefused. A pair cut short again
  // would be a character of three bytes, which CP932 has not.
  std::vector<long> pairs;
  for (int lead : leads) {
    for (int b = 0; b < 256; ++b) {
      const std::string two{static_cast<char>(lead), static_cast<char>(b)};
      long cp = kRefused;
      switch (Once(toUtf8, two, out)) {
        case Outcome::Converted: cp = OneCodePoint(out); break;
        case Outcome::CutShort: return Fail("a pair is cut short: " + std::to_string(lead) + " " + std::to_string(b));
        case Outcome::Refused: break;
      }
      if (cp < 0) return Fail("a pair is not one character: " + std::to_string(lead) + " " + std::to_string(b));
      pairs.push_back(cp);
    }
  }
  // Every Unicode character iconv writes in CP932 (surrogates are not characters).
  std::vector<std::pair<long, unsigned>> encoded;
  for (long cp = 0; cp < 0x110000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    if (Once(toSjis, Utf8(cp), out) != Outcome::Converted) continue;
    if (out.empty()) {
      encoded.emplace_back(cp, kNothing);  // glibc drops the tag characters
    } else if (out.size() == 1) {
      encoded.emplace_back(cp, static_cast<unsigned char>(out[0]));
    } else if (out.size() == 2 && static_cast<unsigned char>(out[0]) >= 0x81) {
      encoded.emplace_back(cp, static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
    } else {
      return Fail("U+" + std::to_string(cp) + " is not one CP932 character");
    }
  }
  iconv_close(toUtf8);
  iconv_close(toSjis);

  std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
  auto hex = [](long v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%lX", v);
    return std::string(buffer);
  };
  f << "// Written by tools/mkcp932 from this machine's iconv; not to be edited.\n";
  f << "constexpr std::uint32_t kLead = " << hex(kLead) << ", kRefused = " << hex(kRefused) << ";\n";
  f << "constexpr std::uint32_t kSingle[256] = {";
  for (int b = 0; b < 256; ++b) f << (b % 12 ? " " : "\n  ") << hex(single[b]) << ",";
  f << "\n};\n";
  f << "// The first bytes of pairs in order; kPairs holds 256 entries for each.\n";
  f << "constexpr unsigned char kLeads[] = {";
  for (std::size_t i = 0; i < leads.size(); ++i) f << (i % 16 ? " " : "\n  ") << hex(leads[i]) << ",";
  f << "\n};\n";
  f << "constexpr std::uint32_t kPairs[" << pairs.size() << "] = {";
  for (std::size_t i = 0; i < pairs.size(); ++i) f << (i % 12 ? " " : "\n  ") << hex(pairs[i]) << ",";
  f << "\n};\n";
  f << "// Unicode character (ascending) and its CP932 bytes (below 0x100: one byte; kNothing: none).\n";
  f << "constexpr std::uint32_t kNothing = " << hex(kNothing) << ";\n";
  f << "constexpr std::uint32_t kEncoded[][2] = {";
  for (std::size_t i = 0; i < encoded.size(); ++i)
    f << (i % 6 ? " " : "\n  ") << "{" << hex(encoded[i].first) << ", " << hex(encoded[i].second) << "},";
  f << "\n};\n";
  if (!f.flush()) return Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
