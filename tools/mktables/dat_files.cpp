/*
 * Turns the game's tables and a fresh hero into CR LF text held in memory, writes that text to a
 * folder, and checks a folder against it. FormatDatFiles makes the list of names, texts and
 * expected line counts that WriteDatFiles and CheckDatFiles both take, so one list can serve for
 * writing and checking. The check then loads the folder through the game's own readers and
 * compares rows with FirstDifference. Writing throws at the first failure, while checking gathers
 * its problems and returns an empty list when everything matches.
 */
#include "dat_files.h"

#include <fstream>
#include <stdexcept>

#include "core/read_file.h"
#include "core/save_file.h"
#include "core/text.h"

namespace mktables {

namespace fs = std::filesystem;

// The draws are fixed instead of random because CheckDatFiles builds this hero again to compare
// with the one read back from my.dat.
sora::tmy ShippedHero() {
  sora::tmy my;
  // The new-game reset draws the lifespan bonus (0..29) and then the money (0..99). The shipped hero
  // takes the middle of the lifespan range, 115, and no money: every start of the game adds 100 円.
  sora::ResetHero(my, [](sora::i32 range) { return range == 30 ? 15 : 0; });
  // Set after the reset so that ResetHero cannot overwrite it.
  my.bgm = 1;
  return my;
}

namespace {

void Line(std::string& out, const std::string& value) {
  out += value;
  out += "\r\n";
}

template <std::size_t N>
DatFile StringTable(const char* name, const std::array<std::string, N>& rows) {
  // One line per row gives N lines, so a row must not contain a line break of its own or the count
  // no longer fits.
  DatFile f{name, {}, static_cast<int>(N)};
  for (const std::string& row : rows) Line(f.text, row);
  return f;
}

// Names a row of a table in a message, with the text turned back to UTF-8.
std::string Differs(const std::string& where, const std::string& expected, const std::string& found) {
  return where + ": expected \"" + sora::SjisToUtf8(expected) + "\", found \"" + sora::SjisToUtf8(found) + "\"";
}

}  // namespace

std::vector<DatFile> FormatDatFiles(const sora::Tables& t) {
  std::vector<DatFile> files;
  files.push_back(StringTable("name.dat", t.name));
  files.push_back(StringTable("e_job.dat", t.job));

  DatFile magic{"magic.dat", {}, sora::Tables::kMagic * 5};
  for (const sora::tmagic& m : t.magic)
    for (const std::string* field : {&m.name, &m.extra, &m.power, &m.cost, &m.remark}) Line(magic.text, *field);
  files.push_back(std::move(magic));

  files.push_back(StringTable("aiko.dat", t.aiko));

  DatFile item{"item.dat", {}, sora::Tables::kItems * 4};
  for (const sora::titem& i : t.item) {
    Line(item.text, i.name);
    Line(item.text, i.about);
    Line(item.text, std::to_string(i.kind));  // an empty row still carries 0 and 0: the reader needs numbers
    Line(item.text, std::to_string(i.value));
  }
  files.push_back(std::move(item));

  files.push_back(StringTable("f.dat", t.figure));
  files.push_back(StringTable("open.dat", t.opening));
  // The tables' counts follow from their array sizes, but this one is written by hand and must
  // change whenever FormatSave gives a different number of lines.
  files.push_back(DatFile{"my.dat", sora::FormatSave(ShippedHero()), 1968});
  return files;
}

// Returns -1 for a lone CR, a lone LF or an unfinished last line. For example, "a\r\nb\r\n" gives
// 2, "a\r\nb" gives -1 and empty text gives 0.
int CountCrLfLines(const std::string& text) {
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return -1;
      ++lines;
      // Steps over the LF of the pair, which the next pass would otherwise reject as a lone one.
      ++i;
    } else if (text[i] == '\n') {
      return -1;
    }
  }
  if (!text.empty() && text.back() != '\n') return -1;  // the last line lacks its line end
  return lines;
}

