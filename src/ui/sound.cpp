#include "ui/sound.h"

namespace sora {

void PlaySound(Game& g, std::string_view file) { g.host.PlaySound(g.paths.Dat(file)); }

void PlayMusic(Game& g, std::string_view file) {
  if (g.my.bgm == 0) return;
  if (file == "not") {
    g.host.StopMusic();
    return;
  }
  if (!file.empty()) g.host.PlayMusic(g.paths.Dat(file));
}

}  // namespace sora

namespace sora {

// Work in progress: the music switches land with the audio.
void RegisterSoundHandlers(Game&) {}

}  // namespace sora
