#include "ui/sound.h"

#include <map>
#include <string>

#include "core/kept.h"

namespace sora {

namespace {

// The full path of a file of dat/, built once for each name: a battle plays several sounds a
// turn, and building a path parses it whole (a sixth of a long battle's turn in the runner). The
// paths kept are for one game folder at a time, compared at each use; in the debug mode of kept
// values (core/kept.h) every path used is built again and compared.
const std::filesystem::path& DatPath(Game& g, std::string_view file) {
  struct Kept {
    std::filesystem::path::string_type gameDir;
    std::map<std::string, std::filesystem::path, std::less<>> paths;
  };
  thread_local Kept kept;
  if (kept.gameDir != g.paths.gameDir.native()) {
    kept.gameDir = g.paths.gameDir.native();
    kept.paths.clear();
  }
  auto it = kept.paths.find(file);
  if (it == kept.paths.end()) it = kept.paths.emplace(std::string(file), g.paths.Dat(file)).first;
  else if (CheckingKept() && it->second != g.paths.Dat(file)) KeptValueWrong("a sound's path differs from its name's");
  return it->second;
}

}  // namespace

// Nothing more is heard once the window is closing.
void PlaySound(Game& g, std::string_view file) {
  if (!g.host.Closing()) g.host.PlaySound(DatPath(g, file));
}

void PlayMusic(Game& g, std::string_view file) {
  if (g.my.bgm == 0 || g.host.Closing()) return;
  if (file == "not") {
    g.host.StopMusic();
    return;
  }
  if (!file.empty()) g.host.PlayMusic(DatPath(g, file));
}

namespace {

// The music switches of the help panel. Switching on starts nothing until the next piece.
void BitBtn8Click(Game& g, ControlId) {
  PlaySound(g, "on1.wav");
  g.my.bgm = 1;
}

void BitBtn9Click(Game& g, ControlId) {
  PlaySound(g, "on1.wav");
  g.my.bgm = 0;
  if (!g.host.Closing()) g.host.StopMusic();
}

}  // namespace

void RegisterSoundHandlers(Game& g) {
  g.Register("BitBtn8Click", BitBtn8Click);
  g.Register("BitBtn9Click", BitBtn9Click);
}

}  // namespace sora
