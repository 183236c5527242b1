#include "sources.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "core/text.h"

namespace mktables {

namespace fs = std::filesystem;

std::string SourceError::Message() const {
  std::ostringstream s;
  s << file_.string();
  if (line_ > 0) s << ":" << line_;
  s << ": " << what();
  return s.str();
}

std::vector<SourceLine> ReadSourceLines(const fs::path& file, std::size_t fieldCount) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(file, 0, "cannot open the source file");
  std::vector<SourceLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();  // a source saved with CR LF reads the same
    if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // and one with a byte-order mark
    if (text.empty() || text[0] == '#') continue;
    if (text.find('\r') != std::string::npos)
      throw SourceError(file, number, "a carriage return stands inside the line");
    SourceLine row{number, {}};
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = text.find('\t', start);
      row.fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (row.fields.size() != fieldCount)
      throw SourceError(file, number,
                        "expected " + std::to_string(fieldCount) + " tab-separated fields, found " +
                            std::to_string(row.fields.size()));
    lines.push_back(std::move(row));
  }
  if (in.bad()) throw SourceError(file, 0, "cannot read the source file");
  return lines;
}

std::string DecodeText(const fs::path& file, int line, const std::string& field) {
  if (field == "-") return {};
  std::string utf8;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      utf8 += field[i];
      continue;
    }
    char next = i + 1 < field.size() ? field[i + 1] : '\0';
    if (next == '\\' || next == '-') {
      utf8 += next;
      ++i;
    } else if (next == 'r') {
      // The game's reader ends a line at a lone CR, so a break inside a table text would
      // shift every row after it.
      throw SourceError(file, line, "a line break (\\r) cannot stand inside a table text");
    } else {
      throw SourceError(file, line, std::string("unknown escape \\") + (next ? std::string(1, next) : ""));
    }
  }
  std::string sjis = sora::ToSjis(utf8);
  if (sora::SjisToUtf8(sjis) != utf8)
    throw SourceError(file, line, "\"" + utf8 + "\" holds a character that Shift-JIS (CP932) cannot hold");
  return sjis;
}

int DecodeNumber(const fs::path& file, int line, const std::string& field, long long low, long long high,
                 const char* what) {
  long long value = 0;
  const char* end = field.data() + field.size();
  auto [ptr, ec] = std::from_chars(field.data(), end, value);
  if (field.empty() || ec != std::errc() || ptr != end)
    throw SourceError(file, line, std::string(what) + " \"" + field + "\" is not a whole number");
  if (value < low || value > high)
    throw SourceError(
        file, line,
        std::string(what) + " " + field + " lies outside " + std::to_string(low) + ".." + std::to_string(high));
  return static_cast<int>(value);
}

namespace {

// Remembers which rows a source has given, to refuse a row given twice.
class RowSet {
 public:
  explicit RowSet(fs::path file) : file_(std::move(file)) {}
  void Add(int row, int line) {
    auto [it, inserted] = lines_.emplace(row, line);
    if (!inserted)
      throw SourceError(
          file_, line,
          "row " + std::to_string(row) + " is given twice (first on line " + std::to_string(it->second) + ")");
  }
  bool Has(int row) const { return lines_.count(row) != 0; }

 private:
  fs::path file_;
  std::map<int, int> lines_;
};

// A table of one text a row: "row <tab> text". Rows 0..required-1 must all be given.
void ReadStringSource(const fs::path& file, std::string* rows, int count, int required) {
  RowSet seen(file);
  for (const SourceLine& l : ReadSourceLines(file, 2)) {
    int row = DecodeNumber(file, l.line, l.fields[0], 0, count - 1, "row");
    seen.Add(row, l.line);
    rows[row] = DecodeText(file, l.line, l.fields[1]);
  }
  for (int row = 0; row < required; ++row)
    if (!seen.Has(row)) throw SourceError(file, 0, "row " + std::to_string(row) + " is missing");
}

// Technique names: "technique <tab> level <tab> name <tab> extra <tab> power <tab> cost <tab> remark".
void ReadMagicSource(const fs::path& file, std::array<sora::tmagic, sora::Tables::kMagic>& rows) {
  RowSet seen(file);
  for (const SourceLine& l : ReadSourceLines(file, 7)) {
    int technique = DecodeNumber(file, l.line, l.fields[0], 1, 24, "technique");
    int level = DecodeNumber(file, l.line, l.fields[1], 1, 10, "level");
    int row = (technique - 1) * 10 + (level - 1);
    seen.Add(row, l.line);
    sora::tmagic& m = rows[static_cast<std::size_t>(row)];
    m.name = DecodeText(file, l.line, l.fields[2]);
    m.extra = DecodeText(file, l.line, l.fields[3]);
    m.power = DecodeText(file, l.line, l.fields[4]);
    m.cost = DecodeText(file, l.line, l.fields[5]);
    m.remark = DecodeText(file, l.line, l.fields[6]);
    if (m.name.empty()) throw SourceError(file, l.line, "the technique has no name at this level");
  }
  for (int t = 1; t <= 24; ++t)
    for (int lv = 1; lv <= 10; ++lv)
      if (!seen.Has((t - 1) * 10 + lv - 1))
        throw SourceError(file, 0, "technique " + std::to_string(t) + " has no name at level " + std::to_string(lv));
}

// The item catalogue: "row <tab> kind <tab> value <tab> name <tab> description". Rows not given are empty.
void ReadItemSource(const fs::path& file, std::array<sora::titem, sora::Tables::kItems>& rows) {
  RowSet seen(file);
  for (const SourceLine& l : ReadSourceLines(file, 5)) {
    int row = DecodeNumber(file, l.line, l.fields[0], 0, sora::Tables::kItems - 1, "row");
    seen.Add(row, l.line);
    sora::titem& item = rows[static_cast<std::size_t>(row)];
    item.kind = DecodeNumber(file, l.line, l.fields[1], INT32_MIN, INT32_MAX, "kind");
    item.value = DecodeNumber(file, l.line, l.fields[2], INT32_MIN, INT32_MAX, "value");
    item.name = DecodeText(file, l.line, l.fields[3]);
    item.about = DecodeText(file, l.line, l.fields[4]);
    // A row without a name is an empty slot to the game, so a listed row must be named.
    if (item.name.empty()) throw SourceError(file, l.line, "the item has no name");
    if (item.about.empty()) throw SourceError(file, l.line, "the item has no description");
  }
}

}  // namespace

std::vector<fs::path> SourceFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const char* name :
       {kNameSource, kJobSource, kMagicSource, kAikoSource, kItemSource, kFigureSource, kOpeningSource})
    files.push_back(folder / name);
  return files;
}

void ReadSources(const fs::path& folder, sora::Tables& t) {
  t = sora::Tables{};
  using T = sora::Tables;
  // Every enemy and pet needs a name (a nameless enemy is an empty slot), every enemy job up to 26
  // is shown, every spirit count has a spirit and the toy shop names its ten figures.
  ReadStringSource(folder / kNameSource, t.name.data(), T::kNames, T::kNames);
  ReadStringSource(folder / kJobSource, t.job.data(), T::kJobs, 27);
  ReadMagicSource(folder / kMagicSource, t.magic);
  ReadStringSource(folder / kAikoSource, t.aiko.data(), T::kAiko, T::kAiko);
  ReadItemSource(folder / kItemSource, t.item);
  ReadStringSource(folder / kFigureSource, t.figure.data(), T::kFigures, 10);
  ReadStringSource(folder / kOpeningSource, t.opening.data(), T::kOpening, 0);
}

}  // namespace mktables
