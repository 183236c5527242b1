// The program itself on a real X server. Stopped while its Yes/No question is open (by a signal
// from a session manager or a terminal, thousands of them at once, by the window manager closing
// the window, or by another program destroying it), it answers No, saves the hero and ends; a
// notice or a lost display (or compositor) does not keep it from saving either. A save that fails
// at a stop from the session is told on stderr and in the warnings log, not in a box no one
// answers. And its text looks as the desktop would draw it. On X and on a Wayland desktop, where
// the program chooses XWayland for itself.
#include <gtest/gtest.h>

#include <QImage>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/save_file.h"
#include "fixture.h"
#include "reliability/reliability.h"
#include "view/spawn.h"
#include "view/x_server.h"
#include "window/display.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace sora::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// How long a window may take to show: under the sanitizers on a loaded machine, the first
// question once went unseen for 10 s.
constexpr auto kShowsWithin = std::chrono::seconds(30);

// The windows of the X server by their title (_NET_WM_NAME, UTF-8), through any frames a window
// manager put around them.
class Windows {
 public:
  explicit Windows(const char* name = nullptr) : display_(XOpenDisplay(name)) {}
  ~Windows() {
    if (display_) XCloseDisplay(display_);
  }
  bool Usable() const { return display_ != nullptr; }
  Display* Raw() const { return display_; }

  // The first mapped window whose title starts with `title`.
  std::optional<::Window> Find(const std::string& title) { return Search(DefaultRootWindow(display_), title); }

  // What a window manager sends when the player clicks the window's close button.
  void AskToClose(::Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XSync(display_, False);
  }

  // What `xdotool windowclose` does: the window destroyed from another connection.
  void Destroy(::Window w) {
    XDestroyWindow(display_, w);
    XSync(display_, False);
  }

 private:
  std::string Title(::Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(display_, w, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    return title;
  }
  std::optional<::Window> Search(::Window w, const std::string& title) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable && Title(w).starts_with(title)) return w;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    std::optional<::Window> found;
    if (XQueryTree(display_, w, &root, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n && !found; ++i) found = Search(children[i], title);
      if (children) XFree(children);
    }
    return found;
  }
  Display* display_;
};

// The program on the test's desktop, its settings and logs in `dir`, playing `script` if given,
// with `environment` added to its own, its stderr in dir/stderr.txt. It chooses its window system
// itself, as on a player's desktop.
pid_t StartGame(const fs::path& dir, const fs::path& save, const fs::path& script = {},
                const Environment& environment = {}) {
  Environment changes;
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) changes.emplace_back(v, dir.string());
  changes.insert(changes.end(), environment.begin(), environment.end());
  std::vector<std::string> argv{SORA_TEST_PROGRAM, "--mute", "--game-dir", SORA_TEST_GAME_DIR, "--save", save.string()};
  if (!script.empty()) argv.insert(argv.end(), {"--script", script.string()});
  return Spawn(argv, changes, -1, (dir / "stderr.txt").string());
}

// The first window titled `title` within kShowsWithin; the game is killed if none shows.
std::optional<::Window> AwaitWindow(Windows& windows, const std::string& title, pid_t game) {
  std::optional<::Window> found;
  for (auto until = Clock::now() + kShowsWithin; !found && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    found = windows.Find(title);
  }
  if (!found) kill(game, SIGKILL), waitpid(game, nullptr, 0);
  return found;
}

