// The shipped tables of dat/, as the game reads them, against the rules the rest of the game
// relies on; and mktables, which makes them, against malformed sources and damaged files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/read_file.h"
#include "core/records.h"
#include "core/save_file.h"
#include "core/tables.h"
#include "core/text.h"

namespace fs = std::filesystem;
using sora::Tables;
using sora::titem;

namespace {

// SORA_TEST_GAME_DIR has no fallback, unlike the two macros below, so the build has to define it.
// Tests read the built folder in place; whatever a test damages or writes goes into a Scratch
// folder instead.
const fs::path kGameDir = SORA_TEST_GAME_DIR;
const fs::path kDat = kGameDir / "dat";
#ifdef SORA_TEST_MKTABLES
const fs::path kTool = SORA_TEST_MKTABLES;
#else
const fs::path kTool = kGameDir / "mktables";  // programs are built into the game folder
#endif
#ifdef SORA_TEST_TABLE_SOURCES
const fs::path kSources = SORA_TEST_TABLE_SOURCES;
#else
// Found from this source file's own path: up two levels from tests/content, then down into
// data/tables. If the compiler was handed a relative path, __FILE__ is relative too, and the
// fallback then depends on the working directory of the test run.
const fs::path kSources = fs::path(__FILE__).parent_path() / ".." / ".." / "data" / "tables";
#endif

// The loaded tables keep their text in Shift-JIS while the literals in this file are UTF-8, so
// non-ASCII text has to pass through here before it is compared or printed. Plain ASCII such as
// "end" or "0" can be compared directly.
std::string U(const std::string& sjis) { return sora::SjisToUtf8(sjis); }

// The tables as the game loads them at start-up, read once for all tests.
const Tables& Shipped() {
  // A load error is an EXPECT because ASSERT cannot be used in a function that returns a value. It
  // is reported in whichever test calls Shipped() first; later tests reuse the same tables without
  // a second report.
  static const Tables tables = [] {
    Tables t;
    auto error = sora::LoadTables(kDat, t);
    EXPECT_FALSE(error.has_value()) << (error ? error->Message() : "");
    return t;
  }();
  return tables;
}

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length n, and the mask 0x3F >> (n - 1) keeps its payload bits: 0x1F,
    // 0x0F or 0x07 for 2, 3 or 4 bytes. For ー, bytes E3 83 BC, that is 3, then 3 << 6 | 0x03 =
    // 0xC3, then 0xC3 << 6 | 0x3C = 0x30FC. The input is not validated; a sequence cut off at the
    // end yields a partial value and ends the loop.
    int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// The range also takes in the half-width middle dot, the long mark and the two voicing marks. A
// voiced half-width letter such as ﾊﾟ is therefore two code points, and both count as kana.
bool IsHalfWidthKana(char32_t c) { return c >= 0xFF65 && c <= 0xFF9F; }
bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || IsHalfWidthKana(c); }

// Lines of a file when each ends in CR LF and no other CR or LF stands in it; -1 otherwise.
int CrLfLines(const std::string& text) {
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return -1;
    // A good pair is consumed whole by the extra ++i, so any LF the loop meets by itself had no CR
    // before it. "a\r\nb\r\n" gives 2 and an empty text 0, while "a\r\nb" gives -1 at the return
    // because its last line is not closed.
    if (text[i] == '\r') {
      if (i + 1 == text.size() || text[i + 1] != '\n') return -1;
      ++lines, ++i;
    }
  }
  return !text.empty() && text.back() != '\n' ? -1 : lines;
}

bool IsSword(const titem& i) { return i.kind >= 100 && i.kind <= 110; }
bool IsCard(const titem& i) { return i.kind == 111; }

// Hit and magic points an item restores when used.
int HpRestored(const titem& i) { return i.kind == 0 ? 10 * i.value : i.kind == 1 ? 20 * i.value : 0; }
// The value is a multiplier, not a number of points: 10 Mp is kind 2 with value 2 or kind 3 with
// value 1. Any other kind gives 0, so the shop test can also check that a food restores no Mp.
int MpRestored(const titem& i) { return i.kind == 2 ? 5 * i.value : i.kind == 3 ? 10 * i.value : 0; }

