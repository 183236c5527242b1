// The actual program's window on Qt's offscreen platform, played with real clicks on its real
// widgets from the start panel to a step in a dungeon, with SDL's disk driver standing in for the
// sound card: what the speakers would get is written to a file, faster than real time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>

#include "fixture.h"
#include "platform/qt/desktop_game.h"
#include "platform/qt/widgets.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

bool WaitFor(const std::function<bool()>& condition, int seconds = 10) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Lets the window run for a while, as a player would look before the next click.
void Idle(int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The 16-bit samples of the disk "sound card" from byte `from` on.
std::vector<std::int16_t> Samples(const fs::path& file, std::uintmax_t from) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> out(bytes.size() / 2);
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

std::size_t Loud(const std::vector<std::int16_t>& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; }));
}

std::uintmax_t Size(const fs::path& file);

// Whether the speakers still sound 5 seconds (of samples) after the first sound following byte
// `from`, for more than a second's worth of samples.
bool MusicAfter(const fs::path& file, std::uintmax_t from) {
  std::vector<std::int16_t> s = Samples(file, from);
  auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
  constexpr std::ptrdiff_t kFiveSeconds = 44100 * 2 * 5;  // stereo
  if (s.end() - first <= kFiveSeconds) return false;
  return std::count_if(first + kFiveSeconds, s.end(), [](std::int16_t v) { return v != 0; }) > 44100 * 2;
}

std::uintmax_t Size(const fs::path& file) {
  std::error_code ec;
  auto n = fs::file_size(file, ec);
  return ec ? 0 : n;
}

class RealWindowWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = temp.path / "speakers.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    // The disk "sound card" keeps real time here: the walk lasts seconds, and at full speed it
    // would write gigabytes.
    unsetenv("SDL_DISKAUDIODELAY");
    shots = fs::path(::testing::TempDir()) / "soramina4-window-walk";
    fs::create_directories(shots);
    AppOptions o;
    o.seed = 3;  // with sound: the audio opens after the first frame
    desktop = std::make_unique<DesktopGame>(o, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}, RegisterAllHandlers);
    desktop->Start();
    ASSERT_TRUE(WaitFor([&] { return desktop->view().isVisible(); })) << "the window never showed its first frame";
  }
  void TearDown() override {
    if (desktop && !desktop->Finished()) {
      desktop->view().close();
      WaitFor([&] { return desktop->Finished(); });
    }
    desktop.reset();
    unsetenv("SDL_AUDIODRIVER");
    std::cout << "screenshots in " << shots.string() << "\n";
  }

  QWidget* W(const std::string& name) {
    QWidget* w = desktop->view().WidgetOf(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // What the window shows as a control's caption: a button's text or a label's painted caption.
  QString Shown(const std::string& name) {
    QWidget* w = W(name);
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* p = dynamic_cast<PaintedWidget*>(w); p && p->link.control) return Decode(p->link.control->caption);
    return {};
  }
  // Shown on the screen; a control that never showed has no widget yet.
  bool Visible(const std::string& name) {
    QWidget* w = desktop->view().WidgetOf(name);
    return w && w->isVisible();
  }
  // A real click on the widget, once it is there to be clicked.
  void Click(const std::string& name) {
    ASSERT_TRUE(WaitFor([&] { return Visible(name) && W(name)->isEnabled(); })) << name << " never became clickable";
    QTest::mouseClick(W(name), Qt::LeftButton);
  }
  // A picture of the window, kept; and how many colours it holds (a blank window has one).
  int Shot(const std::string& file) {
    QImage image = desktop->view().grab().toImage();
    image.save(QString::fromStdString((shots / file).string()));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
  }
  int Money() { return Shown("state_l2").chopped(1).toInt(); }  // "123円"

  TempDir temp;
  fs::path audio, shots;
  std::unique_ptr<DesktopGame> desktop;
};

