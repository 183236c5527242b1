#pragma once
// The player's own folders, each platform's (src/platform/<name>/user_dirs.cpp). On the POSIX
// desktops after the XDG base directory rules: the variable when it holds an absolute path (a
// relative one is ignored, as the rules say), else the usual folder under the home folder; the
// home folder is $HOME, or the user database's entry when HOME is unset. On Windows every one of
// them is the roaming application data folder (%APPDATA%). Never the shared temporary folder,
// where another user could plant links.
#include <filesystem>

namespace sora {

// The home folder; empty when neither HOME nor the user database names an absolute one.
std::filesystem::path HomeDir();

// UserDir("XDG_DATA_HOME", ".local/share") / "soramina4" and the like; empty when there is no
// home folder either.
std::filesystem::path UserDir(const char* variable, const char* underHome);

}  // namespace sora
