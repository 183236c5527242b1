#include "core/save_file.h"

#include <sstream>

#include "core/hero_fields.h"
#include "core/line_reader.h"
#include "core/path_text.h"
#include "core/read_file.h"
#include "core/safe_file.h"
#include "core/save_guard.h"

namespace sora {

namespace {

// At most kMaxSaveTextBytes of a text, never ending in half of a double-byte character.
std::string_view Bounded(std::string_view s) {
  if (s.size() <= kMaxSaveTextBytes) return s;
  std::size_t end = 0;
  for (std::size_t at = 0; at < kMaxSaveTextBytes;) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    const std::size_t width = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    if (at + width > kMaxSaveTextBytes) break;
    at += width;
    end = at;
  }
  return s.substr(0, end);
}

struct Writer {
  std::string out;
  void operator()(const std::string& s) { out += Bounded(s), out += "\r\n"; }
  void operator()(const i32& n) { out += std::to_string(n), out += "\r\n"; }
  void operator()(const u8& n) { out += std::to_string(static_cast<int>(n)), out += "\r\n"; }
};

struct Reader {
  LineReader in;
  int badLine = 0;
  bool ranOut = false;  // a field came after the end of the text
  void operator()(std::string& s) {
    if (badLine) return;
    ranOut |= in.AtEnd();
    s = in.ReadString();
  }
  template <typename Int>
  void operator()(Int& n) {
    if (badLine) return;
    ranOut |= in.AtEnd();
    auto v = in.ReadInteger();
    if (!v) badLine = in.Line();
    else if constexpr (sizeof(Int) == 1) n = LowByte(*v);
    else n = static_cast<i32>(*v);
  }
};

// Keeps the save that is about to be replaced as my.dat.bak. The backup is made under a unique
// temporary name (a second link to the same file, or a copy where links are not possible) and
// renamed into place, so a kill at any moment leaves the old backup or the new one, never half
// of one. A backup that cannot be made does not stop the save.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void KeepBackup(const std::filesystem::path& file) {
  FileSystem& files = Files();
  const FileFacts save = files.Look(file, /*followLinks=*/false);
  if (save.kind != EntryKind::kRegular) return;
  std::filesystem::path backup = file;
  backup += ".bak";
  FileHandle fd = kNoFile;
  std::filesystem::path name;
  if (!CreateUnique(FolderOf(file) / PathFromUtf8(TemporaryPrefix(backup)), 0600, &fd, &name)) {
    // The name was free a moment ago; the link refuses it if anything took it since.
    files.Close(fd);
    files.Remove(name);
    if (!files.Link(file, name)) {
      files.Rename(name, backup, /*replace=*/true);
      files.Remove(name);  // left when the rename failed, or found the backup already the same file
      return;
    }
  }
  auto bytes = files.Read(file, kMaxSaveBytes);
  if (bytes.text) ReplaceFile(backup, *bytes.text, save.mode);
}

}  // namespace

std::string FormatSave(const tmy& my) {
  Writer w;
  w.out.reserve(8192);
  VisitSavedFields(my, w);
  return std::move(w.out);
}

int ParseSave(std::string_view text, tmy& my, bool* whole) {
  Reader r{LineReader(text)};
  VisitSavedFields(my, r);
  if (whole) *whole = !r.ranOut && !r.badLine;
  return r.badLine;
}

std::string SaveError::Message() const {
  std::ostringstream s;
  s << Utf8Of(file);
  if (line > 0) s << ", line " << line;
  s << ": " << what;
  return s.str();
}

std::optional<SaveError> LoadSave(const std::filesystem::path& file, tmy& my, std::string* text, bool* whole) {
  auto read = ReadRegularFile(file, kMaxSaveBytes);
  if (!read.text) return SaveError{file, 0, "the save file cannot be read: " + read.why, read.missing};
  if (read.text->empty()) return SaveError{file, 0, "the save file is empty"};
  if (int bad = ParseSave(*read.text, my, whole)) return SaveError{file, bad, "this line must hold a whole number"};
  if (text) *text = std::move(*read.text);
  return std::nullopt;
}

std::optional<SaveError> WriteSave(const std::filesystem::path& file, const tmy& my, const SaveWriteOptions& options) {
  return WriteSaveText(file, FormatSave(my), options);
}