// Whether the game wrote `words` to its stderr (dir/stderr.txt) within kShowsWithin, while it runs.
bool AwaitSaid(const fs::path& dir, const std::string& words, pid_t game) {
  for (auto until = Clock::now() + kShowsWithin; Clock::now() < until;) {
    std::ifstream in(dir / "stderr.txt");
    for (std::string line; std::getline(in, line);)
      if (line.find(words) != std::string::npos) return true;
    if (waitpid(game, nullptr, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// How the game ended after a stop, or that it did not: a game that waits for a question's answer
// or a notice's OK never ends by itself, and is killed after kEndsWithin. How soon it ends is not
// measured here (under the sanitizers, the leak check at exit alone takes most of a second).
constexpr auto kEndsWithin = std::chrono::seconds(20);
struct Ending {
  bool ended = false;
  int status = 0;
};
Ending AwaitEnd(pid_t game) {
  Ending e;
  pid_t ended = 0;
  for (auto until = Clock::now() + kEndsWithin;
       (ended = waitpid(game, &e.status, WNOHANG)) == 0 && Clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  e.ended = ended == game;
  if (ended == 0) kill(game, SIGKILL), waitpid(game, nullptr, 0);
  return e;
}

// A stop from the session (a signal, a storm of them) or a close: the window manager's close
// button, or the window destroyed by another program.
enum class Stop { Term, Hangup, Interrupt, Storm, WindowManager, Destroyed };

struct Case {
  const char* name;
  Stop stop;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kStops[] = {{"SIGTERM", Stop::Term},
                       {"SIGHUP", Stop::Hangup},
                       {"SIGINT", Stop::Interrupt},
                       {"AStormOfSignals", Stop::Storm},
                       {"TheWindowManagersClose", Stop::WindowManager},
                       {"TheWindowDestroyed", Stop::Destroyed}};

// Whether the game has ended, without taking its status (AwaitEnd takes it).
bool HasEnded(pid_t game) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(game), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == game;
}

// TERM, HUP and INT in turn from a loop, as fast as they go, as a session or a script gone wrong
// sends them: at least kStormRounds rounds, and on until the game has ended (or kEndsWithin).
constexpr int kStormRounds = 2000;
void Storm(pid_t game) {
  const auto until = Clock::now() + kEndsWithin;
  for (int round = 0; round < kStormRounds || (!HasEnded(game) && Clock::now() < until); ++round)
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) kill(game, signal);  // an ended game not yet waited for takes them
}

// Stops the game whose main window shows; false when that window is not there to close.
bool StopGame(pid_t game, Stop stop, Windows& windows) {
  switch (stop) {
    case Stop::Term: return kill(game, SIGTERM) == 0;
    case Stop::Hangup: return kill(game, SIGHUP) == 0;
    case Stop::Interrupt: return kill(game, SIGINT) == 0;
    case Stop::Storm: Storm(game); return true;
    case Stop::WindowManager:
    case Stop::Destroyed: {
      auto main = windows.Find("ソラミナ★スター４");
      if (!main) return false;
      if (stop == Stop::Destroyed) windows.Destroy(*main);
      else windows.AskToClose(*main);
      return true;
    }
  }
  return false;
}

class WindowProcess : public ::testing::TestWithParam<Case> {
 protected:
};

TEST_P(WindowProcess, AStopWithTheQuestionOpenAnswersNoAndSavesTheHero) {
  TempDir dir;
  const fs::path save = dir.path / "my.dat", script = dir.path / "new-game.txt";
  std::ofstream(script) << "wait 300\nclick Button1\n";  // the new-game question
  tmy shipped;
  ASSERT_FALSE(LoadSave(fs::path(SORA_TEST_GAME_DIR) / "dat" / "my.dat", shipped));

  const pid_t game = StartGame(dir.path, save, script);
  ASSERT_GT(game, 0) << "the game could not be started";
  Windows windows;
  ASSERT_TRUE(windows.Usable());
  ASSERT_TRUE(AwaitWindow(windows, "ソラミ・スタ４", game)) << "the new-game question never showed";

  ASSERT_TRUE(StopGame(game, GetParam().stop, windows)) << "the main window is not there";
  const Ending end = AwaitEnd(game);
  ASSERT_TRUE(end.ended) << "the game did not end";
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "status " << end.status;
  tmy saved;
  ASSERT_FALSE(LoadSave(save, saved)) << "the hero was not saved";
  EXPECT_EQ(saved.money, shipped.money + 100) << "every start adds 100 円, and nothing else happened";
  tmy expected = shipped;
  expected.money = saved.money;
  EXPECT_EQ(FormatSave(saved), FormatSave(expected)) << "the question was not answered No";
}

// The save made read-only while the game plays (a disk gone read-only, a player's chmod): every
// stop keeps the previous save and ends with status 4. A stop that no one made at the window says
// why on stderr and in the warnings log, and waits for nothing; the player's own close tells it
// in a notice, which waits for its OK (or for the session to stop the game).
class FailedSaveAtAStop : public WindowProcess {};

TEST_P(FailedSaveAtAStop, KeepsThePreviousSaveAndEndsWithStatus4) {
  TempDir dir;
  const fs::path save = dir.path / "my.dat";
  const pid_t game = StartGame(dir.path, save);
  ASSERT_GT(game, 0) << "the game could not be started";
  Windows windows;
  ASSERT_TRUE(windows.Usable());
  ASSERT_TRUE(AwaitWindow(windows, "ソラミナ★スター４", game)) << "the window never showed";
  const auto before = FileBytes(save);
  ASSERT_TRUE(before) << "the first start did not put the save in place";
  fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const Stop stop = GetParam().stop;
  ASSERT_TRUE(StopGame(game, stop, windows)) << "the main window is not there";
  if (stop == Stop::WindowManager) {
    ASSERT_TRUE(AwaitWindow(windows, "ソラミ・スタ４", game)) << "the player's close did not tell of the failed save";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(HasEnded(game)) << "the notice did not wait for its OK";
    kill(game, SIGTERM);  // the session takes it as read
  }
  const Ending end = AwaitEnd(game);
  ASSERT_TRUE(end.ended) << "the game did not end: a notice waits for an answer no one gives";
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 4) << "status " << end.status;
  EXPECT_EQ(FileBytes(save), before) << "the previous save was not kept";
  const auto log = FileBytes(dir.path / "soramina4" / "warnings.log");
  ASSERT_TRUE(log) << "no warnings log";
  EXPECT_NE(log->find("セーブできませんでした（ファイルが読み込み専用です）"), std::string::npos) << *log;
}

// A second game on a save another game plays from says so and ends, as a game that cannot start
// (status 3), leaving the save to the first; the first plays on and saves at its close.
TEST(WindowProcessSecondGame, EndsAsAGameThatCannotStartAndLeavesTheSave) {
  TempDir dir;
  const fs::path save = dir.path / "my.dat";
  const pid_t first = StartGame(dir.path, save);
  ASSERT_GT(first, 0) << "the game could not be started";
  Windows windows;
  ASSERT_TRUE(windows.Usable());
  ASSERT_TRUE(AwaitWindow(windows, "ソラミナ★スター４", first)) << "the window never showed";
  const auto before = FileBytes(save);
  const pid_t second = StartGame(dir.path, save);
  ASSERT_GT(second, 0) << "the second game could not be started";
  ASSERT_TRUE(AwaitWindow(windows, "ソラミ・スタ４", second)) << "the second game did not say the save is in use";
  kill(second, SIGTERM);
  const Ending secondEnd = AwaitEnd(second);
  ASSERT_TRUE(secondEnd.ended) << "the second game did not end";
  EXPECT_TRUE(WIFEXITED(secondEnd.status) && WEXITSTATUS(secondEnd.status) == 3) << "status " << secondEnd.status;
  EXPECT_EQ(FileBytes(save), before) << "the second game touched the save";

  EXPECT_FALSE(HasEnded(first));
  kill(first, SIGTERM);
  const Ending firstEnd = AwaitEnd(first);
  ASSERT_TRUE(firstEnd.ended) << "the first game did not end";
  EXPECT_TRUE(WIFEXITED(firstEnd.status) && WEXITSTATUS(firstEnd.status) == 0) << "status " << firstEnd.status;
  EXPECT_NE(FileBytes(save), before) << "the first game's start (100 円) was not saved";
}

// A stop from the session while a notice is open (here the damaged save's, at start) does not
// wait for its OK: the game ends, the hero saved.
TEST(WindowProcessNotice, AStopDoesNotWaitForANoticesOk) {
  TempDir dir;
  const fs::path save = dir.path / "my.dat";
  std::ofstream(save) << "ソラミン\r\nｽﾀｰ\r\n12\r\nnot a number\r\n";
  tmy shipped;
  ASSERT_FALSE(LoadSave(fs::path(SORA_TEST_GAME_DIR) / "dat" / "my.dat", shipped));
  const pid_t game = StartGame(dir.path, save);
  ASSERT_GT(game, 0) << "the game could not be started";
  Windows windows;
  ASSERT_TRUE(windows.Usable());
  ASSERT_TRUE(AwaitWindow(windows, "ソラミ・スタ４", game)) << "the damaged save's notice never showed";

  kill(game, SIGTERM);
  const Ending end = AwaitEnd(game);
  ASSERT_TRUE(end.ended) << "the game waited for the notice's OK";
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "status " << end.status;
  tmy saved;
  ASSERT_FALSE(LoadSave(save, saved)) << "the hero was not saved";
  EXPECT_EQ(saved.money, shipped.money + 100) << "the game goes on from the shipped save";
}

// The game reads a font configuration of its own, but draws its text as the desktop's
// configuration does: the title panel has the same pixels as when the game is given the desktop's
// (FONTCONFIG_FILE, which it then reads as it stands). The player's own font settings still count:
// told there not to smooth text, the game draws it rough.
TEST(WindowProcessFonts, TheGameDrawsTextAsTheDesktopAndThePlayerSetIt) {
  const fs::path desktops = "/etc/fonts/fonts.conf";
  if (!fs::exists(desktops)) GTEST_SKIP() << "no desktop font configuration at " << desktops;
  TempDir dir;
  const fs::path player = dir.path / "player";
  fs::create_directories(player / "fontconfig");
  std::ofstream(player / "fontconfig" / "fonts.conf")
      << "<?xml version=\"1.0\"?><fontconfig><match target=\"font\"><edit name=\"antialias\" mode=\"assign\">"
         "<bool>false</bool></edit></match></fontconfig>";
  int run = 0;
  auto titlePanel = [&](const std::vector<std::pair<std::string, std::string>>& environment) {
    Environment told = environment;
    told.emplace_back("SORA_REPORT_FIRST_FRAME", "1");
    const pid_t game = StartGame(dir.path, dir.path / ("my" + std::to_string(++run) + ".dat"), {}, told);
    if (game <= 0) return QImage();
    Windows windows;
    QImage shown;
    if (auto window = windows.Usable() ? AwaitWindow(windows, "ソラミナ★スター４", game) : std::nullopt) {
      // Looked at once the game says its first frame is painted and handed to the X server.
      EXPECT_TRUE(AwaitSaid(dir.path, "first frame at", game)) << "the game never said its first frame was painted";
      XServer server;
      const QRect at = server.Geometry(static_cast<std::uint32_t>(*window));
      shown = server.Pixels(static_cast<std::uint32_t>(*window), at.width(), at.height());
      kill(game, SIGTERM);
      EXPECT_TRUE(AwaitEnd(game).ended);
    }
    return shown;
  };
  const QImage own = titlePanel({});
  ASSERT_FALSE(own.isNull()) << "the title panel never showed";
  EXPECT_TRUE(own == titlePanel({{"FONTCONFIG_FILE", desktops.string()}})) << "the text is drawn otherwise";
  EXPECT_FALSE(own == titlePanel({{"XDG_CONFIG_HOME", player.string()}})) << "the player's settings were not read";
}

// Where nothing names a session bus but a dbus-launch is installed, the game leaves the D-Bus
// library to ask it for the display's bus, which a screen reader may be using: the accessibility
// bridge's ask runs it. (Where none is installed, the game tells the library there is no bus; the
// test program itself starts that way, and so does every game it starts with its environment.)
// Not under the sanitizers, where the library's fork of the running game can hang it.
TEST(WindowProcessBus, WithNoSessionBusNamedAnInstalledDbusLaunchIsAsked) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a fork of the running game can hang under the sanitizers";
#endif
  TempDir dir;
  const fs::path tools = dir.path / "tools", ran = dir.path / "dbus-launch-ran";
  fs::create_directories(tools);
  std::ofstream(tools / "dbus-launch") << "#!/bin/sh\necho \"$@\" > '" << ran.string() << "'\nexit 1\n";
  fs::permissions(tools / "dbus-launch", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const pid_t game = StartGame(dir.path, dir.path / "my.dat", {},
                               {{"DBUS_SESSION_BUS_ADDRESS", ""},
                                {"XDG_RUNTIME_DIR", dir.path.string()},
                                {"PATH", tools.string() + ":" + (path ? path : "/usr/bin:/bin")}});
  ASSERT_GT(game, 0) << "the game could not be started";
  Windows windows;
  ASSERT_TRUE(windows.Usable());
  // The bridge has asked the bus by the time the window shows.
  ASSERT_TRUE(AwaitWindow(windows, "ソラミナ★スター４", game)) << "the window never showed";
  kill(game, SIGTERM);
  ASSERT_TRUE(AwaitEnd(game).ended) << "the game did not end";
  if (fs::exists("/usr/bin/dbus-launch")) return;  // the installed one is asked before any on the path
  EXPECT_TRUE(fs::exists(ran)) << "the installed dbus-launch was not asked for the display's bus";
}

// The question opens over the game: a window of the game's (WM_TRANSIENT_FOR), and on X, where the
// program places its dialogs, standing over the game's window. (A Wayland compositor places it
// itself.)
TEST(WindowProcessDialog, TheQuestionStandsOverTheGame) {
  TempDir dir;
  const fs::path script = dir.path / "new-game.txt";
  std::ofstream(script) << "wait 300\nclick Button1\n";  // the new-game question
  const pid_t game = StartGame(dir.path, dir.path / "my.dat", script);
  ASSERT_GT(game, 0) << "the game could not be started";
  Windows windows;
  ASSERT_TRUE(windows.Usable());
  const auto question = AwaitWindow(windows, "ソラミ・スタ４", game);
  ASSERT_TRUE(question) << "the new-game question never showed";
  const auto main = windows.Find("ソラミナ★スター４");
  ASSERT_TRUE(main);
  XServer server;
  const std::vector<std::uint8_t> parent = server.Property(static_cast<std::uint32_t>(*question), "WM_TRANSIENT_FOR");
  ASSERT_EQ(parent.size(), 4u) << "the question is no window of the game's";
  std::uint32_t over = 0;
  std::memcpy(&over, parent.data(), 4);
  EXPECT_EQ(over, static_cast<std::uint32_t>(*main));
  if (!OnWayland()) {
    const auto at = [&](::Window w) {
      const auto id = static_cast<std::uint32_t>(w);
      return QRect(server.ClientOrigin(id), server.Geometry(id).size());
    };
    EXPECT_TRUE(at(*main).contains(at(*question).center())) << "the question stands away from the game's window";
  }
  kill(game, SIGTERM);
  EXPECT_TRUE(AwaitEnd(game).ended);
}

// A screen too small for the window even at scale 1 (640 × 480): the game says so once in the
// warnings log and opens with its title and its client area's top left on the screen; full
// screen shows the whole picture, made smaller to fit.
TEST(WindowProcessSmallScreen, TheWindowOpensOnTheScreenAndFullScreenShowsItWhole) {
  TempDir dir;
  std::unique_ptr<Desktop> desktop = StartDesktop(CurrentDisplayKind(), "640x480");
  ASSERT_EQ(desktop->Failure(), "");
  Environment on = desktop->Variables();
  const std::string display = on[0].second;  // its DISPLAY
  on.emplace_back("SORA_REPORT_FIRST_FRAME", "1");
  const pid_t game = StartGame(dir.path, dir.path / "my.dat", {}, on);
  ASSERT_GT(game, 0) << "the game could not be started";
  Windows windows(display.c_str());
  ASSERT_TRUE(windows.Usable());
  const auto main = AwaitWindow(windows, "ソラミナ★スター４", game);
  ASSERT_TRUE(main) << "the window never showed";
  ASSERT_TRUE(AwaitSaid(dir.path, "first frame at", game));
  XServer server(display.c_str());
  const auto window = static_cast<std::uint32_t>(*main);
  const QPoint origin = server.ClientOrigin(window);
  EXPECT_GE(origin.x(), 0) << "the window's left edge is off the screen";
  EXPECT_GE(origin.y(), 0) << "the window's top is off the screen";
  const auto log = FileBytes(dir.path / "soramina4" / "warnings.log");
  ASSERT_TRUE(log) << "no warnings log";
  const std::string told = "does not fit the screen's 640 × 480";
  const auto first = log->find(told);
  EXPECT_NE(first, std::string::npos) << *log;
  EXPECT_EQ(log->find(told, first + 1), std::string::npos) << "told more than once: " << *log;

  // F11 through the desktop's keyboard: the whole width of the picture on the screen. weston gives
  // the keys to a window the player clicks: on its title bar.
  if (Display* keys = XOpenDisplay(desktop->InputDisplay().c_str())) {
    if (OnWayland()) {
      XTestFakeMotionEvent(keys, -1, origin.x() + 100, origin.y() - 8, CurrentTime);
      XTestFakeButtonEvent(keys, 1, True, CurrentTime);
      XTestFakeButtonEvent(keys, 1, False, CurrentTime);
      XSync(keys, False);
      ::Window focus = 0;
      int revert = 0;
      for (auto until = Clock::now() + kShowsWithin; focus != *main && Clock::now() < until;) {
        XGetInputFocus(windows.Raw(), &focus, &revert);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    const KeyCode f11 = XKeysymToKeycode(keys, XStringToKeysym("F11"));
    XTestFakeKeyEvent(keys, f11, True, CurrentTime);
    XTestFakeKeyEvent(keys, f11, False, CurrentTime);
    XSync(keys, False);
    XCloseDisplay(keys);
  }
  // The picture made smaller to the screen's width: its top where that leaves it, black above.
  const int height = server.Geometry(window).height();
  const int top = (480 - height * 640 / 707) / 2;
  bool whole = false;
  for (auto until = Clock::now() + kShowsWithin; !whole && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (server.Geometry(window).size() != QSize(640, 480)) continue;
    const QImage shot = server.Pixels(window, 640, 480);
    // The start panel's teal reaches both edges of the screen halfway down ...
    whole = qGreen(shot.pixel(1, 240)) > 60 && qGreen(shot.pixel(638, 240)) > 60;
    // ... and nothing of it shows above its top (at scale 1 it would, cut at both sides).
    for (int y = 0; y < top - 2 && whole; ++y) whole = shot.pixel(320, y) == qRgb(0, 0, 0);
  }
  EXPECT_TRUE(whole) << "full screen does not show the picture's whole width";
  kill(game, SIGTERM);
  EXPECT_TRUE(AwaitEnd(game).ended);
}

// The game on a desktop of its own, which then goes away (a remote session dropped, the X server
// ended, the Wayland compositor dead), with the new-game question open or not: the game closes
// without its window and saves like any close, the question answered No, and ends with status 1
// (as Qt would), or 4 when the save could not be written, the previous save kept.
struct LostDisplayCase {
  const char* name;
  bool asking;    // the new-game question is open
  bool readOnly;  // the save cannot be written
};

class WindowProcessDisplay : public ::testing::TestWithParam<LostDisplayCase> {};

TEST_P(WindowProcessDisplay, ALostDisplaySavesTheHeroLikeAnyClose) {
  const LostDisplayCase& c = GetParam();
  tmy shipped;
  ASSERT_FALSE(LoadSave(fs::path(SORA_TEST_GAME_DIR) / "dat" / "my.dat", shipped));
  TempDir dir;
  std::unique_ptr<Desktop> desktop = StartDesktop(CurrentDisplayKind());
  ASSERT_EQ(desktop->Failure(), "");
  const Environment on = desktop->Variables();
  const fs::path save = dir.path / "my.dat", script = dir.path / "new-game.txt";
  std::ofstream(script) << "wait 300\nclick Button1\n";
  const pid_t game = StartGame(dir.path, save, c.asking ? script : fs::path(), on);
  ASSERT_GT(game, 0) << "the game could not be started";
  {
    Windows windows(on[0].second.c_str());  // its DISPLAY
    ASSERT_TRUE(windows.Usable());
    ASSERT_TRUE(AwaitWindow(windows, c.asking ? "ソラミ・スタ４" : "ソラミナ★スター４", game))
        << "the window never showed";
  }
  const auto before = FileBytes(save);
  if (c.readOnly) fs::permissions(save, fs::perms::owner_read);
  desktop->Kill();
  const Ending end = AwaitEnd(game);
  ASSERT_TRUE(end.ended) << "the game did not end";
  // XWayland, as its compositor dies, may first tell that the window is gone (a close: 0) and
  // only then lose its connection (1).
  const int status = WIFEXITED(end.status) ? WEXITSTATUS(end.status) : -1;
  if (c.readOnly) EXPECT_EQ(status, 4) << "raw status " << end.status;
  else if (OnWayland()) EXPECT_TRUE(status == 1 || status == 0) << "status " << status;
  else EXPECT_EQ(status, 1) << "raw status " << end.status;
  if (c.readOnly) {
    EXPECT_EQ(FileBytes(save), before) << "the previous save was not kept";
    return;
  }
  tmy saved;
  ASSERT_FALSE(LoadSave(save, saved)) << "the hero was not saved";
  tmy expected = shipped;
  expected.money = shipped.money + 100;  // every start adds 100 円, and nothing else happened
  EXPECT_EQ(FormatSave(saved), FormatSave(expected));
}

INSTANTIATE_TEST_SUITE_P(Questions, WindowProcessDisplay,
                         ::testing::Values(LostDisplayCase{"AtRest", false, false},
                                           LostDisplayCase{"WithTheQuestionOpen", true, false},
                                           LostDisplayCase{"WithTheSaveReadOnly", false, true}),
                         [](const ::testing::TestParamInfo<LostDisplayCase>& row) {
                           return std::string(row.param.name);
                         });

auto CaseName = [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); };
INSTANTIATE_TEST_SUITE_P(Stops, WindowProcess, ::testing::ValuesIn(kStops), CaseName);
INSTANTIATE_TEST_SUITE_P(WindowProcess, FailedSaveAtAStop, ::testing::ValuesIn(kStops), CaseName);

}  // namespace
}  // namespace sora::test