TEST(ShippedTables, EveryFileHasItsLineCountWithCrLf) {
  const std::pair<const char*, int> files[] = {{"name.dat", 226}, {"e_job.dat", 100}, {"magic.dat", 1280},
                                               {"aiko.dat", 256}, {"item.dat", 3076}, {"f.dat", 100},
                                               {"open.dat", 256}, {"my.dat", 1968}};
  for (const auto& [file, lines] : files) {
    auto text = sora::ReadGameFile(kDat / file, sora::GameFile::Table).text;
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when the
    // file could not be read.
    ASSERT_TRUE(text.has_value()) << file;
    EXPECT_EQ(CrLfLines(*text), lines) << file;
  }
}

TEST(ShippedTables, NamesAreDistinctMostlyKatakanaSomeHalfWidth) {
  std::set<std::string> seen;
  int katakana = 0, halfWidth = 0;
  for (const std::string& name : Shipped().name) {
    ASSERT_FALSE(name.empty()) << "a nameless enemy would be an empty slot";
    EXPECT_TRUE(seen.insert(name).second) << U(name);
    auto cps = CodePoints(U(name));
    bool allKana = true, anyHalf = false;
    // allKana falls at the first letter that is not kana, and anyHalf rises at the first
    // half-width one. A name written wholly in half-width kana therefore counts in both tallies.
    for (char32_t c : cps) allKana &= IsKatakana(c) || c == U'ー', anyHalf |= IsHalfWidthKana(c);
    katakana += allKana, halfWidth += anyHalf;
  }
  EXPECT_GT(katakana, Tables::kNames * 3 / 4);
  EXPECT_GE(halfWidth, 10);
}

// A name as the player reads it: half-width katakana count as their full-width letters.
std::string Folded(const std::string& sjis) {
  // Compatibility composition turns half-width letters into full-width ones and joins a separate
  // voicing mark to its letter, so ﾊﾟ becomes パ. Without it, two names that differ only in width
  // would pass as distinct.
  return QString::fromStdString(U(sjis)).normalized(QString::NormalizationForm_KC).toStdString();
}

TEST(ShippedTables, NamesShowWholeOnTheTargetButtonsAndReadAsWholeWords) {
  std::map<std::string, int> rowOf;
  for (int row = 0; row < Tables::kNames; ++row) {
    // size() counts Shift-JIS bytes, not letters. Ten bytes are five full-width letters or ten
    // half-width ones, with each half-width voicing mark taking a byte of its own.
    const std::string& name = Shipped().name[row];
    // The target buttons cut a name longer than 10 bytes to 8 bytes and "..".
    EXPECT_LE(name.size(), 10u) << "row " << row << " " << U(name) << " would be cut on its target button";
    auto cps = CodePoints(U(name));
    const int half = static_cast<int>(std::count_if(cps.begin(), cps.end(), IsHalfWidthKana));
    EXPECT_TRUE(half == 0 || half == static_cast<int>(cps.size())) << U(name) << " mixes half and full width";
    // No word ends on a small ッ: such a name was cut short.
    EXPECT_TRUE(cps.back() != U'ッ' && cps.back() != U'ｯ') << U(name);
    // emplace leaves an existing entry alone, so on a clash it->second is still the first row with
    // that name and the message can point at both rows.
    auto [it, fresh] = rowOf.emplace(Folded(name), row);
    EXPECT_TRUE(fresh) << "rows " << it->second << " and " << row << " are both " << it->first;
  }
}

