#include "view/real_input.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "fixture.h"
#include "platform/headless/fields.h"
#include "platform/qt/widgets.h"
#include "ui/recorder.h"
#include "ui/startup.h"
#include "window/display.h"

#include <SDL.h>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace sora::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The timers that tick between a player's inputs: every one of 100 ms or less.
constexpr int kShortTimerMs = 100;

// ---- the pointer ---------------------------------------------------------------------------

XPointer::XPointer() {
  // The X server a player's hand reaches the desktop through: on Wayland, the one weston's output
  // window stands on, so that every event passes through the compositor.
  const std::string input = InputDisplay();
  display_ = XOpenDisplay(input.empty() ? nullptr : input.c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
  windows_ = XOpenDisplay(nullptr);
}

XPointer::~XPointer() {
  if (display_) XCloseDisplay(display_);
  if (windows_) XCloseDisplay(windows_);
}

QPoint XPointer::Misplaced(const QWidget* window) const {
  Window child = 0;
  int x = 0, y = 0;
  XTranslateCoordinates(windows_, static_cast<Window>(window->winId()), DefaultRootWindow(windows_), 0, 0, &x, &y,
                        &child);
  return QPoint(x, y) - window->mapToGlobal(QPoint(0, 0));
}

void XPointer::MoveTo(const QWidget* window, QPoint global) {
  const QPoint at = global + Misplaced(window);
  XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
  XSync(display_, False);
}

QPoint XPointer::Where(const QWidget* window) const {
  Window root = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned int mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
  return QPoint(x, y) - Misplaced(window);
}

bool XPointer::Focused(const QWidget* window) const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(windows_, &focus, &revert);
  return focus == static_cast<Window>(window->winId());
}

void XPointer::Press() {
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
}

void XPointer::Release() {
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

XKeyboard::XKeyboard() {
  const std::string input = InputDisplay();  // as the pointer's
  display_ = XOpenDisplay(input.empty() ? nullptr : input.c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XKeyboard::~XKeyboard() {
  if (display_) XCloseDisplay(display_);
}

void XKeyboard::Press(const char* keysym) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(keysym)), True, CurrentTime);
  XSync(display_, False);
}

void XKeyboard::Release(const char* keysym) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(keysym)), False, CurrentTime);
  XSync(display_, False);
}

void XKeyboard::Tap(const char* keysym, bool shifted) {
  if (shifted) Press("Shift_L");
  Press(keysym);
  Release(keysym);
  if (shifted) Release("Shift_L");
}

