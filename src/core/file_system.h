#pragma once
// The disk as the game's file layer sees it. Every step of reading, writing, replacing and locking
// the player's files goes through this one small interface, so that a test can count each step and
// make any of them fail, and so that another platform can answer it with its own calls (a Windows
// build with CreateFileW, MoveFileExW and LockFileEx; a browser build with its page's storage).
// The policy — a new file beside the old, flushed, read back, renamed over it, the folder flushed,
// the backup kept, the lock checked — is the file layer's, above this, and the same everywhere.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sora {

// ---- the reader's calls
// What the file reader (core/read_file.h) asks of the system, and all of it: each platform answers
// these few calls in a file of its own, so that the reader's rules are written once.
using FileHandle = std::intptr_t;
constexpr FileHandle kNoFileHandle = -1;

struct OpenedFile {
  FileHandle handle = kNoFileHandle;
  bool missing = false;    // nothing stands at the name
  bool pipe = false;       // a pipe or FIFO (opened only when asked for)
  std::uint64_t size = 0;  // a regular file's size
  std::string why;         // when not opened: the reason, in English
};

// Opens what stands at the name (links followed) for reading, without waiting on anything: a
// regular file, or a pipe where pipesToo. Anything else (a device, a folder, a socket) is never
// opened, and its kind is told.
OpenedFile OpenForReading(const std::filesystem::path& file, bool pipesToo);

// Up to n bytes into `into`: their number, 0 at the end, or -1 on a failure with *why set. A pipe
// is read with a `silence` above zero: it is waited on for at most that long, and then that is a
// failure too.
std::int64_t ReadFromFile(FileHandle handle, char* into, std::size_t n, std::chrono::milliseconds silence,
                          std::string* why);
// Back to the start; false when the file cannot go back (a pipe).
bool RewindFile(FileHandle handle);
void CloseFile(FileHandle handle);

// A file read whole, or why not.
struct ReadOutcome {
  std::optional<std::string> text;  // the file's bytes when it was read
  bool missing = false;             // nothing stands at the name (or a link leads nowhere)
  std::string why;                  // when not read: the reason, in English
};

// ---- the file layer's calls

enum class EntryKind { kMissing, kRegular, kFolder, kLink, kOther };

// What stands at a name, or what an open file is.
struct FileFacts {
  EntryKind kind = EntryKind::kMissing;
  std::uint64_t size = 0;
  unsigned mode = 0;                    // the permission bits (07777)
  bool ours = false;                    // the player owns it
  bool mayWrite = false;                // the owner's write bit is set and this process may write it
  bool trusted = false;                 // owned by the player or by the system itself
  bool othersMayWrite = false;          // a folder in which another user may add, remove or rename
                                        // names (one that only adds is no better: it plants links)
  std::uint64_t device = 0, inode = 0;  // which file it is, whatever name it is reached by
  std::uint64_t links = 0;              // how many names it has
  std::string why;                      // kOther because it could not be looked at: the reason
  bool SameFile(const FileFacts& o) const {
    return kind != EntryKind::kMissing && device == o.device && inode == o.inode;
  }
};

struct FileError {
  enum Code { kOther, kMissing, kExists, kNameTooLong, kHeld };
  Code code = kOther;
  std::string text;  // the system's own words ("No space left on device")
};
using FileFailure = std::optional<FileError>;  // nullopt: it went through

// An open file (FileHandle, above): a descriptor, a handle, or whatever the platform
// counts them by.
constexpr FileHandle kNoFile = kNoFileHandle;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // ---- names
  virtual FileFacts Look(const std::filesystem::path& name, bool followLinks) = 0;
  // What a link holds as written; nullopt when the name is no link.
  virtual std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& name) = 0;
  // The names in a folder (without . and ..), in UTF-8 where the system names files otherwise; empty
  // when it cannot be read.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;
  // The longest name of one file in the folder, and of a whole path, in the platform's units.
  virtual std::size_t NameMax(const std::filesystem::path& folder) = 0;
  virtual std::size_t PathMax(const std::filesystem::path& folder) = 0;

  // ---- whole files
  // A regular file read whole, links followed; anything else refused without blocking on it,
  // and a file above maxBytes.
  virtual ReadOutcome Read(const std::filesystem::path& name, std::size_t maxBytes) = 0;
  // The folder and those above it, made where missing, with the modes new folders get.
  virtual FileFailure MakeFolders(const std::filesystem::path& folder) = 0;
  // replace false: never over anything that stands at `to` (kExists).
  virtual FileFailure Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) = 0;
  // A second name for a file (kExists when the name is taken).
  virtual FileFailure Link(const std::filesystem::path& existing, const std::filesystem::path& name) = 0;
  virtual FileFailure Remove(const std::filesystem::path& name) = 0;
  // Makes the names in a folder (renames, new files) last through a power cut. A platform whose
  // folders need no flushing does nothing.
  virtual void FlushFolder(const std::filesystem::path& folder) = 0;
  // ---- open files
  // A new file at a name nothing stands at (no link is followed; kExists when taken), open for
  // writing, with the mode a new file of the player's gets from `mode` (on POSIX systems the
  // umask taken away, as for any program's files).
  virtual FileFailure Create(const std::filesystem::path& name, unsigned mode, FileHandle* out) = 0;
  // A regular file that stands at the name itself (not through a link), open for reading
  // without blocking.
  virtual FileFailure Open(const std::filesystem::path& name, FileHandle* out) = 0;
  virtual FileFailure Write(FileHandle file, std::string_view bytes) = 0;
  // What the file holds from its start, up to maxBytes.
  virtual ReadOutcome ReadBack(FileHandle file, std::size_t maxBytes) = 0;
  virtual FileFailure SetMode(FileHandle file, unsigned mode) = 0;
  // The bytes written are on the disk once this returns.
  virtual FileFailure Flush(FileHandle file) = 0;
  virtual FileFacts LookAt(FileHandle file) = 0;
  // The exclusive lock of this open file, without waiting (kHeld: another has it). It holds as
  // long as the file stays open, and only for the file itself, whatever names it has.
  virtual FileFailure Lock(FileHandle file) = 0;
  virtual FileFailure Close(FileHandle file) = 0;
};

// The file system in use: the platform's own, or the one a test put in its place.
FileSystem& Files();
// The platform's own (defined in src/platform/<name>/).
FileSystem& PlatformFiles();

// Puts another file system in place of the current one while it lives (tests).
class UsingFiles {
 public:
  explicit UsingFiles(FileSystem& files);
  ~UsingFiles();
  UsingFiles(const UsingFiles&) = delete;
  UsingFiles& operator=(const UsingFiles&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace sora
