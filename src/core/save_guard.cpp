#include "core/save_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sora {

SaveLock::Outcome SaveLock::Take(const std::filesystem::path& save, std::string* why) {
  Release();
  std::filesystem::path name = save;
  name += ".lock";
  // Never through a link, and never blocking on a FIFO: only a regular file of ours is locked.
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (why) *why = name.string() + (fd < 0 ? std::string(": ") + std::strerror(errno) : ": not a regular file");
    if (fd >= 0) ::close(fd);
    return kUnavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return kHeldByAnother;
    if (why) *why = name.string() + ": " + std::strerror(error);
    return kUnavailable;
  }
  fd_ = fd;
  return kTaken;
}

void SaveLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock; the file stays for the next game
  fd_ = -1;
}

}  // namespace sora