TEST(ShippedTables, JobsUpTo26AndSpiritsAreNamedAndDistinct) {
  // The end iterator is exclusive, so this takes rows 0 to 26. Duplicates shrink the set and fail
  // the size check, but a single empty name would still count as one distinct entry, hence the
  // separate check for "".
  std::set<std::string> jobs(Shipped().job.begin(), Shipped().job.begin() + 27);
  EXPECT_EQ(jobs.size(), 27u);
  EXPECT_EQ(jobs.count(""), 0u);
  std::set<std::string> spirits(Shipped().aiko.begin(), Shipped().aiko.end());
  EXPECT_EQ(spirits.size(), static_cast<std::size_t>(Tables::kAiko));
  EXPECT_EQ(spirits.count(""), 0u);
}

TEST(ShippedTables, EveryTechniqueIsNamedAtEveryLevelFromItsButtonCaption) {
  // The captions of the technique buttons: the level-1 name is what the button says.
  // clang-format off
  const char* captions[24] = {
      "でこぴん", "剣術", "弓矢狼", "機械", "暗黒剣", "けもの", "スターソード", "ビンタ",
      "まじゅつ", "占星術", "りゅうげんごまほう", "猫しょうかん", "ｳﾞｧﾝﾊﾟｲｱ･ﾌﾞﾗｯﾃﾞｨｰ", "Ｍ法", "ようせい術", "ダンス",
      "でこぴん２", "タマネギ剣", "シルヴィア剣", "盗む", "泣く", "カード化", "食べる", "星を見上げる"};
  // clang-format on
  int noRemark = 0;
  // Techniques and levels count from 1 while captions counts from 0, hence captions[t - 1] below.
  for (int t = 1; t <= 24; ++t) {
    std::set<std::string> levels;
    for (int l = 1; l <= 10; ++l) {
      const sora::tmagic& m = Shipped().Magic(t, l);
      EXPECT_FALSE(m.name.empty()) << "technique " << t << " level " << l;
      levels.insert(m.name);
    }
    EXPECT_EQ(levels.size(), 10u) << "technique " << t << " repeats a level name";
    const sora::tmagic& first = Shipped().Magic(t, 1);
    EXPECT_EQ(U(first.name), captions[t - 1]);
    EXPECT_FALSE(first.power.empty()) << t;
    // Integer division sets the price: technique 1 shows 0, techniques 2 and 3 show 1, and
    // technique 24 shows 12.
    EXPECT_EQ(U(first.cost), std::to_string(t / 2)) << "the Mp shown for technique " << t << " is not what it takes";
    EXPECT_FALSE(first.remark.empty()) << t << ": a missing remark is written 0";
    noRemark += first.remark == "0";
  }
  // Both cases must occur among the level-1 rows: at least one technique marked as having no
  // remark and at least one with a real remark.
  EXPECT_GT(noRemark, 0);
  EXPECT_LT(noRemark, 24);
}

TEST(ShippedTables, ToolShopGoodsMatchTheirButtonsAndLabels) {
  struct Good {
    int row;
    const char* name;
    int hp, mp;
  };
  // The amounts pin down the stored kind and value. Row 1's 30 Hp can only be kind 0 with value 3,
  // since kind 1 moves in steps of 20; row 3's 100 Hp could be kind 0 with value 10 or kind 1 with
  // value 5.
  const Good goods[] = {{0, "ｽﾃｨｯｸﾊﾟﾝ", 20, 0},
                        {1, "ﾛﾝｸﾞ･ｽﾃｨｯｸﾊﾟﾝ", 30, 0},
                        {3, "バタースティックパン", 100, 0},
                        {14, "スミレ草", 0, 10}};
  for (const Good& g : goods) {
    const titem& i = Shipped().item[g.row];
    EXPECT_EQ(U(i.name), g.name) << "row " << g.row;
    EXPECT_EQ(HpRestored(i), g.hp) << "row " << g.row;
    EXPECT_EQ(MpRestored(i), g.mp) << "row " << g.row;
  }
  EXPECT_EQ(U(Shipped().item[226].name), "ヂャウ・フレンズ");
  EXPECT_EQ(U(Shipped().item[228].name), "水");
  EXPECT_EQ(Shipped().item[228].kind, 31) << "the star shop's water is for the plant";
}

