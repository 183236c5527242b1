// Bad files at start-up, through LoadData on a game folder of the test's own: every table and
// the save missing, short, empty, with LF or lone-CR line ends, invalid Shift-JIS bytes, numbers
// beyond 32 bits and very long lines. Each gives a clear message or the documented fallback,
// never a crash and never a lost save.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "fixture.h"
#include "reliability/reliability.h"
#include "ui/messages.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"name.dat", "e_job.dat", "magic.dat", "aiko.dat", "item.dat", "f.dat", "open.dat"};

// Row r of a table as its fields, integers in decimal.
std::vector<std::string> Row(const Tables& t, const std::string& file, int r) {
  auto i = static_cast<std::size_t>(r);
  if (file == "name.dat") return {t.name[i]};
  if (file == "e_job.dat") return {t.job[i]};
  if (file == "aiko.dat") return {t.aiko[i]};
  if (file == "f.dat") return {t.figure[i]};
  if (file == "open.dat") return {t.opening[i]};
  if (file == "magic.dat")
    return {t.magic[i].name, t.magic[i].extra, t.magic[i].power, t.magic[i].cost, t.magic[i].remark};
  return {t.item[i].name, t.item[i].about, std::to_string(t.item[i].kind), std::to_string(t.item[i].value)};
}
int Rows(const std::string& file) {
  if (file == "magic.dat") return Tables::kMagic;
  if (file == "item.dat") return Tables::kItems;
  if (file == "name.dat") return Tables::kNames;
  if (file == "aiko.dat" || file == "open.dat") return Tables::kAiko;
  return Tables::kJobs;
}
int LinesPerRow(const std::string& file) { return file == "magic.dat" ? 5 : file == "item.dat" ? 4 : 1; }

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// The first `lines` lines of a CR LF text.
std::string FirstLines(const std::string& text, int lines) {
  std::size_t at = 0;
  for (int i = 0; i < lines && at != std::string::npos; ++i)
    at = text.find("\r\n", at), at = at == std::string::npos ? at : at + 2;
  return at == std::string::npos ? text : text.substr(0, at);
}

class BadFiles : public GameTest {
 protected:
  BadFiles() {
    fs::create_directories(game / "dat");
    for (const char* t : kTables) fs::copy_file(shippedDat / t, game / "dat" / t);
    fs::copy_file(shippedDat / "my.dat", game / "dat" / "my.dat");
    g.paths.gameDir = game;
    // The player's own save, unlike the shipped one.
    EXPECT_FALSE(WriteSave(save, DistinctHero(5)));
    playerBytes = *FileBytes(save);
  }

  static const Tables& Shipped() {
    static const Tables t = [] {
      Tables loaded;
      EXPECT_FALSE(LoadTables(fs::path(SORA_TEST_GAME_DIR) / "dat", loaded));
      return loaded;
    }();
    return t;
  }
  std::string Original(const std::string& file) { return *FileBytes(shippedDat / file); }
  void Put(const std::string& file, const std::string& bytes) {
    std::ofstream(game / "dat" / file, std::ios::binary) << bytes;
  }
  void PutSave(const std::string& bytes) { std::ofstream(save, std::ios::binary) << bytes; }

  std::optional<std::string> Load() { return LoadOrWhy(g); }
  std::vector<std::string> Errors() const { return Lines("error"); }
  // The player's save is there as it was and nothing was set aside.
  void ExpectSaveUntouched() {
    EXPECT_TRUE(FileBytes(save) == playerBytes);
    EXPECT_FALSE(fs::exists(fs::path(save) += ".broken"));
  }

  const fs::path shippedDat = fs::path(SORA_TEST_GAME_DIR) / "dat";
  const fs::path game = temp.path / "game";
  const fs::path save = temp.path / "my.dat";
  std::string playerBytes;
};

TEST_F(BadFiles, EveryMissingTableStopsTheStartNamingItAndLeavesTheSave) {
  for (const char* t : kTables) {
    SCOPED_TRACE(t);
    fs::rename(game / "dat" / t, temp.path / "aside");
    auto error = Load();
    ASSERT_TRUE(error) << "a missing table must stop the start";
    EXPECT_NE(error->find((game / "dat" / t).string()), std::string::npos) << *error;
    ExpectSaveUntouched();
    fs::rename(temp.path / "aside", game / "dat" / t);
  }
  // A folder where a table should be cannot be read either, and is no empty table.
  fs::remove(game / "dat" / "item.dat");
  fs::create_directory(game / "dat" / "item.dat");
  auto error = Load();
  ASSERT_TRUE(error) << "a table that cannot be read must stop the start";
  EXPECT_NE(error->find("item.dat"), std::string::npos) << *error;
  ExpectSaveUntouched();
}

