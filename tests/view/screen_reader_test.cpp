// What a screen reader hears of the real window, read the way one reads it: through AT-SPI on an
// accessibility bus of the test's own (dbus-run-session with at-spi2-core's launcher), the game
// on an Xvfb of its own, the tree printed by tests/view/read_accessible_tree.py (python3-pyatspi).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "fixture.h"
#include "view/spawn.h"
#include "view/xvfb.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

bool Installed() {
  return fs::exists("/usr/bin/dbus-run-session") && fs::exists("/usr/libexec/at-spi-bus-launcher") &&
         fs::exists("/usr/lib/python3/dist-packages/pyatspi") && fs::exists("/usr/bin/Xvfb");
}

TEST(ScreenReader, TheStartPanelIsToldAndNothingThePlayerCannotSee) {
  if (!Installed()) GTEST_SKIP() << "needs dbus, at-spi2-core, python3-pyatspi and Xvfb (scripts/setup --test)";
  Xvfb server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  TempDir temp;
  const fs::path tree = temp.path / "tree.txt", script = temp.path / "read.sh";
  const fs::path reader = fs::path(SORA_TEST_SOURCE_DIR) / "tests" / "view" / "read_accessible_tree.py";
  std::ofstream(script) << "/usr/libexec/at-spi-bus-launcher --launch-immediately &\n"
                        << SORA_TEST_PROGRAM << " --mute --game-dir " << SORA_TEST_GAME_DIR << " --save "
                        << (temp.path / "my.dat").string() << " &\n"
                        << "game=$!\n"
                        << "/usr/bin/python3 " << reader.string() << " > " << tree.string() << "\n"
                        << "status=$?\nkill $game\nwait $game\nexit $status\n";
  const pid_t child = Spawn({"/usr/bin/dbus-run-session", "--", "/bin/sh", script.string()},
                            {{"DISPLAY", server.Display()},
                             {"QT_QPA_PLATFORM", "xcb"},
                             {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
                             {"HOME", temp.path.string()},
                             {"XDG_CONFIG_HOME", (temp.path / "config").string()},
                             {"XDG_STATE_HOME", (temp.path / "state").string()},
                             {"XDG_DATA_HOME", (temp.path / "data").string()}},
                            -1, (temp.path / "errors.txt").string());
  ASSERT_GT(child, 0);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the tree could not be read; see the reader's errors";
  std::set<std::string> told;
  std::ifstream in(tree);
  for (std::string line; std::getline(in, line);) told.insert(line);
  for (const char* line : {"push button|コンティニュー|shown", "push button|初期化して最初からプレイ|shown",
                           "push button|オープニング|shown", "label|ソラミナ・スター|shown", "image|タイトルの絵|shown",
                           "panel|STARTER|shown"})
    EXPECT_TRUE(told.count(line)) << line;
  // The map's buttons lie under the start panel, the developer strip below the window's edge.
  for (const char* line : {"push button|ペット|hidden", "push button|アイテム|hidden", "push button|全技|hidden"})
    EXPECT_TRUE(told.count(line)) << line;
}

}  // namespace
}  // namespace sora::test
