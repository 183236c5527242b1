#include "platform/qt/desktop.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <malloc.h>
#include <sys/prctl.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <string_view>
#include <utility>

#include "core/log.h"
#include "core/user_dirs.h"
#include "platform/qt/desktop_game.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/display_loss.h"
#include "platform/qt/gamepad_keys.h"
#include "platform/qt/player_choices.h"
#include "platform/qt/session_bus.h"
#include "platform/qt/stop_signals.h"
#include "platform/qt/window_gone.h"
#include "platform/qt/window_manager_close.h"
#include "platform/qt/window_scale.h"
#include "platform/qt/window_system.h"
#include "platform/sdl/teardown_watchdog.h"
#include "ui/design.h"
#include "ui/focus.h"
#include "ui/settings.h"
#include "ui/startup.h"

namespace sora {

namespace {

bool DisplayAvailable() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

std::filesystem::path SettingsFile() { return UserDir("XDG_CONFIG_HOME", ".config") / "soramina4" / "settings.ini"; }

// Runs `then` once the window's first frame is on the screen: the window paints while it handles
// its first expose event, and a zero timer runs once that is done. Should no expose come (a window
// the window system keeps hidden), it runs after kExposeWaitMs all the same, told so.
class AfterFirstPaint : public QObject {
 public:
  static constexpr int kExposeWaitMs = 1000;
  AfterFirstPaint(QWidget* view, std::function<void(bool exposed)> then) : QObject(view), then_(std::move(then)) {
    view->windowHandle()->installEventFilter(this);
    QTimer::singleShot(kExposeWaitMs, this, [this] { Run(false); });
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { Run(true); });
    }
    return false;
  }

 private:
  void Run(bool exposed) {
    if (!then_) return;
    std::exchange(then_, nullptr)(exposed);
    deleteLater();
  }
  std::function<void(bool)> then_;
};

// With SORA_REPORT_FIRST_FRAME=1 in the environment, the moment the window's first frame has
// been painted and handed to the display goes to stderr on the monotonic clock, for start-up
// measurements.
void ReportFirstFrame() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::cerr << "soramina4: first frame at monotonic " << std::fixed << std::setprecision(3)
            << std::chrono::duration<double, std::milli>(now).count() << " ms" << std::endl;
}

// The window opens centred on the screen's free area; on a screen too small for it even at scale 1,
// at the area's corner, and the player is told once (the warnings log).
void PlaceWindow(QWidget& window, QRect available) {
  const QSize client = window.size();
  if (client.width() + kWindowFrame.width() > available.width() ||
      client.height() + kWindowFrame.height() > available.height())
    LogWarning(LogCategory::Window, "the window (" + std::to_string(client.width()) + " × " +
                                        std::to_string(client.height()) + ") does not fit the screen's " +
                                        std::to_string(available.width()) + " × " + std::to_string(available.height()) +
                                        "; it opens at the screen's top left");
  window.move(WindowPlace(available, client, kWindowFrame));
}

// A scale above 1 is tried against the screen's free area first, asked of a short-lived
// application: the scale must be known before the real one starts.
int ScaleThatFits(int wanted, int clientHeight, int argc, char** argv) {
  if (wanted <= 1) return 1;
  QSize available;
  {
    // Qt takes its own options out of the arguments it is given: it gets a copy.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    int count = argc;
    QGuiApplication probe(count, args.data());
    if (QScreen* screen = QGuiApplication::primaryScreen()) available = screen->availableGeometry().size();
  }
  if (available.isEmpty()) return wanted;
  const int scale = LargestFittingScale(QSize(kClientWidth, clientHeight), kWindowFrame, available, wanted);
  if (scale != wanted)
    LogWarning(LogCategory::Window, "the window at scale " + std::to_string(wanted) + " does not fit the screen's " +
                                        std::to_string(available.width()) + " × " + std::to_string(available.height()) +
                                        "; it opens at scale " + std::to_string(scale));
  return scale;
}

}  // namespace

