#include "core/log.h"

#include "core/user_dirs.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string>

namespace sora {

namespace {

struct Log {
  std::mutex mutex;
  std::ofstream file;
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

}  // namespace

void OpenLog(const std::filesystem::path& file) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  log.file.open(file, std::ios::trunc);
}

void LogWarning(LogCategory category, std::string_view text) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  std::string line = std::string(Name(category)) + ": " + std::string(text);
  if (!log.said.insert(line).second) return;
  if (log.file.is_open()) log.file << line << std::endl;
  // Pictures are many and harmless; the rest a player should see at once.
  if (category != LogCategory::Picture) std::cerr << "soramina4: " << text << "\n";
}

std::filesystem::path DefaultLogFile() {
  return UserDir("XDG_STATE_HOME", ".local/state") / "soramina4" / "warnings.log";
}

}  // namespace sora