// Stops at the first mismatch, in the order the files are listed, and returns an empty string when
// all rows agree.
std::string FirstDifference(const sora::Tables& e, const sora::Tables& f) {
  auto strings = [](const char* file, const auto& want, const auto& got) -> std::string {
    for (std::size_t r = 0; r < want.size(); ++r)
      if (want[r] != got[r]) return Differs(std::string(file) + " row " + std::to_string(r), want[r], got[r]);
    return {};
  };
  std::string d;
  if (!(d = strings("name.dat", e.name, f.name)).empty()) return d;
  if (!(d = strings("e_job.dat", e.job, f.job)).empty()) return d;
  for (std::size_t r = 0; r < e.magic.size(); ++r) {
    const sora::tmagic &a = e.magic[r], &b = f.magic[r];
    const std::pair<const char*, std::pair<const std::string*, const std::string*>> fields[] = {
        {"name", {&a.name, &b.name}},
        {"extra", {&a.extra, &b.extra}},
        {"power", {&a.power, &b.power}},
        {"cost", {&a.cost, &b.cost}},
        {"remark", {&a.remark, &b.remark}}};
    for (const auto& [field, pair] : fields)
      if (*pair.first != *pair.second)
        return Differs("magic.dat row " + std::to_string(r) + " " + field, *pair.first, *pair.second);
  }
  if (!(d = strings("aiko.dat", e.aiko, f.aiko)).empty()) return d;
  for (std::size_t r = 0; r < e.item.size(); ++r) {
    const sora::titem &a = e.item[r], &b = f.item[r];
    std::string where = "item.dat row " + std::to_string(r);
    if (a.name != b.name) return Differs(where + " name", a.name, b.name);
    if (a.about != b.about) return Differs(where + " description", a.about, b.about);
    if (a.kind != b.kind || a.value != b.value)
      return where + ": expected kind " + std::to_string(a.kind) + " value " + std::to_string(a.value) +
             ", found kind " + std::to_string(b.kind) + " value " + std::to_string(b.value);
  }
  if (!(d = strings("f.dat", e.figure, f.figure)).empty()) return d;
  return strings("open.dat", e.opening, f.opening);
}

void WriteDatFiles(const fs::path& dat, const std::vector<DatFile>& files) {
  std::error_code ec;
  fs::create_directories(dat, ec);
  if (ec) throw std::runtime_error("cannot make the folder " + dat.string() + ": " + ec.message());
  for (const DatFile& f : files) {
    fs::path target = dat / f.name;
    fs::path temp = target;
    // Writing beside the target and renaming afterwards keeps the old file whole if the write
    // fails. Files replaced earlier in the loop stay replaced.
    temp += ".tmp";
    {
      // Binary mode stops Windows from turning each CR LF into CR CR LF.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(f.text.data(), static_cast<std::streamsize>(f.text.size()));
      // Closing flushes the buffer, so a late write error shows in the test below, and the file is
      // no longer open when it is renamed.
      out.close();
      if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, target, ec);
    if (ec) throw std::runtime_error("cannot replace " + target.string() + ": " + ec.message());
  }
}

std::vector<std::string> CheckDatFiles(const fs::path& dat, const std::vector<DatFile>& files,
                                       const sora::Tables& expected) {
  std::vector<std::string> problems;
  for (const DatFile& f : files) {
    auto text = sora::ReadGameFile(dat / f.name, sora::GameFile::Table).text;
    if (!text) {
      problems.push_back(f.name + " is missing");
      continue;
    }
    int lines = CountCrLfLines(*text);
    // The count is tested before the bytes to give a more precise message; -1 can never equal an
    // expected count.
    if (lines != f.lines)
      problems.push_back(f.name + " holds " +
                         (lines < 0 ? std::string("lines without CR LF") : std::to_string(lines) + " lines") +
                         " instead of " + std::to_string(f.lines) + " lines ending in CR LF");
    else if (*text != f.text) problems.push_back(f.name + " differs from what the sources make");
  }

  // What the game itself reads back must be the rows of the sources.
  sora::Tables loaded;
  // Rows are compared only after a successful load.
  if (auto error = sora::LoadTables(dat, loaded)) {
    problems.push_back("the game cannot read the tables: " + error->Message());
  } else if (std::string d = FirstDifference(expected, loaded); !d.empty()) {
    problems.push_back(d);
  }
  sora::tmy hero;
  if (auto error = sora::LoadSave(dat / "my.dat", hero)) {
    problems.push_back("the game cannot read the shipped save: " + error->Message());
  } else if (sora::FormatSave(hero) != sora::FormatSave(ShippedHero())) {
    problems.push_back("my.dat does not read back as a fresh hero with music on");
  }
  return problems;
}

}  // namespace mktables
