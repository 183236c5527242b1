/*
 * Finds the user's folders: an absolute path in the environment wins, then the user database's
 * home.
 */
#include "core/user_dirs.h"

#include <cstdlib>

#include "core/platform.h"

namespace sora {

namespace {
bool Absolute(const char* dir) { return dir && dir[0] == '/'; }
}  // namespace

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); Absolute(home)) return home;
  return UserDatabaseHome();
}

std::filesystem::path UserDir(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); Absolute(xdg)) return xdg;
  std::filesystem::path home = HomeDir();
  // Joined to an empty home, underHome would become a path relative to the working directory.
  return home.empty() ? home : home / underHome;
}

}  // namespace sora