TEST(ShippedTables, ItemRowRangesHoldWhatTheGameExpects) {
  // Both ends are inclusive. Ranges may overlap, and a row must then satisfy each rule that covers
  // it: rows 35 to 44 must be figures as well as ordinary named items, and row 300 is both a named
  // pet row and the bond.
  struct Range {
    int first, last;
    const char* rule;
    std::function<bool(const titem&)> holds;
  };
  auto named = [](const titem& i) { return !i.name.empty(); };
  const Range ranges[] = {
      {0, 50, "named, neither a card nor the pet bond (a card can give any of these rows)",
       [&](const titem& i) { return named(i) && !IsCard(i) && i.kind != 25; }},
      {35, 44, "a fighting figure", [&](const titem& i) { return named(i) && i.kind == 8; }},
      {51, 68, "a named rare-card prize", [&](const titem& i) { return named(i) && !IsCard(i); }},
      {256, 283, "a card with an outcome 0..31",
       [&](const titem& i) { return named(i) && IsCard(i) && i.value >= 0 && i.value <= 31; }},
      {290, 304, "a named reward or pet row", [&](const titem& i) { return named(i) && !IsCard(i); }},
      {300, 300, "the pet bond", [](const titem& i) { return i.kind == 25; }},
  };
  for (const Range& r : ranges)
    for (int row = r.first; row <= r.last; ++row)
      EXPECT_TRUE(r.holds(Shipped().item[row])) << "row " << row << " should be " << r.rule;

  // The converse of the ranges above. They say what certain rows must hold; this pass makes sure
  // that cards, figures and the bond appear in no other row, so moving such an item means changing
  // both parts.
  for (int row = 0; row < Tables::kItems; ++row) {
    const titem& i = Shipped().item[row];
    if (IsCard(i)) {
      EXPECT_TRUE(row >= 256 && row <= 283) << "a card outside the card rows: " << row;
    }
    if (i.kind == 8) {
      EXPECT_TRUE(row >= 35 && row <= 44) << "a figure outside the figure rows: " << row;
    }
    if (i.kind == 25) {
      EXPECT_EQ(row, 300) << "only the pet bond may say it is the bond";
    }
  }
}

TEST(ShippedTables, OrdinaryItemsCoverEveryEffectKind) {
  std::set<int> kinds;
  for (int row = 0; row <= 50; ++row) kinds.insert(Shipped().item[row].kind);
  // Kind 25 is left out because the row-range test bars the bond from rows 0 to 50. Kind 31 is
  // still required here: the star shop's water has it, but stands in row 228, outside this range.
  for (int kind = 0; kind <= 31; ++kind)
    if (kind != 25) {
      EXPECT_TRUE(kinds.count(kind)) << "no ordinary item of kind " << kind;
    }
  // The amounts of kinds 0 to 7 are multiples of value, so a value of 0 gives nothing. Unnamed
  // rows must be skipped, because an empty slot is stored as kind 0 with value 0.
  for (const titem& i : Shipped().item)
    if (i.kind >= 0 && i.kind <= 7 && !i.name.empty()) {
      EXPECT_GT(i.value, 0) << U(i.name) << " would do nothing";
    }
}

TEST(ShippedTables, CardsSpreadOverTheOutcomesWithTheRareOnes) {
  // A multiset keeps repeated outcomes, so the test can demand exactly one 27. Copying it into a
  // set further down counts distinct outcomes: 28 cards with at least 20 different values leave
  // room for at most 8 repeats.
  std::multiset<int> values;
  for (int job = 0; job <= 27; ++job) values.insert(Shipped().item[256 + job].value);
  EXPECT_EQ(values.count(27), 1u) << "exactly one card the card master does not know";
  for (int rare : {20, 25, 26}) EXPECT_GE(values.count(rare), 1u) << "no card of outcome " << rare;
  EXPECT_GE(std::set<int>(values.begin(), values.end()).size(), 20u);
}

