#pragma once
// The few things the core needs that differ between the platforms the game is built for. Each
// platform defines them in src/platform/<name>/platform.cpp, the one the build links.
#include <filesystem>

namespace sora {

// Whether the program may start threads of its own: where it may not (a browser page built
// without threads), work meant for a thread (the save writer's disk work) is done on the caller.
bool PlatformHasThreads();

// Renames without ever replacing what stands at the new name; false with errno set (EEXIST when
// something is there).
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The player's home folder as the system's user database gives it (for a HOME that is unset);
// empty where there is none, or it is no absolute path.
std::filesystem::path UserDatabaseHome();

}  // namespace sora
