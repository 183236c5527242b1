// Gamepads through SDL's game-controller layer, with SDL's virtual pad: none attached, nothing is
// read; a pad that comes is found when the device folder changes, read while it is there, and
// let go when it goes; its buttons are the game's keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "fixture.h"
#include "platform/sdl/gamepad.h"

namespace sora::test {
namespace {

using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& condition) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    pad = std::make_unique<SdlGamepad>(
        [this](Key k) {
          std::lock_guard lock(mu);
          keys.push_back(k);
        },
        devices.path);
    ASSERT_TRUE(pad->Start());
    ASSERT_TRUE(WaitFor([&] { return pad->Looks() >= 1; })) << "the pads' thread never looked";
  }
  void TearDown() override {
    pad.reset();
    if (virtualPad >= 0) SDL_JoystickDetachVirtual(virtualPad);
  }
  // A pad plugged in: SDL's virtual one, and a device node appearing in the watched folder.
  void PlugIn() {
    virtualPad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(virtualPad, 0) << SDL_GetError();
    std::ofstream(devices.path / "event99") << "";
    ASSERT_TRUE(WaitFor([&] { return pad->Attached() == 1; })) << "the pad was not found";
    joystick = SDL_JoystickOpen(virtualPad);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  void Hold(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
  }
  std::vector<Key> Keys() {
    std::lock_guard lock(mu);
    return keys;
  }
  TempDir devices;
  std::unique_ptr<SdlGamepad> pad;
  std::mutex mu;
  std::vector<Key> keys;
  int virtualPad = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(Gamepad, WithNoPadNothingIsRead) {
  const std::uint64_t looks = pad->Looks();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(pad->Looks(), looks) << "the thread woke with no pad to read";
  EXPECT_EQ(pad->Attached(), 0);
}

TEST_F(Gamepad, APlugInIsFoundReadAndLetGo) {
  PlugIn();
  const std::uint64_t looks = pad->Looks();
  Hold(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(WaitFor([&] { return !Keys().empty(); }));
  Hold(SDL_CONTROLLER_BUTTON_A, false);
  Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  ASSERT_TRUE(WaitFor([&] { return Keys().size() >= 2; }));
  Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  Hold(SDL_CONTROLLER_BUTTON_B, true);
  ASSERT_TRUE(WaitFor([&] { return Keys().size() >= 3; }));
  Hold(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(WaitFor([&] { return Keys().size() >= 4; }));
  EXPECT_EQ(Keys(), (std::vector<Key>{Key::Space, Key::Down, Key::Escape, Key::Help}));
  EXPECT_GT(pad->Looks(), looks + 3) << "an attached pad is read";
  SDL_JoystickClose(joystick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(virtualPad), 0);
  virtualPad = -1;
  ASSERT_TRUE(WaitFor([&] { return pad->Attached() == 0; })) << "the pad was not let go";
}

}  // namespace
}  // namespace sora::test
