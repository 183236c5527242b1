// Which window system the game asks Qt for: X wherever the desktop offers it (on a Wayland
// desktop, XWayland), and whatever the player named.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/qt/window_system.h"

namespace sora::test {
namespace {

struct Case {
  const char* name;
  const char* platform;  // QT_QPA_PLATFORM before; nullptr: unset
  const char* display;   // DISPLAY
  const char* wayland;   // WAYLAND_DISPLAY
  const char* chosen;    // QT_QPA_PLATFORM after; nullptr: left to Qt
};

TEST(WindowSystem, XIsChosenWhereverTheDesktopOffersItAndANamedPlatformAlways) {
  const Case cases[] = {
      {"an X desktop", nullptr, ":0", nullptr, "xcb"},
      {"a Wayland desktop with XWayland", nullptr, ":1", "wayland-0", "xcb"},
      {"an empty platform counts as none", "", ":1", "wayland-0", "xcb"},
      {"a Wayland desktop without X", nullptr, nullptr, "wayland-0", nullptr},
      {"an empty DISPLAY is no X", nullptr, "", "wayland-0", nullptr},
      {"the player named Wayland", "wayland", ":1", "wayland-0", "wayland"},
      {"the player named offscreen", "offscreen", ":0", nullptr, "offscreen"},
  };
  KeptVariable platform("QT_QPA_PLATFORM"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    platform.Set(c.platform);
    display.Set(c.display);
    wayland.Set(c.wayland);
    ChooseWindowSystem();
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (c.chosen) EXPECT_STREQ(chosen, c.chosen) << c.name;
    else EXPECT_TRUE(!chosen || !*chosen) << c.name << ": " << chosen;
    EXPECT_EQ(OnWaylandDesktop(), c.wayland != nullptr) << c.name;
  }
}

}  // namespace
}  // namespace sora::test
