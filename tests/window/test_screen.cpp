// What reaches the screen of a real X server: every frame of the game's animations, the shaking
// window, the caption and frame the window manager is offered, full screen. On X and on a Wayland
// desktop, where the game's window goes through XWayland.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "core/text.h"
#include "fixture.h"
#include "platform/qt/desktop_game.h"
#include "ui/effects.h"
#include "ui/messages.h"
#include "view/x_server.h"
#include "window/display.h"
#include "window/screen_fixture.h"
#include "world/town.h"

namespace sora::test {
namespace {

using Clock = std::chrono::steady_clock;

// Counts the paints of one widget, and when each came.
struct PaintCounter : QObject {
  std::atomic<int> paints = 0;
  std::vector<Clock::time_point> at;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      at.push_back(Clock::now());
    }
    return false;
  }
};

struct EffectCase {
  const char* name;
  void (*effect)(Game&);
  int frames;  // repaints that change the picture
};

TEST_F(ScreenTest, EveryFrameOfEveryEffectIsPaintedAndSeenForARefresh) {
  ToTheMap();
  PaintCounter counter;
  desktop->view().WidgetOf("cg")->installEventFilter(&counter);
  const double refreshMs = 1000.0 / desktop->view().RefreshRate();
  const EffectCase cases[] = {
      {"FlashEnemy", [](Game& g) { FlashEnemy(g, 1); }, 8},
      {"SweepUp", SweepUp, 26},
      {"SweepDown", SweepDown, 26},
      {"FlashActor", FlashActor, 8},
      {"BlueSweep", BlueSweep, 25},
      {"RedBox", RedBox, 26},
      {"LimeBox", LimeBox, 26},
      {"RedSweepActor", RedSweepActor, 26},
      {"RedSweep", RedSweep, 26},
      {"FloatText", [](Game& g) { FloatText(g, SJ("ミケ")); }, 51},
  };
  for (const EffectCase& c : cases) {
    int before = 0, painted = 0;
    OnGame([&](Game& g) {
      g.target = 0;
      g.turn_slot = 2;
      g.cur_waza = 1;
      g.Repaint();  // whatever the last handler left is on the screen
      before = counter.paints;
      c.effect(g);
      painted = counter.paints - before;  // the game goes on only once its frames are painted
    });
    EXPECT_EQ(painted, c.frames) << c.name;
    // Each frame stayed on the screen for a refresh of the display before the next replaced it.
    for (int i = before + 1; i < before + painted; ++i) {
      const double gapMs = std::chrono::duration<double, std::milli>(counter.at[i] - counter.at[i - 1]).count();
      EXPECT_GE(gapMs, refreshMs * 0.95) << c.name << " frame " << i;
    }
  }
  desktop->view().WidgetOf("cg")->removeEventFilter(&counter);
}

// Where Wayland's compositor places the windows, the picture shakes inside the window instead.
struct MoveWatch : QObject {
  std::vector<QPoint> at;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Move) at.push_back(static_cast<QWidget*>(watched)->pos());
    return false;
  }
};

TEST_F(ScreenTest, TheShakeMovesTheWindowTenTimesAndBringsItHome) {
  ToTheMap();
  if (OnWayland()) {
    x.WatchMoves(window);
    QWidget* picture = desktop->view().findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(picture, nullptr);
    MoveWatch watch;
    picture->installEventFilter(&watch);
    OnGame([](Game& g) { ShakeWindow(g); });  // each of its frames is on the screen before it goes on
    picture->removeEventFilter(&watch);
    std::string seen;
    for (QPoint p : watch.at) seen += " " + std::to_string(p.x()) + "," + std::to_string(p.y());
    ASSERT_EQ(watch.at.size(), 10u) << seen;
    for (std::size_t i = 0; i < watch.at.size(); ++i)
      EXPECT_EQ(watch.at[i], i % 2 == 0 ? QPoint(-4, 4) : QPoint(0, 0)) << "move " << i + 1 << ":" << seen;
    EXPECT_EQ(x.Moves().size(), 1u) << "the window itself was moved";
    return;
  }
  // The shake starts once the window manager has framed and placed the window.
  ASSERT_TRUE(WaitFor([&] { return x.Framed(window); }, 30)) << "no window manager took the window in";
  x.WatchMoves(window);
  const std::size_t before = x.Moves().size();
  auto shakeMoves = [&] {
    const std::vector<QPoint> all = x.Moves();
    return std::vector<QPoint>(all.begin() + static_cast<std::ptrdiff_t>(before) - 1, all.end());
  };
  OnGame([](Game& g) { ShakeWindow(g); });
  // Then a move of the test's own, asked as the shake asks its moves (on the window's own
  // connection), to where the shake never goes: the server and the window manager take the moves
  // in the order they were asked, so once that one is seen every move of the shake has been.
  std::vector<QPoint> moves = shakeMoves();
  ASSERT_FALSE(moves.empty());
  const QPoint home = moves[0];
  auto shaking = [&](QPoint p) { return p == home || p == home + QPoint(-4, 4); };
  xcb_connection_t* own = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const std::int32_t elsewhere[] = {home.x() + 20, home.y() + 30};
  xcb_configure_window(own, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, elsewhere);
  xcb_flush(own);
  ASSERT_TRUE(WaitFor([&] { return !shaking((moves = shakeMoves()).back()); })) << "the test's own move never came";
  moves.erase(std::find_if_not(moves.begin(), moves.end(), shaking), moves.end());
  // Where it stood, then five times 4 left and 4 down and back.
  ASSERT_EQ(moves.size(), 11u);
  for (std::size_t i = 1; i < moves.size(); ++i)
    EXPECT_EQ(moves[i], i % 2 == 1 ? home + QPoint(-4, 4) : home) << "move " << i;
}

