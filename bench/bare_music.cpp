/*
 * Brings up SDL audio, then the mixer, then the piece, returning 1 at the first step that fails;
 * playback goes on after the return.
 */
#include "bare_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

int BareMusicStart(const char* soundFont, const char* midi) {
  // Set before the init, or SDL would catch SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) == 0) {
    std::fprintf(stderr, "bare music: no MIDI (%s)\n", SDL_GetError());
    return 1;
  }
  Mix_SetSoundFonts(soundFont);
  // The device as the game opens it: 44.1 kHz, 16-bit stereo, 1024 frames a buffer.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "bare music: no device (%s)\n", SDL_GetError());
    return 1;
  }
  Mix_Music* music = Mix_LoadMUS(midi);
  // -1 repeats the piece without end.
  if (!music || Mix_PlayMusic(music, -1) != 0) {
    std::fprintf(stderr, "bare music: cannot play %s (%s)\n", midi, SDL_GetError());
    return 1;
  }
  return 0;
}
