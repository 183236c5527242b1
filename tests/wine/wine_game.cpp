/*
 * Runs the Windows program as a child process under Wine and plays it through the X server.
 * PrepareWinePrefix comes before a WineGame is made; the constructor then spawns the program, and
 * AwaitWindow must succeed before anything that uses window_. Input goes out on one X connection
 * and windows are looked up on another, while pixels and positions are read through short-lived
 * XServer objects. What the program did comes back through files in its folder: transcript,
 * recorded input and stderr. pid_ is above zero only while a child is still to be reaped, which
 * the exit paths and the destructor rely on.
 */
#include "wine/wine_game.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "view/real_input.h"
#include "view/spawn.h"
#include "view/x_server.h"
#include "window/display.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace sora::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kWine = "/usr/bin/wine";
// Windows are matched by how their title starts. This one and kBoxTitle share three characters and
// part at the fourth, so a search for the game never returns a box, nor the reverse.
const char* const kTitle = "ソラミナ";  // the start of the design's caption
const char* const kBoxTitle = "ソラミ・スタ４";

// Shared by the game, wineboot and wineserver, so that they all work on the same prefix. Wine's
// own debug output is off, which keeps it out of the stderr text that Errors returns.
Environment WineEnvironment() {
  return {{"WINEPREFIX", SORA_TEST_WINE_PREFIX},
          {"WINEDEBUG", "-all"},
          // No Mono or Gecko to offer to install, no sound driver to look for.
          {"WINEDLLOVERRIDES", "mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d"},
          {"WINEARCH", "win64"}};
}

// A Unix path as the Windows program reads it (Wine's Z: drive is the Unix root).
std::string OnZ(const fs::path& path) { return "Z:" + path.string(); }

// A file that does not exist reads as an empty string, so callers may ask before the program has
// written anything.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The files come from a Windows program and are read in binary, so "a\r\n" has to lose its
// carriage return to become "a". A last line without a line end is still returned.
std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(file));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Polls every 20 ms, since waitpid itself has no time limit. True means the child is reaped and
// its pid must not be used again. With a limit of zero the loop is not entered and the answer is
// false.
bool Wait(pid_t pid, std::chrono::seconds within, int* status) {
  for (auto until = Clock::now() + within; Clock::now() < until;) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Empty when the window has no such property. The length 1024 counts 32-bit units, so up to 4096
// bytes of title are read; count is in bytes because UTF-8 text has format 8.
std::string Title(Display* d, ::Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

// Wine names its windows' class after the program: the Linux view beside it has the same title.
bool Wines(Display* d, ::Window w) {
  // Xlib allocates both strings of the hint, so each is freed here, after the comparison has made
  // its own copy of the name.
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  const bool wine = hint.res_name && std::string(hint.res_name).ends_with(".exe");
  XFree(hint.res_name);
  XFree(hint.res_class);
  return wine;
}

// Every viewable window of Wine's under w.
void AllOf(Display* d, ::Window w, std::vector<unsigned long>& found) {
  // The window itself is tested before its children, and the descent goes on whether it matched or
  // not: a window manager may put a program's window inside a frame of its own.
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && Wines(d, w)) found.push_back(w);
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; ++i) AllOf(d, children[i], found);
    if (children) XFree(children);
  }
}

// Goes depth first and stops at the first match, a parent before its children. The window must be
// viewable, so one that is created but not yet mapped is passed over and the callers' polling
// finds it later.
std::optional<::Window> Search(Display* d, ::Window w, const std::string& title) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && Title(d, w).starts_with(title) && Wines(d, w))
    return w;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  std::optional<::Window> found;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) found = Search(d, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

}  // namespace

std::string WineMissing() {
  if (!fs::exists(kWine)) return "Wine is not installed (Debian: wine, wine64; scripts/setup --test)";
  if (!fs::exists(SORA_TEST_WINDOWS_PROGRAM))
    return std::string("the Windows program is not built (scripts/windows): ") + SORA_TEST_WINDOWS_PROGRAM;
  return {};
}

