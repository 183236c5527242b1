#pragma once
// Reading the table sources of data/tables: UTF-8 text, one row a line, fields split by tabs.
// Every text is turned into the game's CP932 as it is read, so a character the game cannot
// show is reported at its own line.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tables.h"

namespace mktables {

// A fault in a source file, with the file and the 1-based line it was found on (0: the file as a whole).
class SourceError : public std::runtime_error {
 public:
  SourceError(std::filesystem::path file, int line, const std::string& what)
      : std::runtime_error(what), file_(std::move(file)), line_(line) {}
  const std::filesystem::path& file() const { return file_; }
  int line() const { return line_; }
  std::string Message() const;  // "file:line: what"

 private:
  std::filesystem::path file_;
  int line_;
};

// One line of a source that holds a row: its line number and its fields, still UTF-8 and undecoded.
struct SourceLine {
  int line = 0;
  std::vector<std::string> fields;
};

// The row lines of a source: comments (# first) and blank lines are skipped; a line must hold
// exactly fieldCount tab-separated fields.
std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& file, std::size_t fieldCount);

// A field as the game's text: "-" alone is the empty text, "\\" a backslash and "\-" a hyphen;
// the result is CP932 and must read back to the same characters.
std::string DecodeText(const std::filesystem::path& file, int line, const std::string& field);

// A whole decimal number within [low, high].
int DecodeNumber(const std::filesystem::path& file, int line, const std::string& field, long long low, long long high,
                 const char* what);

// The names of the source files in a source folder, one for each table.
inline constexpr const char* kNameSource = "name.tsv";
inline constexpr const char* kJobSource = "e_job.tsv";
inline constexpr const char* kMagicSource = "magic.tsv";
inline constexpr const char* kAikoSource = "aiko.tsv";
inline constexpr const char* kItemSource = "item.tsv";
inline constexpr const char* kFigureSource = "f.tsv";
inline constexpr const char* kOpeningSource = "open.tsv";

// Every source file of a folder, in the order the game reads the tables.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& folder);

// Reads all seven sources of the folder into the tables the game will load. Throws SourceError.
void ReadSources(const std::filesystem::path& folder, sora::Tables& tables);

}  // namespace mktables
