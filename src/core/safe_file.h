#pragma once
// Replacing the player's files with care for whatever may stand at their names (reading them is
// core/read_file.h's): only regular files are replaced, never a FIFO, a device or a folder; a
// replacement goes through a freshly created file of a unique name in the same folder, so nothing
// planted there (a link, a FIFO, another game's half-written file) is ever written through. Every
// step goes through Files(), the file system in use.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace sora {

// The name a path finally stands for once every link on the way is followed (relative links from
// their own folder). The last name may be missing. Gives up after 40 links and returns the path.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

// Why another user could put something in this file's place, or nullopt when nobody could: every
// folder on the way to it (through its links) must be writable by the player alone, or sticky and
// the player's, and every link on the way the player's own or the system's. A planted link would
// otherwise make the game write over a file of the player's choosing.
std::optional<std::string> WhyOthersCouldReplace(const std::filesystem::path& file);

// Why a file at this name may not be replaced, or nullopt when it may: it must be missing or a
// regular file that its owner may write. *mode receives the mode the new file should keep: the
// old file's, or nullopt for a file that is new (it then gets a new file's mode, as any
// program's: 0666 less the umask on POSIX systems).
std::optional<std::string> CheckReplaceable(const std::filesystem::path& file, std::optional<unsigned>* mode);

// Why ReplaceFile could not put a file at this name, or nullopt when it could: besides
// CheckReplaceable, the folder must be there and writable.
std::optional<std::string> CheckWritable(const std::filesystem::path& file);

struct ReplaceHooks {
  // Runs once the new text is safely on disk and read back, just before the rename, with the new
  // file still open; a reason returned stops the replacement.
  std::function<std::optional<std::string>(FileHandle newFile)> beforeRename;
  // When set, the new file is not closed but handed over here once it stands at the name (the
  // save's lock, taken in beforeRename, lives as long as it is open).
  std::function<void(FileHandle newFile)> keepOpen;
  // Never over anything that stands at the name (a first copy must not replace a save another
  // game has just put there).
  bool noReplace = false;
};

// Writes bytes to a uniquely named new file beside `file` (created exclusively), flushes it,
// reads it back, renames it over `file` and flushes the folder. The file keeps `mode`, or gets a
// new file's mode. On failure the old file is untouched, the new one removed, and the reason
// returned.
std::optional<std::string> ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                                       std::optional<unsigned> mode, const ReplaceHooks& hooks = {});

// The temporary names ReplaceFile uses for `file`: they start with this (UTF-8, as the folder's
// names are listed) and end in six letters or digits. A name too long for that is cut short in the prefix, so the
// temporary name always fits where the file's own name does.
std::string TemporaryPrefix(const std::filesystem::path& file);
// The longest file name the prefix leaves whole.
constexpr std::size_t kLongestWholePrefixName = 255 - 5 - 6;
constexpr std::size_t kTemporarySuffix = 6;

// A new file of a unique name starting with `prefix` (a whole path), for writing; its name in
// *made.
FileFailure CreateUnique(const std::filesystem::path& prefix, unsigned mode, FileHandle* out,
                         std::filesystem::path* made);

}  // namespace sora
