/*
 * Holds the lock on the save file for a running game, and hands save texts to a writing thread.
 * Take locks the file at the start; for each replacement Check comes first, then LockNew on the
 * new file before its rename and Adopt after it. Handles are kept open because the lock lives with
 * them. In SaveWriter a single waiting job passes from Post to Loop under the mutex; wake_
 * announces work or the end, idle_ a finished write.
 */
#include "core/save_guard.h"

#include "core/path_text.h"
#include "core/platform.h"

namespace sora {

namespace {
std::string Named(const std::filesystem::path& file, const std::string& why) { return Utf8Of(file) + ": " + why; }
}  // namespace

SaveLock::Outcome SaveLock::Take(const std::filesystem::path& target, std::string* why) {
  Release();
  FileSystem& files = Files();
  // Opened, locked, and then looked at again: a save replaced between the open and the lock
  // (another game's first copy) is opened afresh.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // With no file there is no handle to keep, so Held() stays false after this kTaken until a
    // file is adopted.
    if (files.Look(target, /*followLinks=*/false).kind == EntryKind::kMissing) return kTaken;
    FileHandle fd = kNoFile;
    if (auto failed = files.Open(target, &fd)) {
      if (failed->code == FileError::kMissing) continue;
      if (why) *why = Named(target, failed->text);
      return kUnavailable;
    }
    if (auto failed = files.Lock(fd)) {
      files.Close(fd);
      if (failed->code == FileError::kHeld) return kHeldByAnother;
      if (why) *why = Named(target, "it cannot be locked: " + failed->text);
      return kUnavailable;
    }
    // If the name went to another file before the lock was got, this lock guards the wrong file:
    // it is let go and the next attempt opens the new one.
    if (files.Look(target, /*followLinks=*/false).SameFile(files.LookAt(fd))) {
      std::lock_guard lock(mutex_);
      loaded_ = fd;
      return kTaken;
    }
    files.Close(fd);
  }
  if (why) *why = Named(target, "it keeps being replaced by someone else");
  return kUnavailable;
}

std::optional<std::string> SaveLock::Check(const std::filesystem::path& target) {
  FileSystem& files = Files();
  const FileFacts atName = files.Look(target, /*followLinks=*/false);
  if (atName.kind == EntryKind::kMissing) return std::nullopt;  // nothing there to take from anyone
  // Held through to HoldCurrent, which changes current_ without taking the mutex itself.
  std::lock_guard lock(mutex_);
  for (FileHandle held : {current_, loaded_})
    if (held != kNoFile && atName.SameFile(files.LookAt(held))) return std::nullopt;
  // Someone put another file at the name since: replaced only when no other game plays it.
  FileHandle fd = kNoFile;
  if (auto failed = files.Open(target, &fd))
    return failed->code == FileError::kMissing ? std::nullopt : std::optional(Named(target, failed->text));
  if (auto failed = files.Lock(fd)) {
    files.Close(fd);
    return failed->code == FileError::kHeld
               ? "another Soramina Star 4 has started playing from " + Utf8Of(target) + " since this one began"
               : Named(target, "it cannot be locked: " + failed->text);
  }
  HoldCurrent(fd);
  return std::nullopt;
}

std::optional<std::string> SaveLock::LockNew(FileHandle newFile) {
  if (auto failed = Files().Lock(newFile)) return "the new save cannot be locked: " + failed->text;
  return std::nullopt;
}

void SaveLock::Adopt(FileHandle newFile) {
  std::lock_guard lock(mutex_);
  HoldCurrent(newFile);
}

void SaveLock::HoldCurrent(FileHandle file) {
  // loaded_ is left alone, so the file the game started from stays locked through every
  // replacement.
  if (current_ != kNoFile) Files().Close(current_);  // now the backup, or gone: no longer the save
  current_ = file;
}

void SaveLock::Release() {
  std::lock_guard lock(mutex_);
  // Closing drops the lock.
  for (FileHandle* held : {&current_, &loaded_})
    if (*held != kNoFile) Files().Close(*held), *held = kNoFile;
}

bool SaveLock::Held() const {
  std::lock_guard lock(mutex_);
  return loaded_ != kNoFile || current_ != kNoFile;
}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so Loop cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();  // a save waiting is written first
}

void SaveWriter::Post(std::string text, WriteFn write, DoneFn done) {
  if (!PlatformHasThreads()) {  // written at once, on the game's thread
    lastOk_ = write(text);
    if (done) done(text, lastOk_);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Takes the place of a job still waiting: if B and then C are posted while A is being written,
    // B is never written and its done never runs.
    waiting_.emplace(Job{std::move(text), std::move(write), std::move(done)});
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
    // Woken with nothing waiting means stopping_; a waiting job is taken first even then.
    if (!waiting_) return;
    Job job = std::move(*waiting_);
    waiting_.reset();
    // Set in the same locked stretch that empties waiting_, so Finish never sees both clear while
    // a job is in hand.
    busy_ = true;
    lock.unlock();
    const bool ok = job.write(job.text);
    // Runs before busy_ is cleared, so Finish also waits for done. Neither write nor done may call
    // Finish on this thread: it would wait for itself.
    if (job.done) job.done(job.text, ok);
    lock.lock();
    busy_ = false;
    lastOk_ = ok;
    idle_.notify_all();
  }
}

}  // namespace sora
