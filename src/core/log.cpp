/*
 * Writes warnings to a log file and stderr, each distinct one once a run. OpenLog and LogWarning
 * share one file handle and one set of past lines under a mutex. A warning given before a file is
 * opened counts as said, so repeating it later does not put it in the file.
 */
#include "core/log.h"

#include <iostream>
#include <mutex>
#include <set>
#include <string>

#include "core/platform.h"
#include "core/user_dirs.h"

namespace sora {

namespace {

struct Log {
  std::mutex mutex;
  FileHandle file = kNoFileHandle;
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

void WriteLine(FileHandle file, const std::string& line) { AddToLogFile(file, line + "\n"); }

}  // namespace

void OpenLog(const std::filesystem::path& file) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  if (log.file != kNoFileHandle) CloseLogFile(log.file), log.file = kNoFileHandle;  // a later call moves the log
  if (file.empty()) return;
  std::error_code ec;
  // With ec a failure does not throw; the open decides.
  std::filesystem::create_directories(file.parent_path(), ec);
  log.file = OpenLogFile(file);
  if (log.file != kNoFileHandle) WriteLine(log.file, "-- soramina4 started " + LocalTimeText());
}

void LogWarning(LogCategory category, std::string_view text) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  std::string line = std::string(Name(category)) + ": " + std::string(text);
  // The line includes the category, so one text under Audio and File passes twice; a repeat stops
  // here, before either output.
  if (!log.said.insert(line).second) return;
  if (log.file != kNoFileHandle) WriteLine(log.file, line);
  // Pictures are many and harmless; the rest a player should see at once.
  if (category != LogCategory::Picture) std::cerr << "soramina4: " << text << "\n";
}

std::filesystem::path DefaultLogFile() {
  const std::filesystem::path dir = UserDir("XDG_STATE_HOME", ".local/state");
  // An empty folder stays empty, which OpenLog takes as no file; appending would give a relative
  // path.
  return dir.empty() ? dir : dir / "soramina4" / "warnings.log";
}

}  // namespace sora
