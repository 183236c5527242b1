#include "platform/sdl/sdl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace sora {

namespace {

// SDL2_mixer's own name on the system; it brings SDL2 with it, and dlsym finds SDL's functions
// through it. A program that links SDL itself (the tests do) gets that same copy.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  SdlLibrary functions;
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded l;
  void* handle = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    l.error = std::string(kMixerLibrary) + " cannot be loaded (" + (why ? why : "unknown reason") + ")";
    return l;
  }
  std::string missing;
#define SORA_SDL_LOOKUP(name)                                                   \
  l.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (!l.functions.name) missing += std::string(missing.empty() ? "" : ", ") + #name;
  SORA_SDL_FUNCTIONS(SORA_SDL_LOOKUP)
#undef SORA_SDL_LOOKUP
  if (!missing.empty()) {
    l.error = std::string(kMixerLibrary) + " lacks " + missing;
    return l;
  }
  l.ok = true;
  return l;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary(std::string* error) {
  static const Loaded loaded = Load();
  if (!loaded.ok) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace sora
