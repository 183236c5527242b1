#include "core/user_dirs.h"

#include <cstdlib>

namespace sora {

std::filesystem::path UserDir(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / underHome;
  return std::filesystem::temp_directory_path();
}

}  // namespace sora
