// Where every field of the hero record lies in my.dat: one table of the file's 1968 lines, checked
// both ways against a save in which every field holds its own value.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/save_file.h"

namespace sora::test {
namespace {

using Field = std::variant<std::string*, i32*, u8*>;

// A run of lines: line first + i holds at(record, i).
struct LayoutRow {
  int first, last;
  const char* field;
  Field (*at)(tmy&, int i);
};

// clang-format off
#define ONE(line, f) {line, line, #f, [](tmy& m, int) -> Field { return &m.f; }}
#define EACH(first, last, f) {first, last, #f, [](tmy& m, int i) -> Field { return &m.f[i]; }}

const LayoutRow kLayout[] = {
    ONE(1, name),        ONE(2, sp_name),
    ONE(3, hp),          ONE(4, mp),          ONE(5, max_hp),      ONE(6, max_mp),
    ONE(7, sp),          ONE(8, money),       ONE(9, lv),          ONE(10, exp),
    ONE(11, star),       ONE(12, life),       ONE(13, luck),
    {14, 213, "waza", [](tmy& m, int i) -> Field { return i % 2 ? &m.waza[i / 2].exp : &m.waza[i / 2].lv; }},
    EACH(214, 313, flag),
    EACH(314, 1082, item),
    ONE(1083, sun),      ONE(1084, water),    ONE(1085, demon),    ONE(1086, angel),
    ONE(1087, atk),      ONE(1088, mag),      ONE(1089, def),
    EACH(1090, 1189, toy),
    ONE(1190, pet_name),
    ONE(1191, pet_str),  ONE(1192, pet_wis),  ONE(1193, pet_life), ONE(1194, pet_friend),
    ONE(1195, plant),
    EACH(1196, 1964, seen),
    ONE(1965, wait),     ONE(1966, flee),     ONE(1967, bgm),      ONE(1968, play_time),
};
// clang-format on

#undef ONE
#undef EACH

struct Line {
  int number;
  std::string field;  // "waza[3].exp", "item[12]", "sun"
  Field (*at)(tmy&, int);
  int index;
};

std::vector<Line> Lines() {
  std::vector<Line> lines;
  for (const LayoutRow& row : kLayout)
    for (int n = row.first; n <= row.last; ++n) {
      int i = n - row.first;
      std::string field = row.field;
      if (field == "waza") field += "[" + std::to_string(i / 2) + (i % 2 ? "].exp" : "].lv");
      else if (row.first != row.last) field += "[" + std::to_string(i) + "]";
      lines.push_back({n, field, row.at, i});
    }
  return lines;
}

// Every field's own value, made from its line: integers far apart and of both signs, bytes the
// line's low 8 bits (the byte runs of equal length, item and seen, flag and toy, do not start a
// multiple of 256 lines apart, so they differ at every index).
void SetOwnValue(Field f, int line) {
  std::visit(
      [line](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, std::string>) *p = "line " + std::to_string(line);
        else if constexpr (std::is_same_v<T, i32>) *p = (line % 2 ? -1 : 1) * line * 1009;
        else *p = static_cast<u8>(line);
      },
      f);
}

std::string Text(Field f) {
  return std::visit(
      [](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, std::string>) return *p;
        else return std::to_string(static_cast<i32>(*p));
      },
      f);
}

tmy HeroWithOwnValues() {
  tmy my;
  for (const Line& l : Lines()) SetOwnValue(l.at(my, l.index), l.number);
  return my;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(SaveLayout, TheTableNamesEveryLineOnceInOrder) {
  std::vector<Line> lines = Lines();
  ASSERT_EQ(lines.size(), 1968u);
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i].number, static_cast<int>(i) + 1);
}

TEST(SaveLayout, WritingPutsEveryFieldOnItsLine) {
  tmy my = HeroWithOwnValues();
  std::vector<std::string> written = SplitCrLf(FormatSave(my));
  ASSERT_EQ(written.size(), 1968u);
  int wrong = 0;
  for (const Line& l : Lines())
    if (written[l.number - 1] != Text(l.at(my, l.index)) && ++wrong <= 5)
      ADD_FAILURE() << "line " << l.number << " should hold " << l.field << " = " << Text(l.at(my, l.index))
                    << ", holds " << written[l.number - 1];
  EXPECT_EQ(wrong, 0) << "lines written wrong";
}

TEST(SaveLayout, ReadingTakesEveryFieldFromItsLine) {
  tmy expected = HeroWithOwnValues();
  std::string file;
  for (const Line& l : Lines()) file += Text(l.at(expected, l.index)) + "\r\n";
  tmy loaded;
  ASSERT_EQ(ParseSave(file, loaded), 0);
  int wrong = 0;
  for (const Line& l : Lines())
    if (Text(l.at(loaded, l.index)) != Text(l.at(expected, l.index)) && ++wrong <= 5)
      ADD_FAILURE() << l.field << " should be read from line " << l.number << " (" << Text(l.at(expected, l.index))
                    << "), is " << Text(l.at(loaded, l.index));
  EXPECT_EQ(wrong, 0) << "fields read wrong";
}

}  // namespace
}  // namespace sora::test
