#pragma once
// Start-up and shutdown: FormCreate brings the game up, SaveOnClose writes the hero at the end.
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/game.h"

namespace sora {

// A table that is missing or broken: the game cannot run. The message is UTF-8.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct StartOptions {
  std::optional<std::uint64_t> seed;  // fixed random seed; the clock otherwise
};

// LoadData: the save file, then the seven tables. A broken save is reported, kept beside as
// .broken, and the shipped save is used instead; a table error throws StartupError.
void LoadData(Game& g);

// FormCreate: the whole start-up sequence, ending with the start panel and the title music.
void FormCreate(Game& g, const StartOptions& options);

}  // namespace sora
