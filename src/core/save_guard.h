#pragma once
// What the game keeps about its save while it runs: the lock that keeps a second game off the
// same save, a reason never to write it (a damaged save that could not be set aside), the text
// last written or loaded, and whether the last write failed.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/file_system.h"

namespace sora {

// One game per save: the exclusive lock of the save file itself, whatever name or link it is
// reached by (a second hard link is the same file), held while the game runs. A save is replaced
// by a new file at each write: the new file is locked before it takes the name. The file the game
// loaded stays locked to the end too, so a game on another of its names is still refused.
class SaveLock {
 public:
  enum Outcome { kTaken, kHeldByAnother, kUnavailable };
  SaveLock() = default;
  ~SaveLock() { Release(); }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // target: the save with every link followed. A missing save is taken as it is (the first copy
  // or the first write locks the file it makes). kUnavailable: the save cannot be opened or
  // locked (*why says why); the game must not play on it.
  Outcome Take(const std::filesystem::path& target, std::string* why = nullptr);
  // Before each write: why the save must not be replaced now, or nullopt. The file at the name
  // must be one this game holds, or none, or one no other game holds (it is then held from here).
  std::optional<std::string> Check(const std::filesystem::path& target);
  // For ReplaceFile: the new file is locked before the rename, and held once it has the name.
  std::optional<std::string> LockNew(FileHandle newFile);
  void Adopt(FileHandle newFile);
  void Release();
  bool Held() const;

 private:
  void HoldCurrent(FileHandle file);  // the lock mutex held
  mutable std::mutex mutex_;
  FileHandle loaded_ = kNoFile;   // the file the game started from
  FileHandle current_ = kNoFile;  // the file at the save's name now, when it is another
};

// Writes saves on a thread of its own, so that the game's thread never waits for the disk: only
// the newest text waiting is written. Started on the first Post. Where the platform has no
// threads (core/platform.h), Post writes at once.
class SaveWriter {
 public:
  // write(text) does the saving and returns whether it succeeded; done(text, ok) is then told,
  // on the writer's thread.
  using WriteFn = std::function<bool(const std::string& text)>;
  using DoneFn = std::function<void(const std::string& text, bool ok)>;
  SaveWriter() = default;
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void Post(std::string text, WriteFn write, DoneFn done = {});
  // Waits until everything posted has been written; whether the last write succeeded.
  bool Finish();

 private:
  struct Job {
    std::string text;
    WriteFn write;
    DoneFn done;
  };
  void Loop();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<Job> waiting_;
  bool busy_ = false, stopping_ = false, lastOk_ = true;
  std::thread thread_;
};

struct SaveGuard {
  SaveLock lock;
  std::optional<std::string> neverWrite;  // why the save must stay as it is (English)
  // The text of the save as it stands on disk: set when it is loaded and each time a write has
  // succeeded. The writer's thread sets it too, under lastMutex.
  std::string lastWritten;
  std::mutex lastMutex;
  bool lastFailed = false;   // the last write failed
  bool awayFromMap = false;  // a place, shop, home or item panel was open since
  // The save loaded ended early (an older or cut-off file): its backup is kept as it is until a
  // whole save has been written, so what the short one lacks is still there.
  bool loadedShort = false;
  // Last, so that its thread has ended before the lock it checks is let go.
  SaveWriter writer;
};

}  // namespace sora
