// The Windows program's window under Wine beside the Linux view, at the start panel, on the map
// and in a battle: the same game (seed 3, continued from the shipped save) shown by both, the two
// windows' pixels read from the X server. The pictures, panels, gauges and buttons stand at the
// same pixels; what differs is the text, which GDI (Wine's, on FreeType) and Qt's FreeType draw
// with other hinting and smoothing, and the buttons' faces, which each toolkit draws in its own
// style. Both pictures and what differs between them are written to wine-screens/ in the build.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <thread>

#include "fixture.h"
#include "platform/qt/desktop_game.h"
#include "ui/design.h"
#include "view/x_server.h"
#include "window/screen_fixture.h"
#include "wine/wine_game.h"

namespace sora::test {
namespace {

// The share of pixels that are the same in both, within a small difference of colour.
double SameShare(const QImage& a, const QImage& b, const QRect& area) {
  int same = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      ++all;
      if (std::abs(qRed(p) - qRed(q)) <= 8 && std::abs(qGreen(p) - qGreen(q)) <= 8 &&
          std::abs(qBlue(p) - qBlue(q)) <= 8)
        ++same;
    }
  return all ? static_cast<double>(same) / all : 0;
}

void Keep(const std::string& name, const QImage& linux, const QImage& wine) {
  const std::filesystem::path dir = std::filesystem::path(SORA_TEST_WINE_PREFIX).parent_path() / "wine-screens";
  std::filesystem::create_directories(dir);
  linux.save(QString::fromStdString((dir / (name + "-linux.png")).string()));
  wine.save(QString::fromStdString((dir / (name + "-wine.png")).string()));
  QImage diff = linux.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < diff.height(); ++y)
    for (int x = 0; x < diff.width(); ++x)
      if (linux.pixel(x, y) != wine.pixel(x, y)) diff.setPixel(x, y, qRgb(255, 0, 255));
  diff.save(QString::fromStdString((dir / (name + "-differs.png")).string()));
}

class WineScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = WineMissing(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(PrepareWinePrefix(), "");
    AppOptions o;
    o.mute = true;
    o.seed = 3;
    linux_ =
        std::make_unique<DesktopGame>(o, Paths{SORA_TEST_GAME_DIR, linuxDir_.path / "my.dat"}, RegisterAllHandlers);
    linux_->Start();
    linux_->ShowFirstFrame();
    wine_ = std::make_unique<WineGame>(wineDir_.path, 3);
    std::string why;
    ASSERT_TRUE(wine_->AwaitWindow(&why)) << why;
    // Each on a part of the screen of its own: a window's pixels under another are not its own.
    linux_->view().move(0, 0);
    ASSERT_TRUE(WaitFor([&] { return linux_->view().isVisible(); }));
    Pause(300);
    XServer x;
    const QRect linuxAt(x.ClientOrigin(static_cast<std::uint32_t>(linux_->view().winId())),
                        QSize(kClientWidth, kPlayHeight));
    const QRect wineAt(wine_->ClientCorner(), QSize(kClientWidth, kPlayHeight));
    ASSERT_FALSE(linuxAt.adjusted(-30, -30, 30, 30).intersects(wineAt))
        << "the windows lie over each other: Linux at " << linuxAt.x() << "," << linuxAt.y() << ", Wine at "
        << wineAt.x() << "," << wineAt.y();
  }
  void TearDown() override {
    if (linux_ && !linux_->Finished()) {
      linux_->view().close();
      WaitFor([&] { return linux_->Finished(); });
    }
  }
  // Both games click the control once each window stands still (a hand waits for the button to
  // show): the Linux one through its event loop, the Windows one by the hand.
  void Click(const std::string& name) {
    Still([&] { return wine_->Shot(kPlayHeight); });
    Form design(WindowDesign());
    const ControlId id = linux_->game().form.Id(name);
    linux_->loop().Post({InputEvent::Click, id});
    const Control& c = linux_->game().form.Get(id);
    wine_->MoveTo({linux_->game().form.AbsLeft(id) + c.width / 2, linux_->game().form.AbsTop(id) + c.height / 2});
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    wine_->Press();
    wine_->Release();
    Pause(300);
  }
  void Pause(int ms) {
    for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
         std::chrono::steady_clock::now() < until;)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // A window's pixels once they have stopped changing: the same in two looks a moment apart (an
  // animation, or a window that has not caught up with its input yet, changes between them).
  QImage Still(const std::function<QImage()>& shot) {
    QImage last = shot();
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
         std::chrono::steady_clock::now() < until;) {
      Pause(300);
      QImage now = shot();
      if (now == last) return now;
      last = std::move(now);
    }
    ADD_FAILURE() << "the window never stood still";
    return last;
  }
  void Compare(const std::string& name, double atLeast) {
    XServer x;
    const QImage linux =
        Still([&] { return x.Pixels(static_cast<std::uint32_t>(linux_->view().winId()), kClientWidth, kPlayHeight); });
    const QImage wine = Still([&] { return wine_->Shot(kPlayHeight); });
    ASSERT_FALSE(linux.isNull());
    ASSERT_FALSE(wine.isNull());
    Keep(name, linux, wine);
    const double share = SameShare(linux, wine, QRect(0, 0, kClientWidth, kPlayHeight));
    std::printf("%s: %.1f%% of the pixels are the same\n", name.c_str(), share * 100);
    EXPECT_GE(share, atLeast) << name << ": " << share * 100 << "% of the pixels are the same";
    // The game's own pictures are the game's pixels on both, to the pixel.
    for (const char* picture : pictures_) {
      const ControlId id = linux_->game().form.Id(picture);
      if (!linux_->game().form.IsReachable(id)) continue;  // under a panel
      const Control& c = linux_->game().form.Get(id);
      const QRect area(linux_->game().form.AbsLeft(id), linux_->game().form.AbsTop(id), c.width, c.height);
      EXPECT_EQ(SameShare(linux, wine, area.intersected(QRect(0, 0, kClientWidth, kPlayHeight))), 1.0)
          << name << ": the picture " << picture << " differs";
    }
  }
  TempDir linuxDir_, wineDir_;
  std::unique_ptr<DesktopGame> linux_;
  std::unique_ptr<WineGame> wine_;
  std::vector<const char*> pictures_{"cg"};
};

TEST_F(WineScreens, TheStartPanelTheMapAndABattleLookAsOnLinux) {
  Pause(800);
  Compare("start", 0.9);
  Click("Button39");
  Compare("map", 0.9);
  Click("map2");
  Click("Button27");
  Compare("battle", 0.85);
}

}  // namespace
}  // namespace sora::test
