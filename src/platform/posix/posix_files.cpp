// The file system of a POSIX system (Linux, the BSDs, macOS; the web build's node runner too, on
// the machine's own files): the game's file layer asks, this answers with the system's own calls.
// Nothing here decides anything about saves.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/file_system.h"
#include "core/platform.h"

namespace sora {

namespace {

FileError ErrorOf(int error) {
  FileError e;
  e.text = std::strerror(error);
  switch (error) {
    case ENOENT: e.code = FileError::kMissing; break;
    case EEXIST: e.code = FileError::kExists; break;
    case ENAMETOOLONG: e.code = FileError::kNameTooLong; break;
    case EWOULDBLOCK: e.code = FileError::kHeld; break;
    default: e.code = FileError::kOther;
  }
  return e;
}

FileFailure Check(bool ok) { return ok ? std::nullopt : FileFailure(ErrorOf(errno)); }

FileFacts FactsOf(const struct stat& st) {
  FileFacts f;
  f.kind = S_ISREG(st.st_mode)   ? EntryKind::kRegular
           : S_ISDIR(st.st_mode) ? EntryKind::kFolder
           : S_ISLNK(st.st_mode) ? EntryKind::kLink
                                 : EntryKind::kOther;
  f.size = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
  f.mode = st.st_mode & 07777;
  f.ours = st.st_uid == ::getuid();
  f.trusted = f.ours || st.st_uid == 0;
  f.device = st.st_dev;
  f.inode = st.st_ino;
  f.links = st.st_nlink;
  if (f.kind == EntryKind::kFolder) {
    // Another user may change the names in a folder the world may write, or a group other than
    // the player's own; a sticky folder of the player's lets nobody else remove or rename them.
    const bool othersWrite = (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && st.st_gid != ::getgid());
    f.othersMayWrite = othersWrite && !((st.st_mode & S_ISVTX) && f.ours);
  }
  return f;
}

// The mode bits, and not access(2) alone, which lets the superuser write anything.
bool MayWrite(const struct stat& st, const char* name) {
  return (st.st_mode & S_IWUSR) != 0 && ::access(name, W_OK) == 0;
}

int Fd(FileHandle file) { return static_cast<int>(file); }

class PosixFiles final : public FileSystem {
 public:
  FileFacts Look(const std::filesystem::path& name, bool followLinks) override {
    struct stat st {};
    if ((followLinks ? ::stat(name.c_str(), &st) : ::lstat(name.c_str(), &st)) != 0) {
      // A folder on the way that is a file holds nothing either.
      FileFacts f;
      if (errno != ENOENT && errno != ENOTDIR) f.kind = EntryKind::kOther, f.why = std::strerror(errno);
      return f;
    }
    FileFacts f = FactsOf(st);
    f.mayWrite = MayWrite(st, name.c_str());
    return f;
  }

  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& name) override {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(name.c_str(), buffer, sizeof buffer);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::nullopt;
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n)));
  }

  std::vector<std::string> List(const std::filesystem::path& folder) override {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
  }

  std::size_t NameMax(const std::filesystem::path& folder) override {
    const long n = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<std::size_t>(n) : NAME_MAX;
  }

  std::size_t PathMax(const std::filesystem::path& folder) override {
    const long n = ::pathconf(folder.c_str(), _PC_PATH_MAX);
    return n > 0 ? static_cast<std::size_t>(n) : PATH_MAX;
  }

  ReadOutcome Read(const std::filesystem::path& name, std::size_t maxBytes) override {
    ReadOutcome out;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      out.missing = errno == ENOENT;
      out.why = out.missing ? "the file is missing" : std::string("the file cannot be opened: ") + std::strerror(errno);
      return out;
    }
    out = ReadFrom(fd, maxBytes, /*fromStart=*/false);
    ::close(fd);
    return out;
  }

  FileFailure MakeFolders(const std::filesystem::path& folder) override {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // 0777, less the umask
    if (!ec) return std::nullopt;
    return FileError{ec.value() == ENAMETOOLONG ? FileError::kNameTooLong : FileError::kOther, ec.message()};
  }

  FileFailure Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) override {
    if (replace) return Check(::rename(from.c_str(), to.c_str()) == 0);
    return Check(RenameNoReplace(from, to));  // the platform's own (core/platform.h)
  }

  FileFailure Link(const std::filesystem::path& existing, const std::filesystem::path& name) override {
    return Check(::link(existing.c_str(), name.c_str()) == 0);
  }

  FileFailure Remove(const std::filesystem::path& name) override { return Check(::unlink(name.c_str()) == 0); }

  void FlushFolder(const std::filesystem::path& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }

  FileFailure Create(const std::filesystem::path& name, unsigned mode, FileHandle* out) override {
    // O_EXCL: nothing that stands at the name, a link least of all, is ever opened.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return ErrorOf(errno);
    *out = fd;
    return std::nullopt;
  }

  FileFailure Open(const std::filesystem::path& name, FileHandle* out) override {
    // Never through a link, never blocking on a FIFO, never creating anything.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return ErrorOf(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return FileError{FileError::kOther, "it is not a regular file"};
    }
    *out = fd;
    return std::nullopt;
  }

  FileFailure Write(FileHandle file, std::string_view bytes) override {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
      const ssize_t n = ::write(Fd(file), data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return ErrorOf(errno);
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return std::nullopt;
  }

  ReadOutcome ReadBack(FileHandle file, std::size_t maxBytes) override {
    return ReadFrom(Fd(file), maxBytes, /*fromStart=*/true);
  }

  FileFailure SetMode(FileHandle file, unsigned mode) override {
    return Check(::fchmod(Fd(file), static_cast<mode_t>(mode)) == 0);
  }

  FileFailure Flush(FileHandle file) override { return Check(::fsync(Fd(file)) == 0); }

  FileFacts LookAt(FileHandle file) override {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0)
      return FileFacts{EntryKind::kOther, 0, 0, false, false, false, false, 0, 0, 0, std::strerror(errno)};
    return FactsOf(st);
  }

  FileFailure Lock(FileHandle file) override {
    // flock's lock belongs to the open file description (as F_OFD_SETLK's would), and unlike a
    // record lock it needs no write permission: a read-only save is locked too.
    while (::flock(Fd(file), LOCK_EX | LOCK_NB) != 0)
      if (errno != EINTR) return ErrorOf(errno);
    return std::nullopt;
  }

  FileFailure Close(FileHandle file) override { return Check(::close(Fd(file)) == 0); }

 private:
  static ReadOutcome ReadFrom(int fd, std::size_t maxBytes, bool fromStart) {
    ReadOutcome out;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      out.why = "it is not a regular file";
      return out;
    }
    // Read straight into a string of the file's size (and a little more, to see the end): a
    // picture of half a megabyte is read in a few calls, not copied over as the string grows.
    const std::size_t room = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;  // one byte past the most allowed
    std::string text;
    std::size_t used = 0;
    text.resize(std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1, room));
    for (;;) {
      if (used == text.size()) text.resize(std::min(text.size() * 2, room));
      const ssize_t n = fromStart ? ::pread(fd, text.data() + used, text.size() - used, static_cast<off_t>(used))
                                  : ::read(fd, text.data() + used, text.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.why = std::string("the file cannot be read: ") + std::strerror(errno);
        return out;
      }
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
      if (used > maxBytes) {
        out.why = "it is larger than " + std::to_string(maxBytes) + " bytes, more than the file can ever hold";
        return out;
      }
    }
    text.resize(used);
    out.text = std::move(text);
    return out;
  }
};

}  // namespace

FileSystem& PlatformFiles() {
  static PosixFiles files;
  return files;
}

}  // namespace sora
