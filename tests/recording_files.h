#pragma once
// The file system with a tally: every step the file layer takes (a write, a flush, a rename, a
// lock, a read-back) is recorded by name, and any of them can be made to fail. In place of the
// platform's own while it lives; the steps themselves go on to the real disk.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/file_system.h"

namespace sora::test {

class RecordingFiles final : public FileSystem {
 public:
  RecordingFiles();

  // Each step as "verb name": the file's own name, a temporary name's unique letters as "*"
  // ("create my.dat.tmp-*", "rename my.dat.tmp-* my.dat"). Looks and lists are not recorded.
  std::vector<std::string> Steps() const;
  // How many steps begin with this text ("write", "flush my.dat").
  int Count(const std::string& start) const;
  void Clear();

  // The next `times` steps of this verb whose names start with `part` (any, when empty) fail with
  // this error; a write first lets `bytes` through.
  void Fail(const std::string& verb, FileError error, const std::string& part = "", int times = 1,
            std::size_t bytes = 0);
  // Runs before each recorded step (a test that acts in the middle of a save).
  std::function<void(const std::string& step)> before;

  FileFacts Look(const std::filesystem::path& name, bool followLinks) override;
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& name) override;
  std::vector<std::string> List(const std::filesystem::path& folder) override;
  std::size_t NameMax(const std::filesystem::path& folder) override;
  std::size_t PathMax(const std::filesystem::path& folder) override;
  ReadOutcome Read(const std::filesystem::path& name, std::size_t maxBytes) override;
  FileFailure MakeFolders(const std::filesystem::path& folder) override;
  FileFailure Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) override;
  FileFailure Link(const std::filesystem::path& existing, const std::filesystem::path& name) override;
  FileFailure Remove(const std::filesystem::path& name) override;
  void FlushFolder(const std::filesystem::path& folder) override;
  FileFailure Create(const std::filesystem::path& name, unsigned mode, FileHandle* out) override;
  FileFailure Open(const std::filesystem::path& name, FileHandle* out) override;
  FileFailure Write(FileHandle file, std::string_view bytes) override;
  ReadOutcome ReadBack(FileHandle file, std::size_t maxBytes) override;
  FileFailure SetMode(FileHandle file, unsigned mode) override;
  FileFailure Flush(FileHandle file) override;
  FileFacts LookAt(FileHandle file) override;
  FileFailure Lock(FileHandle file) override;
  FileFailure Close(FileHandle file) override;

 private:
  struct Fault {
    std::string verb, part;
    FileError error;
    int times;
    std::size_t bytes;
  };
  // Records the step; the fault that falls on it, if any.
  std::optional<Fault> Step(const std::string& verb, const std::string& names);
  std::string NameOf(FileHandle file);

  FileSystem& real_;
  mutable std::mutex mutex_;
  std::vector<std::string> steps_;
  std::vector<Fault> faults_;
  std::map<FileHandle, std::string> open_;
  UsingFiles using_;
};

}  // namespace sora::test
