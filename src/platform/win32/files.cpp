// The file system of Windows: the game's file layer asks, this answers with the system's own
// calls, every name in UTF-16. Nothing here decides anything about saves.
//
// Every file is opened sharing reading, writing and deletion, so that the game's own handles (the
// save it holds locked, the new save it keeps open while renaming it into place) never stand in
// the way of a rename, as on Linux. Windows' access lists are not read: the player's folders under
// %APPDATA% are theirs alone unless they changed that, so their files count as their own.
#include <windows.h>

#include <cstdint>
#include <string>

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

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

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
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) return Check(RenameOverOpenFile(from, to));
    return ErrorOf(error);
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
    *out = reinterpret_cast<FileHandle>(h);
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
    *out = reinterpret_cast<FileHandle>(h);
    return std::nullopt;
  }

  FileFailure Write(FileHandle file, std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      if (!::WriteFile(Handle(file), bytes.data(), ask, &written, nullptr)) return ErrorOf(::GetLastError());
      bytes.remove_prefix(written);
    }
    return std::nullopt;
  }

  ReadOutcome ReadBack(FileHandle file, std::size_t maxBytes) override {
    return ReadFrom(Handle(file), maxBytes, /*fromStart=*/true);
  }

  // Only the owner's write bit means something here: the read-only mark.
  FileFailure SetMode(FileHandle file, unsigned mode) override {
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(Handle(file), FileBasicInfo, &basic, sizeof basic))
      return ErrorOf(::GetLastError());
    const DWORD before = basic.FileAttributes;
    if (mode & 0200) basic.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    else basic.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (basic.FileAttributes == before) return std::nullopt;
    return Check(::SetFileInformationByHandle(Handle(file), FileBasicInfo, &basic, sizeof basic));
  }

  FileFailure Flush(FileHandle file) override { return Check(::FlushFileBuffers(Handle(file))); }

  FileFacts LookAt(FileHandle file) override {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(Handle(file), &info)) return Unlookable(::GetLastError());
    return FactsOf(info);
  }

  FileFailure Lock(FileHandle file) override {
    // Held by the open file, released when it is closed (or the game ends however it ends).
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    return Check(::LockFileEx(Handle(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
  }

  FileFailure Close(FileHandle file) override { return Check(::CloseHandle(Handle(file))); }
};

}  // namespace

FileSystem& PlatformFiles() {
  static WindowsFiles files;
  return files;
}

}  // namespace sora