TEST(ShippedTables, SwordsCanBeFoundAndCostAFee) {
  std::set<int> findable;
  for (int row = 0; row < Tables::kItems; ++row) {
    const titem& i = Shipped().item[row];
    if (!IsSword(i)) continue;
    EXPECT_GT(i.value, 0) << U(i.name) << " needs a release fee";
    // A sword may stand in rows 0 to 252, 301 to 304 or 512 to 767. Only the first group feeds
    // findable, so each of the kinds 100 to 105 needs a sword there, whatever the other groups
    // hold; kinds 106 to 110 are not required.
    bool reachable = row <= 252 || (row >= 512 && row <= 767) || (row >= 301 && row <= 304);
    EXPECT_TRUE(reachable) << "no way to get the sword of row " << row;
    if (row <= 252) findable.insert(i.kind);
  }
  for (int kind = 100; kind <= 105; ++kind) EXPECT_TRUE(findable.count(kind)) << "no findable sword of kind " << kind;
}

TEST(ShippedTables, RareRowsHaveItemsAndEmptySlots) {
  int named = 0;
  // The range is 256 rows, so the upper bound below demands at least one empty slot among them.
  for (int row = 512; row <= 767; ++row) named += !Shipped().item[row].name.empty();
  EXPECT_GT(named, 30);
  EXPECT_LT(named, 256);
}

TEST(ShippedTables, EveryNamedItemIsDescribedAndNoNameIsShared) {
  std::map<std::string, int> rowOf;
  for (int row = 0; row < Tables::kItems; ++row) {
    const titem& i = Shipped().item[row];
    if (i.name.empty()) {
      // Empty slots must be blank in the other fields too. Other tests tell a slot from an item by
      // its name alone, and stray data would otherwise go unnoticed.
      EXPECT_TRUE(i.about.empty() && i.kind == 0 && i.value == 0) << "empty row " << row << " carries data";
      continue;
    }
    EXPECT_FALSE(i.about.empty()) << U(i.name);
    // Both limits are in Shift-JIS bytes: 120 bytes are 60 full-width letters, and the 24 allowed
    // for a name are 12.
    EXPECT_LE(i.about.size(), 120u) << U(i.name) << ": the description box holds about 60 characters";
    EXPECT_LE(i.name.size(), 24u) << U(i.name) << ": too wide for the item list";
    // Picking a name in the item list takes the highest row of that name.
    auto [it, fresh] = rowOf.emplace(i.name, row);
    EXPECT_TRUE(fresh) << U(i.name) << " is the name of rows " << it->second << " and " << row;
  }
}

// Latin letters in the game's own prose are the half-width Hp and Mp and full-width capitals (Ｍ,
// the king's initial); a full-width small letter or a stray half-width one is a slip of the keyboard.
TEST(ShippedTables, ProseWritesLatinLettersOnlyAsHpMpOrFullWidthCapitals) {
  std::vector<std::pair<std::string, std::string>> texts;  // where, text
  // Converts on the way in, so the regex and the code point scan below both work on UTF-8. Unused
  // rows add empty texts, which pass.
  auto add = [&](const std::string& where, const std::string& text) { texts.emplace_back(where, U(text)); };
  for (int row = 0; row < Tables::kItems; ++row) {
    add("item " + std::to_string(row), Shipped().item[row].name);
    add("item " + std::to_string(row), Shipped().item[row].about);
  }
  for (int row = 0; row < Tables::kMagic; ++row) {
    add("technique row " + std::to_string(row), Shipped().magic[row].name);
    add("technique row " + std::to_string(row), Shipped().magic[row].remark);
  }
  for (int row = 0; row < 27; ++row) add("job " + std::to_string(row), Shipped().job[row]);
  for (int row = 0; row < Tables::kAiko; ++row) add("spirit " + std::to_string(row), Shipped().aiko[row]);
  // Stops before the "end" marker, whose own Latin letters would count as stray. The figure names
  // are not gathered at all; two of them end in "ver.", which this rule would reject.
  for (int row = 1; row < Tables::kOpening && Shipped().opening[row] != "end"; ++row)
    add("opening " + std::to_string(row), Shipped().opening[row]);
  const std::regex allowed("Hp|Mp");
  for (const auto& [where, text] : texts) {
    // Hp and Mp are cut out first, so any ASCII letter that remains is stray: "Hpを20回復" leaves
    // "を20回復" and passes, while "HPを20回復" keeps its capitals and fails. The c < 0x80 guard matters
    // because isalpha is undefined for values outside the range of unsigned char.
    const std::string rest = std::regex_replace(text, allowed, "");
    bool stray = false;
    for (char32_t c : CodePoints(rest))
      stray |= (c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= U'ａ' && c <= U'ｚ');
    EXPECT_FALSE(stray) << where << ": " << text;
  }
}