TEST_F(BadFiles, TablesReadTheSameWithAnyLineEnds) {
  for (const char* ending : {"\n", "\r"}) {
    SCOPED_TRACE(ending[0] == '\n' ? "LF" : "CR");
    for (const char* t : kTables) Put(t, Replace(Original(t), "\r\n", ending));
    ASSERT_FALSE(Load());
    for (const char* t : kTables)
      for (int r = 0; r < Rows(t); ++r) ASSERT_EQ(Row(g.tables, t, r), Row(Shipped(), t, r)) << t << " row " << r;
  }
}

TEST_F(BadFiles, ShortAndEmptyTablesLeaveTheirLastRowsEmpty) {
  for (const char* t : kTables) {
    const int lines = Rows(t) * LinesPerRow(t);
    // Empty; cut inside a row; cut in the middle of a line, without its line end.
    for (int kept : {0, lines / 2 + 1, lines - 1}) {
      SCOPED_TRACE(std::string(t) + " with " + std::to_string(kept) + " lines");
      std::string text = FirstLines(Original(t), kept);
      const bool partial = kept == lines - 1;  // and the first byte of the next line
      if (partial) text += Original(t).substr(text.size(), 1);
      Put(t, text);
      g.tables = Tables{};
      ASSERT_FALSE(Load()) << "a short table is no error";
      const int per = LinesPerRow(t);
      const std::vector<std::string> empty = per == 4 ? std::vector<std::string>{"", "", "0", "0"}
                                                      : std::vector<std::string>(static_cast<std::size_t>(per));
      for (int r = 0; r < Rows(t); ++r) {
        if ((r + 1) * per <= kept) {
          ASSERT_EQ(Row(g.tables, t, r), Row(Shipped(), t, r)) << "row " << r;
        }
        if (r * per >= kept + (partial ? 1 : 0)) {
          ASSERT_EQ(Row(g.tables, t, r), empty) << "row " << r;
        }
      }
    }
    Put(t, Original(t));
  }
  ExpectSaveUntouched();
}

TEST_F(BadFiles, AnItemLineWithoutANumberNamesFileAndLine) {
  // Line 4r + 3 is the kind of row r, 4r + 4 its value; blank lines before a number are skipped,
  // so the line at fault is the one with the word.
  struct Case {
    int row, field;
    std::string line;
  };
  const Case cases[] = {{0, 0, "x"}, {100, 1, "12abc"}, {768, 1, "-"}, {300, 0, "\x82\xa0"}};
  for (const Case& c : cases) {
    std::string text = Original("item.dat");
    const int line = 4 * c.row + 3 + c.field;
    const std::size_t at = FirstLines(text, line - 1).size();
    text.replace(at, text.find("\r\n", at) - at, c.line);
    if (c.field == 1) text.insert(at, "\r\n \r\n\t\r\n");  // blank lines first: the fault moves down by three
    Put("item.dat", text);
    const int expected = line + (c.field == 1 ? 3 : 0);
    auto error = Load();
    ASSERT_TRUE(error) << "row " << c.row;
    EXPECT_NE(error->find("item.dat, line " + std::to_string(expected) + ":"), std::string::npos) << *error;
    ExpectSaveUntouched();
  }
}

// Numbers beyond 32 bits wrap, as the game's reader always did: the value modulo 2^32, read as
// signed. Expected values are worked out here with 128-bit or modular arithmetic.
struct WideNumber {
  std::string text;
  i32 expected;
};
std::vector<WideNumber> WideNumbers() {
  auto wrap = [](__int128 v) {
    return static_cast<i32>(static_cast<std::uint32_t>(static_cast<unsigned __int128>(v)));
  };
  __int128 big = 1;
  for (int i = 0; i < 23; ++i) big *= 10;  // 10^23
  std::uint64_t nines = 1;                 // 10^5000 mod 2^32, then minus 1
  for (int i = 0; i < 5000; ++i) nines = nines * 10 % (1ull << 32);
  return {{"2147483648", INT_MIN},
          {"4294967296", 0},
          {"-2147483649", INT_MAX},
          {"100000000000000000000000", wrap(big)},
          {"-100000000000000000000000", wrap(-big)},
          {"+0000000000000000000000000000000017", 17},
          {std::string(5000, '9'), static_cast<i32>(static_cast<std::uint32_t>(nines - 1))}};
}

