// The browser page and the node runner, built to WebAssembly without threads.
#include "core/platform.h"

#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace sora {

bool PlatformHasThreads() { return false; }

// There is no rename that refuses to replace; nothing else renames in the game's files while it
// runs (a page runs the game on one thread), so looking first is enough.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// A page has no user database: without HOME there is no home folder.
std::filesystem::path UserDatabaseHome() { return {}; }

}  // namespace sora
