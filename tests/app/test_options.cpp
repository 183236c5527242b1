// The command line: what --help lists is what the program takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "ui/options.h"

namespace sora {
namespace {

// DIR, FILE, N: the word after an option that stands for its value.
bool IsPlaceholder(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isupper(c); });
}

// Every option line of the help ("  --name [VALUE]  meaning") parses, with a value where it names one.
TEST(Options, EveryOptionTheHelpListsIsTaken) {
  std::istringstream help(UsageText());
  int listed = 0;
  for (std::string line; std::getline(help, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    std::istringstream words(line);
    std::string option, value;
    words >> option >> value;
    std::vector<std::string> args{option};
    if (IsPlaceholder(value)) args.push_back(value == "N" ? "2" : "x");
    if (value.find('|') != std::string::npos) args.push_back(value.substr(0, value.find('|')));  // on|off: one of them
    if (option == "--headless") args.insert(args.end(), {"--script", "x"});
    std::string error;
    EXPECT_TRUE(ParseOptions(args, error).has_value()) << line << ": " << error;
    ++listed;
  }
  EXPECT_GE(listed, 12);
}

TEST(Options, SoftEffectsTakeOnOrOffAndAreUnsetWithout) {
  std::string error;
  EXPECT_EQ(ParseOptions({"--soft-effects", "on"}, error)->softEffects, true);
  EXPECT_EQ(ParseOptions({"--soft-effects", "off"}, error)->softEffects, false);
  EXPECT_FALSE(ParseOptions({}, error)->softEffects.has_value()) << "as the window remembers it";
  EXPECT_FALSE(ParseOptions({"--soft-effects", "yes"}, error));
  EXPECT_EQ(error, "--soft-effects needs on or off");
}

// A script plays in the window as well as on the headless runner; the headless runner has nothing
// else to play.
TEST(Options, ScriptGoesWithOrWithoutHeadlessButHeadlessNeedsOne) {
  std::string error;
  auto window = ParseOptions({"--script", "s.txt"}, error);
  ASSERT_TRUE(window.has_value()) << error;
  EXPECT_FALSE(window->headless);
  EXPECT_EQ(window->script, "s.txt");
  EXPECT_FALSE(ParseOptions({"--headless"}, error).has_value());
  EXPECT_EQ(error, "--headless needs --script FILE");
}

// Every option that takes a value refuses an empty one and an option in its place; the value may
// come in the same word, where "./--x" names a file that starts with dashes.
TEST(Options, AValueIsNeverEmptyNorAnotherOption) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // nullptr: parses
  };
  const Case cases[] = {
      {{"--save", "my.dat"}, nullptr},
      {{"--save=my.dat"}, nullptr},
      {{"--save=./--mute"}, nullptr},
      {{"--save", "-x.dat"}, nullptr},  // one dash is a name like any
      {{"--seed=7"}, nullptr},
      {{"--save", ""}, "--save needs a value, and it is empty"},
      {{"--save="}, "--save needs a value, and it is empty"},
      {{"--save", "--mute"}, "--save needs a value, not the option --mute (a file of that name is --save=./--mute)"},
      {{"--save=--mute"}, "--save needs a value, not the option --mute (a file of that name is --save=./--mute)"},
      {{"--save"}, "--save needs a value"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--seed=x"}, "--seed needs a number from 0 to 9223372036854775807"},
      {{"--bogus=1"}, "unknown option --bogus=1"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    std::string error;
    auto parsed = ParseOptions(c.args, error);
    EXPECT_EQ(parsed.has_value(), c.error == nullptr) << error;
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
  // Each option that takes a value, each way of giving it a bad one.
  std::istringstream help(UsageText());
  int withValues = 0;
  for (std::string line; std::getline(help, line);) {
    std::istringstream words(line);
    std::string option, value;
    words >> option >> value;
    if (!option.starts_with("--") || !IsPlaceholder(value)) continue;
    ++withValues;
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{option, ""}, {option + "="}, {option, "--dev"}, {option + "=--dev"}}) {
      std::string error;
      EXPECT_FALSE(ParseOptions(bad, error).has_value()) << option;
      EXPECT_TRUE(error.starts_with(option + " needs")) << error;
    }
    const std::string good = value == "N" ? "2" : "./--dev";
    std::string error;
    EXPECT_TRUE(ParseOptions({option + "=" + good, "--script", "s"}, error).has_value()) << option << ": " << error;
  }
  EXPECT_EQ(withValues, 7);
}

}  // namespace
}  // namespace sora
