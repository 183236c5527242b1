// Word wrap of CP932 text as the original toolkit does it.
#include "ui/line_breaks.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace sora::test {
namespace {

// Half-width characters 6 pixels wide, full-width ones 12, as a 12-pixel Gothic draws them.
int Width(const std::string& character) { return character.size() == 2 ? 12 : 6; }

struct WrapCase {
  const char* what;
  const char* text;
  int width;
  std::vector<std::string> lines;
};

class LineBreaks : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LineBreaks, AsTheOriginalToolkitBreaksThem) {
  const WrapCase& c = GetParam();
  std::vector<std::string> got;
  for (const std::string& line : BreakLines(ToSjis(c.text), c.width, Width)) got.push_back(SjisToUtf8(line));
  EXPECT_EQ(got, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    All, LineBreaks,
    ::testing::Values(WrapCase{"BetweenDoubleByteCharacters", "あいうえお", 36, {"あいう", "えお"}},
                      // "<太" and "陽>を1増" hold together: a single-byte character sticks to its neighbours.
                      WrapCase{"NeverBetweenASingleByteCharacterAndItsNeighbour",
                               "属性の<太陽>を1増加",
                               54,
                               {"属性の<太", "陽>を1増", "加"}},
                      WrapCase{"AfterSpacesWhichEndNoLine", "abc def ghi", 42, {"abc", "def ghi"}},
                      WrapCase{"NotInsideARunOfHalfWidthKana", "あｳﾞｧﾝﾊﾟｲｱ", 60, {"あｳﾞｧﾝﾊﾟｲｱ"}},
                      WrapCase{"AWordWiderThanTheLineIsCut", "abcdefgh", 30, {"abcde", "fgh"}},
                      WrapCase{"AtLineBreaksKeepingEmptyLines", "Hp\r\rMp", 100, {"Hp", "", "Mp"}},
                      WrapCase{"OnlyAtLineBreaksWhenNotWrapping", "あいうえお\rか", 0, {"あいうえお", "か"}}),
    [](const auto& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace sora::test
