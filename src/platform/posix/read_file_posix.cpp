// The file reader's calls on a POSIX system.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_system.h"

namespace sora {

namespace {

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other";
}

bool Takes(mode_t mode, bool pipesToo) { return S_ISREG(mode) || (pipesToo && S_ISFIFO(mode)); }

}  // namespace

OpenedFile OpenForReading(const std::filesystem::path& file, bool pipesToo) {
  OpenedFile out;
  // Looked at first, so that a device is never opened at all (opening one can do things).
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    out.missing = errno == ENOENT;
    out.why = out.missing ? "the file is missing" : Reason("the file cannot be looked at", errno);
    return out;
  }
  if (!Takes(st.st_mode, pipesToo)) {
    out.why = std::string("it is ") + KindOf(st.st_mode) + ", not a regular file";
    return out;
  }
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    out.missing = errno == ENOENT;
    out.why = out.missing ? "the file is missing" : Reason("the file cannot be opened", errno);
    return out;
  }
  // What was opened, which may not be what was looked at a moment before.
  if (::fstat(fd, &st) != 0 || !Takes(st.st_mode, pipesToo)) {
    out.why = std::string("it is ") + KindOf(st.st_mode) + ", not a regular file";
    ::close(fd);
    return out;
  }
  out.pipe = S_ISFIFO(st.st_mode);
  // A regular file is read the ordinary way; only a pipe is waited on with a limit.
  if (!out.pipe) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    out.size = static_cast<std::uint64_t>(st.st_size > 0 ? st.st_size : 0);
  }
  out.handle = fd;
  return out;
}

std::int64_t ReadFromFile(FileHandle handle, char* into, std::size_t n, std::chrono::milliseconds silence,
                          std::string* why) {
  const int fd = static_cast<int>(handle);
  for (;;) {
    if (silence.count() > 0) {
      // A pipe is waited on before it is read: a FIFO nobody has opened for writing reads as
      // its end, and is told as readable only once a writer has come (and as ended once the
      // last has gone).
      pollfd wait{fd, POLLIN, 0};
      const int ready = ::poll(&wait, 1, static_cast<int>(silence.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) {
        *why = "nothing came through the pipe for " + std::to_string(silence.count() / 1000) + "." +
               std::to_string(silence.count() % 1000 / 100) + " s";
        return -1;
      }
      if (ready < 0) {
        *why = Reason("the pipe cannot be waited on", errno);
        return -1;
      }
    }
    const ssize_t got = ::read(fd, into, n);
    if (got >= 0) return got;
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    *why = Reason("the file cannot be read", errno);
    return -1;
  }
}

bool RewindFile(FileHandle handle) { return ::lseek(static_cast<int>(handle), 0, SEEK_SET) == 0; }

void CloseFile(FileHandle handle) { ::close(static_cast<int>(handle)); }

}  // namespace sora