std::optional<SaveError> WriteSaveText(const std::filesystem::path& file, std::string_view text,
                                       const SaveWriteOptions& options) {
  if (auto unsafe = WhyOthersCouldReplace(file)) return SaveError{file, 0, "the save file is not replaced: " + *unsafe};
  // A save that is a link stays one: its target is replaced, in the target's own folder.
  const std::filesystem::path target = FollowLinks(file);
  std::optional<unsigned> mode;
  if (auto refused = CheckReplaceable(target, &mode))
    return SaveError{file, 0, "the save file is not replaced: " + *refused};
  if (options.lock) {
    if (auto refused = options.lock->Check(target))
      return SaveError{file, 0, "the save file is not replaced: " + *refused};
  }
  ReplaceHooks hooks;
  hooks.beforeRename = [&](FileHandle newFile) -> std::optional<std::string> {
    if (options.lock) {
      if (auto refused = options.lock->LockNew(newFile)) return refused;
    }
    if (options.keepBackup) KeepBackup(target);
    return std::nullopt;
  };
  if (options.lock) hooks.keepOpen = [&](FileHandle newFile) { options.lock->Adopt(newFile); };
  if (auto failed = ReplaceFile(target, text, mode, hooks)) return SaveError{file, 0, *failed};
  return std::nullopt;
}

SaveObstacles FindSaveObstacles(const std::filesystem::path& target) {
  SaveObstacles found;
  FileSystem& files = Files();
  if (auto why = CheckWritable(target)) {
    const FileFacts facts = files.Look(target, /*followLinks=*/true);
    found.readOnly = facts.kind == EntryKind::kRegular && !facts.mayWrite;
    found.save = *why;
    return found;
  }
  const std::filesystem::path folder = FolderOf(target);
  const std::size_t nameMax = files.NameMax(folder), pathMax = files.PathMax(folder);
  // Lengths in the system's own units, as NameMax and PathMax give them: bytes on Linux, UTF-16
  // units on Windows (where a Japanese character is one, not the three bytes of UTF-8).
  const auto units = [](const std::filesystem::path& p) { return p.native().size(); };
  const std::string name = Utf8Of(target.filename());
  const std::size_t nameUnits = units(target.filename());
  if (nameUnits > nameMax) {
    found.save = "its name is " + std::to_string(nameUnits) + " bytes, more than the folder allows (" +
                 std::to_string(nameMax) + ")";
    return found;
  }
  // The paths as the system is handed them, with the ending byte.
  const std::size_t tempPath = units(folder / PathFromUtf8(TemporaryPrefix(target))) + kTemporarySuffix + 1;
  if (tempPath > pathMax) {
    found.save = "the path of its temporary file would be " + std::to_string(tempPath) + " bytes, more than " +
                 std::to_string(pathMax);
    return found;
  }
  std::filesystem::path backup = target;
  backup += ".bak";
  const std::size_t backupName = nameUnits + 4;
  const std::size_t backupPath = units(backup) + 1;
  if (backupName > nameMax)
    found.backup = "the backup's name " + name + ".bak would be " + std::to_string(backupName) +
                   " bytes, more than the folder allows (" + std::to_string(nameMax) + ")";
  else if (backupPath > pathMax || units(folder / PathFromUtf8(TemporaryPrefix(backup))) + 7 > pathMax)
    found.backup = "the backup's path would be longer than " + std::to_string(pathMax) + " bytes";
  return found;
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  FileSystem& files = Files();
  const std::filesystem::path target = FollowLinks(file);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::filesystem::path backup = target;
  backup += ".bak";
  // The backup's temporary names, and those that older versions gave it.
  const std::string ours[] = {TemporaryPrefix(target), TemporaryPrefix(backup),
                              Utf8Of(target.filename()) + ".bak." + TemporaryPrefix(target)};
  for (const std::string& name : files.List(folder)) {
    bool match = false;
    for (const std::string& prefix : ours)
      match |= name.starts_with(prefix) && name.size() == prefix.size() + kTemporarySuffix;
    if (!match) continue;
    const std::filesystem::path found = folder / PathFromUtf8(name);
    const FileFacts facts = files.Look(found, /*followLinks=*/false);
    if (facts.kind == EntryKind::kRegular && facts.ours) files.Remove(found);
  }
}

}  // namespace sora