TEST_F(BadFiles, NumbersBeyondThirtyTwoBitsWrapInTablesAndSave) {
  for (const WideNumber& n : WideNumbers()) {
    SCOPED_TRACE(n.text.substr(0, 40));
    // Row 5's kind (line 23) and the save's hp (line 3) and bgm (line 1967, a byte).
    std::string items = Original("item.dat");
    const std::size_t at = FirstLines(items, 22).size();
    items.replace(at, items.find("\r\n", at) - at, n.text);
    Put("item.dat", items);
    tmy hero = DistinctHero(6);
    std::string text = FormatSave(hero);
    std::size_t hp = FirstLines(text, 2).size();
    text.replace(hp, text.find("\r\n", hp) - hp, n.text);
    std::size_t bgm = FirstLines(text, 1966).size();
    text.replace(bgm, text.find("\r\n", bgm) - bgm, n.text);
    PutSave(text);
    ASSERT_FALSE(Load());
    EXPECT_EQ(g.tables.item[5].kind, n.expected);
    EXPECT_EQ(g.my.hp, n.expected);
    EXPECT_EQ(g.my.bgm, static_cast<u8>(n.expected));
    EXPECT_EQ(g.my.play_time, hero.play_time) << "the line after is read as usual";
    EXPECT_TRUE(Errors().empty());
  }
}

TEST_F(BadFiles, VeryLongLinesAreReadWhole) {
  const std::string longText(1 << 20, '\x82');  // half a million double-byte characters
  std::string names = Original("name.dat");
  Put("name.dat", names.replace(0, names.find("\r\n"), longText));
  std::string items = Original("item.dat");
  items.insert(0, longText);                             // row 0's name grows
  const std::size_t kind = FirstLines(items, 2).size();  // row 0's kind, behind a megabyte of blanks and after it junk
  items.insert(kind, std::string(1 << 20, ' '));
  items.insert(items.find("\r\n", kind), " " + longText);
  Put("item.dat", items);
  tmy hero = DistinctHero(7);
  hero.name = longText;
  std::string text = FormatSave(hero);
  text.insert(FirstLines(text, 2).size(), std::string(1 << 20, '\t'));  // hp after a megabyte of tabs
  PutSave(text);

  ASSERT_FALSE(Load());
  EXPECT_TRUE(g.tables.name[0] == longText);
  EXPECT_EQ(g.tables.name[1], Shipped().name[1]);
  EXPECT_TRUE(g.tables.item[0].name == longText + Shipped().item[0].name);
  EXPECT_EQ(g.tables.item[0].kind, Shipped().item[0].kind);
  EXPECT_EQ(g.tables.item[1].name, Shipped().item[1].name);
  EXPECT_TRUE(SameRecord(FormatSave(g.my), FormatSave(hero)));
  // Such texts go through the message window and back into the save whole.
  Say(g, g.tables.name[0].substr(0, 301));
  ASSERT_FALSE(Said().empty());
  EXPECT_EQ(Said().back(), SjisToUtf8(std::string(301, '\x82')));
  SaveOnClose(g);
  EXPECT_TRUE(SameRecord(SavedRecord(save), FormatSave(hero)));
}

TEST_F(BadFiles, InvalidShiftJisIsKeptAsBytesAndShownAsAMark) {
  const std::string bad[] = {"\x81", "\xff\xfe", "a\x82", "\x81\x7f", "\x80\xa0\xfd"};
  std::string names = Original("name.dat"), hero = FormatSave(DistinctHero(8));
  std::string joined;
  for (const std::string& b : bad) joined += b + "\r\n";
  names.insert(0, joined);
  Put("name.dat", names);
  const std::string heroName = bad[2] + bad[0];
  hero.replace(0, hero.find("\r\n"), heroName);
  PutSave(hero);

  ASSERT_FALSE(Load());
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_EQ(g.tables.name[i], bad[i]) << "bytes are kept as they are";
    const std::string shown = SjisToUtf8(g.tables.name[i]);
    EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos) << "shown with a replacement mark: " << shown;
    Say(g, g.tables.name[i]);
    EXPECT_EQ(Said().back(), shown);
  }
  EXPECT_EQ(g.my.name, heroName);
  SaveOnClose(g);
  EXPECT_TRUE(FileBytes(save)->substr(0, heroName.size() + 2) == heroName + "\r\n") << "the name goes back unchanged";
}

