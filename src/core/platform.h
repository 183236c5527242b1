#pragma once
// The few things the core needs that differ between the platforms the game is built for. Each
// platform defines them in src/platform/<name>/platform.cpp, the one the build links.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_system.h"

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

// The warnings log's file, open for adding to its end (earlier runs' lines stay): made for the
// player alone where missing, never reached through a link planted at the name, never waited on
// when a FIFO stands there, and only ever a regular file; kNoFileHandle when it cannot be.
FileHandle OpenLogFile(const std::filesystem::path& file);
// Bytes added at the log's end; a full disk loses a warning, no more.
void AddToLogFile(FileHandle file, std::string_view bytes);
void CloseLogFile(FileHandle file);
// The time here and now as the log's lines give it ("2027-01-04 01:50:00"); empty when unknown.
std::string LocalTimeText();

}  // namespace sora
