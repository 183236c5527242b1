/*
 * Wraps the platform's file system and passes each call on to it, except the two flushes, which do
 * nothing. Callers get the one shared wrapper from PageFiles and use it like any other FileSystem.
 */
#include "platform/web/page_files.h"

namespace sora {

namespace {

// A method added to FileSystem needs a forwarder here too, or its calls won't reach base_.
class PageFileSystem final : public FileSystem {
 public:
  explicit PageFileSystem(FileSystem& base) : base_(base) {}
  FileFacts Look(const std::filesystem::path& name, bool followLinks) override { return base_.Look(name, followLinks); }
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& name) override {
    return base_.LinkTarget(name);
  }
  std::vector<std::string> List(const std::filesystem::path& folder) override { return base_.List(folder); }
  std::size_t NameMax(const std::filesystem::path& folder) override { return base_.NameMax(folder); }
  std::size_t PathMax(const std::filesystem::path& folder) override { return base_.PathMax(folder); }
  ReadOutcome Read(const std::filesystem::path& name, std::size_t maxBytes) override {
    return base_.Read(name, maxBytes);
  }
  FileFailure MakeFolders(const std::filesystem::path& folder) override { return base_.MakeFolders(folder); }
  FileFailure Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) override {
    return base_.Rename(from, to, replace);
  }
  FileFailure Link(const std::filesystem::path& existing, const std::filesystem::path& name) override {
    return base_.Link(existing, name);
  }
  FileFailure Remove(const std::filesystem::path& name) override { return base_.Remove(name); }
  // The page writes the folder to its storage after each save (web/storage.js).
  void FlushFolder(const std::filesystem::path&) override {}
  // Handles are made by base_ and go back to it unchanged, so the wrapper keeps no table of open
  // files.
  FileFailure Create(const std::filesystem::path& name, unsigned mode, FileHandle* out) override {
    return base_.Create(name, mode, out);
  }
  FileFailure Open(const std::filesystem::path& name, FileHandle* out) override { return base_.Open(name, out); }
  FileFailure Write(FileHandle file, std::string_view bytes) override { return base_.Write(file, bytes); }
  ReadOutcome ReadBack(FileHandle file, std::size_t maxBytes) override { return base_.ReadBack(file, maxBytes); }
  FileFailure SetMode(FileHandle file, unsigned mode) override { return base_.SetMode(file, mode); }
  // Returns at once with a value-initialised FileFailure and leaves the handle alone; what Write
  // passed on stays in the module's file system until the page stores it.
  FileFailure Flush(FileHandle) override { return {}; }
  FileFacts LookAt(FileHandle file) override { return base_.LookAt(file); }
  FileFailure Lock(FileHandle file) override { return base_.Lock(file); }
  FileFailure Close(FileHandle file) override { return base_.Close(file); }

 private:
  // Not owned: the wrapped file system must outlive this object.
  FileSystem& base_;
};

}  // namespace

FileSystem& PageFiles() {
  // Built on the first call and shared by all later ones, so the returned reference stays good
  // while the program runs.
  static PageFileSystem files(PlatformFiles());
  return files;
}

}  // namespace sora
