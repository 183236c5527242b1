// The file reader's calls on Windows.
#include <windows.h>

#include "core/file_system.h"
#include "platform/win32/utf16.h"

namespace sora {

namespace {

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

std::string Reason(const char* what, DWORD error) { return std::string(what) + ": " + win32::SystemText(error); }

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

OpenedFile OpenForReading(const std::filesystem::path& file, bool pipesToo) {
  OpenedFile out;
  // Looked at first, so that a folder is told as one (opening it would fail with no reason).
  WIN32_FILE_ATTRIBUTE_DATA facts{};
  if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &facts)) {
    const DWORD error = ::GetLastError();
    out.missing = Missing(error);
    // A pipe (\\.\pipe\name) has no attributes to give; it is told by its kind once open.
    if (out.missing || !pipesToo) {
      out.why = out.missing ? "the file is missing" : Reason("the file cannot be looked at", error);
      return out;
    }
  } else if (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    out.why = "it is a folder, not a regular file";
    return out;
  }
  // Others may go on reading, writing, renaming and removing it meanwhile, as on Linux.
  const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    out.missing = Missing(error);
    out.why = out.missing ? "the file is missing" : Reason("the file cannot be opened", error);
    return out;
  }
  // What was opened, which may not be what was looked at a moment before.
  const DWORD type = ::GetFileType(h);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool disk = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
                    !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!disk && !(pipesToo && type == FILE_TYPE_PIPE)) {
    out.why = type == FILE_TYPE_CHAR   ? "it is a character device, not a regular file"
              : type == FILE_TYPE_PIPE ? "it is a pipe, not a regular file"
                                       : "it is something other, not a regular file";
    ::CloseHandle(h);
    return out;
  }
  out.pipe = !disk;
  if (disk) out.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  out.handle = reinterpret_cast<FileHandle>(h);
  return out;
}

std::int64_t ReadFromFile(FileHandle handle, char* into, std::size_t n, std::chrono::milliseconds silence,
                          std::string* why) {
  const HANDLE h = Handle(handle);
  if (silence.count() > 0 && ::GetFileType(h) == FILE_TYPE_PIPE) {
    // A pipe is waited on before it is read, for at most `silence`: Windows has no poll for
    // pipes, so it is looked at every few milliseconds.
    const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(silence.count());
    for (;;) {
      DWORD waiting = 0;
      if (!::PeekNamedPipe(h, nullptr, 0, nullptr, &waiting, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE) return 0;  // the last writer has gone: its end
        *why = Reason("the pipe cannot be waited on", error);
        return -1;
      }
      if (waiting > 0) break;
      if (::GetTickCount64() >= until) {
        *why = "nothing came through the pipe for " + std::to_string(silence.count() / 1000) + "." +
               std::to_string(silence.count() % 1000 / 100) + " s";
        return -1;
      }
      ::Sleep(5);
    }
  }
  const DWORD ask = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
  DWORD got = 0;
  if (::ReadFile(h, into, ask, &got, nullptr)) return got;
  const DWORD error = ::GetLastError();
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  *why = Reason("the file cannot be read", error);
  return -1;
}

bool RewindFile(FileHandle handle) {
  if (::GetFileType(Handle(handle)) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER start{};
  return ::SetFilePointerEx(Handle(handle), start, nullptr, FILE_BEGIN) != 0;
}

void CloseFile(FileHandle handle) { ::CloseHandle(Handle(handle)); }

}  // namespace sora
