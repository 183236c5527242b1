#include "platform/qt/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace sora {

void NoSessionBusToLaunch(const std::string& runtimeFolder) {
  const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (named && *named) return;
  struct stat bus {};
  if (!runtimeFolder.empty() && stat((runtimeFolder + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
}

void NoSessionBusToLaunch() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  NoSessionBusToLaunch(runtime ? runtime : "");
}

}  // namespace sora
