#include "core/log.h"

#include "core/user_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <iostream>
#include <mutex>
#include <set>
#include <string>

namespace sora {

namespace {

struct Log {
  std::mutex mutex;
  int file = -1;
  std::set<std::string> said;  // each warning once a run
};

Log& TheLog() {
  static Log log;
  return log;
}

const char* Name(LogCategory c) {
  switch (c) {
    case LogCategory::Picture: return "picture";
    case LogCategory::Audio: return "audio";
    case LogCategory::Font: return "font";
    case LogCategory::File: return "file";
    case LogCategory::Save: return "save";
    case LogCategory::Window: return "window";
  }
  return "warning";
}

void WriteLine(int fd, const std::string& line) {
  std::string text = line + "\n";
  [[maybe_unused]] auto n = ::write(fd, text.data(), text.size());  // a full disk loses a warning, no more
}

}  // namespace

void OpenLog(const std::filesystem::path& file) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  if (log.file >= 0) ::close(log.file), log.file = -1;  // a later call moves the log
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Earlier runs' warnings stay; a link planted at the name is not followed, and a FIFO there
  // without a reader does not hold up the start.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  log.file = fd;
  char when[64] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  WriteLine(fd, std::string("-- soramina4 started ") + when);
}

void LogWarning(LogCategory category, std::string_view text) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  std::string line = std::string(Name(category)) + ": " + std::string(text);
  if (!log.said.insert(line).second) return;
  if (log.file >= 0) WriteLine(log.file, line);
  // Pictures are many and harmless; the rest a player should see at once.
  if (category != LogCategory::Picture) std::cerr << "soramina4: " << text << "\n";
}

std::filesystem::path DefaultLogFile() {
  const std::filesystem::path dir = UserDir("XDG_STATE_HOME", ".local/state");
  return dir.empty() ? dir : dir / "soramina4" / "warnings.log";
}

}  // namespace sora
