#include "ui/sound.h"

namespace sora {

// Nothing more is heard once the window is closing.
void PlaySound(Game& g, std::string_view file) {
  if (!g.host.Closing()) g.host.PlaySound(g.paths.Dat(file));
}

void PlayMusic(Game& g, std::string_view file) {
  if (g.my.bgm == 0 || g.host.Closing()) return;
  if (file == "not") {
    g.host.StopMusic();
    return;
  }
  if (!file.empty()) g.host.PlayMusic(g.paths.Dat(file));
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