TEST_F(ScreenTest, TheCaptionIsTheDesignsAndTheFrameOffersNoMinimiseOrMaximise) {
  const std::string caption = SjisToUtf8(desktop->game().form.Get(0).caption);
  EXPECT_EQ(x.TextProperty(window, "_NET_WM_NAME"), caption);
  std::vector<std::uint8_t> bytes = x.Property(window, "_MOTIF_WM_HINTS");
  ASSERT_GE(bytes.size(), 12u) << "no motif hints";
  std::uint32_t hints[3];
  std::memcpy(hints, bytes.data(), sizeof hints);
  const std::uint32_t flags = hints[0], functions = hints[1], decorations = hints[2];
  constexpr std::uint32_t kFunctions = 1, kDecorations = 2, kFuncMinimise = 8, kFuncMaximise = 16, kFuncClose = 32,
                          kDecorMinimise = 32, kDecorMaximise = 64, kDecorTitle = 8;
  ASSERT_TRUE(flags & kFunctions);
  ASSERT_TRUE(flags & kDecorations);
  EXPECT_FALSE(functions & (kFuncMinimise | kFuncMaximise));
  EXPECT_TRUE(functions & kFuncClose);
  EXPECT_FALSE(decorations & (kDecorMinimise | kDecorMaximise));
  EXPECT_TRUE(decorations & kDecorTitle);
}

}  // namespace
}  // namespace sora::test

namespace sora::test {
namespace {

bool Whiteish(QRgb p) { return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180; }
bool Reddish(QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }

// The rows of a picture's column range holding a pixel of the kind, as runs [top, bottom].
std::vector<std::pair<int, int>> InkRuns(const QImage& shot, int left, int right, int top, int bottom,
                                         bool (*ink)(QRgb)) {
  std::vector<std::pair<int, int>> runs;
  for (int y = top; y < bottom; ++y) {
    bool any = false;
    for (int x = left; x < right && !any; ++x) any = ink(shot.pixel(x, y));
    if (!any) continue;
    if (!runs.empty() && runs.back().second == y - 1) runs.back().second = y;
    else runs.push_back({y, y});
  }
  return runs;
}

TEST_F(ScreenTest, TheStatusLinesStandWhereTheGaugesAndTheConditionLeaveThemRoom) {
  ToTheMap();
  OnGame([](Game& g) {
    g.my.state = 2;  // <毒>
    g.Fire("Timer2Timer");
    g.Repaint();
  });
  const QImage shot = Shot(707, 378);
  // state_l's white text left of the gauges, line by line: 13-pixel lines from y = 209.
  const auto lines = InkRuns(shot, 360, 388, 208, 365, Whiteish);
  const int written[] = {0, 1, 2, 4, 6, 7, 8, 10};  // the others are left empty for the gauges
  ASSERT_EQ(lines.size(), std::size(written));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i].first, 209 + 13 * written[i], 1) << "line " << written[i];
    EXPECT_LT(lines[i].second, 209 + 13 * (written[i] + 1)) << "line " << written[i];
  }
  EXPECT_LT(lines[2].second, 247) << "the Hp line runs under its gauge";
  EXPECT_LT(lines[3].second, 272) << "the Mp line runs under its gauge";
  // The condition in red at 360,324 lies clear below the 寿命 line.
  const auto condition = InkRuns(shot, 360, 405, 300, 365, Reddish);
  ASSERT_EQ(condition.size(), 1u);
  EXPECT_GT(condition[0].first, lines[6].second);
}

// The darkest pixel of a picture's rectangle: where a text is drawn in full colour.
QRgb Darkest(const QImage& shot, QRect r) {
  QRgb darkest = qRgb(255, 255, 255);
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(shot.pixel(x, y)) < qGray(darkest)) darkest = shot.pixel(x, y);
  return darkest;
}

double Luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double ContrastOnWhite(QRgb c) { return 1.05 / (Luminance(c) + 0.05); }

bool Near(QRgb a, Color b) {
  return std::abs(qRed(a) - static_cast<int>(b >> 16)) <= 24 &&
         std::abs(qGreen(a) - static_cast<int>((b >> 8) & 0xFF)) <= 24 &&
         std::abs(qBlue(a) - static_cast<int>(b & 0xFF)) <= 24;
}

TEST_F(ScreenTest, ItemRowsAre13PixelsAndTheItemReportStaysReadable) {
  ToTheMap();
  OnGame([](Game& g) {
    for (int row = 0; row < 20; ++row) g.my.item[row] = 1;
    g.Fire("BitBtn1Click");
    g.c("item_list").SetItemIndex(1);
    g.Repaint();
  });
  QImage shot = Shot(707, 378);
  // item_list lies at 364,12 in the window; the chosen row is the only band of the highlight.
  const QRgb highlight = desktop->view().WidgetOf("item_list")->palette().color(QPalette::Highlight).rgb();
  std::vector<int> rows;
  for (int y = 12; y < 201; ++y)
    if (shot.pixel(515, y) == highlight) rows.push_back(y);
  ASSERT_FALSE(rows.empty()) << "no chosen row";
  EXPECT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows.front(), 12 + 1 + 13);  // under the list's frame and the first row

  // The first entry used: its report is in the item colour, readable on the white window.
  OnGame([](Game& g) {
    g.c("item_list").SetItemIndex(0);
    g.Fire("item_listMouseDown");
    g.Fire("item_useClick");
    g.Repaint();
  });
  const QRect message(156, 208, 201, 169);
  shot = Shot(707, 378);
  QRgb text = Darkest(shot, message);
  EXPECT_TRUE(Near(text, kItemReportColor)) << std::hex << text;
  EXPECT_GE(ContrastOnWhite(text), 4.5);
  // Cancel brings back the message window's own teal.
  OnGame([](Game& g) {
    g.Fire("Button17Click");
    Say(g, SJ("どこへ行きますか？"));
  });
  shot = Shot(707, 378);
  text = Darkest(shot, message);
  EXPECT_TRUE(Near(text, cl::Teal)) << std::hex << text;
}

TEST_F(ScreenTest, FullScreenShowsThePictureAtTheLargestWholeScaleCentredAndMapsThePointer) {
  GameView& view = desktop->view();
  const QScreen* screen = view.screen();
  ASSERT_EQ(screen->geometry().size(), QSize(1600, 1000)) << "the tests' desktop";
  const QRgb windowed = Shot(707, 378).pixel(300, 40);  // on the start panel's picture

  QTest::keyClick(&view, Qt::Key_F11);
  ASSERT_TRUE(view.FullScreen());
  ASSERT_TRUE(WaitFor([&] { return x.Geometry(window).size() == QSize(1600, 1000); }))
      << "the window never covered the screen";
  QApplication::processEvents(QEventLoop::AllEvents, 50);
  // 707 × 378 twice over is the most that fits 1600 × 1000: centred at 93,122 on black.
  QImage shot;
  ASSERT_TRUE(WaitFor([&] {
    shot = Shot(1600, 1000);
    return shot.pixel(93 + 2 * 300, 122 + 2 * 40) == windowed;
  })) << std::hex
      << shot.pixel(93 + 2 * 300, 122 + 2 * 40) << " for " << windowed;
  EXPECT_EQ(shot.pixel(93 + 2 * 300 + 1, 122 + 2 * 40 + 1), windowed);
  EXPECT_EQ(shot.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(92, 500), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(1600 - 93, 500), qRgb(0, 0, 0));

  // A click on コンティニュー where the full-screen picture shows it (its centre at 354,172).
  QWidget* surface = view.FullScreenSurface();
  ASSERT_NE(surface, nullptr);
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(93 + 2 * 354, 122 + 2 * 172));
  EXPECT_TRUE(WaitFor([&] {
    QWidget* map = view.WidgetOf("map_box");
    return map && map->isVisible();
  })) << "the click did not reach the button under it";

  // Other keys do nothing; Alt+Enter leaves full screen as F11 does.
  QTest::keyClick(&view, Qt::Key_Escape);
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_TRUE(view.FullScreen());
  QTest::keyClick(&view, Qt::Key_Return, Qt::AltModifier);
  EXPECT_FALSE(view.FullScreen());
  EXPECT_TRUE(WaitFor([&] { return x.Geometry(window).size() == QSize(707, 378); }));
}

}  // namespace
}  // namespace sora::test
