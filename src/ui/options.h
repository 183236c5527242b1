#pragma once
// The command line of soramina4: how the player asked the game to start. The program parses
// it; the desktop and the headless runner read it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sora {

struct AppOptions {
  bool headless = false;
  std::filesystem::path script;
  std::optional<std::uint64_t> seed;
  std::filesystem::path gameDir;   // empty: found beside the program or in its share folder
  std::filesystem::path saveFile;  // empty: the player's data folder
  bool dev = false;
  bool mute = false;
  int scale = 0;  // 0: as remembered, else 1..4
  std::filesystem::path soundFont;
  std::filesystem::path record;
  // Flashes and shakes softened (--soft-effects on|off); the window remembers the choice.
  std::optional<bool> softEffects;
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

// The game folder: the given one, the program's own folder, or ../share/soramina4 beside it.
std::filesystem::path FindGameDir(const AppOptions& o, const std::filesystem::path& exeDir);
// The player's save: the given one or $XDG_DATA_HOME/soramina4/my.dat; empty without a home folder.
std::filesystem::path DefaultSaveFile(const AppOptions& o);

}  // namespace sora
