// Full screen on the Windows program under Wine: F11 fills the screen with the window's picture at
// the largest whole scale that fits, centred on black, every pixel of it the windowed picture's
// enlarged; Alt+Enter goes back to the window as it was. And --scale 2 opens the window twice as
// large, each of its pixels a square of four.
#include <gtest/gtest.h>

#include <QImage>

#include <thread>

#include "fixture.h"
#include "ui/form.h"
#include "wine/wine_game.h"

namespace sora::test {
namespace {

// The pixels of `big` from `at` are those of `small` enlarged `scale` times.
int Unlike(const QImage& small, const QImage& big, QPoint at, int scale) {
  int unlike = 0;
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x)
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          if ((big.pixel(at.x() + x * scale + dx, at.y() + y * scale + dy) & 0xFFFFFF) !=
              (small.pixel(x, y) & 0xFFFFFF))
            ++unlike;
  return unlike;
}

bool Settled(const std::function<bool()>& condition) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50)))
    if (condition()) return true;
  return false;
}

TEST(WineFullScreen, F11FillsTheScreenAtAWholeScaleOnBlackAndAltEnterGoesBack) {
  if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(PrepareWinePrefix(), "");
  TempDir dir;
  WineGame game(dir.path, 1);
  std::string why;
  ASSERT_TRUE(game.AwaitWindow(&why)) << why;
  const QRect windowed = game.Geometry();
  ASSERT_EQ(windowed.size(), QSize(kClientWidth, kPlayHeight));
  const QImage picture = game.Shot(kPlayHeight);

  game.Tap("F11");
  // The tests' screen is 2400 × 1000: twice the picture fits, three times does not.
  ASSERT_TRUE(Settled([&] { return game.Geometry() == QRect(0, 0, 2400, 1000); }))
      << "full screen stands at " << game.Geometry().x() << "," << game.Geometry().y() << " " << game.Geometry().width()
      << " × " << game.Geometry().height();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const QImage screen = game.Shot(2400, 1000);
  const QPoint at((2400 - 2 * kClientWidth) / 2, (1000 - 2 * kPlayHeight) / 2);
  EXPECT_EQ(Unlike(picture, screen, at, 2), 0) << "the picture is not the window's, enlarged twice";
  for (QPoint black : {QPoint(0, 0), QPoint(at.x() - 1, 500), QPoint(2399, 999), QPoint(1200, at.y() - 1),
                       QPoint(1200, at.y() + 2 * kPlayHeight)})
    EXPECT_EQ(screen.pixel(black) & 0xFFFFFF, 0u) << "not black at " << black.x() << "," << black.y();

  game.Tap("Return", "Alt_L");
  ASSERT_TRUE(Settled([&] { return game.Geometry().size() == windowed.size(); })) << "the window did not come back";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Unlike(picture, game.Shot(kPlayHeight), QPoint(0, 0), 1), 0);
}

TEST(WineFullScreen, ScaleTwoMakesEveryPixelASquareOfFour) {
  if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(PrepareWinePrefix(), "");
  TempDir small, large;
  QImage picture;
  {
    WineGame game(small.path, 1);
    std::string why;
    ASSERT_TRUE(game.AwaitWindow(&why)) << why;
    picture = game.Shot(kPlayHeight);
  }
  WineGame game(large.path, 1, {"--scale", "2"});
  std::string why;
  ASSERT_TRUE(game.AwaitWindow(&why)) << why;
  ASSERT_EQ(game.Geometry().size(), QSize(2 * kClientWidth, 2 * kPlayHeight));
  EXPECT_EQ(Unlike(picture, game.Shot(2 * kClientWidth, 2 * kPlayHeight), QPoint(0, 0), 2), 0);
}

}  // namespace
}  // namespace sora::test
