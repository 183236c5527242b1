#pragma once
// The player's own folders, after the XDG base directory rules: the variable when it is set,
// else the usual folder under $HOME, else the temporary folder.
#include <filesystem>

namespace sora {

// UserDir("XDG_DATA_HOME", ".local/share") / "soramina4" and the like.
std::filesystem::path UserDir(const char* variable, const char* underHome);

}  // namespace sora
