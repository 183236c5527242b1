#pragma once
// Start-up and shutdown: FormCreate brings the game up, SaveOnClose writes the hero at the end.
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/game.h"

namespace sora {

// A table that is missing or broken, a save that is not a file, a save another game plays from:
// the game cannot run. The message is UTF-8.
struct StartupError : std::runtime_error {
  explicit StartupError(const std::string& what, bool told = false) : std::runtime_error(what), toldPlayer(told) {}
  bool toldPlayer;  // the player has already been shown why in a dialog
};

// The process's exit status when the game cannot start (a table, the save, another game on it, no
// usable display), and when the hero could not be saved at the end.
constexpr int kExitCannotStart = 3;
constexpr int kExitSaveFailed = 4;

struct StartOptions {
  std::optional<std::uint64_t> seed;  // fixed random seed; the clock otherwise
  // The pictures the first frame does not show are left for after it (LoadPicturesLeft): the
  // window's first frame comes sooner. A run without a window loads them all at once.
  bool picturesAfterFirstFrame = false;
};

// LoadData: the save file, then the seven tables. The save is locked for this game; a second game
// on it is refused with a dialog. A damaged save is reported, kept beside as .broken, and its
// backup (or the shipped save) is played instead; a table error throws StartupError.
void LoadData(Game& g);

// Writes the hero to the save through the safe path; on failure, why (also in the warnings).
// Any save still being written in the background is finished first.
std::optional<std::string> SaveHero(Game& g);
// The same on the save writer's thread: the record is taken now, the disk is left to the writer.
// Nothing is written when the record is what was last saved.
void SaveHeroInBackground(Game& g);

// FormCreate: the whole start-up sequence, ending with the start panel and the title music.
void FormCreate(Game& g, const StartOptions& options);
// The pictures a start left for after its first frame, loaded now (nothing when none are left):
// the event loop does so before its first event, so that nothing the player does can come first.
void LoadPicturesLeft(Game& g);

}  // namespace sora
