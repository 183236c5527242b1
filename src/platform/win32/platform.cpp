// Windows.
#include "core/platform.h"

#include <shlobj.h>
#include <windows.h>

#include <cerrno>

#include "platform/win32/utf16.h"

namespace sora {

bool PlatformHasThreads() { return true; }

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING the system refuses a name that is taken, in the same call.
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD error = ::GetLastError();
  errno = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS      ? EEXIST
          : error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
                                                                           : EACCES;
  return false;
}

// There is no user database to ask: the profile folder the system keeps for the player.
std::filesystem::path UserDatabaseHome() {
  wchar_t* folder = nullptr;
  std::filesystem::path out;
  if (::SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &folder) == S_OK && folder) out = folder;
  ::CoTaskMemFree(folder);
  return out.is_absolute() ? out : std::filesystem::path();
}

}  // namespace sora
