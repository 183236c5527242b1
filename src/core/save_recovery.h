#pragma once
// What a start makes of the player's save, beside the save file: a whole save is played; one that
// ends early is played too, what it lacks zero, and a backup with something in it stays as it is
// for this game, since it may hold what the short one lacks; a damaged save (an empty one too) is
// kept beside as .broken, never over anything, and the backup is played, or the shipped save when
// the backup is no good either. Telling the player is the start's (ui/startup.cpp).
#include <filesystem>
#include <optional>
#include <string>

#include "core/records.h"
#include "core/save_file.h"

namespace sora {

struct SetAside {
  bool kept = false;
  std::filesystem::path where;  // kept: the new name
  std::string why;              // not kept: the reason
};

// Keeps a damaged save beside it as .broken, or .broken.N when that name is taken. A name too long
// for the folder is cut short first. Never over anything that stands at the new name.
SetAside SetAsideDamaged(const std::filesystem::path& file);

struct SaveRecovery {
  enum class Played { kSave, kBackup, kShipped };
  Played played = Played::kSave;
  std::filesystem::path backup;         // the save's backup, beside it
  bool shortSave = false;               // kSave: the save ended early
  bool backupKept = false;              // kSave, short: the backup holds something and stays as it is
  std::string text;                     // kSave: the save's bytes as read
  std::optional<SaveError> damage;      // kBackup, kShipped: what was wrong with the save
  SetAside aside;                       // kBackup, kShipped: where the damaged save went, or why not
  std::optional<SaveError> shippedBad;  // the shipped save was needed and could not be loaded
};

// Loads the save at `target` (a regular file, its links already followed) into `my`, which holds
// the hero as it stands before any load, falling back as above.
SaveRecovery RecoverSave(const std::filesystem::path& target, const std::filesystem::path& shipped, tmy& my);

}  // namespace sora
