// The player's folders on Windows: the save, the settings and the warnings log all live in the
// roaming application data folder (%APPDATA%\soramina4), where a Windows game keeps what is the
// player's. %APPDATA% is asked first, so that a test or a portable setup can move it.
#include "core/user_dirs.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdlib>

#include "core/platform.h"

namespace sora {

namespace {

std::filesystem::path AbsoluteVariable(const wchar_t* name) {
  const wchar_t* value = ::_wgetenv(name);
  if (!value) return {};
  std::filesystem::path dir(value);
  return dir.is_absolute() ? dir : std::filesystem::path();
}

std::filesystem::path KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* folder = nullptr;
  std::filesystem::path out;
  if (::SHGetKnownFolderPath(id, 0, nullptr, &folder) == S_OK && folder) out = folder;
  ::CoTaskMemFree(folder);
  return out.is_absolute() ? out : std::filesystem::path();
}

}  // namespace

std::filesystem::path HomeDir() {
  if (auto home = AbsoluteVariable(L"USERPROFILE"); !home.empty()) return home;
  return UserDatabaseHome();
}

std::filesystem::path UserDir(const char* /*variable*/, const char* /*underHome*/) {
  if (auto data = AbsoluteVariable(L"APPDATA"); !data.empty()) return data;
  return KnownFolder(FOLDERID_RoamingAppData);
}

}  // namespace sora
