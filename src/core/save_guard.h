#pragma once
// What the game keeps about its save while it runs: the lock that keeps a second game off the
// same save, a reason never to write it (a damaged save that could not be set aside), the text
// last written, and whether the last write failed.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sora {

// One game per save: an exclusive lock on "<save>.lock" beside it, held while the game runs.
class SaveLock {
 public:
  enum Outcome { kTaken, kHeldByAnother, kUnavailable };
  SaveLock() = default;
  ~SaveLock() { Release(); }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // kUnavailable: the lock file cannot be made (a read-only folder, a link planted at its name);
  // the game then runs unlocked, and *why says so.
  Outcome Take(const std::filesystem::path& save, std::string* why = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Writes saves on a thread of its own, so that the game's thread never waits for the disk: only
// the newest text waiting is written. Started on the first Post. Where the platform has no
// threads (core/platform.h), Post writes at once.
class SaveWriter {
 public:
  // write(text) does the saving and returns whether it succeeded.
  using WriteFn = std::function<bool(const std::string& text)>;
  SaveWriter() = default;
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void Post(std::string text, WriteFn write);
  // Waits until everything posted has been written; whether the last write succeeded.
  bool Finish();

 private:
  void Loop();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::pair<std::string, WriteFn>> waiting_;
  bool busy_ = false, stopping_ = false, lastOk_ = true;
  std::thread thread_;
};

struct SaveGuard {
  SaveWriter writer;  // saves at safe moments; first, so that it ends after everything it uses
  SaveLock lock;
  std::optional<std::string> neverWrite;  // why the save must stay as it is (English)
  std::string lastWritten;                // the text of the last save written or loaded
  bool lastFailed = false;                // the last write failed
  bool awayFromMap = false;               // a place, shop, home or item panel was open since
};

}  // namespace sora
