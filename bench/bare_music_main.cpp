// The reference music player on its own: plays a MIDI file for a while, then ends.
//   bench_bare_music SOUNDFONT MIDI SECONDS
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bare_music.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_bare_music SOUNDFONT MIDI SECONDS\n");
    return 2;
  }
  if (BareMusicStart(argv[1], argv[2]) != 0) return 1;
  SDL_Delay(static_cast<Uint32>(std::atof(argv[3]) * 1000));
  return 0;
}
