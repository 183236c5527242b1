#pragma once
// The D-Bus session bus, which the window asks only for the accessibility bridge.
#include <string>
#include <vector>

namespace sora {

// The address the D-Bus library is given when there is no session bus to ask: an address it
// rejects at once, without launching anything.
inline constexpr const char* kNoSessionBus = "disabled:";

// Where nothing names a session bus (DBUS_SESSION_BUS_ADDRESS unset or empty, no socket at
// `runtimeFolder`/bus), the D-Bus library asks dbus-launch for the display's bus: it forks the
// whole running program to run it. Where no dbus-launch is installed in `launcherFolders`, that
// fork can find nothing (and under the sanitizers it once hung the start for good), so the game
// tells the library there is no bus instead. Where one is installed it may find a bus a screen
// reader uses, and the library is left to it. An address already named is left alone, and so is
// AT_SPI_BUS_ADDRESS. Called before the application is made.
void NoSessionBusToLaunch(const std::string& runtimeFolder, const std::vector<std::string>& launcherFolders);
// The same for this environment: XDG_RUNTIME_DIR, and dbus-launch where the library looks for
// it (/usr/bin, then PATH).
void NoSessionBusToLaunch();

}  // namespace sora
