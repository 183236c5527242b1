// What fuzzing the readers found, kept as tests. (Lines named wrongly after blank lines, and
// folders read as empty files, are kept among the bad-file tests.)
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/tables.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"

namespace sora::test {
namespace {

// The words of a value, split at blanks: every white-space character, as a command's words are.
constexpr const char* kBlanks = " \t\v\f\r";

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = s.find_first_not_of(kBlanks); i != std::string::npos; i = s.find_first_not_of(kBlanks, i)) {
    std::size_t end = s.find_first_of(kBlanks, i);
    out.push_back(s.substr(i, end == std::string::npos ? std::string::npos : end - i));
    if (end == std::string::npos) break;
    i = end;
  }
  return out;
}

// A command's words and the value after its path must agree whatever characters stand between
// them. A line whose blanks are not spaces or tabs may be refused, but never read as a command
// whose words say one thing and whose value another (a "set" that sets nothing, an "expect" of
// the wrong text).
TEST(FoundByFuzzing, TheValueOfSetAndExpectHoldsTheWordsAfterThePath) {
  const std::pair<const char*, const char*> lines[] = {
      {"set my.money 5", "the plain form, for comparison"},
      {"expect\tcaption.moji_l  a b", "tabs and runs of spaces"},
      {"set\vmy.money 5", "a vertical tab after the verb"},
      {"expect\fmy.money 5", "a form feed after the verb"},
      {"set\rmy.hp 3", "a lone CR after the verb"},
      {"set my.money\v5", "a vertical tab after the path"},
      {"\vset my.money 5", "a vertical tab before the verb"},
      {"\rexpect my.money 5", "a lone CR before the verb"},
  };
  for (const auto& [line, what] : lines) {
    SCOPED_TRACE(what);
    std::vector<ScriptCommand> commands;
    try {
      commands = ParseScript(line);
    } catch (const ScriptError&) {
      continue;  // refusing such a line is fine
    }
    ASSERT_EQ(commands.size(), 1u);
    const ScriptCommand& c = commands[0];
    ASSERT_FALSE(c.words.empty());
    EXPECT_EQ(Words(c.rest), std::vector<std::string>(c.words.begin() + 1, c.words.end()))
        << "path \"" << EscapeBreaks(c.words[0]) << "\", value \"" << EscapeBreaks(c.rest) << "\"";
  }
}

// A technique number far outside 1..24 reads the nearest row of the technique table, and never
// wraps around into the middle of it.
TEST(FoundByFuzzing, ATechniqueFarOutsideTheTableReadsTheNearestRow) {
  auto t = std::make_unique<Tables>();
  struct Case {
    i32 technique, level;
    std::size_t row;
  };
  const Case cases[] = {
      {3, 2, 21},           // inside: (3 - 1) * 10 + (2 - 1)
      {25, 1, 240},         // past the 24 techniques, still a row of the table
      {429496731, 1, 255},  // (t - 1) * 10 is 2^32 + 4: wrapped, it would read row 4
      {-429496729, 10, 0},  // far below: wrapped, it would read row 5
      {INT_MAX, 10, 255},  {INT_MIN, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&t->Magic(c.technique, c.level), &t->magic[c.row]) << c.technique << ", level " << c.level;
}

}  // namespace
}  // namespace sora::test