// Where a description names the amount an item gives, it is the amount using it gives.
TEST(ShippedTables, DescriptionsTellTheAmountTheItemGives) {
  // The first capture group of the pattern must be the number. amount returns 0 for a kind that
  // does not give that thing, so a text promising Hp on an item of another kind fails as surely as
  // a wrong number. "Hpを60回復" on kind 1 needs value 3.
  struct Claim {
    const char* pattern;
    std::function<int(const titem&)> amount;
  };
  const Claim claims[] = {
      {"Hpを([0-9]+)回復", HpRestored},
      {"Mpを([0-9]+)回復", MpRestored},
      {"([0-9]+)円になる", [](const titem& i) { return i.kind == 6 ? 100 * i.value : 0; }},
      {"星が([0-9]+)個増える", [](const titem& i) { return i.kind == 7 ? i.value : 0; }},
      {"精霊が([0-9]+)集まって",
       [](const titem& i) { return i.kind == 4   ? 5 * i.value
                                   : i.kind == 5 ? 10 * i.value
                                                 : 0; }},
  };
  int told = 0;
  for (const titem& i : Shipped().item) {
    // Must be a named string: the match results hold iterators into it, and m[1] is read after the
    // search returns.
    const std::string about = U(i.about);
    for (const Claim& c : claims) {
      std::smatch m;
      // One description may match several claims, and each match is checked. A text that names no
      // amount is passed over, which is why told is counted: without it, a change of wording would
      // leave nothing checked and the test would still pass.
      if (!std::regex_search(about, m, std::regex(c.pattern))) continue;
      ++told;
      EXPECT_EQ(std::stoi(m[1]), c.amount(i)) << U(i.name) << ": " << about;
    }
  }
  EXPECT_GT(told, 50) << "the descriptions no longer name their amounts this way";
}