std::string PrepareWinePrefix() {
  const fs::path prefix = SORA_TEST_WINE_PREFIX;
  std::error_code ec;
  fs::create_directories(prefix.parent_path(), ec);
  // One test makes it while the others wait for it.
  const int lock = open((prefix.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (lock < 0) return "cannot lock the Wine prefix";
  // Blocks until no other process holds the lock. The prefix is looked for only after this, so a
  // test that waited finds system.reg and skips wineboot.
  flock(lock, LOCK_EX);
  std::string why;
  if (!fs::exists(prefix / "system.reg")) {
    const pid_t boot = Spawn({kWine, "wineboot", "--init"}, WineEnvironment());
    int status = 0;
    if (boot < 0 || !Wait(boot, std::chrono::seconds(240), &status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      why = "wineboot could not make the prefix " + prefix.string();
    // Done once every program of its start has ended.
    const pid_t server = Spawn({"/usr/bin/wineserver", "-w"}, WineEnvironment());
    if (server > 0) Wait(server, std::chrono::seconds(60), &status);
  }
  flock(lock, LOCK_UN);
  close(lock);
  return why;
}

WineGame::WineGame(const fs::path& folder, std::uint64_t seed, const std::vector<std::string>& more) : folder_(folder) {
  Environment environment = WineEnvironment();
  environment.emplace_back("SORA_TRANSCRIPT", OnZ(folder / "transcript.txt"));
  // The settings and the warnings log live in the prefix's own application data folder (Wine
  // sets %APPDATA% itself): each test starts as a first run would, not full screen because the
  // test before it left it so.
  std::error_code ignored;
  // Goes over every user folder because the user's name in the prefix is not known here. Errors
  // are ignored: in a prefix without the folder there is nothing to remove.
  for (const auto& user : fs::directory_iterator(fs::path(SORA_TEST_WINE_PREFIX) / "drive_c" / "users", ignored))
    fs::remove_all(user.path() / "AppData" / "Roaming" / "soramina4", ignored);
  std::vector<std::string> argv{kWine,
                                SORA_TEST_WINDOWS_PROGRAM,
                                "--mute",
                                "--seed",
                                std::to_string(seed),
                                "--game-dir",
                                OnZ(SORA_TEST_GAME_DIR),
                                "--save",
                                OnZ(folder / "my.dat"),
                                "--record",
                                OnZ(folder / "real.rec")};
  // The caller's arguments come after the fixed ones, so they reach the program last on its
  // command line.
  argv.insert(argv.end(), more.begin(), more.end());
  // Failures to open a display or to spawn are not reported here; AwaitWindow checks pid_ and both
  // connections and gives the reason.
  input_ = XOpenDisplay(InputDisplay().c_str());
  view_ = XOpenDisplay(nullptr);
  // The window opens with the pointer away from it: one under it would be told of a move no hand
  // made (the pointer where an earlier game of the test left it).
  if (input_) ParkPointer();
  pid_ = Spawn(argv, environment, -1, (folder / "stderr.txt").string());
}

WineGame::~WineGame() {
  if (pid_ > 0) {
    int status = 0;
    // With no time to wait this leads straight to the kill. A child that has already ended keeps
    // its pid until it is reaped, so the signal cannot hit a stranger, and the waitpid after it
    // leaves no zombie.
    if (!Wait(pid_, std::chrono::seconds(0), &status)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  if (input_) XCloseDisplay(input_);
  if (view_) XCloseDisplay(view_);
}

std::optional<unsigned long> WineGame::FindWindow(const std::string& title) const {
  if (!view_) return std::nullopt;
  return Search(view_, DefaultRootWindow(view_), title);
}

bool WineGame::AwaitWindow(std::string* why) {
  if (pid_ < 0 || !input_ || !view_) {
    *why = "Wine or the X display could not be used";
    return false;
  }
  // Wine's first start in a prefix sets it up for a while: a minute at most.
  for (auto until = Clock::now() + std::chrono::seconds(90); Clock::now() < until;) {
    // The window is looked for before the process is checked, and both again every 50 ms, so a
    // program that dies early ends the wait at once instead of using up the whole time.
    if (auto w = FindWindow(kTitle)) {
      window_ = *w;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first frame is drawn
      return true;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is reaped by now; without this the destructor would signal a pid the system may
      // have given to another process.
      pid_ = -1;
      *why = "the program ended before its window showed: " + Errors();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  *why = "the window never showed: " + Errors();
  return false;
}

QPoint WineGame::ClientCorner() const {
  XServer x;
  // Asked anew on each call, so a window that has moved is still hit. X window ids fit in 32 bits,
  // so the cast loses nothing.
  return x.ClientOrigin(static_cast<std::uint32_t>(window_));
}

void WineGame::MoveTo(QPoint design) {
  // Design pixels are taken as screen pixels: with the corner at (100, 50), the design point (20,
  // 30) becomes (120, 80).
  const QPoint at = ClientCorner() + design;
  XTestFakeMotionEvent(input_, -1, at.x(), at.y(), CurrentTime);
  // Waits until the X server has handled the motion, not until the program has reacted to it;
  // callers that need the reaction wait for it themselves.
  XSync(input_, False);
}

void WineGame::ParkPointer() {
  const Screen* screen = DefaultScreenOfDisplay(input_);
  // Two pixels short of the size is just inside the screen: at 1920 × 1080 the pointer goes to
  // (1918, 1078), the last pixel being (1919, 1079).
  XTestFakeMotionEvent(input_, -1, WidthOfScreen(screen) - 2, HeightOfScreen(screen) - 2, CurrentTime);
  XSync(input_, False);
}

// The button stays down until Release, so a test can look at the pressed state or move the pointer
// in between.
void WineGame::Press() {
  XTestFakeButtonEvent(input_, 1, True, CurrentTime);
  XSync(input_, False);
}

void WineGame::Release() {
  XTestFakeButtonEvent(input_, 1, False, CurrentTime);
  XSync(input_, False);
}

void WineGame::Tap(const char* keysym, const char* held) {
  const KeyCode code = XKeysymToKeycode(input_, XStringToKeysym(keysym));
  // Keycode 0 is no key in X, so it stands for "nothing held" and skips both events of the held
  // key.
  const KeyCode holding = held ? XKeysymToKeycode(input_, XStringToKeysym(held)) : 0;
  // The held key goes down first and comes up last, so the tapped key arrives with it in force, as
  // in Alt+Tab.
  if (holding) XTestFakeKeyEvent(input_, holding, True, CurrentTime);
  XTestFakeKeyEvent(input_, code, True, CurrentTime);
  XTestFakeKeyEvent(input_, code, False, CurrentTime);
  if (holding) XTestFakeKeyEvent(input_, holding, False, CurrentTime);
  XSync(input_, False);
}

QImage WineGame::Shot(int width, int height) {
  XServer x;
  return x.Pixels(static_cast<std::uint32_t>(window_), width, height);
}

QRect WineGame::Geometry() const {
  XServer x;
  return QRect(ClientCorner(), x.Geometry(static_cast<std::uint32_t>(window_)).size());
}

std::optional<unsigned long> WineGame::AwaitBox(int ms) {
  for (auto until = Clock::now() + std::chrono::milliseconds(ms);;) {
    // Looks before checking the time, so even a wait of 0 ms makes one search.
    if (auto box = FindWindow(kBoxTitle)) return box;
    if (Clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<unsigned long> WineGame::OtherWindows() const {
  std::vector<unsigned long> all, others;
  // Needs AwaitWindow to have succeeded: until then window_ is 0 and the game's own window would
  // be counted among the others.
  AllOf(view_, DefaultRootWindow(view_), all);
  for (unsigned long w : all)
    if (w != window_ && !Title(view_, w).starts_with(kBoxTitle)) others.push_back(w);
  return others;
}

void WineGame::AskToClose() {
  // A request and not a kill: the program may put up a question first. With an empty event mask X
  // delivers the event to the client that created the window. AwaitExit tells whether the program
  // ended.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window_;
  e.xclient.message_type = XInternAtom(view_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(view_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(view_, window_, False, NoEventMask, &e);
  XSync(view_, False);
}

bool WineGame::EndSession() {
  const pid_t ending = Spawn({kWine, "wineboot", "--end-session"}, WineEnvironment());
  int status = 0;
  // True says that wineboot itself ended within the minute; the game's own end is seen through
  // AwaitExit.
  return ending > 0 && Wait(ending, std::chrono::seconds(60), &status);
}

std::optional<int> WineGame::AwaitExit(std::chrono::seconds within) {
  int status = 0;
  // On a timeout pid_ is kept, so the caller may wait again and the destructor can still kill the
  // program.
  if (pid_ < 0 || !Wait(pid_, within, &status)) return std::nullopt;
  pid_ = -1;
  // A death by signal is given the shell's way, 128 plus the signal: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> WineGame::Transcript() const { return Lines(folder_ / "transcript.txt"); }

std::vector<std::string> WineGame::RecordedInput() const { return InputLines(Lines(folder_ / "real.rec")); }

std::string WineGame::Errors() const { return ReadAll(folder_ / "stderr.txt"); }

}  // namespace sora::test
