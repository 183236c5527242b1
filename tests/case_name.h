#pragma once
// Names for the cases of a parameterised suite in the test list, made from the case's own words:
// "sleeps a turn, then wakes" is listed as sleeps_a_turn_then_wakes, "hp -5 of 60" as
// hp_minus5_of_60.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace sora::test {

// Letters and digits stay; a minus sign before a digit reads "minus"; anything else between
// words becomes one underscore.
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool gap = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(words[i]);
    bool minus = c == '-' && i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1]));
    if (!minus && !(c < 0x80 && std::isalnum(c))) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += minus ? "minus" : std::string(1, static_cast<char>(c));
  }
  return name;
}

// A name generator naming each case by one of its text fields: NamedBy<&HeroCase::what>{}.
template <auto Field>
struct NamedBy {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.*Field);
  }
};

// A case is printed by its own words too (in the test list and on failure), not as its bytes.
template <typename Case>
concept SaysWhat = requires(const Case& c) {
  std::string_view(c.what);
};
template <typename Case>
concept HasName = !SaysWhat<Case> && requires(const Case& c) {
  std::string_view(c.name);
};

// These sit in the unnamed namespace where each test file keeps its cases, so that the test
// framework finds them beside the case's type.
namespace {
template <SaysWhat Case>
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}
template <HasName Case>
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}
}  // namespace

}  // namespace sora::test
