// CP932 to UTF-8: the kept table of characters reads every text as iconv reads it in one run.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>

#include "core/text.h"

namespace sora::test {
namespace {

// iconv over the whole text at once, a refused or cut-short byte read as U+FFFD and stepped over.
std::string ByIconv(const std::string& sjis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out;
  char* src = const_cast<char*>(sjis.data());
  size_t left = sjis.size();
  while (left > 0) {
    char buffer[64];
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      out += "\xEF\xBF\xBD";
      ++src;
      --left;
    }
  }
  iconv_close(cd);
  return out;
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

}  // namespace
}  // namespace sora::test
