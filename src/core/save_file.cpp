#include "core/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "core/line_reader.h"
#include "core/tables.h"

namespace sora {

namespace {

// Visits every saved field in file order. The visitor has overloads for std::string&, i32& and u8&.
template <typename Record, typename Visitor>
void VisitFields(Record& my, Visitor&& v) {
  v(my.name);
  v(my.sp_name);
  for (auto* f : {&my.hp, &my.mp, &my.max_hp, &my.max_mp, &my.sp, &my.money, &my.lv, &my.exp, &my.star,
                  &my.life, &my.luck})
    v(*f);
  for (auto& w : my.waza) {
    v(w.lv);
    v(w.exp);
  }
  for (auto& f : my.flag) v(f);
  for (auto& f : my.item) v(f);
  for (auto* f : {&my.sun, &my.water, &my.demon, &my.angel, &my.atk, &my.mag, &my.def}) v(*f);
  for (auto& f : my.toy) v(f);
  v(my.pet_name);
  for (auto* f : {&my.pet_str, &my.pet_wis, &my.pet_life, &my.pet_friend, &my.plant}) v(*f);
  for (auto& f : my.seen) v(f);
  v(my.wait);
  v(my.flee);
  v(my.bgm);
  v(my.play_time);
}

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

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Keeps the save that is about to be replaced as my.dat.bak. The backup is made under a
// temporary name (a second link to the same file, or a copy where links are not possible) and
// renamed into place, so a kill at any moment leaves the old backup or the new one, never half
// of one. A backup that cannot be made does not stop the save.
void KeepBackup(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::filesystem::path backup = file;
  backup += ".bak";
  std::filesystem::path partial = backup;
  partial += ".tmp";
  ::unlink(partial.c_str());
  if (::link(file.c_str(), partial.c_str()) != 0) {
    std::filesystem::copy_file(file, partial, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      ::unlink(partial.c_str());
      return;
    }
  }
  ::rename(partial.c_str(), backup.c_str());
  ::unlink(partial.c_str());  // left only when the rename failed, or found the backup already the same file
}

}  // namespace

std::string FormatSave(const tmy& my) {
  Writer w;
  w.out.reserve(8192);
  VisitFields(my, w);
  return std::move(w.out);
}

int ParseSave(std::string_view text, tmy& my) {
  Reader r{LineReader(text)};
  VisitFields(my, r);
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
  auto text = ReadWholeFile(file);
  if (!text) return SaveError{file, 0, "the save file is missing or cannot be read"};
  if (int bad = ParseSave(*text, my)) return SaveError{file, bad, "this line must hold a whole number"};
  return std::nullopt;
}

std::optional<SaveError> WriteSave(const std::filesystem::path& file, const tmy& my, const SaveFaults& faults) {
  auto write = faults.write ? faults.write : WriteAll;
  auto rename = faults.rename ? faults.rename : RenameFile;
  const std::string text = FormatSave(my);
  std::filesystem::path temp = file;
  temp += ".tmp";
  auto fail = [&](const char* what) {
    std::string reason = std::string(what) + (errno ? std::string(": ") + std::strerror(errno) : "");
    ::unlink(temp.c_str());
    return SaveError{file, 0, reason};
  };

  errno = 0;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create the temporary save file");
  bool written = write(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  int saved_errno = errno;
  bool closed = ::close(fd) == 0;
  errno = saved_errno;
  if (!written || !closed) return fail("cannot write the save file");

  KeepBackup(file);
  errno = 0;
  if (!rename(temp, file)) return fail("cannot replace the save file");
  return std::nullopt;
}

}  // namespace sora
