// The game's own CP932 table against the desktop's iconv (glibc's CP932), both ways: every byte
// and pair of bytes read, every Unicode character written, malformed UTF-8, and every file of
// the game folder's dat/.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/text.h"

namespace sora::test {
namespace {

// What iconv's caller does at a sequence it refuses: what stands in for it, and how many bytes
// of it are stepped over.
struct Refused {
  const char* written;
  std::size_t skipped;
};

// iconv over the whole text at once; each refused or cut-short sequence as `refused` says.
template <typename OnRefused>
std::string ByIconv(const char* to, const char* from, const std::string& text, OnRefused refused) {
  iconv_t cd = iconv_open(to, from);
  std::string out;
  char* src = const_cast<char*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    char buffer[64];
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const Refused step = refused(static_cast<unsigned char>(*src), left);
      out += step.written;
      src += step.skipped;
      left -= step.skipped;
    }
  }
  iconv_close(cd);
  return out;
}

// CP932 to UTF-8 by iconv: a refused byte reads as U+FFFD and is stepped over.
std::string ByIconv(const std::string& sjis) {
  return ByIconv("UTF-8", "CP932", sjis, [](unsigned char, size_t) { return Refused{"\xEF\xBF\xBD", 1}; });
}

// UTF-8 to CP932 by iconv, as the game converted before it had a table of its own: a sequence
// that cannot be written becomes '?', and the sequence its first byte starts is stepped over.
std::string SjisByIconv(const std::string& utf8) {
  return ByIconv("CP932", "UTF-8", utf8, [](unsigned char first, size_t left) {
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return Refused{"?", std::min(left, length)};
  });
}

std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  if (cp < 0x800) return {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
  if (cp < 0x10000)
    return {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
  return {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
          static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
}

TEST(ToSjis, EveryUnicodeCharacterIsWrittenAsIconvWritesIt) {
  int written = 0;
  for (char32_t cp = 0; cp < 0x110000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    const std::string utf8 = Utf8Of(cp);
    const std::string ours = ToSjis(utf8);
    ASSERT_EQ(ours, SjisByIconv(utf8)) << "U+" << std::hex << static_cast<unsigned>(cp);
    if (ours != "?") ++written;
  }
  EXPECT_GT(written, 7000);  // ASCII, the kana, the JIS kanji and the rest of CP932
}

TEST(ToSjis, MalformedUtf8IsSteppedOverAsIconvDid) {
  const char* cases[] = {
      "\x80"
      "A",
      "\xBF\xBF",
      "\xC0\x80"
      "A",
      "\xC1\xBF",  // stray and overlong
      "\xE0\x80\x80x",
      "\xF0\x80\x80\x80y",
      "\xED\xA0\x80z",
      "\xF4\x90\x80\x80",  // overlong, surrogate, too high
      "\xE3\x81",
      "\xE3\x81"
      "A",
      "\xE3"
      "A\x82",
      "\xF8\x88\x80\x80\x80",  // cut short, broken, 5 bytes
      "\xFE\xFF",
      "\xEF\xBB\xBF\xE3\x81\x82",
      "a\xE3",
      "\xE3\x81\x82\xE3",
  };
  for (const char* c : cases) EXPECT_EQ(ToSjis(c), SjisByIconv(c)) << "case " << testing::PrintToString(std::string(c));
}

TEST(Cp932Table, EveryTableAndTheShippedSaveReadAndWriteBackAsIconvDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SORA_TEST_GAME_DIR) / "dat")) {
    if (entry.path().extension() != ".dat") continue;  // the tables and the save, not the sounds
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string sjis = bytes.str();
    const std::string utf8 = SjisToUtf8(sjis);
    EXPECT_EQ(utf8, ByIconv(sjis)) << entry.path();
    EXPECT_EQ(ToSjis(utf8), sjis) << entry.path() << " does not write back to its own bytes";
    ++files;
  }
  EXPECT_GE(files, 8);  // the seven tables and the shipped save
}

TEST(SjisToUtf8, EveryOneAndTwoByteTextReadsAsIconvReadsIt) {
  for (int a = 0; a < 256; ++a) {
    const std::string one(1, static_cast<char>(a));
    ASSERT_EQ(SjisToUtf8(one), ByIconv(one)) << "byte " << a;
    for (int b = 0; b < 256; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(SjisToUtf8(two), ByIconv(two)) << "bytes " << a << " " << b;
    }
  }
}

TEST(SjisToUtf8, MixedTextsReadAsIconvReadsThem) {
  EXPECT_EQ(SjisToUtf8(SJ("マロが現れた\r53ダメージ与えた ｸﾘﾃｨｶﾙ")), "マロが現れた\r53ダメージ与えた ｸﾘﾃｨｶﾙ");
  // Random bytes, most of them lead bytes, so that cut and refused pairs meet everywhere.
  std::mt19937 draw(21);
  for (int n = 0; n < 3000; ++n) {
    std::string text(1 + draw() % 9, '\0');
    for (char& c : text) c = static_cast<char>(draw() % 3 == 0 ? draw() % 256 : 0x81 + draw() % 0x7C);
    ASSERT_EQ(SjisToUtf8(text), ByIconv(text)) << "text " << n;
  }
}

// A typed message and a long button caption are cut by bytes; a cut never splits a character.
// The lead bytes of CP932 are 81..9F and E0..FC (F0..F9 for the user's own characters, FA..FC
// for IBM's); each edge of both ranges is here.
TEST(CutBytes, ACutNeverSplitsACharacterAtAnyEdgeOfTheLeadBytes) {
  const struct {
    unsigned char first;
    bool lead;
  } cases[] = {
      {0x7F, false}, {0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false}, {0xDF, false},
      {0xE0, true},  {0xEF, true},  {0xF0, true}, {0xFC, true}, {0xFD, false}, {0xFF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "first byte " << std::hex << int{c.first});
    const std::string text{static_cast<char>(c.first), '\x40', 'A'};
    EXPECT_EQ(IsLeadByte(c.first), c.lead);
    EXPECT_EQ(CutBytes(text, 1), c.lead ? "" : text.substr(0, 1));
    EXPECT_EQ(CutBytes(text, 2), text.substr(0, 2));
  }
}

}  // namespace
}  // namespace sora::test
