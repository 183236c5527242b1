/*
 * Probes the environment and the file system, and changes the bus address variable only when no
 * check finds a bus or a launcher.
 */
#include "platform/qt/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace sora {

void NoSessionBusToLaunch(const std::string& runtimeFolder, const std::vector<std::string>& launcherFolders) {
  const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (named && *named) return;
  struct stat bus {};
  if (!runtimeFolder.empty() && stat((runtimeFolder + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) return;
  for (const std::string& folder : launcherFolders)
    if (!folder.empty() && access((folder + "/dbus-launch").c_str(), X_OK) == 0) return;
  // The 1 (overwrite) matters: a variable that is set but empty also gets here.
  setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
}

void NoSessionBusToLaunch() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::vector<std::string> folders{"/usr/bin"};
  if (const char* path = std::getenv("PATH")) {
    std::istringstream in(path);
    // A PATH of "/bin::/sbin" yields an empty folder in the middle, which the other overload
    // skips.
    for (std::string folder; std::getline(in, folder, ':');) folders.push_back(folder);
  }
  NoSessionBusToLaunch(runtime ? runtime : "", folders);
}

}  // namespace sora
