// The save file: every field round-trips, the reading rules, the new-game reset, safe writing.
#include <gtest/gtest.h>

#include <fstream>

#include "core/save_file.h"
#include "core/text.h"
#include "fixture.h"
#include "recording_files.h"

namespace sora::test {
namespace {

// A hero with a distinct value in every field.
tmy SampleHero() {
  tmy my;
  my.name = Sj("テスト勇者");
  my.sp_name = Sj("ｽﾀｰﾀﾞﾝｽ");
  // v grows by 131 before each store, so hp is 124, mp 255 and play_time 3399. No two fields in
  // the list get the same number, so two of them swapped in the file would show.
  i32 v = -7;
  for (i32* f :
       {&my.hp,      &my.mp,      &my.max_hp,   &my.max_mp,     &my.sp,    &my.money, &my.lv,   &my.exp,      &my.star,
        &my.life,    &my.luck,    &my.sun,      &my.water,      &my.demon, &my.angel, &my.atk,  &my.mag,      &my.def,
        &my.pet_str, &my.pet_wis, &my.pet_life, &my.pet_friend, &my.plant, &my.wait,  &my.flee, &my.play_time})
    *f = v += 131;
  // Replaces the 779 from the loop with the lowest i32. It is written as a subtraction because
  // 2147483648 does not fit an int literal.
  my.money = -2147483647 - 1;
  // i * 3 passes 255 from i = 86, where the cast wraps 258 to 2; entry 99 holds 41 and 156.
  for (int i = 0; i < 100; ++i) my.waza[i] = {static_cast<u8>(i * 3), static_cast<u8>(255 - i)};
  for (int i = 0; i < 100; ++i) my.flag[i] = static_cast<u8>(i % 2), my.toy[i] = static_cast<u8>(i % 3);
  // The two runs are equally long, so they need different patterns to be told apart: at i = 5 item
  // is 1 and seen is 0.
  for (int i = 0; i < 769; ++i) my.item[i] = static_cast<u8>(i % 5 == 0), my.seen[i] = static_cast<u8>(i % 7 == 0);
  my.pet_name = Sj("ヂャウ");
  my.bgm = 1;
  // Not zero, so that a loaded 0 proves the condition stayed out of the file.
  my.state = 2;
  return my;
}

void ExpectSameSaved(const tmy& a, const tmy& b) {
  // Comparing two formatted texts cannot reveal a field that FormatSave itself drops, hence the
  // direct comparisons after it.
  EXPECT_EQ(FormatSave(a), FormatSave(b));  // every saved field, in file order
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.money, b.money);
  EXPECT_EQ(a.waza[99].exp, b.waza[99].exp);
}

TEST(SaveFile, HasNineteenHundredSixtyEightCrLfLines) {
  std::string text = FormatSave(SampleHero());
  int lines = 0;
  // i + 1 is compared, since size() - 1 would wrap round on an empty text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') ++lines;
  EXPECT_EQ(lines, 1968);
  EXPECT_TRUE(text.ends_with("\r\n"));
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST(SaveFile, EveryFieldButTheConditionRoundTrips) {
  tmy saved = SampleHero();
  tmy loaded;
  ASSERT_EQ(ParseSave(FormatSave(saved), loaded), 0);
  ExpectSameSaved(saved, loaded);
  EXPECT_EQ(loaded.state, 0) << "the condition is never saved";
  EXPECT_EQ(loaded.pet_name, Sj("ヂャウ"));
}

TEST(SaveFile, ByteFieldsKeepTheirLowEightBits) {
  tmy my;
  std::string text = FormatSave(my);
  // Line 214 is flag[0], line 215 flag[1].
  std::vector<std::string> lines;
  // Each piece is kept without its line end, which is put back when the edited text is joined.
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines[213] = "255";
  lines[214] = "256";
  lines[1966] = "257";  // bgm
  std::string edited;
  for (auto& l : lines) edited += l + "\r\n";
  tmy loaded;
  ASSERT_EQ(ParseSave(edited, loaded), 0);
  EXPECT_EQ(loaded.flag[0], 255);
  EXPECT_EQ(loaded.flag[1], 0);
  EXPECT_EQ(loaded.bgm, 1);
}

TEST(SaveFile, AShortFileLeavesTheRestZeroAndEmpty) {
  std::string text = FormatSave(SampleHero());
  std::string first13;
  std::size_t pos = 0;
  // Each pass moves pos just beyond one line end. Thirteen lines reach from name to luck, so the
  // cut falls right before waza[0].
  for (int i = 0; i < 13; ++i) pos = text.find("\r\n", pos) + 2;
  first13 = text.substr(0, pos);
  tmy loaded;
  ASSERT_EQ(ParseSave(first13, loaded), 0);
  EXPECT_EQ(loaded.name, Sj("テスト勇者"));
  EXPECT_EQ(loaded.luck, SampleHero().luck);
  EXPECT_EQ(loaded.waza[1].lv, 0);
  EXPECT_EQ(loaded.flag[0], 0);
  EXPECT_EQ(loaded.item[0], 0);
  EXPECT_EQ(loaded.toy[0], 0);
  EXPECT_EQ(loaded.sun, 0);
  EXPECT_EQ(loaded.wait, 0);
  EXPECT_EQ(loaded.bgm, 0);
  EXPECT_TRUE(loaded.pet_name.empty());
}

TEST(SaveFile, IntegerLinesFollowTheReadingRules) {
  struct Case {
    const char* hpLine;
    // What ParseSave returns: the number of the line it could not read, here 3, as hp is on the
    // third line.
    int bad;  // 0 when the line reads
    i32 hp;
  };
  // Leading blanks and a plus sign are accepted, and text after a blank is ignored. At least one
  // digit is needed, with no letter directly behind the digits. 4294967297 is 2^32 + 1 and wraps
  // to 1.
  const Case cases[] = {
      {"42", 0, 42}, {"  -17 trailing words", 0, -17}, {"+5", 0, 5}, {"4294967297", 0, 1}, {"abc", 3, 0}, {"12x", 3, 0},
      {"-", 3, 0}};
  for (const Case& c : cases) {
    std::string text = "name\r\nspirit\r\n" + std::string(c.hpLine) + "\r\n";
    tmy loaded;
    EXPECT_EQ(ParseSave(text, loaded), c.bad) << c.hpLine;
    if (!c.bad) {
      EXPECT_EQ(loaded.hp, c.hp) << c.hpLine;
    }
  }
}

TEST(SaveFile, NewGameResetDrawsLifeThenMoney) {
  tmy my = SampleHero();
  std::vector<i32> ranges;
  // Stands in for the random source: it notes each range asked for and gives the highest draw, 29
  // and then 99, which makes the results exact.
  ResetHero(my, [&](i32 n) {
    ranges.push_back(n);
    return n - 1;
  });
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(ranges, (std::vector<i32>{30, 100}));
  EXPECT_EQ(my.life, 129);
  EXPECT_EQ(my.money, 99);
  EXPECT_EQ(my.name, Sj("ラアラ"));
  EXPECT_EQ(my.hp, 60);
  EXPECT_EQ(my.max_hp, 60);
  EXPECT_EQ(my.mp, 5);
  EXPECT_EQ(my.sp, 15);
  EXPECT_EQ(my.lv, 1);
  EXPECT_EQ(my.waza[1].lv, 1);
  // The sample holds 6 to 72 in these entries, so the zeros can only come from the reset.
  for (int n = 2; n <= 24; ++n) EXPECT_EQ(my.waza[n].lv, 0);
  EXPECT_EQ(my.waza[30].lv, SampleHero().waza[30].lv) << "entries outside 1..24 are left alone";
  EXPECT_EQ(my.pet_str, SampleHero().pet_str) << "the pet's values are set afresh only with a new pet";
  EXPECT_EQ(my.wait, 700);
  EXPECT_EQ(my.bgm, 0);
  // The sample had 2875 here, so this pet value is reset although pet_str is kept.
  EXPECT_EQ(my.pet_friend, 1);
}

TEST(SaveFile, WritingKeepsThePreviousSaveAsBackup) {
  TempDir dir;
  auto file = dir.path / "my.dat";
  tmy first = SampleHero();
  ASSERT_FALSE(WriteSave(file, first));
  tmy second = first;
  second.money = 1234;
  // The second write finds a save already in place, and that one becomes my.dat.bak.
  ASSERT_FALSE(WriteSave(file, second));
  tmy loaded, backup;
  ASSERT_FALSE(LoadSave(file, loaded));
  ASSERT_FALSE(LoadSave(dir.path / "my.dat.bak", backup));
  EXPECT_EQ(loaded.money, 1234);
  EXPECT_EQ(backup.money, first.money);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "my.dat.tmp"));
}

