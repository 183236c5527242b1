#pragma once
// The files of the game folder's dat/ that the tables and the shipped save become: CP932 text,
// one value a line, every line ending in CR LF, exactly as many lines as the game reads.
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/tables.h"

namespace mktables {

struct DatFile {
  std::string name;  // file name inside dat/
  std::string text;  // the whole file
  int lines = 0;     // how many lines the game reads from it
};

// The hero of the shipped save: a fresh game with music on.
sora::tmy ShippedHero();

// The seven tables and the shipped save, in the order the game reads them.
std::vector<DatFile> FormatDatFiles(const sora::Tables& tables);

// The number of lines of text when every line ends in CR LF and no other CR or LF stands in it; -1 otherwise.
int CountCrLfLines(const std::string& text);

// The first difference between two sets of tables, as a sentence; empty when they hold the same rows.
std::string FirstDifference(const sora::Tables& expected, const sora::Tables& found);

// Writes the files into dat (made if missing), each through a temporary file. Throws std::runtime_error.
void WriteDatFiles(const std::filesystem::path& dat, const std::vector<DatFile>& files);

// Checks that dat holds exactly these files and that the game's own readers get the source rows and the
// shipped hero back from them. Returns one sentence per problem; empty when all is well.
std::vector<std::string> CheckDatFiles(const std::filesystem::path& dat, const std::vector<DatFile>& files,
                                       const sora::Tables& expected);

}  // namespace mktables
