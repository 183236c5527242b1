/*
 * Passes file operations on to the real file system, noting the steps and failing the chosen ones.
 * A recorded operation first calls Step, which runs the hook, notes the step and looks for a
 * fault; a fault replaces or cuts short the real call. Create and Open remember a name for each
 * handle, so that later steps on the handle can be named. One mutex guards the steps, faults and
 * names, and it is not held during the hook or the real calls.
 */
#include "recording_files.h"

#include <regex>

namespace sora::test {

namespace {
// Drops the folder and masks only an ending of exactly six letters or digits:
// "dir/my.dat.tmp-a1B2c3" becomes "my.dat.tmp-*", which a test can compare between runs.
std::string Shown(const std::filesystem::path& name) {
  static const std::regex unique(R"(\.tmp-[A-Za-z0-9]{6}$)");
  return std::regex_replace(name.filename().string(), unique, ".tmp-*");
}
}  // namespace

// using_ is the last member, so the mutex and lists exist before it is built and outlive it.
RecordingFiles::RecordingFiles() : real_(PlatformFiles()), using_(*this) {}

std::vector<std::string> RecordingFiles::Steps() const {
  std::lock_guard lock(mutex_);
  return steps_;
}

// Matches by prefix, so "rename" also counts "rename-new" and "flush" also counts "flush-folder";
// a space after the verb keeps them apart.
int RecordingFiles::Count(const std::string& start) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const std::string& s : steps_) n += s.starts_with(start);
  return n;
}

// Forgets the steps only; faults still waiting and the names of open handles stay.
void RecordingFiles::Clear() {
  std::lock_guard lock(mutex_);
  steps_.clear();
}

void RecordingFiles::Fail(const std::string& verb, FileError error, const std::string& part, int times,
                          std::size_t bytes) {
  std::lock_guard lock(mutex_);
  faults_.push_back({verb, part, std::move(error), times, bytes});
}

std::optional<RecordingFiles::Fault> RecordingFiles::Step(const std::string& verb, const std::string& names) {
  const std::string step = verb + " " + names;
  // Called before the lock is taken, so the hook may itself call Steps, Count or Fail. A fault it
  // adds can fall on this very step.
  if (before) before(step);
  std::lock_guard lock(mutex_);
  steps_.push_back(step);
  // The earliest matching fault with uses left wins, and one step spends one use. For a rename,
  // names is "from to", so part is matched against the source name. A copy is returned, as the
  // caller reads it after the lock is gone.
  for (Fault& f : faults_)
    if (f.times > 0 && f.verb == verb && names.starts_with(f.part)) {
      --f.times;
      return f;
    }
  return std::nullopt;
}

std::string RecordingFiles::NameOf(FileHandle file) {
  std::lock_guard lock(mutex_);
  auto at = open_.find(file);
  return at == open_.end() ? "?" : at->second;
}

FileFacts RecordingFiles::Look(const std::filesystem::path& name, bool followLinks) {
  return real_.Look(name, followLinks);
}
std::optional<std::filesystem::path> RecordingFiles::LinkTarget(const std::filesystem::path& name) {
  return real_.LinkTarget(name);
}
std::vector<std::string> RecordingFiles::List(const std::filesystem::path& folder) { return real_.List(folder); }
std::size_t RecordingFiles::NameMax(const std::filesystem::path& folder) { return real_.NameMax(folder); }
std::size_t RecordingFiles::PathMax(const std::filesystem::path& folder) { return real_.PathMax(folder); }

ReadOutcome RecordingFiles::Read(const std::filesystem::path& name, std::size_t maxBytes) {
  if (auto f = Step("read", Shown(name))) return ReadOutcome{std::nullopt, false, f->error.text};
  return real_.Read(name, maxBytes);
}

FileFailure RecordingFiles::MakeFolders(const std::filesystem::path& folder) {
  if (auto f = Step("mkdir", Shown(folder))) return f->error;
  return real_.MakeFolders(folder);
}

