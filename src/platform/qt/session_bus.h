#pragma once
// The D-Bus session bus, which the window asks only for the accessibility bridge.
#include <string>

namespace sora {

// The address the D-Bus library is given when there is no session bus to ask: an address it
// rejects at once, without launching anything.
inline constexpr const char* kNoSessionBus = "disabled:";

// Where nothing names a session bus (DBUS_SESSION_BUS_ADDRESS unset or empty, and no socket at
// `runtimeFolder`/bus), the D-Bus library would start one for the display: it forks the whole
// running program to run dbus-launch, often not installed where there is no bus; and where
// it is, the bus it starts has no screen reader on it (one is found through AT_SPI_BUS_ADDRESS,
// which stays as it is). The game tells the library there is no bus instead. Called before the
// application is made; an address already named is left alone.
void NoSessionBusToLaunch(const std::string& runtimeFolder);
// The same, for the runtime folder of the environment (XDG_RUNTIME_DIR).
void NoSessionBusToLaunch();

}  // namespace sora