TEST_F(RealWindowWalk, FromTheStartPanelThroughTheInnIntoADungeonWithSoundAndMusic) {
  auto T = [](const char* s) { return QString::fromUtf8(s); };

  // The start panel, with the title music of the shipped save playing.
  EXPECT_EQ(Shown("Button39"), T("コンティニュー"));
  EXPECT_TRUE(Visible("start_box"));
  EXPECT_GT(Shot("1-start.png"), 20);
  ASSERT_TRUE(WaitFor([&] { return Loud(Samples(audio, 0)) > 10000; })) << "the title music never reached the speakers";

  // Music off in the help panel: after its own clicks the speakers fall silent.
  Click("BitBtn3");
  ASSERT_TRUE(WaitFor([&] { return Visible("help_box"); }));
  Click("BitBtn9");
  Click("BitBtn2");
  ASSERT_TRUE(WaitFor([&] { return !Visible("help_box"); }));
  Idle(1500);  // the two switches' sounds play out in real time
  std::uintmax_t quiet = Size(audio);
  Idle(300);
  ASSERT_GT(Size(audio), quiet + 44100) << "the speakers stopped taking samples";
  EXPECT_EQ(Loud(Samples(audio, quiet)), 0u) << "music or sound after the music was switched off";

  // コンティニュー: the click is heard, and the map is shown.
  quiet = Size(audio);
  Click("Button39");
  ASSERT_TRUE(WaitFor([&] { return Visible("map_box"); }));
  EXPECT_FALSE(Visible("start_box"));
  EXPECT_EQ(Shown("map2"), T("愛の町"));
  EXPECT_EQ(Shown("Button14"), T("ショップ"));
  EXPECT_TRUE(WaitFor([&] { return Loud(Samples(audio, quiet)) > 100; })) << "the click never reached the speakers";
  Idle(300);
  quiet = Size(audio);
  Idle(300);
  EXPECT_EQ(Loud(Samples(audio, quiet)), 0u) << "the click sound did not end";
  EXPECT_GT(Shot("2-map.png"), 20);

  // Music on again; the shop menu's music starts with the shop.
  Click("BitBtn3");
  Click("BitBtn8");
  Click("BitBtn2");
  ASSERT_TRUE(WaitFor([&] { return !Visible("help_box") && Visible("map_box"); }));
  Click("Button14");
  ASSERT_TRUE(WaitFor([&] { return Visible("shop_box"); }));
  EXPECT_FALSE(Visible("map_box"));
  EXPECT_EQ(Shown("Button19"), T("やどや"));
  // Sound goes on well after the clicks have played out (each is a fraction of a second of
  // samples): the music. The piece may take a while to load, the silence meanwhile is written
  // faster than real time, so this looks at sample time from the first sound after the click.
  const std::uintmax_t shop = Size(audio);
  EXPECT_TRUE(WaitFor([&] { return MusicAfter(audio, shop); }, 15)) << "no shop music reached the speakers";
  EXPECT_GT(Shot("3-shop.png"), 20);

  // The inn: the small room costs 10 円 and says so.
  Click("Button19");
  ASSERT_TRUE(WaitFor([&] { return Visible("yado_box"); }));
  EXPECT_EQ(Shown("Button26"), T("小さな部屋"));
  EXPECT_EQ(Shown("Label4"), T("▼泊まる部屋を選んでね"));
  EXPECT_EQ(Shown("Label2"), T("10円／Hpを完全回復、Mpは少し"));
  const int before = Money();
  Click("Button26");
  EXPECT_TRUE(WaitFor([&] { return Shown("moji_l") == T("Hpが完全回復した\nMpが10回復した"); }))
      << Shown("moji_l").toStdString();
  EXPECT_TRUE(WaitFor([&] { return Money() == before - 10; })) << Money() << " after " << before;
  EXPECT_GT(Shot("4-inn.png"), 20);

  // Back to the map through the shop menu.
  Click("Button20");
  ASSERT_TRUE(WaitFor([&] { return Visible("shop_box") && !Visible("yado_box"); }));
  Click("Button15");
  ASSERT_TRUE(WaitFor([&] { return Visible("map_box") && !Visible("shop_box"); }));

  // 愛の町: the dungeon panel and the distance label, then a step forward.
  Click("map2");
  ASSERT_TRUE(WaitFor([&] { return Visible("danjyon_box") && Visible("d_state"); }));
  EXPECT_FALSE(Visible("map_box"));
  EXPECT_EQ(Shown("Button27"), T("すすむ"));
  // The panel shows during the entry's animation; its distance is written when the walk begins.
  EXPECT_TRUE(WaitFor([&] { return Shown("d_state") == T("愛の町\n残り距離：29km"); }))
      << Shown("d_state").toStdString();
  EXPECT_TRUE(WaitFor([&] { return Shown("moji_l") == T("････ラアラは愛の町に侵入した"); }))
      << Shown("moji_l").toStdString();
  EXPECT_GT(Shot("5-dungeon.png"), 20);
  Click("Button27");
  EXPECT_TRUE(WaitFor([&] { return Shown("d_state") == T("愛の町\n残り距離：28km"); }))
      << Shown("d_state").toStdString();
  // The step either goes on walking or meets enemies whose battle gives the hero a command.
  EXPECT_TRUE(WaitFor([&] { return Visible("danjyon_box") || Visible("battle_box"); }, 30));
  EXPECT_GT(Shot("6-step.png"), 20);
}

}  // namespace
}  // namespace sora::test
