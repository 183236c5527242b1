#include "core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "core/hero_fields.h"
#include "core/line_reader.h"
#include "core/safe_file.h"

namespace sora {

namespace {

struct Writer {
  std::string out;
  void operator()(const std::string& s) { out += s, out += "\r\n"; }
  void operator()(const i32& n) { out += std::to_string(n), out += "\r\n"; }
  void operator()(const u8& n) { out += std::to_string(static_cast<int>(n)), out += "\r\n"; }
};

struct Reader {
  LineReader in;
  int badLine = 0;
  void operator()(std::string& s) {
    if (!badLine) s = in.ReadString();
  }
  template <typename Int>
  void operator()(Int& n) {
    if (badLine) return;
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
void KeepBackup(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::filesystem::path backup = file;
  backup += ".bak";
  std::string pattern = file.string() + ".bak." + TemporaryPrefix(file) + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) {
    // The name was free a moment ago; link refuses it if anything took it since.
    ::close(fd);
    ::unlink(name.data());
    if (::link(file.c_str(), name.data()) == 0) {
      ::rename(name.data(), backup.c_str());
      ::unlink(name.data());  // left when the rename failed, or found the backup already the same file
      return;
    }
  }
  auto bytes = ReadRegularFile(file, kMaxSaveBytes);
  if (bytes.text) ReplaceFile(backup, *bytes.text, st.st_mode & 07777);
}

}  // namespace

std::string FormatSave(const tmy& my) {
  Writer w;
  w.out.reserve(8192);
  VisitSavedFields(my, w);
  return std::move(w.out);
}

int ParseSave(std::string_view text, tmy& my) {
  Reader r{LineReader(text)};
  VisitSavedFields(my, r);
  return r.badLine;
}

std::string SaveError::Message() const {
  std::ostringstream s;
  s << file.string();
  if (line > 0) s << ", line " << line;
  s << ": " << what;
  return s.str();
}

std::optional<SaveError> LoadSave(const std::filesystem::path& file, tmy& my) {
  auto read = ReadRegularFile(file, kMaxSaveBytes);
  if (!read.text) return SaveError{file, 0, "the save file cannot be read: " + read.why, read.missing};
  if (int bad = ParseSave(*read.text, my)) return SaveError{file, bad, "this line must hold a whole number"};
  return std::nullopt;
}

std::optional<SaveError> WriteSave(const std::filesystem::path& file, const tmy& my, const SaveFaults& faults) {
  return WriteSaveText(file, FormatSave(my), faults);
}

std::optional<SaveError> WriteSaveText(const std::filesystem::path& file, std::string_view text,
                                       const SaveFaults& faults) {
  // A save that is a link stays one: its target is replaced, in the target's own folder.
  const std::filesystem::path target = FollowLinks(file);
  mode_t mode = 0644;
  if (auto refused = CheckReplaceable(target, &mode))
    return SaveError{file, 0, "the save file is not replaced: " + *refused};
  ReplaceHooks hooks;
  if (faults.write) hooks.write = faults.write;
  if (faults.rename) hooks.rename = faults.rename;
  hooks.beforeRename = [&] { KeepBackup(target); };
  if (auto failed = ReplaceFile(target, text, mode, hooks)) return SaveError{file, 0, *failed};
  return std::nullopt;
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path target = FollowLinks(file);
  const std::string ours[] = {TemporaryPrefix(target), target.filename().string() + ".bak." + TemporaryPrefix(target)};
  std::error_code ec;
  std::filesystem::directory_iterator it(target.has_parent_path() ? target.parent_path() : ".", ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool match = false;
    for (const std::string& prefix : ours) match |= name.starts_with(prefix) && name.size() == prefix.size() + 6;
    struct stat st {};
    if (match && ::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
      ::unlink(it->path().c_str());
  }
}

}  // namespace sora