DesktopGame::DesktopGame(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers,
                         const HostWrapper& wrapHost)
    : options_(o), fontDatabase_([] { GameView::CheckFonts(); }) {
  Form design(WindowDesign());
  design.visibleHeight = o.dev ? kDesignHeight : kPlayHeight;
  view_ = std::make_unique<GameView>(
      design,
      [this](const InputEvent& e) {
        if (loop_) loop_->Post(e);
      },
      paths.gameDir / "res");
  audio_ = std::make_unique<SdlAudio>(SdlAudio::Options{o.mute, o.soundFont});
  gamepad_ = std::make_unique<SdlGamepad>([this](Key key) {
    QMetaObject::invokeMethod(
        view_.get(), [this, key] { DeliverPadKey(*view_, key); }, Qt::QueuedConnection);
  });
  host_ = std::make_unique<QtHost>(*view_, *audio_);
  if (wrapHost) wrapped_ = wrapHost(*host_);
  game_ = std::make_unique<Game>(wrapped_ ? *wrapped_ : static_cast<Host&>(*host_), paths);
  game_->devMode = o.dev;
  game_->softEffects = o.softEffects.value_or(false);
  registerHandlers(*game_);
  loop_ = std::make_unique<EventLoop>(*game_);

  // A close asked for while the game is still starting waits in the loop's queue: the game
  // saves and ends as soon as it runs.
  view_->SetCloseHandler([this] {
    host_->BeginClosing();
    WakeScript();
    loop_->RequestClose();
  });
  // The window appears with the game's first frame, centred: it is shown as that frame comes, so
  // that the window system maps it while the frame's widgets are made, and it is painted once
  // they are. The audio device and the SoundFont open only once that frame is on the screen, so
  // that nothing slow comes before it.
  QObject::connect(view_.get(), &GameView::FirstFrameComing, view_.get(), [this] {
    if (QScreen* screen = view_->screen()) PlaceWindow(*view_, screen->availableGeometry());
    view_->show();
    const char* report = std::getenv("SORA_REPORT_FIRST_FRAME");
    new AfterFirstPaint(view_.get(), [this, report = report && std::string_view(report) == "1"](bool exposed) {
      if (report && exposed) ReportFirstFrame();
      // The pads set SDL up after the speakers, on the same thread: never both at once.
      audioOpener_ = std::thread([this] {
        audio_->Open();
        gamepad_->Start();
      });
      view_->SetIcon();  // the window system takes it as well once the window is up
    });
  });
}

void DesktopGame::Start() {
  gameThread_ = std::thread([this] {
    // The game paces its animations with 1-ms sleeps: wake on time rather than up to 50 µs late.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    try {
      FormCreate(*game_, StartOptions{options_.seed, /*picturesAfterFirstFrame=*/true});
    } catch (const StartupError& e) {
      // The details, in English, go to stderr and the warnings log; the player reads Japanese.
      LogWarning(LogCategory::File, std::string("the game cannot start: ") + e.what());
      const std::string text =
          "ゲームを始められません。ゲームのフォルダ（dat と cg）のファイルが見つからないか、"
          "壊れています。\n\nくわしいことは次のファイルに書きました：\n" +
          DefaultLogFile().string();
      exitCode_ = kExitCannotStart;
      QMetaObject::invokeMethod(
          view_.get(),
          [this, text, told = e.toldPlayer] {
            if (!told && !host_->Unwatched()) {
              MessageBox box(DialogKind::Error, QString::fromStdString(text));
              box.Ask();
            }
            finished_ = true;
            WakeScript();
            if (onFinished_) onFinished_(kExitCannotStart);
          },
          Qt::QueuedConnection);
      return;
    }
    std::unique_ptr<Recorder> recorder;
    if (!options_.record.empty()) {
      recorder = std::make_unique<Recorder>(options_.record, game_->seed, options_.dev);
      loop_->recorder = game_->recorder = recorder.get();
      recorder->Handled(game_->host.NowMs());  // idle time counts from here, where the timers start
    }
    started_ = true;
    loop_->Run();  // returns once the window closed and the hero was saved
    if (recorder && !recorder->Write())
      std::cerr << "soramina4: cannot write the recording " << options_.record << "\n";
    const int status = game_->save.lastFailed ? kExitSaveFailed : 0;
    TeardownWatchdog::SetExitStatus(status);
    QMetaObject::invokeMethod(
        view_.get(),
        [this, status] {
          view_->AllowClose();
          view_->close();
          finished_ = true;
          WakeScript();
          if (onFinished_) onFinished_(status);
        },
        Qt::QueuedConnection);
  });
  // While the game sets up its first frame and the font database is set up, this thread makes
  // the window (shown with that frame) and the accessibility bridge, which asks the session bus:
  // none of them needs another.
  view_->winId();
  QAccessible::isActive();
  if (fontDatabase_.joinable()) fontDatabase_.join();
  view_->OpenCaptionFace();
}

