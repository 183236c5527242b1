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
// fields before that line are filled and the rest are left as they were.
int ParseSave(std::string_view text, tmy& my);

struct SaveError {
  std::filesystem::path file;
  int line = 0;  // 0: the file as a whole (missing, unreadable, not writable)
  std::string what;
  std::string Message() const;  // UTF-8
};

// LoadData's first half: reads my from the file.
std::optional<SaveError> LoadSave(const std::filesystem::path& file, tmy& my);

// Hooks that let tests make the write fail at any point.
struct SaveFaults {
  bool (*write)(int fd, const char* data, std::size_t size) = nullptr;  // returns false on failure
  bool (*rename)(const std::filesystem::path& from, const std::filesystem::path& to) = nullptr;
};

// SaveGame: writes my safely. The text goes to a temporary file beside the save, is flushed
// to disk and then renamed over it; the previous save is kept as my.dat.bak. On any failure
// the previous save is left untouched and an error is returned.
std::optional<SaveError> WriteSave(const std::filesystem::path& file, const tmy& my, const SaveFaults& faults = {});

// The new-game reset; draws life first, then money.
template <typename RandomFn>
void ResetHero(tmy& my, RandomFn&& random);

}  // namespace sora

#include "core/new_game.inl"
