#include "core/safe_file.h"

#include <algorithm>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sora {

namespace {

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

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

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The rename itself is on disk only once the folder is flushed. A file system that cannot flush
// folders has the rename anyway, so a failure here is not the save's.
void FlushFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& file) {
  std::filesystem::path at = file;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::error_code ec;
    std::filesystem::path target = std::filesystem::read_symlink(at, ec);
    if (ec) return at;
    at = target.is_absolute() ? target : FolderOf(at) / target;
  }
  return at;
}

std::optional<std::string> CheckReplaceable(const std::filesystem::path& file, mode_t* mode) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno != ENOENT) return Reason("the file cannot be looked at", errno);
    if (mode) *mode = 0644;
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return std::string("it is not a regular file");
  // The mode bits, and not access(2), which lets the superuser write anything.
  if ((st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0) return std::string("the file is read-only");
  if (mode) *mode = st.st_mode & 07777;
  return std::nullopt;
}

std::optional<std::string> CheckWritable(const std::filesystem::path& file) {
  const std::filesystem::path target = FollowLinks(file);
  if (auto refused = CheckReplaceable(target, nullptr)) return refused;
  const std::filesystem::path folder = FolderOf(target);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "there is no folder " + folder.string();
  if ((st.st_mode & 0222) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + folder.string() + " cannot be written";
  return std::nullopt;
}

std::string TemporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp-"; }

std::optional<std::string> ReplaceFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode,
                                       const ReplaceHooks& hooks) {
  const std::filesystem::path folder = FolderOf(file);
  std::string pattern = (folder / (TemporaryPrefix(file) + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkostemp creates the file exclusively: nothing that already stands at the name is opened.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Reason("cannot create a temporary file beside it", errno);
  const std::filesystem::path temp(name.data());
  auto fail = [&](const char* what, int error) {
    ::unlink(temp.c_str());
    return Reason(what, error);
  };

  errno = 0;
  const bool written =
      ::fchmod(fd, mode) == 0 &&
      (hooks.write ? hooks.write(fd, bytes.data(), bytes.size()) : WriteAll(fd, bytes.data(), bytes.size())) &&
      ::fsync(fd) == 0;
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return fail("cannot write the file", written ? errno : writeErrno);

  if (hooks.beforeRename) hooks.beforeRename();
  errno = 0;
  const bool renamed = hooks.rename ? hooks.rename(temp, file) : ::rename(temp.c_str(), file.c_str()) == 0;
  if (!renamed) return fail("cannot replace the file", errno);
  FlushFolder(folder);
  return std::nullopt;
}

}  // namespace sora
