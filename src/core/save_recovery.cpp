/*
 * Loads the player's save and, when that fails, falls back to the backup and then to the shipped
 * save. Before any fallback is loaded, the damaged file is moved aside under a free name. The
 * result says which source was played and what was wrong with the save.
 */
#include "core/save_recovery.h"

#include "core/file_system.h"
#include "core/path_text.h"

namespace sora {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

}  // namespace

SetAside SetAsideDamaged(const std::filesystem::path& file) {
  std::filesystem::path stem = file;
  // The first pass builds on the full file name, the second on its first 100 bytes. For hero.sav
  // the names tried are hero.sav.broken, then hero.sav.broken.1 up to hero.sav.broken.999.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (int n = 0; n < 1000; ++n) {
      const auto candidate = WithSuffix(stem, n ? ".broken." + std::to_string(n) : ".broken");
      const FileFailure failed = Files().Rename(file, candidate, /*replace=*/false);
      if (!failed) return {true, candidate, ""};
      if (failed->code == FileError::kExists) continue;
      if (failed->code != FileError::kNameTooLong) return {false, {}, failed->text};
      break;
    }
    stem = file.parent_path() / PathFromUtf8(Utf8Of(file.filename()).substr(0, 100));
  }
  return {false, {}, "no free name for it"};
}

SaveRecovery RecoverSave(const std::filesystem::path& target, const std::filesystem::path& shipped, tmy& my) {
  SaveRecovery r;
  r.backup = WithSuffix(target, ".bak");
  // A failed load may leave my partly filled, so each fallback starts again from this copy.
  const tmy before = my;
  bool whole = true;
  r.damage = LoadSave(target, my, &r.text, &whole);
  if (!r.damage) {
    r.shortSave = !whole;
    if (r.shortSave) {
      const FileFacts facts = Files().Look(r.backup, /*followLinks=*/true);
      r.backupKept = facts.kind == EntryKind::kRegular && facts.size > 0;
    }
    return r;
  }
  r.text.clear();
  // A damaged save is kept beside, never overwritten; one kept from an earlier start stays too.
  r.aside = SetAsideDamaged(target);
  my = before;
  r.played = SaveRecovery::Played::kBackup;
  if (!LoadSave(r.backup, my)) return r;
  my = before;
  r.played = SaveRecovery::Played::kShipped;
  r.shippedBad = LoadSave(shipped, my);
  return r;
}

}  // namespace sora