TEST(SaveFile, AFailedWriteLeavesThePreviousSaveIntact) {
  TempDir dir;
  auto file = dir.path / "my.dat";
  tmy first = SampleHero();
  ASSERT_FALSE(WriteSave(file, first));
  tmy changed = first;
  changed.money = 99;
  for (const char* step : {"write", "flush", "read-back", "close", "rename"}) {
    SCOPED_TRACE(step);
    // Made anew for each step, so that neither the planned failure nor the counts carry over to
    // the next.
    RecordingFiles files;
    // The name limits the failure to the new save's temporary file. The backup has its own,
    // my.dat.bak.tmp-, which is renamed earlier and would otherwise meet the failing rename first.
    files.Fail(step, FileError{FileError::kOther, "Input/output error"}, "my.dat.tmp-");
    auto err = WriteSave(file, changed);
    ASSERT_TRUE(err);
    EXPECT_FALSE(err->Message().empty());
    tmy loaded;
    ASSERT_FALSE(LoadSave(file, loaded));
    EXPECT_EQ(loaded.money, first.money);
    EXPECT_EQ(files.Count("remove my.dat.tmp-*"), 1) << "the new file is taken away";
  }
  // A folder that cannot be written to says so too.
  EXPECT_TRUE(WriteSave(dir.path / "missing-folder" / "my.dat", first));
}

}  // namespace
}  // namespace sora::test
