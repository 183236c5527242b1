/*
 * Reads the game's tables from one folder and answers guarded look-ups into them. LoadTables takes
 * the files in a fixed order, reads each whole and hands the text to a parser that fills the rows
 * in place. A parser returns 0 or the line it refused, which becomes a TableError, and the first
 * error ends the load.
 */
#include "core/tables.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>

#include "core/line_reader.h"
#include "core/path_text.h"
#include "core/read_file.h"

namespace sora {

namespace {
// Indices are worked out in 64 bits, so that one far outside the table never wraps into it.
template <typename Array>
const auto& Nearest(const Array& rows, std::int64_t index) {
  // There must be at least one row: with none, last would be -1, and std::clamp needs its upper
  // bound to be no less than its lower.
  const std::int64_t last = static_cast<std::int64_t>(rows.size()) - 1;
  return rows[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last))];
}
}  // namespace

const std::string& Tables::Aiko(i32 row) const { return Nearest(aiko, row); }
const tmagic& Tables::Magic(i32 technique, i32 level) const {
  // Each technique takes ten rows, one a level, both counted from 1. Technique 3 at level 4 is row
  // 2 * 10 + 3 = 23. Technique 0 gives a negative index at every level and so reads row 0.
  return Nearest(magic, (std::int64_t{technique} - 1) * 10 + (std::clamp<i32>(level, 1, 10) - 1));
}
const titem& Tables::Item(i32 row) const { return Nearest(item, row); }
const std::string& Tables::Opening(i32 row) const { return Nearest(opening, row); }

std::string TableError::Message() const {
  std::ostringstream s;
  s << Utf8Of(file);
  if (line > 0) s << ", line " << line;
  s << ": " << what;
  return s.str();
}

// rows must point at count strings or more, since nothing here can check its size.
int ParseStringTable(std::string_view text, std::string* rows, int count) {
  LineReader r(text);
  for (int i = 0; i < count; ++i) rows[i] = r.ReadString();
  return 0;
}

int ParseMagicTable(std::string_view text, std::array<tmagic, Tables::kMagic>& rows) {
  LineReader r(text);
  for (auto& row : rows) {
    row.name = r.ReadString();
    row.extra = r.ReadString();
    row.power = r.ReadString();
    row.cost = r.ReadString();
    row.remark = r.ReadString();
  }
  return 0;
}

int ParseItemTable(std::string_view text, std::array<titem, Tables::kItems>& rows) {
  LineReader r(text);
  for (auto& row : rows) {
    row.name = r.ReadString();
    row.about = r.ReadString();
    // A number that cannot be read ends the parse at once, so the rest of this row's numbers and
    // all later rows keep what they held.
    for (i32* field : {&row.kind, &row.value}) {
      auto v = r.ReadInteger();
      if (!v) return r.Line();
      *field = static_cast<i32>(*v);
    }
  }
  return 0;
}

std::optional<TableError> LoadTables(const std::filesystem::path& datDir, Tables& t) {
  struct Step {
    const char* file;
    std::function<int(std::string_view)> parse;
  };
  // The parsers write straight into t, so after an error the tables already read stay filled.
  const Step steps[] = {
      {"name.dat", [&](std::string_view s) { return ParseStringTable(s, t.name.data(), Tables::kNames); }},
      {"e_job.dat", [&](std::string_view s) { return ParseStringTable(s, t.job.data(), Tables::kJobs); }},
      {"magic.dat", [&](std::string_view s) { return ParseMagicTable(s, t.magic); }},
      {"aiko.dat", [&](std::string_view s) { return ParseStringTable(s, t.aiko.data(), Tables::kAiko); }},
      {"item.dat", [&](std::string_view s) { return ParseItemTable(s, t.item); }},
      {"f.dat", [&](std::string_view s) { return ParseStringTable(s, t.figure.data(), Tables::kFigures); }},
      {"open.dat", [&](std::string_view s) { return ParseStringTable(s, t.opening.data(), Tables::kOpening); }},
  };
  for (const Step& step : steps) {
    auto path = datDir / step.file;
    // A table that is no regular file (a FIFO, a device) or far too large is an error too, and
    // never waited on or read to its end.
    const ReadOutcome read = ReadGameFile(path, GameFile::Table);
    // A file that could not be read has no line to blame; 0 makes Message leave the line out.
    if (!read.text) return TableError{path, 0, read.missing ? "the file is missing" : read.why};
    if (int bad = step.parse(*read.text)) return TableError{path, bad, "this line must hold a whole number"};
  }
  return std::nullopt;
}

}  // namespace sora
