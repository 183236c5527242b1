/*
 * Looks in the environment first and in the user database second, and hands back an empty path
 * when neither gives an absolute folder.
 */
#include "core/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace sora {

namespace {
bool Absolute(const char* dir) { return dir && dir[0] == '/'; }
}  // namespace

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); Absolute(home)) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // The entry's strings lie in buffer, so the folder is copied into the returned path before
  // buffer goes.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && Absolute(found->pw_dir))
    return found->pw_dir;
  return {};
}

std::filesystem::path UserDir(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); Absolute(xdg)) return xdg;
  std::filesystem::path home = HomeDir();
  // Joining onto an empty home would give a relative path.
  return home.empty() ? home : home / underHome;
}

}  // namespace sora
