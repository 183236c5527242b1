#pragma once
// The hero's save file my.dat: 1968 lines of CP932 text, one value a line, CR LF.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"

namespace sora {

// The whole file's text for the record (every field but state).
std::string FormatSave(const tmy& my);

// Fills my from the file's text. A short text leaves the rest zero and empty.
// Returns the 1-based line that is not a number, or 0 when all went well; on an error the
// fields before that line are filled and the rest are left as they were. *whole: the text held
// every field, down to the last (play_time); false when it ended early.
int ParseSave(std::string_view text, tmy& my, bool* whole = nullptr);

struct SaveError {
  std::filesystem::path file;
  int line = 0;  // 0: the file as a whole (missing, unreadable, not writable)
  std::string what;
  bool missing = false;         // nothing stands at the name
  std::string Message() const;  // UTF-8
};

// No save comes near this size; a larger file is no save (a link to /dev/zero, say).
constexpr std::size_t kMaxSaveBytes = 8u << 20;

// LoadData's first half: reads my from the file, which must be a regular file (or a link to one).
// An empty file is damaged: it holds no hero at all (one that ends early is a save, and loads).
// *text receives the file's bytes, *whole whether they held every field.
std::optional<SaveError> LoadSave(const std::filesystem::path& file, tmy& my, std::string* text = nullptr,
                                  bool* whole = nullptr);

class SaveLock;

struct SaveWriteOptions {
  // The save's lock, checked before the write and moved to the new file; none: unlocked.
  SaveLock* lock = nullptr;
  // false: the backup stays as it is (the save loaded short, and the backup may hold more).
  bool keepBackup = true;
};

// SaveGame: writes my safely. The text goes to a new file of a unique name beside the save, is
// flushed to disk, read back and then renamed over it; the previous save is kept as my.dat.bak. A
// save that is a link has its target replaced; the file's mode is kept (a new save gets a new
// file's mode, the umask taken away); a save that is read-only, or not a regular file, is
// refused. On any failure the previous save is left untouched and an error is returned.
std::optional<SaveError> WriteSave(const std::filesystem::path& file, const tmy& my,
                                   const SaveWriteOptions& options = {});
// The same with the text FormatSave made.
std::optional<SaveError> WriteSaveText(const std::filesystem::path& file, std::string_view text,
                                       const SaveWriteOptions& options = {});

// What stands in the way of writing a save at `target` (links followed), found before play begins:
// the folder or the file cannot be written, or the temporary file's path would be too long; and,
// on its own, a backup whose name does not fit beside the save.
struct SaveObstacles {
  std::optional<std::string> save;    // the save cannot be written
  bool readOnly = false;              // because the save file is read-only
  std::optional<std::string> backup;  // the save can be, but keeps no backup
};
SaveObstacles FindSaveObstacles(const std::filesystem::path& target);

// The longest text field a save holds: a longer one is cut (at a whole character) as it is
// written, so that every save written also loads again under kMaxSaveBytes.
constexpr std::size_t kMaxSaveTextBytes = 64u << 10;

// Removes the temporary files a game killed while saving left beside the save (regular files of
// this user only). Safe only while this game holds the save's lock.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// The new-game reset; draws life first, then money.
template <typename RandomFn>
void ResetHero(tmy& my, RandomFn&& random);

}  // namespace sora

#include "core/new_game.inl"
