#pragma once
// Temporary: until the SDL audio host lands, the window plays without sound.
#if __has_include("platform/sdl/audio.h")
#include "platform/sdl/audio.h"
#else
#include <filesystem>
namespace sora {
class SdlAudio {
 public:
  struct Options {
    bool mute;
    std::filesystem::path soundFont;
  };
  explicit SdlAudio(Options) {}
  void Open() {}
  void PlaySound(const std::filesystem::path&) {}
  void PlayMusic(const std::filesystem::path&) {}
  void StopMusic() {}
};
}  // namespace sora
#endif
