// The warnings log's file and the local time on Windows.
#include <windows.h>

#include <cstdio>

#include "core/platform.h"

namespace sora {

namespace {
HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
}  // namespace

FileHandle OpenLogFile(const std::filesystem::path& file) {
  // Appending only; a link planted at the name is opened as itself (and refused below), not
  // followed.
  const HANDLE h = ::CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return kNoFileHandle;
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    ::CloseHandle(h);
    return kNoFileHandle;
  }
  return reinterpret_cast<FileHandle>(h);
}

void AddToLogFile(FileHandle file, std::string_view bytes) {
  DWORD written = 0;  // a full disk loses a warning, no more
  ::WriteFile(Handle(file), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void CloseLogFile(FileHandle file) { ::CloseHandle(Handle(file)); }

std::string LocalTimeText() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  char when[64];
  std::snprintf(when, sizeof when, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return when;
}

}  // namespace sora
