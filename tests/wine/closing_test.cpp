// The Windows program under Wine closed while its Yes/No question is open, by the window's close
// box or by the session ending (logging off, shutting down): the question is answered No, the
// running action finishes, the hero is saved and the program ends.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "fixture.h"
#include "wine/beside.h"
#include "wine/wine_game.h"

namespace sora::test {
namespace {

enum class Close { CloseBox, SessionEnd };
class WineClosing : public ::testing::TestWithParam<Close> {};

TEST_P(WineClosing, WithTheQuestionOpenAnswersNoAndSaves) {
  if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(PrepareWinePrefix(), "");
  TempDir dir;
  WineGame game(dir.path, 1);
  std::string why;
  ASSERT_TRUE(game.AwaitWindow(&why)) << why;
  // 初期化して最初からプレイ asks whether to start again.
  TempDir besideDir;
  const Beside beside(besideDir.path, 1);
  game.MoveTo(beside.Middle("Button1"));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  game.Press();
  game.Release();
  ASSERT_TRUE(game.AwaitBox(10000)) << "the question never showed";
  if (GetParam() == Close::CloseBox) game.AskToClose();
  else ASSERT_TRUE(game.EndSession()) << "wineboot --end-session did not run";
  const auto status = game.AwaitExit(std::chrono::seconds(60));
  ASSERT_TRUE(status.has_value()) << "the game did not end after the close: " << game.Errors();
  EXPECT_EQ(*status, 0) << game.Errors();
  const std::vector<std::string> said = game.Transcript();
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(said.back().starts_with("confirm ") && said.back().ends_with("-> no")) << said.back();
  // The hero as it stood: the whole save, its 1968 lines.
  std::ifstream save(dir.path / "my.dat", std::ios::binary);
  ASSERT_TRUE(save.good()) << "nothing was saved";
  int lines = 0;
  for (std::string line; std::getline(save, line);) ++lines;
  EXPECT_EQ(lines, 1968);
}

INSTANTIATE_TEST_SUITE_P(Ways, WineClosing, ::testing::Values(Close::CloseBox, Close::SessionEnd),
                         [](const ::testing::TestParamInfo<Close>& row) {
                           return std::string(row.param == Close::CloseBox ? "ByTheCloseBox" : "ByTheSessionEnding");
                         });

}  // namespace
}  // namespace sora::test
