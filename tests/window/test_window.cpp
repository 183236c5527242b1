// The real window on a real desktop: the actual view, host and game thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>

#include "core/save_file.h"
#include "fixture.h"
#include "platform/qt/desktop_game.h"
#include "platform/qt/dialogs.h"
#include "ui/startup.h"
#include "view/window_game.h"

namespace sora::test {
namespace {

class WindowTest : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    if (HasFatalFailure()) return;
    EXPECT_EQ(desktop->view().FramesShown(), 1u);
  }
  QWidget* Widget(const std::string& name) {
    QWidget* w = desktop->view().WidgetOf(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Shown on the screen; a control that never showed has no widget yet.
  bool Visible(const std::string& name) {
    QWidget* w = desktop->view().WidgetOf(name);
    return w && w->isVisible();
  }
};

TEST_F(WindowTest, OpensAtTheDesignedSizeWithTheStartPanelInJapanese) {
  GameView& view = desktop->view();
  EXPECT_EQ(view.width(), 707);
  EXPECT_EQ(view.height(), 378);
  EXPECT_TRUE(view.windowTitle().startsWith(QString::fromUtf8("ソラミナ★スター４")));
  // The icon comes while the window maps, in the sizes a desktop shows.
  ASSERT_TRUE(WaitFor([&] { return !view.windowIcon().isNull(); }));
  EXPECT_TRUE(view.windowIcon().availableSizes().contains(QSize(16, 16)));
  EXPECT_TRUE(view.windowIcon().availableSizes().contains(QSize(128, 128)));

  auto* resume = qobject_cast<QPushButton*>(Widget("Button39"));
  ASSERT_NE(resume, nullptr);
  EXPECT_TRUE(resume->isVisible());
  EXPECT_EQ(resume->text(), QString::fromUtf8("コンティニュー"));
  // The caption's font really has the Japanese glyphs (no empty boxes) ...
  QFontMetrics metrics(resume->font());
  for (QChar ch : resume->text())
    EXPECT_TRUE(metrics.inFont(ch)) << "no glyph for U+" << std::hex << static_cast<int>(ch.unicode());
  // ... and something is drawn where the caption stands: dark text pixels on the button face.
  QImage shot = resume->grab().toImage();
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 80;
  EXPECT_GT(dark, 30);
}

TEST_F(WindowTest, ARealClickOnContinueShowsTheMapAndClosingSaves) {
  EXPECT_FALSE(Visible("map_box"));
  QTest::mouseClick(Widget("Button39"), Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&] { return Visible("map_box"); }));
  EXPECT_FALSE(Visible("start_box"));

  desktop->view().close();
  ASSERT_TRUE(WaitFor([&] { return desktop->Finished(); }));
  tmy saved;
  EXPECT_FALSE(LoadSave(temp.path / "my.dat", saved));
  EXPECT_EQ(SjisToUtf8(saved.name).empty(), false);
}

TEST(WindowStart, AStopAskedForWhileTheGameStartsStillEndsItWithTheHeroSaved) {
  TempDir temp;
  AppOptions o;
  o.mute = true;
  DesktopGame desktop(o, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}, RegisterAllHandlers);
  desktop.view().close();  // as SIGTERM does, before the game has even begun to start
  desktop.Start();
  ASSERT_TRUE(WaitFor([&] { return desktop.Finished(); })) << "the stop was lost";
  EXPECT_EQ(desktop.ExitCode(), 0);
  tmy saved;
  EXPECT_FALSE(LoadSave(temp.path / "my.dat", saved));
}

TEST(WindowStart, AGameThatCannotStartSaysSoAndEndsWithoutAWindow) {
  TempDir temp;
  AppOptions o;
  o.mute = true;
  DesktopGame desktop(o, Paths{temp.path / "no-game-here", temp.path / "my.dat"}, RegisterAllHandlers);
  // The player reads the message and closes it.
  struct Reader : QObject {
    QString told;
    bool eventFilter(QObject* watched, QEvent* e) override {
      if (auto* box = qobject_cast<MessageBox*>(watched); box && e->type() == QEvent::Show) {
        told = box->Text();
        QTimer::singleShot(0, box, &MessageBox::close);
      }
      return false;
    }
  } reader;
  qApp->installEventFilter(&reader);
  desktop.Start();
  desktop.ShowFirstFrame();
  EXPECT_TRUE(desktop.Finished());
  EXPECT_EQ(desktop.ExitCode(), kExitCannotStart);
  qApp->removeEventFilter(&reader);
  EXPECT_TRUE(reader.told.startsWith(QString::fromUtf8("ゲームを始められません"))) << reader.told.toStdString();
  EXPECT_EQ(desktop.view().FramesShown(), 0u);
  EXPECT_FALSE(desktop.view().isVisible());
}

}  // namespace
}  // namespace sora::test
