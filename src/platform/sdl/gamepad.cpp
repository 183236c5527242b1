#include "platform/sdl/gamepad.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <map>

#include "core/log.h"
#include "ui/pad.h"

namespace sora {

namespace {

// The SDL functions the pads use, found in the library the speakers load (or the one already in
// the process).
// clang-format off
#define SORA_PAD_FUNCTIONS(X)                                                                      \
  X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_NumJoysticks)     \
  X(SDL_IsGameController) X(SDL_GameControllerOpen) X(SDL_GameControllerClose)                     \
  X(SDL_GameControllerGetAttached) X(SDL_GameControllerGetButton) X(SDL_GameControllerGetAxis)     \
  X(SDL_JoystickGetDeviceInstanceID) X(SDL_GameControllerUpdate) X(SDL_JoystickEventState)         \
  X(SDL_GameControllerEventState) X(SDL_TLSCleanup)
// clang-format on

struct PadLibrary {
#define SORA_PAD_POINTER(name) decltype(&::name) name = nullptr;
  SORA_PAD_FUNCTIONS(SORA_PAD_POINTER)
#undef SORA_PAD_POINTER
};

const PadLibrary* LoadPadLibrary(std::string* error) {
  static const PadLibrary* loaded = [error]() -> const PadLibrary* {
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      *error = std::string("libSDL2-2.0.so.0 cannot be loaded: ") + dlerror();
      return nullptr;
    }
    static PadLibrary l;
#define SORA_PAD_LOOKUP(name)                                         \
  l.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (!l.name) {                                                      \
    *error = std::string("libSDL2-2.0.so.0 lacks ") + #name;          \
    return nullptr;                                                   \
  }
    SORA_PAD_FUNCTIONS(SORA_PAD_LOOKUP)
#undef SORA_PAD_LOOKUP
    return &l;
  }();
  return loaded;
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr int kReadMs = 16;                // a pad attached: read some sixty times a second
constexpr int kSettleMs = 250;             // a device folder changed: look again now and then...
constexpr std::int64_t kSettleFor = 3000;  // ...for a while, as the system sets the device up

}  // namespace

SdlGamepad::SdlGamepad(std::function<void(Key)> onKey, std::filesystem::path devices)
    : onKey_(std::move(onKey)), devices_(std::move(devices)) {}

bool SdlGamepad::Start() {
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void SdlGamepad::LookAgain() {
  const char byte = 1;
  if (wake_[1] >= 0) [[maybe_unused]]
    auto n = ::write(wake_[1], &byte, 1);
}

SdlGamepad::~SdlGamepad() {
  stopping_ = true;
  LookAgain();
  if (thread_.joinable()) thread_.join();
  for (int fd : wake_)
    if (fd >= 0) ::close(fd);
}

void SdlGamepad::Run() {
  prctl(PR_SET_NAME, "sora-gamepad", 0, 0, 0);
  std::string error;
  const PadLibrary* sdl = LoadPadLibrary(&error);
  if (!sdl) {
    LogWarning(LogCategory::Window, "no gamepads: " + error);
    return;
  }
  // SDL keeps its error text for each thread it is called from; a thread SDL did not start must
  // give that back itself as it ends.
  struct ThreadEnd {
    const PadLibrary* sdl;
    ~ThreadEnd() { sdl->SDL_TLSCleanup(); }
  } threadEnd{sdl};
  // The pads are read, not listened to: no events pile up in SDL's queue.
  sdl->SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogWarning(LogCategory::Window, std::string("no gamepads: ") + sdl->SDL_GetError());
    return;
  }
  sdl->SDL_JoystickEventState(SDL_IGNORE);
  sdl->SDL_GameControllerEventState(SDL_IGNORE);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch >= 0) inotify_add_watch(watch, devices_.c_str(), IN_CREATE | IN_DELETE | IN_ATTRIB);
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  PadKeys keys;
  std::int64_t settleUntil = 0;  // SDL finds the pads already there as it starts
  while (!stopping_) {
    ++looks_;
    sdl->SDL_GameControllerUpdate();  // finds pads come and gone, and reads the open ones
    for (auto it = pads.begin(); it != pads.end();) {
      if (sdl->SDL_GameControllerGetAttached(it->second)) {
        ++it;
        continue;
      }
      sdl->SDL_GameControllerClose(it->second);
      it = pads.erase(it);
    }
    for (int i = 0; i < sdl->SDL_NumJoysticks(); ++i) {
      const SDL_JoystickID id = sdl->SDL_JoystickGetDeviceInstanceID(i);
      if (pads.count(id) || !sdl->SDL_IsGameController(i)) continue;
      if (SDL_GameController* pad = sdl->SDL_GameControllerOpen(i)) pads[id] = pad;
    }
    attached_ = static_cast<int>(pads.size());
    PadState state;
    for (const auto& [id, pad] : pads) {
      auto button = [&](SDL_GameControllerButton b) { return sdl->SDL_GameControllerGetButton(pad, b) != 0; };
      auto axis = [&](SDL_GameControllerAxis a) { return sdl->SDL_GameControllerGetAxis(pad, a) / 32767.0f; };
      state.up |= button(SDL_CONTROLLER_BUTTON_DPAD_UP);
      state.down |= button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
      state.left |= button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
      state.right |= button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
      state.a |= button(SDL_CONTROLLER_BUTTON_A);
      state.b |= button(SDL_CONTROLLER_BUTTON_B);
      state.start |= button(SDL_CONTROLLER_BUTTON_START);
      const float x = axis(SDL_CONTROLLER_AXIS_LEFTX), y = axis(SDL_CONTROLLER_AXIS_LEFTY);
      if (std::abs(x) > std::abs(state.stickX)) state.stickX = x;
      if (std::abs(y) > std::abs(state.stickY)) state.stickY = y;
    }
    for (Key k : keys.Update(state, NowMs())) onKey_(k);
    // Asleep until something may have changed: a pad to read, a device folder settling, a wake.
    const std::int64_t now = NowMs();
    const int timeout = !pads.empty() ? kReadMs : now < settleUntil ? kSettleMs : -1;
    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {watch, POLLIN, 0}};
    if (poll(fds, watch >= 0 ? 2 : 1, timeout) > 0) {
      char buffer[4096];
      while (::read(wake_[0], buffer, sizeof buffer) > 0) {
      }
      if (watch >= 0 && (fds[1].revents & POLLIN)) {
        while (::read(watch, buffer, sizeof buffer) > 0) {
        }
        settleUntil = NowMs() + kSettleFor;
      }
    }
  }
  for (const auto& [id, pad] : pads) sdl->SDL_GameControllerClose(pad);
  if (watch >= 0) ::close(watch);
  sdl->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace sora
