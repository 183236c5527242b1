#pragma once
// SDL2 and SDL2_mixer, loaded when the audio opens (after the window's first frame) instead of
// with the program: SDL2_mixer's decoders and FluidSynth bring some forty libraries with them,
// which would otherwise be mapped and relocated before the window could appear.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace sora {

// Every SDL function the speakers use.
// clang-format off
#define SORA_SDL_FUNCTIONS(X)                                                                    \
  X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_RWFromConstMem)   \
  X(SDL_RWclose) X(Mix_Init) X(Mix_Quit) X(Mix_SetSoundFonts) X(Mix_OpenAudio) X(Mix_CloseAudio)     \
  X(Mix_AllocateChannels) X(Mix_ChannelFinished) X(Mix_LoadWAV_RW) X(Mix_FreeChunk)                  \
  X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_LoadMUSType_RW) X(Mix_FreeMusic) X(Mix_PlayMusic) \
  X(Mix_HaltMusic) X(Mix_FadeOutMusic) X(Mix_PlayingMusic) X(SDL_TLSCleanup)
// clang-format on

struct SdlLibrary {
#define SORA_SDL_POINTER(name) decltype(&::name) name = nullptr;
  SORA_SDL_FUNCTIONS(SORA_SDL_POINTER)
#undef SORA_SDL_POINTER
};

// The library, loaded on the first call and kept for the rest of the process (SDL runs threads
// of its own, so it is never unloaded). nullptr when it cannot be loaded; *error then says why.
const SdlLibrary* LoadSdlLibrary(std::string* error);

}  // namespace sora