void DesktopGame::ShowFirstFrame() {
  // Before the event loop proper: the first thing it does (setting up accessibility, which asks
  // the session bus) then overlaps the window system mapping the window.
  while (view_->FramesShown() == 0 && !finished_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

namespace {

// The script was checked whole before the game started; a file changed on disk since then is
// told at its first wrong line and played no further.
bool NextCommand(ScriptReader& reader, ScriptCommand& c) {
  try {
    return reader.Next(c);
  } catch (const ScriptError& e) {
    std::cerr << "soramina4: " << e.what() << "\n";
    return false;
  }
}

}  // namespace

void DesktopGame::PlayScript(std::unique_ptr<std::istream> script) {
  scriptPlayer_ = std::thread([this, script = std::move(script)] {
    while (!started_ && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ScriptReader reader(*script);
    ScriptCommand c;
    while (NextCommand(reader, c)) {
      if (finished_ || host_->Closing()) return;
      auto id = [&](const std::string& name) { return name == "form" ? kNoControl : game_->form.Id(name); };
      if (c.verb == "wait") WaitUnlessClosing(std::stoll(c.words[0]));
      else if (c.verb == "click") loop_->Post({InputEvent::Click, id(c.words[0])});
      else if (c.verb == "move") loop_->Post({InputEvent::MouseMove, id(c.words[0])});
      else if (c.verb == "slider") loop_->Post({InputEvent::SliderChange, id(c.words[0]), std::stoi(c.words[1])});
      else if (c.verb == "key") loop_->Post({InputEvent::Key, kNoControl, static_cast<int>(*KeyNamed(c.words[0]))});
      else if (c.verb == "list") {
        loop_->Post({InputEvent::MouseDown, id(c.words[0]), std::stoi(c.words[1])});
        loop_->Post({InputEvent::MouseUp, id(c.words[0]), std::stoi(c.words[1])});
      } else if (c.verb == "close") {
        QMetaObject::invokeMethod(
            view_.get(), [this] { view_->close(); }, Qt::QueuedConnection);
        return;
      } else {
        std::cerr << "soramina4: line " << c.line << ": " << c.verb << " works only with --headless\n";
      }
    }
  });
}

int DesktopGame::EndWithoutDisplay() {
  std::cerr << "soramina4: the connection to the display was lost; saving\n";
  host_->DisplayGone();
  WakeScript();
  loop_->RequestClose();
  // A fatal error on the game's own thread cannot wait there for that thread to save.
  if (std::this_thread::get_id() == gameThread_.get_id()) return kExitDisplayLost;
  if (gameThread_.joinable()) gameThread_.join();
  if (exitCode_) return exitCode_;
  return game_->save.lastFailed ? kExitSaveFailed : kExitDisplayLost;
}

void DesktopGame::CloseUnwatched() {
  host_->NobodyWatching();
  // A notice open is taken as read (a question is answered No by the close itself).
  if (auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget())) box->reject();
  if (!host_->Closing()) view_->close();
}

void DesktopGame::WaitUnlessClosing(std::int64_t ms) {
  // Woken when the window closes or the game ends, so that a long wait in a script never holds up
  // the end of the game; asleep otherwise, as a player's idle game would be.
  std::unique_lock lock(scriptMu_);
  scriptWake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return finished_ || host_->Closing(); });
}

void DesktopGame::WakeScript() {
  { std::lock_guard lock(scriptMu_); }  // a wait that has just looked goes to sleep before the wake
  scriptWake_.notify_all();
}

DesktopGame::~DesktopGame() {
  if (scriptPlayer_.joinable()) scriptPlayer_.join();
  if (gameThread_.joinable()) {
    if (!finished_) {
      host_->BeginClosing();
      WakeScript();
      loop_->RequestClose();
    }
    gameThread_.join();
  }
  if (audioOpener_.joinable()) audioOpener_.join();
}

void NameApplication() {
  QApplication::setApplicationName("soramina4");
  // No display name: Qt would append it to the window's caption, which is the design's own.
  QApplication::setDesktopFileName("soramina4");
}