FileFailure RecordingFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) {
  // The two verbs differ, and Step compares verbs whole, so a fault set for "rename" leaves a
  // rename without replacement alone.
  if (auto f = Step(replace ? "rename" : "rename-new", Shown(from) + " " + Shown(to))) return f->error;
  return real_.Rename(from, to, replace);
}

FileFailure RecordingFiles::Link(const std::filesystem::path& existing, const std::filesystem::path& name) {
  if (auto f = Step("link", Shown(existing) + " " + Shown(name))) return f->error;
  return real_.Link(existing, name);
}

FileFailure RecordingFiles::Remove(const std::filesystem::path& name) {
  if (auto f = Step("remove", Shown(name))) return f->error;
  return real_.Remove(name);
}

void RecordingFiles::FlushFolder(const std::filesystem::path& folder) {
  // There is no result to carry an error, so a fault shows only as the flush not happening.
  if (Step("flush-folder", Shown(folder))) return;
  real_.FlushFolder(folder);
}

FileFailure RecordingFiles::Create(const std::filesystem::path& name, unsigned mode, FileHandle* out) {
  if (auto f = Step("create", Shown(name))) return f->error;
  auto failed = real_.Create(name, mode, out);
  // *out is used as a key only after success.
  if (!failed) {
    std::lock_guard lock(mutex_);
    open_[*out] = Shown(name);
  }
  return failed;
}

FileFailure RecordingFiles::Open(const std::filesystem::path& name, FileHandle* out) {
  if (auto f = Step("open", Shown(name))) return f->error;
  auto failed = real_.Open(name, out);
  if (!failed) {
    std::lock_guard lock(mutex_);
    open_[*out] = Shown(name);
  }
  return failed;
}

FileFailure RecordingFiles::Write(FileHandle file, std::string_view bytes) {
  if (auto f = Step("write", NameOf(file))) {
    // With a budget of 4, a write of 10 bytes puts 4 on the disk and then returns the error. A
    // write of 3 goes through whole, yet still spends one use of the fault.
    if (f->bytes > 0) real_.Write(file, bytes.substr(0, std::min(f->bytes, bytes.size())));
    if (f->bytes >= bytes.size()) return real_.Write(file, {});  // the budget covered it all
    return f->error;
  }
  return real_.Write(file, bytes);
}

ReadOutcome RecordingFiles::ReadBack(FileHandle file, std::size_t maxBytes) {
  // A fault here is a read that succeeds with the wrong contents, so the error given to Fail is
  // not used.
  if (auto f = Step("read-back", NameOf(file))) return ReadOutcome{std::string("changed on the way"), false, ""};
  return real_.ReadBack(file, maxBytes);
}

FileFailure RecordingFiles::SetMode(FileHandle file, unsigned mode) {
  if (auto f = Step("chmod", NameOf(file))) return f->error;
  return real_.SetMode(file, mode);
}

FileFailure RecordingFiles::Flush(FileHandle file) {
  if (auto f = Step("flush", NameOf(file))) return f->error;
  return real_.Flush(file);
}

FileFacts RecordingFiles::LookAt(FileHandle file) { return real_.LookAt(file); }

FileFailure RecordingFiles::Lock(FileHandle file) {
  if (auto f = Step("lock", NameOf(file))) return f->error;
  return real_.Lock(file);
}

FileFailure RecordingFiles::Close(FileHandle file) {
  // The name is taken and its entry erased before the real close, because the system may give the
  // same handle to another thread's file as soon as it is free. Step still needs the name
  // afterwards.
  const std::string name = NameOf(file);
  {
    std::lock_guard lock(mutex_);
    open_.erase(file);
  }
  if (auto f = Step("close", name)) {
    real_.Close(file);  // the descriptor goes either way, as close(2)'s does
    return f->error;
  }
  return real_.Close(file);
}

}  // namespace sora::test
