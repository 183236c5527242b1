// mktables: turns the table sources of data/tables into the game folder's dat/ files.
//
//   mktables SOURCES DAT          write the seven tables and the shipped my.dat, then read them back
//   mktables --check SOURCES DAT  only compare what DAT holds with what the sources make
//
// Exit status: 0 all well, 1 a source is malformed, 2 wrong usage, 3 the files could not be written
// or do not read back to the source rows.
#include <cstring>
#include <iostream>

#include "dat_files.h"
#include "sources.h"

namespace {

int Usage() {
  std::cerr << "usage: mktables [--check] SOURCE_FOLDER DAT_FOLDER\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool checkOnly = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  int first = checkOnly ? 2 : 1;
  if (argc - first != 2) return Usage();
  const std::filesystem::path sources = argv[first], dat = argv[first + 1];

  sora::Tables tables;
  try {
    mktables::ReadSources(sources, tables);
  } catch (const mktables::SourceError& e) {
    std::cerr << "mktables: " << e.Message() << "\n";
    return 1;
  }
  const auto files = mktables::FormatDatFiles(tables);

  // Files that failed are taken away again, so that the next build does not take them for up to date.
  auto removeWritten = [&] {
    std::error_code ec;
    for (const auto& f : files) std::filesystem::remove(dat / f.name, ec);
  };
  if (!checkOnly) {
    try {
      mktables::WriteDatFiles(dat, files);
    } catch (const std::exception& e) {
      std::cerr << "mktables: " << e.what() << "\n";
      removeWritten();
      return 3;
    }
  }
  const auto problems = mktables::CheckDatFiles(dat, files, tables);
  for (const std::string& p : problems) std::cerr << "mktables: " << (dat / "").string() << ": " << p << "\n";
  if (problems.empty()) return 0;
  if (!checkOnly) removeWritten();
  return 3;
}
