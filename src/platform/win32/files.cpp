// The file system of Windows: the game's file layer asks, this answers with the system's own
// calls, every name in UTF-16. Nothing here decides anything about saves.
//
// Every file is opened sharing reading, writing and deletion, so that the game's own handles (the
// save it holds locked, the new save it keeps open while renaming it into place) stand in the way
// of a rename as little as Windows allows. Windows still refuses to replace a file that is open
// (the save the game holds locked) but with the rename of Windows 10 that has POSIX semantics;
// where that is missing (Wine, older systems), the game's own handles of the file being replaced
// are let go first, and the file layer's handle to it only answers what it was from then on. Windows' access lists are
// not read: the player's folders under %APPDATA% are theirs alone unless they changed that, so their files count as
// their own.
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/file_system.h"
#include "core/platform.h"
#include "platform/win32/utf16.h"

namespace sora {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The lock stands far past any save's bytes: a lock on Windows keeps every other handle, the
// game's own reader too, from reading the bytes it covers.
constexpr DWORD kLockOffsetHigh = 0x40000000;

// The rename with its flags (Windows 10, 1607); mingw's headers name it only for later versions.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

FileError ErrorOf(DWORD error) {
  FileError e;
  e.text = win32::SystemText(error);
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: e.code = FileError::kMissing; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: e.code = FileError::kExists; break;
    case ERROR_FILENAME_EXCED_RANGE: e.code = FileError::kNameTooLong; break;
    case ERROR_LOCK_VIOLATION: e.code = FileError::kHeld; break;
    default: e.code = FileError::kOther;
  }
  return e;
}

FileFailure Check(BOOL ok) { return ok ? std::nullopt : FileFailure(ErrorOf(::GetLastError())); }

// A symbolic link or a junction; other reparse points (a cloud drive's placeholders) are the
// files they stand for.
bool IsLink(const std::filesystem::path& name) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(name.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         (found.dwReserved0 == IO_REPARSE_TAG_SYMLINK || found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

FileFacts FactsOf(const BY_HANDLE_FILE_INFORMATION& info) {
  FileFacts f;
  const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
  f.kind = folder ? EntryKind::kFolder : EntryKind::kRegular;
  f.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // A folder's read-only mark means nothing to its names (Explorer sets it on special folders).
  f.mayWrite = folder || !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
  f.mode = folder ? 0777 : f.mayWrite ? 0666 : 0444;
  f.ours = f.trusted = true;
  f.device = info.dwVolumeSerialNumber;
  f.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  f.links = info.nNumberOfLinks;
  return f;
}

FileFacts Unlookable(DWORD error) {
  FileFacts f;
  f.kind = EntryKind::kOther;
  f.why = win32::SystemText(error);
  return f;
}

// A name opened only to be looked at (no reading or writing asked), folders too.
HANDLE OpenToLook(const std::filesystem::path& name, bool followLinks) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

bool IsRegularOnDisk(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  return ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
         !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

// Replaces `to` even while the game holds it open (its lock): Windows refuses that to MoveFileEx
// before the rename with POSIX semantics of Windows 10; Wine does it either way.
BOOL RenameOverOpenFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const HANDLE h = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  const std::wstring& target = to.native();
  std::string buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t), '\0');
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  target.copy(rename->FileName, target.size());
  const BOOL ok = ::SetFileInformationByHandle(h, kFileRenameInfoEx, rename, static_cast<DWORD>(buffer.size()));
  const DWORD error = ::GetLastError();
  ::CloseHandle(h);
  ::SetLastError(error);
  return ok;
}

ReadOutcome ReadFrom(HANDLE h, std::size_t maxBytes, bool fromStart) {
  ReadOutcome out;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!IsRegularOnDisk(h) || !::GetFileInformationByHandle(h, &info)) {
    out.why = "it is not a regular file";
    return out;
  }
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  const std::size_t room = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;  // one byte past the most allowed
  std::string text;
  text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size + 1, room)));
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(std::min(text.size() * 2, room));
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(text.size() - used, 1u << 30));
    DWORD got = 0;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(used);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(used) >> 32);
    if (!::ReadFile(h, text.data() + used, ask, &got, fromStart ? &at : nullptr)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      out.why = "the file cannot be read: " + win32::SystemText(error);
      return out;
    }
    if (got == 0) break;
    used += got;
    if (used > maxBytes) {
      out.why = "it is larger than " + std::to_string(maxBytes) + " bytes, more than the file can ever hold";
      return out;
    }
  }
  text.resize(used);
  out.text = std::move(text);
  return out;
}