// The save file at the player's place, in each bad shape.
TEST_F(BadFiles, ASaveOfAnyShapeLoadsOrIsSetAsideAndReported) {
  tmy shipped;
  ASSERT_FALSE(LoadSave(shippedDat / "my.dat", shipped));
  const tmy hero = DistinctHero(9);
  const std::string text = FormatSave(hero);
  tmy first13;  // the text fields and the first eleven numbers; the rest zero
  first13.name = hero.name, first13.sp_name = hero.sp_name;
  for (i32 tmy::*f : {&tmy::hp, &tmy::mp, &tmy::max_hp, &tmy::max_mp, &tmy::sp, &tmy::money, &tmy::lv, &tmy::exp,
                      &tmy::star, &tmy::life, &tmy::luck})
    first13.*f = hero.*f;

  enum Outcome { kLoads, kLoadsShort, kShipped, kRefused };  // kLoadsShort: loads, and says it was short
  struct Case {
    const char* what;
    std::function<void()> make;  // puts the save in place
    Outcome outcome;
    std::string loaded;  // kLoads: the record it must load as
    int line;            // kShipped: the line the message names, 0 for none
  };
  std::string badLast = text;
  badLast.replace(FirstLines(text, 1967).size(), std::string::npos, "end\r\n");
  std::string badAfterBlanks = text;
  badAfterBlanks.replace(FirstLines(text, 5).size(), 0, "\r\n   \r\nfive\r\n");
  const Case cases[] = {
      {"missing", [&] { fs::remove(save); }, kLoads, FormatSave(shipped), 0},
      {"empty", [&] { PutSave(""); }, kShipped, "", 0},  // no hero at all: damaged
      {"13 lines", [&] { PutSave(FirstLines(text, 13)); }, kLoadsShort, FormatSave(first13), 0},
      {"LF line ends", [&] { PutSave(Replace(text, "\r\n", "\n")); }, kLoads, text, 0},
      {"CR line ends", [&] { PutSave(Replace(text, "\r\n", "\r")); }, kLoads, text, 0},
      {"no line end at the end", [&] { PutSave(text.substr(0, text.size() - 2)); }, kLoads, text, 0},
      {"a word on the last line", [&] { PutSave(badLast); }, kShipped, "", 1968},
      {"a word after blank lines", [&] { PutSave(badAfterBlanks); }, kShipped, "", 8},
      {"not a file", [&] { fs::remove(save), fs::create_directory(save); }, kRefused, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case's game lets go of its save as a game that ends does: on Windows the name of
    // a file still open stays until it is closed, and the case would find the last one's files.
    g.save.lock.Release();
    std::error_code ec;
    fs::remove_all(save, ec);
    fs::remove_all(fs::path(save) += ".broken", ec);
    ASSERT_FALSE(WriteSave(save, hero));
    c.make();
    const auto before = FileBytes(save);
    const bool wasFile = fs::is_regular_file(save);
    host.ClearTranscript();
    g.my = tmy{};
    auto refused = Load();
    if (c.outcome == kRefused) {
      ASSERT_TRUE(refused) << "a save that is no file stops the start";
      EXPECT_NE(refused->find(save.string()), std::string::npos) << *refused;
      EXPECT_TRUE(fs::is_directory(save)) << "and is left where it is";
      EXPECT_FALSE(fs::exists(fs::path(save) += ".broken"));
      continue;
    }
    ASSERT_FALSE(refused) << *refused;
    if (c.outcome == kLoads || c.outcome == kLoadsShort) {
      EXPECT_TRUE(SameRecord(FormatSave(g.my), c.loaded));
      if (c.outcome == kLoads) {
        EXPECT_TRUE(Errors().empty()) << Errors()[0];
      } else {
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("短いファイル"), std::string::npos) << Errors()[0];
      }
      EXPECT_FALSE(fs::exists(fs::path(save) += ".broken"));
    } else {
      EXPECT_TRUE(SameRecord(FormatSave(g.my), FormatSave(shipped))) << "the shipped save is played";
      ASSERT_EQ(Errors().size(), 1u);
      EXPECT_NE(Errors()[0].find(save.string()), std::string::npos) << Errors()[0];
      if (c.line) {
        EXPECT_NE(Errors()[0].find("（" + std::to_string(c.line) + "行目）"), std::string::npos) << Errors()[0];
      }
      const fs::path broken = fs::path(save) += ".broken";
      ASSERT_TRUE(fs::exists(broken)) << "the broken save is kept";
      if (wasFile) {
        EXPECT_TRUE(FileBytes(broken) == before) << "byte for byte";
      }
      // Closing saves the shipped hero in its place and leaves the broken one alone.
      SaveOnClose(g);
      EXPECT_TRUE(SameRecord(SavedRecord(save), FormatSave(shipped)));
      if (wasFile) {
        EXPECT_TRUE(FileBytes(broken) == before);
      }
    }
  }
}

TEST_F(BadFiles, ASecondBrokenSaveDoesNotReplaceTheFirst) {
  const std::string first = "first\r\nbroken\r\nsave\r\n", second = "second\r\nbroken\r\nsave\r\n";
  for (const std::string& bytes : {first, second}) {
    PutSave(bytes);
    ASSERT_FALSE(Load());
    SaveOnClose(g);
  }
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(temp.path))
    if (entry.path().filename().string().starts_with("my.dat.broken")) kept.push_back(*FileBytes(entry.path()));
  EXPECT_NE(std::find(kept.begin(), kept.end(), first), kept.end()) << "the first broken save was lost";
  EXPECT_NE(std::find(kept.begin(), kept.end(), second), kept.end()) << "the second broken save was lost";
  EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
}  // namespace sora::test
