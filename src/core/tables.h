#pragma once
// The seven read-only tables of dat/, read once at start-up.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/int32.h"

namespace sora {

// One row of magic.dat: a technique at one level.
struct tmagic {
  std::string name;    // the technique's name at this level
  std::string extra;   // read and never used
  std::string power;   // spirit-power text
  std::string cost;    // magic-point text
  std::string remark;  // a further line; "0" means none
};

// One row of item.dat.
struct titem {
  std::string name;   // empty marks an empty row
  std::string about;  // description
  i32 kind = 0;       // what using it does
  i32 value = 0;      // amount, sword fee in hundreds of 円, or card outcome
};

struct Tables {
  static constexpr int kNames = 226, kJobs = 100, kMagic = 256, kAiko = 256, kItems = 769, kFigures = 100,
                       kOpening = 256;
  std::array<std::string, kNames> name;       // NameTable
  std::array<std::string, kJobs> job;         // JobTable
  std::array<tmagic, kMagic> magic;           // MagicTable
  std::array<std::string, kAiko> aiko;        // AikoTable
  std::array<titem, kItems> item;             // ItemTable
  std::array<std::string, kFigures> figure;   // FigureTable
  std::array<std::string, kOpening> opening;  // OpeningText

  // Guarded look-ups: an index outside a table reads its nearest row.
  const std::string& Aiko(i32 row) const;
  const tmagic& Magic(i32 technique, i32 level) const;  // level clamped to 1..10
  const titem& Item(i32 row) const;
  const std::string& Opening(i32 row) const;
};

// What went wrong while reading the tables: the file and its 1-based line.
struct TableError {
  std::filesystem::path file;
  int line = 0;  // 0 when the file could not be opened
  std::string what;
  std::string Message() const;  // UTF-8, for stderr and the dialog
};

// Reads all seven tables from datDir in the game's order. On an error, reading stops there
// (later tables stay empty) and the error is returned.
std::optional<TableError> LoadTables(const std::filesystem::path& datDir, Tables& tables);

// Reads one table's text, for the fuzzers and tests; each returns the 1-based line that is no
// number where a number belongs, or 0. Only the item table holds numbers: the string and magic
// tables, all texts, always return 0.
int ParseStringTable(std::string_view text, std::string* rows, int count);
int ParseMagicTable(std::string_view text, std::array<tmagic, Tables::kMagic>& rows);
int ParseItemTable(std::string_view text, std::array<titem, Tables::kItems>& rows);

}  // namespace sora