class WindowsFiles final : public FileSystem {
 public:
  FileFacts Look(const std::filesystem::path& name, bool followLinks) override {
    if (!followLinks && IsLink(name)) {
      FileFacts f;
      f.kind = EntryKind::kLink;
      f.mode = 0777;
      f.ours = f.trusted = f.mayWrite = true;
      return f;
    }
    const HANDLE h = OpenToLook(name, followLinks);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      // A folder on the way that is a file holds nothing either.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
          error == ERROR_INVALID_NAME)
        return FileFacts{};
      return Unlookable(error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = ::GetFileType(h);
    const BOOL got = ::GetFileInformationByHandle(h, &info);
    const DWORD error = ::GetLastError();
    ::CloseHandle(h);
    if (type != FILE_TYPE_DISK) {
      FileFacts f;
      f.kind = EntryKind::kOther;  // a device or a pipe
      return f;
    }
    return got ? FactsOf(info) : Unlookable(error);
  }

  // The name the link leads to in the end, links on the way followed.
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& name) override {
    if (!IsLink(name)) return std::nullopt;
    const HANDLE h = OpenToLook(name, /*followLinks=*/true);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::wstring buffer(32768, L'\0');
    const DWORD n =
        ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
    ::CloseHandle(h);
    if (n == 0 || n >= buffer.size()) return std::nullopt;
    buffer.resize(n);
    // \\?\C:\... and \\?\UNC\server\... as a player writes them.
    if (buffer.starts_with(L"\\\\?\\UNC\\")) return std::filesystem::path(L"\\\\" + buffer.substr(8));
    if (buffer.starts_with(L"\\\\?\\")) return std::filesystem::path(buffer.substr(4));
    return std::filesystem::path(buffer);
  }

  std::vector<std::string> List(const std::filesystem::path& folder) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(win32::Utf8(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
  }

  std::size_t NameMax(const std::filesystem::path& folder) override {
    DWORD longest = 0;
    const std::filesystem::path root = folder.root_path();
    std::wstring rootName = root.native();
    if (!rootName.empty() && rootName.back() != L'\\') rootName += L'\\';
    if (!rootName.empty() &&
        ::GetVolumeInformationW(rootName.c_str(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) && longest > 0)
      return longest;
    return 255;
  }

  // Without the long-path prefix the system's calls take no more than MAX_PATH characters.
  std::size_t PathMax(const std::filesystem::path&) override { return MAX_PATH - 1; }

  ReadOutcome Read(const std::filesystem::path& name, std::size_t maxBytes) override {
    ReadOutcome out;
    const HANDLE h =
        ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      out.missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
      out.why = out.missing ? "the file is missing" : "the file cannot be opened: " + win32::SystemText(error);
      return out;
    }
    out = ReadFrom(h, maxBytes, /*fromStart=*/false);
    ::CloseHandle(h);
    return out;
  }

  FileFailure MakeFolders(const std::filesystem::path& folder) override {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // with the access list the parent hands down
    if (!ec) return std::nullopt;
    return FileError{ec == std::errc::filename_too_long ? FileError::kNameTooLong : FileError::kOther, ec.message()};
  }

  FileFailure Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) override {
    if (!replace) {
      if (RenameNoReplace(from, to)) return std::nullopt;  // the platform's own (core/platform.h)
      return FileError{errno == EEXIST ? FileError::kExists : FileError::kOther, win32::SystemText(::GetLastError())};
    }
    // Written through: the rename is on the disk once this returns.
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return std::nullopt;
    const DWORD error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return ErrorOf(error);
    if (RenameOverOpenFile(from, to)) return std::nullopt;
    // No rename with POSIX semantics here: the game's own handles of the file at `to` are let go
    // of, and it is tried once more. Another program's handle still stands in the way, and then
    // the old file stays as it is.
    LetGoOf(to);
    return Check(::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  }

  FileFailure Link(const std::filesystem::path& existing, const std::filesystem::path& name) override {
    return Check(::CreateHardLinkW(name.c_str(), existing.c_str(), nullptr));
  }

  FileFailure Remove(const std::filesystem::path& name) override { return Check(::DeleteFileW(name.c_str())); }

  // NTFS keeps its names in its journal, and every rename here is written through.
  void FlushFolder(const std::filesystem::path&) override {}

  FileFailure Create(const std::filesystem::path& name, unsigned /*mode*/, FileHandle* out) override {
    // CREATE_NEW: nothing that stands at the name, a link least of all, is ever opened. The new
    // file gets the access list its folder hands down, as any program's file does.
    const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ErrorOf(::GetLastError());
    *out = Keep(h);
    return std::nullopt;
  }

  FileFailure Open(const std::filesystem::path& name, FileHandle* out) override {
    // Never through a link, never creating anything.
    const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ErrorOf(::GetLastError());
    if (!IsRegularOnDisk(h)) {
      ::CloseHandle(h);
      return FileError{FileError::kOther, "it is not a regular file"};
    }
    *out = Keep(h);
    return std::nullopt;
  }

  FileFailure Write(FileHandle file, std::string_view bytes) override {
    const HANDLE h = Live(file);
    if (!h) return LetGo();
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      if (!::WriteFile(h, bytes.data(), ask, &written, nullptr)) return ErrorOf(::GetLastError());
      bytes.remove_prefix(written);
    }
    return std::nullopt;
  }

  ReadOutcome ReadBack(FileHandle file, std::size_t maxBytes) override {
    const HANDLE h = Live(file);
    if (!h) return ReadOutcome{std::nullopt, false, LetGo().text};
    return ReadFrom(h, maxBytes, /*fromStart=*/true);
  }

  // Only the owner's write bit means something here: the read-only mark.
  FileFailure SetMode(FileHandle file, unsigned mode) override {
    const HANDLE h = Live(file);
    if (!h) return LetGo();
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic)) return ErrorOf(::GetLastError());
    const DWORD before = basic.FileAttributes;
    if (mode & 0200) basic.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    else basic.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (basic.FileAttributes == before) return std::nullopt;
    return Check(::SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic));
  }

  FileFailure Flush(FileHandle file) override {
    const HANDLE h = Live(file);
    return h ? Check(::FlushFileBuffers(h)) : LetGo();
  }

  FileFacts LookAt(FileHandle file) override {
    std::lock_guard lock(mutex_);
    auto it = open_.find(file);
    if (it == open_.end()) return Unlookable(ERROR_INVALID_HANDLE);
    OpenFile& f = it->second;
    if (!f.handle) return f.lastSeen;  // let go of: what it was
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(f.handle, &info)) return Unlookable(::GetLastError());
    FileFacts facts = FactsOf(info);
    facts.device = f.volume;
    return facts;
  }

  FileFailure Lock(FileHandle file) override {
    const HANDLE h = Live(file);
    if (!h) return LetGo();
    // Held by the open file, released when it is closed (or the game ends however it ends).
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    return Check(::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
  }

  FileFailure Close(FileHandle file) override {
    HANDLE h = nullptr;
    {
      std::lock_guard lock(mutex_);
      auto it = open_.find(file);
      if (it == open_.end()) return ErrorOf(ERROR_INVALID_HANDLE);
      h = it->second.handle;
      open_.erase(it);
    }
    return h ? Check(::CloseHandle(h)) : std::nullopt;
  }

 private:
  // A file the layer opened. The game counts it by a number of the layer's own, never reused, so
  // that one let go of early can never be mistaken for a later file that got its system handle.
  struct OpenFile {
    HANDLE handle = nullptr;  // null once let go of
    // The volume it is on, as it was when it was opened. It cannot change while the file is open
    // (a rename never crosses volumes), but Wine forgets it once the file is renamed and gives 0,
    // so that the save held open would no longer be the file at its name.
    DWORD volume = 0;
    FileFacts lastSeen;  // once let go of
  };

  FileHandle Keep(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD volume = ::GetFileInformationByHandle(h, &info) ? info.dwVolumeSerialNumber : 0;
    std::lock_guard lock(mutex_);
    const FileHandle id = next_++;
    open_[id] = OpenFile{h, volume, {}};
    return id;
  }

  HANDLE Live(FileHandle file) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(file);
    return it == open_.end() ? nullptr : it->second.handle;
  }

  static FileError LetGo() { return FileError{FileError::kOther, "the file is no longer open"}; }

  // Closes the system's handles of the layer's open files that are the file at `name` (the save
  // held locked, about to be replaced); the game's numbers for them stay until it closes them.
  void LetGoOf(const std::filesystem::path& name) {
    const FileFacts at = Look(name, /*followLinks=*/false);
    if (at.kind != EntryKind::kRegular) return;
    std::lock_guard lock(mutex_);
    for (auto& [id, f] : open_) {
      if (!f.handle) continue;
      BY_HANDLE_FILE_INFORMATION info{};
      if (!::GetFileInformationByHandle(f.handle, &info)) continue;
      FileFacts facts = FactsOf(info);
      facts.device = f.volume;
      if (!at.SameFile(facts)) continue;
      ::CloseHandle(f.handle);
      f.handle = nullptr;
      f.lastSeen = facts;
    }
  }

  std::mutex mutex_;  // the save writer's thread opens and closes files too
  std::unordered_map<FileHandle, OpenFile> open_;
  FileHandle next_ = 1;
};

}  // namespace

FileSystem& PlatformFiles() {
  static WindowsFiles files;
  return files;
}

}  // namespace sora