namespace {

// The control that a widget at a point stands for: a list's entries lie on its viewport.
bool Shows(QWidget* found, QWidget* control) {
  if (found == control) return true;
  auto* area = qobject_cast<QAbstractScrollArea*>(control);
  return area && found == area->viewport();
}

// Runs the GUI's events for ms milliseconds.
void Idle(int ms) {
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < until) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

bool OwnPoint(QWidget* window, QWidget* control, QPoint* global, QPoint avoid) {
  if (!control || !control->isVisible()) return false;
  const QRect r = control->rect().adjusted(3, 3, -3, -3);
  auto ours = [&](QPoint local) {
    const QPoint g = control->mapToGlobal(local);
    if (g == avoid || !Shows(window->childAt(window->mapFromGlobal(g)), control)) return false;
    *global = g;
    return true;
  };
  if (ours(r.center())) return true;
  for (int y = r.top(); y <= r.bottom(); y += 2)
    for (int x = r.left(); x <= r.right(); x += 2)
      if (ours({x, y})) return true;
  return false;
}

// ---- the real game -------------------------------------------------------------------------

// Stands between the game and the real host, keeping the headless host's transcript.
class RealGame::Tap : public Host {
 public:
  explicit Tap(Host& real) : real_(real) {}
  void Publish(std::shared_ptr<const Frame> frame) override { real_.Publish(std::move(frame)); }
  bool WantsFrames() const override { return real_.WantsFrames(); }
  void Sleep(int ms) override { real_.Sleep(ms); }
  bool Confirm(const std::string& text) override {
    const bool yes = real_.Confirm(text);
    Line(transcript::Confirm(text, yes));
    return yes;
  }
  bool Closing() const override { return real_.Closing(); }
  void ShowError(const std::string& text) override {
    Line(transcript::Error(text));
    real_.ShowError(text);
  }
  std::int64_t NowMs() override { return real_.NowMs(); }
  void PlaySound(const std::filesystem::path& file) override {
    Line(transcript::Sound(file));
    real_.PlaySound(file);
  }
  void PlayMusic(const std::filesystem::path& file) override {
    Line(transcript::Music(file));
    real_.PlayMusic(file);
  }
  void StopMusic() override {
    Line(transcript::MusicStop());
    real_.StopMusic();
  }
  void Said(const std::string& text) override { Line(transcript::Said(text)); }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  void Line(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  Host& real_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

RealGame::RealGame(const fs::path& folder, std::uint64_t seed) : record_(folder / "real.rec") {
  AppOptions o;
  o.mute = true;
  o.seed = seed;
  o.record = record_;
  desktop_ = std::make_unique<DesktopGame>(o, Paths{SORA_TEST_GAME_DIR, folder / "my.dat"}, RegisterAllHandlers,
                                           [this](Host& real) {
                                             auto tap = std::make_unique<Tap>(real);
                                             tap_ = tap.get();
                                             return tap;
                                           });
  desktop_->Start();
  desktop_->ShowFirstFrame();
  QObject::connect(&answerer_, &QTimer::timeout, [this] { AnswerOpenQuestion(); });
  answerer_.start(30);
  [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(&desktop_->view());
  Idle(100);  // a window manager places the window
}

RealGame::~RealGame() {
  if (desktop_ && !desktop_->Finished()) Close();
  if (joystick_) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
  if (virtualPad_ >= 0) SDL_JoystickDetachVirtual(virtualPad_);
}

std::vector<std::string> RealGame::Transcript() const { return tap_->Lines(); }

std::vector<std::string> RealGame::RecordedInput() const {
  std::ifstream in(record_);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return InputLines(lines);
}

bool RealGame::Close() {
  desktop_->view().close();
  const auto until = Clock::now() + std::chrono::seconds(30);
  while (!desktop_->Finished() && Clock::now() < until) QApplication::processEvents(QEventLoop::AllEvents, 5);
  return desktop_->Finished();
}

void RealGame::OnGameThread(std::function<void(Game&)> work) {
  desktop_->loop().Post({InputEvent::Task, kNoControl, 0, std::move(work)});
  std::string ignored;
  Settle(&ignored, 0, 0);
}

// A question on screen is answered with the pointer, the next answer the script queued. It runs
// from a timer, since a dialog waits for its answer in an event loop of its own.
void RealGame::AnswerOpenQuestion() {
  // The answer is used up once its question has gone; a click the dialog missed (a busy
  // machine mapping it late) is made again.
  if (awaiting_ && answered_.isNull()) {
    answers_.pop_front();
    awaiting_ = false;
  }
  auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
  // On the screen, and there for a tick already: the press must not reach the window beneath.
  const bool shown = box && box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed();
  if (!shown || box != seen_) {
    seen_ = shown ? box : nullptr;
    return;
  }
  if (awaiting_ && Clock::now() - clickedAt_ < std::chrono::milliseconds(500)) return;
  if (answers_.empty()) {
    unanswered_ = "a question came with no answer queued: " + box->Text().toStdString();
    return;
  }
  if (hand_ == Hand::Keyboard || hand_ == Hand::Pad) {
    if (answering_) return;
    answering_ = true;
    // いいえ is chosen at first: Escape (B) answers it; Tab (Left) chooses はい, Space (A) presses it.
    const bool yes = answers_.front();
    answered_ = box;
    awaiting_ = true;
    clickedAt_ = Clock::now();
    if (hand_ == Hand::Pad) {
      if (yes) {
        PadPress("Left");
        PadPress("Space");
      } else {
        PadPress("Escape");
      }
    } else if (yes) {
      keyboard_.Tap("Tab");
      keyboard_.Tap("space");
    } else {
      keyboard_.Tap("Escape");
    }
    answering_ = false;
    return;
  }
  QWidget* button = answers_.front() ? box->YesButton() : box->NoButton();
  QPoint point;
  if (!button || !OwnPoint(box, button, &point, pointer_.Where(box))) return;
  pointer_.MoveTo(box, point);
  pointer_.Press();
  pointer_.Release();
  at_ = point;
  answered_ = box;
  awaiting_ = true;
  clickedAt_ = Clock::now();
}

// Waits until the input the pointer made (at least `inputs` since `since`) and everything after
// it has been handled, and the timers have had their turn.
bool RealGame::Settle(std::string* why, std::uint64_t since, int inputs) {
  const auto until = Clock::now() + std::chrono::seconds(30);
  // A click the game never got shows as a game at rest with nothing handled; a busy machine may
  // deliver a real one late, so it is given a while.
  const auto arrived = Clock::now() + std::chrono::seconds(10);
  while (desktop_->loop().HandledCount() < since + static_cast<std::uint64_t>(inputs)) {
    if (Clock::now() > arrived && desktop_->loop().Idle() && !QApplication::activeModalWidget()) {
      *why = "the game never received the input";
      return false;
    }
    Idle(5);
  }
  // Then every short timer (the status refresh, the pet, the glow) has ticked after the input, so
  // that what it does is done before the next input, as the headless runner has it, and the
  // window shows all of it (a frame between handlers may be shown later; the game's own repaint
  // is on the screen before the game goes on).
  std::vector<std::int64_t> due;
  bool ticked = false;
  auto look = [&](Game& g) {
    const bool first = due.empty();
    ticked = true;
    for (std::size_t i = 0; i < g.timers.size(); ++i) {
      const Timer& t = g.timers[i];
      if (first) due.push_back(t.due);
      else if (t.enabled && *t.handler && t.interval <= kShortTimerMs && t.due <= due[i]) ticked = false;
    }
  };
  for (bool first = true;; first = false) {
    if (!unanswered_.empty()) {
      *why = unanswered_;
      return false;
    }
    if (Clock::now() > until) {
      *why = "the game never came to rest";
      return false;
    }
    std::atomic<bool> looked = false;
    desktop_->loop().Post({InputEvent::Task, kNoControl, 0, [&](Game& g) {
                             look(g);
                             g.Repaint();
                             looked = true;
                           }});
    while (!looked) {
      if (Clock::now() > until) {
        *why = "the game never came to rest";
        return false;
      }
      Idle(2);
    }
    if (!first && ticked && desktop_->loop().Idle() && !QApplication::activeModalWidget()) return true;
  }
}

bool RealGame::PointAt(const std::string& name, std::string* why) {
  GameView& view = desktop_->view();
  QToolTip::hideText();  // a tooltip is a window of its own and would take the move
  QWidget* control =
      name == "form" ? view.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : view.WidgetOf(name);
  QPoint point;
  // A move to where the pointer rests is no move.
  if (!OwnPoint(&view, control, &point, pointer_.Where(&view))) {
    *why = "no point of " + name + " can be seen";
    return false;
  }
  pointer_.MoveTo(&view, point);
  at_ = point;
  return true;
}

bool RealGame::Input(const ScriptCommand& c, Hand hand, std::string* why) {
  const std::string& name = c.words[0];
  const std::uint64_t before = desktop_->loop().HandledCount();
  if (c.verb == "move") return PointAt(name, why) && Settle(why, before, 1);
  GameView& view = desktop_->view();
  QWidget* control = view.WidgetOf(name);
  if (c.verb == "list") {
    auto* list = qobject_cast<QListWidget*>(control);
    const int row = std::stoi(c.words[1]);
    if (!list || row < 0 || row >= list->count()) {
      *why = "no entry " + c.words[1] + " in " + name;
      return false;
    }
    QToolTip::hideText();
    at_ = list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    pointer_.MoveTo(&view, at_);
    if (!Settle(why, before, 1)) return false;
  } else if (!control || !Shows(view.childAt(view.mapFromGlobal(at_)), control)) {
    *why = "the pointer does not rest on " + name + " to click it";
    return false;
  }
  pointer_.Press();
  if (hand == Hand::Moving) {
    // A pixel aside and back, still on the control, as a hand does that is not held still.
    for (QPoint step : {QPoint(1, 0), QPoint(-1, 0)}) {
      Idle(5);
      pointer_.MoveTo(&view, at_ + step);
    }
    pointer_.MoveTo(&view, at_);
  }
  Idle(5);
  const std::uint64_t pressed = desktop_->loop().HandledCount();
  pointer_.Release();
  return Settle(why, pressed, 1);
}

// The X names of the game's keys: Shift+Tab goes back.
struct XKey {
  const char* game;
  const char* keysym;
  bool shifted;
};
constexpr XKey kXKeys[] = {
    {"Tab", "Tab", false},       {"BackTab", "Tab", true},    {"Left", "Left", false},   {"Right", "Right", false},
    {"Up", "Up", false},         {"Down", "Down", false},     {"Home", "Home", false},   {"End", "End", false},
    {"PageUp", "Prior", false},  {"PageDown", "Next", false}, {"Space", "space", false}, {"Return", "Return", false},
    {"Escape", "Escape", false}, {"Help", "F1", false},
};

// The pad's buttons for the game's keys; its first press (Focus) is any direction.
SDL_GameControllerButton PadButton(const std::string& key) {
  if (key == "Up") return SDL_CONTROLLER_BUTTON_DPAD_UP;
  if (key == "Down" || key == "Focus") return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  if (key == "Left") return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  if (key == "Right") return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  if (key == "Space") return SDL_CONTROLLER_BUTTON_A;
  if (key == "Escape") return SDL_CONTROLLER_BUTTON_B;
  if (key == "Help") return SDL_CONTROLLER_BUTTON_START;
  return SDL_CONTROLLER_BUTTON_INVALID;
}

bool RealGame::PlugInPad(std::string* why) {
  if (virtualPad_ >= 0) return true;
  virtualPad_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
  joystick_ = virtualPad_ >= 0 ? SDL_JoystickOpen(virtualPad_) : nullptr;
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (joystick_ && desktop_->gamepad().Attached() == 0 && Clock::now() < until) {
    desktop_->gamepad().LookAgain();  // as a device appearing would have it look
    Idle(20);
  }
  if (!joystick_ || desktop_->gamepad().Attached() == 0) {
    *why = std::string("the virtual pad was not found: ") + SDL_GetError();
    return false;
  }
  return true;
}

// Held until the pads' thread has read it twice, and let go before anything else happens here:
// the press it makes may open a question, whose answer the next presses give.
void RealGame::PadPress(const std::string& key) {
  const SDL_GameControllerButton button = PadButton(key);
  SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, 1);
  const std::uint64_t looks = desktop_->gamepad().Looks();
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (desktop_->gamepad().Looks() < looks + 2 && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, 0);
  while (desktop_->gamepad().Looks() < looks + 4 && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  Idle(20);
}

bool RealGame::Key(const std::string& name, std::string* why) {
  if (hand_ == Hand::Pad) {
    if (PadButton(name) == SDL_CONTROLLER_BUTTON_INVALID) {
      *why = "a gamepad has no " + name;
      return false;
    }
    const std::uint64_t before = desktop_->loop().HandledCount();
    PadPress(name);
    return Settle(why, before, 1);
  }
  const XKey* key = nullptr;
  for (const XKey& k : kXKeys)
    if (name == k.game) key = &k;
  if (!key) {
    *why = "no key of the keyboard is " + name;
    return false;
  }
  GameView& view = desktop_->view();
  if (OnWayland() && !pointer_.Focused(&view)) {
    // weston gives the keys back to the game's window (after a question, say) only when the player
    // clicks it, as a hand does on its title bar.
    pointer_.MoveTo(&view, view.mapToGlobal(QPoint(view.width() / 2, -8)));
    pointer_.Press();
    pointer_.Release();
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (!pointer_.Focused(&view) && Clock::now() < until) Idle(10);
  }
  if (QApplication::activeWindow() != &desktop_->view()) {
    // The keys go where the window system's focus is: to the game's window.
    desktop_->view().activateWindow();
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (QApplication::activeWindow() != &desktop_->view() && Clock::now() < until) Idle(10);
  }
  const std::uint64_t before = desktop_->loop().HandledCount();
  keyboard_.Tap(key->keysym, key->shifted);
  return Settle(why, before, 1);
}

bool RealGame::Play(const std::vector<ScriptCommand>& commands, Hand hand, std::string* why) {
  if (!pointer_.Usable() || !keyboard_.Usable()) {
    *why = "no X server with XTest to drive the pointer and the keys, or none for the game's windows";
    return false;
  }
  hand_ = hand;
  if (hand == Hand::Pad && !PlugInPad(why)) return false;
  for (const ScriptCommand& c : commands) {
    const std::string where = "line " + std::to_string(c.line) + " (" + c.verb + "): ";
    if (c.verb == "answer") {
      answers_.push_back(c.words[0] == "yes");
    } else if (c.verb == "random") {
      std::vector<RandomSource::Scripted> draws;
      for (std::size_t i = 0; i < c.words.size(); ++i) draws.push_back(ScriptedDraw(c, i));
      OnGameThread([draws](Game& g) {
        for (RandomSource::Scripted v : draws) g.rng.Queue(v);
      });
    } else if (c.verb == "seed") {
      const auto seed = std::stoull(c.words[0]);
      OnGameThread([seed](Game& g) { g.rng.Seed(seed); });
    } else if (c.verb == "set") {
      OnGameThread([c](Game& g) { SetField(g, c.words[0], UnescapeBreaks(c.rest)); });
    } else if (c.verb == "expect") {
      OnGameThread([this, c, where](Game& g) {
        const std::string expected = UnescapeBreaks(c.rest);
        const auto actual = GetField(g, c.words[0]);
        if (actual != expected)
          failures.push_back(where + c.words[0] + " expected \"" + expected + "\" but found \"" + actual.value_or("?") +
                             "\"");
      });
    } else if (c.verb == "wait") {
      Idle(std::stoi(c.words[0]));
      if (!Settle(why, 0, 0)) return false;
    } else if (c.verb == "key") {
      if (!Key(c.words[0], why)) {
        *why = where + *why;
        return false;
      }
    } else if (c.verb == "click" || c.verb == "move" || c.verb == "list") {
      if (!Input(c, hand, why)) {
        *why = where + *why;
        return false;
      }
    } else if (c.verb == "close") {
      return Close();
    } else {
      *why = where + "the real window cannot play this";
      return false;
    }
  }
  return true;
}

// ---- the headless game ---------------------------------------------------------------------

HeadlessRun PlayHeadless(const fs::path& folder, std::uint64_t seed, const std::vector<ScriptCommand>& commands) {
  HeadlessHost host;
  host.KeepTranscript();
  Game g(host, Paths{SORA_TEST_GAME_DIR, folder / "my.dat"});
  RegisterAllHandlers(g);
  EventLoop loop(g);
  ScriptRunner runner(g, host, loop);
  HeadlessRun run;
  FormCreate(g, StartOptions{seed});
  Recorder recorder(folder / "headless.rec", g.seed);
  loop.recorder = g.recorder = &recorder;
  loop.StartTimers();
  recorder.Handled(host.NowMs());
  std::ostringstream err;
  if (runner.Run(commands, err) != kRunPassed) run.error = err.str();
  run.transcript = host.Transcript();
  run.input = InputLines(recorder.Lines());
  return run;
}

std::vector<std::string> InputLines(const std::vector<std::string>& recording) {
  std::vector<std::string> out;
  for (const std::string& line : recording)
    if (!line.empty() && line[0] != '#' && !line.starts_with("wait ") && !line.starts_with("seed "))
      out.push_back(line);
  return out;
}

}  // namespace sora::test
