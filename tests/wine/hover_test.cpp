// The hover help of the Windows program under Wine: resting the pointer on a button with a hint
// shows the hint in a tooltip of the program's own, and it goes once the pointer is on a control
// without one.
#include <gtest/gtest.h>

#include <thread>

#include "fixture.h"
#include "wine/beside.h"
#include "wine/wine_game.h"

namespace sora::test {
namespace {

bool Within(int seconds, const std::function<bool()>& condition) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50)))
    if (condition()) return true;
  return false;
}

TEST(WineHover, AButtonsHintShowsAsATooltipAndGoesOffIt) {
  if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(PrepareWinePrefix(), "");
  TempDir dir, besideDir;
  WineGame game(dir.path, 3);
  std::string why;
  ASSERT_TRUE(game.AwaitWindow(&why)) << why;
  Beside beside(besideDir.path, 3);
  // コンティニュー, then アイテム: the item panel, whose use button has a hint.
  for (const char* name : {"Button39", "BitBtn1"}) {
    game.MoveTo(beside.Middle(name));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    game.Press();
    game.Release();
    for (const char* verb : {"move ", "click "})
      ASSERT_TRUE(beside.Step(ParseScript(verb + std::string(name) + "\n").front(), &why)) << why;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
  }
  ASSERT_TRUE(beside.Reachable("item_use"));
  EXPECT_TRUE(game.OtherWindows().empty()) << "a tooltip shows before the pointer rests on a button";
  game.MoveTo(beside.Middle("item_use"));
  EXPECT_TRUE(Within(5, [&] { return !game.OtherWindows().empty(); })) << "no tooltip over the hinted button";
  game.MoveTo(beside.Middle("item_list"));  // the list has no hint
  EXPECT_TRUE(Within(5, [&] { return game.OtherWindows().empty(); })) << "the tooltip stays off its button";
}

}  // namespace
}  // namespace sora::test