TEST(ShippedTables, FiguresAreTheToyShopsTen) {
  const char* figures[10] = {"グーグー", "ビジョン",     "ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰ",
                             "マクベス", "オクタビアン", "ハジメロボット血しぶきver.",
                             "イチゴ",   "ハリー中尉",   "オクタビアン女王継承ver.",
                             "ロラン"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(U(Shipped().figure[k]), figures[k]) << "figure " << k;
  for (int k = 10; k < Tables::kFigures; ++k) EXPECT_TRUE(Shipped().figure[k].empty()) << k;
}

TEST(ShippedTables, OpeningTellsAStoryAndEnds) {
  const auto& open = Shipped().opening;
  int end = 0, written = 0;
  // Row 0 is not looked at, so end == 0 can stand for "no marker found". The loop stops at the
  // first "end"; rows after it are neither measured nor counted as written.
  for (int row = 1; row < Tables::kOpening && !end; ++row) {
    if (open[row] == "end") end = row;
    else {
      written += !open[row].empty();
      EXPECT_LE(open[row].size(), 48u) << "row " << row << " runs off the opening picture";
    }
  }
  ASSERT_GT(end, 0) << "the opening never ends";
  EXPECT_GE(written, 20);
}

TEST(ShippedSave, IsAFreshHeroWithMusicOn) {
  sora::tmy my;
  my.hp = 999;  // the loader must overwrite what was there
  // LoadSave returns an error when it fails and an empty optional when it succeeds, so has_value()
  // means failure here.
  ASSERT_FALSE(sora::LoadSave(kDat / "my.dat", my).has_value());
  EXPECT_EQ(U(my.name), "ラアラ");
  EXPECT_EQ(U(my.sp_name), "ｽﾀｰﾀﾞﾝｽ");
  EXPECT_EQ(my.hp, 60);
  EXPECT_EQ(my.max_hp, 60);
  EXPECT_EQ(my.mp, 5);
  EXPECT_EQ(my.max_mp, 5);
  EXPECT_EQ(my.sp, 15);
  EXPECT_EQ(my.lv, 1);
  EXPECT_GE(my.life, 100);
  EXPECT_LE(my.life, 129);
  EXPECT_GE(my.money, 0);
  EXPECT_LE(my.money, 99);
  EXPECT_EQ(my.wait, 700);
  EXPECT_EQ(my.pet_friend, 1);
  EXPECT_EQ(my.bgm, 1);
  // The hero knows technique 1 at level 1 and nothing else; index 0 must be 0 as well.
  for (int n = 0; n < 100; ++n) EXPECT_EQ(my.waza[n].lv, n == 1 ? 1 : 0) << "technique " << n;
  for (int k = 0; k < Tables::kItems; ++k) EXPECT_EQ(my.item[k] + my.seen[k], 0) << "item " << k;
}

// --- mktables ---

struct ToolRun {
  // The tool's exit code, or -1 when the pipe could not be opened or the process did not exit
  // normally, for instance when a signal ended it. No test expects -1, so such a run fails with
  // its output shown.
  int status;
  std::string output;
};

// popen hands the command to a shell; the quotes keep a path with spaces together as one argument.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

ToolRun Mktables(const std::string& args) {
  // popen captures only standard output, so standard error is folded into it; the tests look for
  // error messages in the combined text.
  std::string command = Quoted(kTool) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot start " + command};
  std::string out;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // Called only after the output has been read to its end, since a tool still writing into a full
  // pipe would never finish. The result is a wait status, not an exit code, hence the macros
  // below.
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A scratch folder that is removed when the test ends.
struct Scratch {
  fs::path dir;
  Scratch() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
    // folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "mktables-XXXXXX").string();
    dir = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor. An empty
    // dir means that no folder was made.
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

// A file that cannot be read comes back as empty text rather than as a failure.
std::string ReadText(const fs::path& p) { return sora::ReadGameFile(p, sora::GameFile::Table).text.value_or(""); }
// Binary mode keeps CR LF and the Shift-JIS bytes exactly as given. The temporary stream closes at
// the end of the statement, so the file is complete before the tool is started on it.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(Mktables, BuiltFolderReadsBackToTheSourceRows) {
  ToolRun r = Mktables("--check " + Quoted(kSources) + " " + Quoted(kDat));
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Mktables, WritesAFreshFolderLikeTheBuildsOwn) {
  Scratch s;
  // The dat folder does not exist yet inside the scratch folder, so the run also covers the tool
  // creating it.
  ToolRun written = Mktables(Quoted(kSources) + " " + Quoted(s.dir / "dat"));
  ASSERT_EQ(written.status, 0) << written.output;
  EXPECT_EQ(ReadText(s.dir / "dat" / "item.dat"), ReadText(kDat / "item.dat"));
  EXPECT_EQ(ReadText(s.dir / "dat" / "my.dat"), ReadText(kDat / "my.dat"));
}

TEST(Mktables, CheckRejectsDamagedFiles) {
  struct Damage {
    const char* file;
    const char* from;  // the first occurrence of this text
    const char* to;    // is replaced by this one
  };
  const Damage damages[] = {
      {"item.dat", "\r\n", "\n"},              // a line without its CR
      {"magic.dat", "\r\n", "X\r\n"},          // a renamed technique
      {"open.dat", "end\r\n", "end\r\n\r\n"},  // a line too many
  };
  for (const Damage& d : damages) {
    Scratch s;
    // Each case starts from a full set of good files in its own folder, so the one damaged file is
    // the only reason for the check to fail.
    for (const char* f : {"name.dat", "e_job.dat", "magic.dat", "aiko.dat", "item.dat", "f.dat", "open.dat", "my.dat"})
      fs::copy(kDat / f, s.dir / f);
    std::string text = ReadText(s.dir / d.file);
    // from must occur in the file: otherwise find returns npos and replace throws out_of_range.
    // For item.dat this strips the CR of the first line only; for magic.dat it puts an X at the
    // end of the first line.
    text.replace(text.find(d.from), std::strlen(d.from), d.to);
    WriteText(s.dir / d.file, text);
    ToolRun r = Mktables("--check " + Quoted(kSources) + " " + Quoted(s.dir));
    // A failed check exits with 3, a malformed source with 1, so the two failures can be told
    // apart.
    EXPECT_EQ(r.status, 3) << d.file;
    EXPECT_NE(r.output.find(d.file), std::string::npos) << r.output;
  }
}

TEST(Mktables, MalformedSourceFailsAtItsFileAndLine) {
  struct Case {
    const char* source;
    const char* added;    // a line appended to the source, or nullptr
    const char* removed;  // the start of a line taken out of it, or nullptr
    const char* message;  // what the error must say
    bool atAddedLine;
  };
  // The doubled backslash in the open.tsv case puts a backslash and the letter r into the source,
  // not a real CR, and it must still be refused as a line break. The item.tsv case with "-" shows
  // that this mark counts as no description.
  const Case cases[] = {
      {"name.tsv", "5\tフタゴ", nullptr, "row 5 is given twice", true},
      {"item.tsv", "400\t0\t0\t名札", nullptr, "expected 5 tab-separated fields, found 4", true},
      {"e_job.tsv", "40\t星の使い🌟", nullptr, "cannot hold", true},
      {"item.tsv", "401\tx\t0\t名札\t説明", nullptr, "kind \"x\" is not a whole number", true},
      {"item.tsv", "402\t0\t0\t名札\t-", nullptr, "the item has no description", true},
      {"open.tsv", "60\t一行\\rふた行", nullptr, "line break", true},
      {"magic.tsv", "25\t1\t名\t-\t-\t-\t-", nullptr, "technique 25 lies outside 1..24", true},
      {"aiko.tsv", nullptr, "3\t", "row 3 is missing", false},
  };
  for (const Case& c : cases) {
    Scratch s;
    fs::copy(kSources, s.dir / "src", fs::copy_options::recursive);
    fs::path file = s.dir / "src" / c.source;
    std::string text = ReadText(file);
    int line = LineCount(text) + 1;
    if (c.added) text += std::string(c.added) + "\n";
    if (c.removed) {
      // The leading line feed ties the match to the start of a line, so "3\t" cannot match inside
      // row 13; the very first line of a file can therefore not be chosen for removal.
      std::size_t at = text.find(std::string("\n") + c.removed);
      ASSERT_NE(at, std::string::npos) << c.removed;
      // Removes the line with its own line feed and keeps the one before it. In "a\n3\tx\nb\n", at
      // is 1 and the next line feed is at 5, so 4 characters go and "a\nb\n" remains.
      text.erase(at + 1, text.find('\n', at + 1) - at);
    }
    WriteText(file, text);
    ToolRun r = Mktables(Quoted(s.dir / "src") + " " + Quoted(s.dir / "dat"));
    EXPECT_EQ(r.status, 1) << c.message << "\n" << r.output;
    // A bad line must be reported as file and line, such as "name.tsv:" with its number; a missing
    // row has no line to point at, so only the file name is expected before the colon.
    std::string where = std::string(c.source) + (c.atAddedLine ? ":" + std::to_string(line) : "") + ": ";
    EXPECT_NE(r.output.find(where), std::string::npos) << "expected " << where << " in: " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(s.dir / "dat")) << "nothing is written from a malformed source";
  }
}

}  // namespace