int RunDesktop(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers, int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::cerr << "soramina4: there is no display to open the window on.\n"
                 "Start it from a desktop session, or run a scripted game with --headless --script FILE.\n";
    return kExitCannotStart;
  }
  // A display that is named but cannot be used is told, not a crash (Qt aborts).
  WatchQtMessages(kExitCannotStart);
  // The GUI thread, the game's and the sound's threads share two heaps: a heap of its own for
  // every thread would keep a few MiB more of freed memory, for no speed the game would notice.
  mallopt(M_ARENA_MAX, 2);
  OpenLog(DefaultLogFile());
  ChooseWindowSystem();
  // The window's scale is remembered between runs; the command line wins.
  // The settings file goes by the save's rules: read by the checked reader, written only into a
  // regular file of the player's, never through a link to anything else.
  const std::filesystem::path settingsFile = SettingsFile();
  Settings settings = Settings::Read(settingsFile);
  const int remembered = settings.Number("window", "scale").value_or(1);
  int scale = o.scale > 0 ? o.scale : std::clamp(remembered, 1, 4);
  scale = ScaleThatFits(scale, o.dev ? kDesignHeight : kPlayHeight, argc, argv);
  if (o.scale > 0 || scale != remembered) settings.Set("window", "scale", std::to_string(scale));
  AppOptions chosen = o;
  chosen.softEffects = SoftEffectsChoice(settings, o.softEffects);
  if (settings.Changed()) settings.Write(settingsFile);
  if (scale > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  // The game takes no typed text (only keys that move, press and switch): no input method is looked for
  // and loaded before the first frame.
  qputenv("QT_IM_MODULE", "none");
  NoSessionBusToLaunch();
  NameApplication();
  QApplication app(argc, argv);
  // The style keeps each button face it draws, every size and state, for as long as its cache
  // allows (10 MiB): a screen's worth is enough, the rest is drawn again when it is next needed.
  QPixmapCache::setCacheLimit(256);
  // A script that is wrong is told before the game starts, not in the middle of it.
  std::unique_ptr<std::istream> script;
  if (!o.script.empty()) {
    std::string why;
    try {
      script = OpenCheckedScript(o.script, {}, &why);
    } catch (const ScriptError& e) {
      std::cerr << "soramina4: " << e.what() << "\n";
      return 2;
    }
    if (!script) {
      std::cerr << "soramina4: " << why << "\n";
      return 2;
    }
    if (RecordedWithDev(*script) && !o.dev) {
      std::cerr << "soramina4: " << o.script.string()
                << " was recorded with --dev (the developer strip's controls); replay it with --dev\n";
      return 2;
    }
  }
  DesktopGame desktop(chosen, paths, registerHandlers);
  desktop.SetOnFinished([](int code) { QApplication::exit(code); });
  // A stop from the session, or the window taken away, waits for no one at the window; the close
  // button and the window manager's close are the player's own.
  WatchStopSignals(desktop.view(), [&desktop] { desktop.CloseUnwatched(); });
  WindowGone windowGone(desktop.view(), [&desktop] { desktop.CloseUnwatched(); });
  app.installNativeEventFilter(&windowGone);
  WindowManagerClose windowManagerClose(desktop.view());
  app.installNativeEventFilter(&windowManagerClose);
  // Kept to the end of the process: Qt's threads may report a loss up to its last moment.
  auto* displayLoss = new DisplayLoss([&desktop] { return desktop.EndWithoutDisplay(); }, EndProcess);
  AnswerDisplayLoss(displayLoss);
  struct Disarm {
    DisplayLoss& loss;
    ~Disarm() { loss.Disarm(); }
  } disarm{*displayLoss};
  // Full screen is remembered too: the window goes back to it once it has shown.
  GameView& view = desktop.view();
  QObject::connect(&view, &GameView::FullScreenChanged, &view, [settingsFile](bool on) {
    Settings now = Settings::Read(settingsFile);
    now.SetSwitch("window", "fullscreen", on);
    if (now.Changed()) now.Write(settingsFile);
  });
  if (settings.Switch("window", "fullscreen").value_or(false))
    QObject::connect(
        &view, &GameView::FirstFrameShown, &view, [&view] { view.SetFullScreen(true); }, Qt::QueuedConnection);
  desktop.Start();
  if (script) desktop.PlayScript(std::move(script));
  desktop.ShowFirstFrame();
  if (desktop.Finished()) return desktop.ExitCode();  // it could not start, or was stopped first
  int result = app.exec();
  return desktop.ExitCode() ? desktop.ExitCode() : result;
}

}  // namespace sora
