// The session bus the D-Bus library is told of: the one named, or none where none can be launched.
#include "platform/qt/session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fixture.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

// A listening socket at `path`, as a user's bus is.
struct Socket {
  explicit Socket(const std::string& path) : fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 1) == 0;
  }
  ~Socket() {
    if (fd >= 0) close(fd);
  }
  int fd;
  bool bound = false;
};

TEST(SessionBus, NoneIsNamedOnlyWhereNothingNamesOneAndNoneCanBeLaunched) {
  const KeptVariable address("DBUS_SESSION_BUS_ADDRESS");
  TempDir withBus, withoutBus, launcher, notALauncher;
  Socket bus((withBus.path / "bus").string());
  ASSERT_TRUE(bus.bound) << "cannot make a socket in " << withBus.path;
  std::ofstream(withoutBus.path / "bus") << "a file, not a socket";
  std::ofstream(launcher.path / "dbus-launch") << "#!/bin/sh\n";
  fs::permissions(launcher.path / "dbus-launch", fs::perms::owner_all);
  std::ofstream(notALauncher.path / "dbus-launch") << "not a program";  // not executable
  const std::vector<std::string> noLauncher{notALauncher.path.string(), ""},
      aLauncher{notALauncher.path.string(), launcher.path.string()};
  struct Case {
    const char* named;  // nullptr: unset
    std::string runtimeFolder;
    std::vector<std::string> launcherFolders;
    const char* told;  // nullptr: left unset
  } cases[] = {
      {nullptr, withoutBus.path.string(), noLauncher, kNoSessionBus},
      {"", withoutBus.path.string(), noLauncher, kNoSessionBus},
      {nullptr, "", {}, kNoSessionBus},
      // the library finds the user's bus there itself
      {nullptr, withBus.path.string(), noLauncher, nullptr},
      {"", withBus.path.string(), noLauncher, ""},
      // dbus-launch may find the display's bus
      {nullptr, withoutBus.path.string(), aLauncher, nullptr},
      {"unix:path=/run/user/1000/bus", withoutBus.path.string(), noLauncher, "unix:path=/run/user/1000/bus"},
  };
  for (const Case& c : cases) {
    address.Set(c.named);
    NoSessionBusToLaunch(c.runtimeFolder, c.launcherFolders);
    const char* told = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string what = std::string(c.named ? c.named : "(unset)") + " in " + c.runtimeFolder + " with " +
                             std::to_string(c.launcherFolders.size()) + " launcher folders";
    if (c.told) {
      ASSERT_TRUE(told) << what;
      EXPECT_STREQ(told, c.told) << what;
    } else {
      EXPECT_FALSE(told) << what;
    }
  }
}

}  // namespace
}  // namespace sora::test
