#pragma once
// Replacing the player's files with care for whatever may stand at their names (reading them is
// core/read_file.h's): only regular files are replaced, never a FIFO, a device or a folder; a
// replacement goes through a freshly created file of a unique name in the same
// folder, so nothing planted there (a link, a FIFO, another game's half-written file) is ever
// written through.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/read_file.h"

namespace sora {

// The name a path finally stands for once every link on the way is followed (relative links from
// their own folder). The last name may be missing. Gives up after 40 links and returns the path.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

// Why a file at this name may not be replaced, or nullopt when it may: it must be missing or a
// regular file that its owner may write. *mode receives the mode the new file should carry.
std::optional<std::string> CheckReplaceable(const std::filesystem::path& file, mode_t* mode);

// Why ReplaceFile could not put a file at this name, or nullopt when it could: besides
// CheckReplaceable, the folder must be there and writable.
std::optional<std::string> CheckWritable(const std::filesystem::path& file);

struct ReplaceHooks {
  // Stand-ins for write(2) and rename(2), for tests; false on failure with errno set.
  std::function<bool(int fd, const char* data, std::size_t size)> write;
  std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
  // Runs once the new text is safely on disk, just before the rename.
  std::function<void()> beforeRename;
};

// Writes bytes to a uniquely named new file beside `file` (created exclusively, mode `mode`),
// flushes it, renames it over `file` and flushes the folder. On failure the old file is untouched,
// the new one removed, and the reason returned.
std::optional<std::string> ReplaceFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode,
                                       const ReplaceHooks& hooks = {});

// The temporary names ReplaceFile uses for `file`: they start with this.
std::string TemporaryPrefix(const std::filesystem::path& file);

}  // namespace sora
