// The warnings log's file and the local time on a POSIX system (and the web build's runner, on
// the machine's own files).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "core/platform.h"

namespace sora {

FileHandle OpenLogFile(const std::filesystem::path& file) {
  // A link planted at the name is not followed, and a FIFO there without a reader does not hold
  // up the start.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return kNoFileHandle;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kNoFileHandle;
  }
  return fd;
}

void AddToLogFile(FileHandle file, std::string_view bytes) {
  [[maybe_unused]] auto n = ::write(static_cast<int>(file), bytes.data(), bytes.size());
}

void CloseLogFile(FileHandle file) { ::close(static_cast<int>(file)); }

std::string LocalTimeText() {
  char when[64] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  return when;
}

}  // namespace sora
