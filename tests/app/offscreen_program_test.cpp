// The program's window on Qt's offscreen platform (no display at all: a build machine, a check
// over ssh): it plays its script and saves like on a desktop.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/save_file.h"
#include "fixture.h"

namespace sora::test {
namespace {

TEST(OffscreenProgram, TheWindowPlaysItsScriptAndSaves) {
  TempDir dir;
  std::ofstream(dir.path / "close.txt") << "click Button39\nclose\n";
  const std::string folders = dir.path.string();
  const std::string command = "env QT_QPA_PLATFORM=offscreen DISPLAY= WAYLAND_DISPLAY= XDG_CONFIG_HOME=" + folders +
                              " XDG_STATE_HOME=" + folders + " XDG_DATA_HOME=" + folders +
                              " " SORA_TEST_PROGRAM " --mute --game-dir " SORA_TEST_GAME_DIR " --save " +
                              (dir.path / "my.dat").string() + " --script " + (dir.path / "close.txt").string() +
                              " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ": " << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  tmy shipped, saved;
  ASSERT_FALSE(LoadSave(std::filesystem::path(SORA_TEST_GAME_DIR) / "dat" / "my.dat", shipped));
  ASSERT_FALSE(LoadSave(dir.path / "my.dat", saved)) << "the hero was not saved: " << out;
  EXPECT_EQ(saved.money, shipped.money + 100) << "every start adds 100 円";
}

}  // namespace
}  // namespace sora::test
