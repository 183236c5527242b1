#include "core/save_guard.h"

#include "core/platform.h"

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

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();  // a save waiting is written first
}

void SaveWriter::Post(std::string text, WriteFn write) {
  if (!PlatformHasThreads()) {  // written at once, on the game's thread
    lastOk_ = write(text);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    waiting_.emplace(std::move(text), std::move(write));
    if (!thread_.joinable()) thread_ = std::thread(&SaveWriter::Loop, this);
  }
  wake_.notify_all();
}

bool SaveWriter::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return !waiting_ && !busy_; });
  return lastOk_;
}

void SaveWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return waiting_ || stopping_; });
    if (!waiting_) return;
    auto [text, write] = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    const bool ok = write(text);
    lock.lock();
    busy_ = false;
    lastOk_ = ok;
    idle_.notify_all();
  }
}

}  // namespace sora
