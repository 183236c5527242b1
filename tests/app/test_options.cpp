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

}  // namespace
}  // namespace sora
