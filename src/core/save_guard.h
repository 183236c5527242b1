#pragma once
// What the game keeps about its save while it runs: the lock that keeps a second game off the
// same save, a reason never to write it (a damaged save that could not be set aside), the text
// last written, and whether the last write failed.
#include <filesystem>
#include <optional>
#include <string>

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

struct SaveGuard {
  SaveLock lock;
  std::optional<std::string> neverWrite;  // why the save must stay as it is (English)
  std::string lastWritten;                // the text of the last save written or loaded
  bool lastFailed = false;                // the last write failed
  bool awayFromMap = false;               // a place, shop, home or item panel was open since
};

}  // namespace sora
