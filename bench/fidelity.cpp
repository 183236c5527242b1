// Timing fidelity of the real window: the game's own pauses, steps and frames against the wall
// clock. The game runs as the program runs it (the Qt view on the GUI thread, the Qt host, the
// game and its event loop on a thread of their own); the host is wrapped so that every frame and
// every sleep an operation makes is counted as it happens. Each operation is posted to the game's
// event loop as a task and timed on the game's thread. Messages are held to their own sleeps;
// an animation's frames each stay on the screen for a refresh of the display, or for the frame's
// own sleep where that is longer. Frames painted are counted on the picture's widget, and the
// shaking window's moves are asked of the X server.
#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

#include "app/handlers.h"
#include "battle/battle.h"
#include "core/text.h"
#include "figure.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/view.h"
#include "platform/sdl/audio.h"
#include "ui/design.h"
#include "ui/effects.h"
#include "ui/event_loop.h"
#include "ui/messages.h"
#include "ui/startup.h"
#include "view/x_server.h"
#include "world/world.h"

namespace sora::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The real host with a tally of the sleeps: how long each asked for and when it ended.
class CountingHost : public Host {
 public:
  struct Slept {
    int ms;
    Clock::time_point end;
  };
  explicit CountingHost(Host& real) : real_(real) {}

  void Publish(std::shared_ptr<const Frame> frame) override {
    if (!frame->betweenHandlers) {
      ++repaints;
      frameSleeps.push_back(0);
    }
    const auto start = Clock::now();
    real_.Publish(std::move(frame));
    publishing += Clock::now() - start;
  }
  bool WantsFrames() const override { return real_.WantsFrames(); }
  void Sleep(int ms) override {
    real_.Sleep(ms);
    if (ms > 0) slept.push_back({ms, Clock::now()});
    if (ms > 0 && !frameSleeps.empty()) frameSleeps.back() += ms;
  }
  bool Confirm(const std::string& text) override { return real_.Confirm(text); }
  bool Closing() const override { return real_.Closing(); }
  void ShowError(const std::string& text) override { real_.ShowError(text); }
  std::int64_t NowMs() override { return real_.NowMs(); }
  void PlaySound(const std::filesystem::path& file) override { real_.PlaySound(file); }
  void PlayMusic(const std::filesystem::path& file) override { real_.PlayMusic(file); }
  void StopMusic() override { real_.StopMusic(); }
  void Said(const std::string& text) override { real_.Said(text); }

  void Reset() {
    slept.clear();
    frameSleeps.clear();
    repaints = 0;
    publishing = {};
  }
  Clock::duration publishing{};  // waiting for frames to reach the screen
  std::vector<Slept> slept;
  std::vector<int> frameSleeps;  // for each repaint, the sleeps until the next
  int repaints = 0;

 private:
  Host& real_;
};

struct Sample {
  double wallMs = 0;     // the whole operation
  double countedMs = 0;  // the sum of its sleeps
  int sleeps = 0;
  int repaints = 0;
  int painted = 0;       // paints of the picture's widget
  double framedMs = 0;   // each frame for max(a refresh, its sleeps)
  double publishMs = 0;  // of the wall time, waiting for frames to be painted
  // The leading run of 1-ms sleeps (an entry animation): its sum and the wall time to its end.
  double leadCountedMs = 0;
  double leadWallMs = 0;
};

std::filesystem::path TempSave() {
  std::string pattern = (std::filesystem::temp_directory_path() / "soramina-fidelity-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return std::filesystem::path(pattern) / "my.dat";
}

std::filesystem::path GameDir() {
  if (const char* dir = std::getenv("SORA_BENCH_GAME_DIR"); dir && *dir) return dir;
  return SORA_BENCH_GAME_DIR;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

class Rig {
 public:
  Rig()
      : design_(WindowDesign()),
        save_(TempSave()),
        view_(
            Visible(design_), [this](const InputEvent& e) { loop_.Post(e); }, GameDir() / "res"),
        audio_(SdlAudio::Options{true, {}}),
        qt_(view_, audio_),
        host_(qt_),
        g_(host_, Paths{GameDir(), save_}),
        loop_(g_) {
    RegisterAllHandlers(g_);
    QObject::connect(&view_, &GameView::FirstFrameShown, &view_, [this] {
      view_.show();
      shown_ = true;
    });
    view_.SetCloseHandler([this] {
      qt_.BeginClosing();
      loop_.RequestClose();
    });
  }
  ~Rig() {
    std::error_code ec;
    std::filesystem::remove_all(save_.parent_path(), ec);
  }

  void StartGame() {
    game_ = std::thread([this] {
      FormCreate(g_, StartOptions{4});
      loop_.Run();
    });
  }
  void StopGame() {
    qt_.BeginClosing();
    loop_.RequestClose();
    if (game_.joinable()) game_.join();
    // The view would otherwise refuse to close, and with it the application to quit.
    QMetaObject::invokeMethod(
        &view_,
        [this] {
          view_.AllowClose();
          view_.close();
          QApplication::exit(0);
        },
        Qt::QueuedConnection);
  }
  bool Shown() const { return shown_; }

  // On the map, with the picture's paints counted and the window's moves watched on the X server.
  void GoToTheMap() {
    Time([](Game& g) { g.Fire("Button39Click"); }, [](Game&) {});
    QMetaObject::invokeMethod(
        &view_,
        [this] {
          view_.WidgetOf("cg")->installEventFilter(&paints_);
          refreshMs_ = 1000.0 / view_.RefreshRate();
          window_ = static_cast<std::uint32_t>(view_.winId());
        },
        Qt::BlockingQueuedConnection);
    if (x_.Connected()) x_.WatchMoves(window_);
  }
  double RefreshMs() const { return refreshMs_; }
  std::size_t WindowMoves() { return x_.Moves().size(); }

  // Runs prepare, then times op, both on the game's thread as one handler.
  Sample Time(std::function<void(Game&)> prepare, std::function<void(Game&)> op) {
    std::promise<Sample> done;
    loop_.Post({.type = InputEvent::Task, .task = [&](Game& g) {
                  prepare(g);
                  host_.Reset();
                  const int paintsBefore = paints_.paints;
                  const auto start = Clock::now();
                  op(g);
                  const auto end = Clock::now();
                  Sample s;
                  s.wallMs = Ms(end - start);
                  s.sleeps = static_cast<int>(host_.slept.size());
                  s.repaints = host_.repaints;
                  s.painted = paints_.paints - paintsBefore;
                  s.publishMs = Ms(host_.publishing);
                  for (int ms : host_.frameSleeps) s.framedMs += std::max<double>(refreshMs_, ms);
                  bool leading = true;
                  for (const auto& sl : host_.slept) {
                    s.countedMs += sl.ms;
                    leading = leading && sl.ms == 1;
                    if (leading) {
                      s.leadCountedMs += 1;
                      s.leadWallMs = Ms(sl.end - start);
                    }
                  }
                  done.set_value(s);
                }});
    Sample s = done.get_future().get();
    // The GUI thread catches up and the timers tick before the next one.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return s;
  }

 private:
  static const Form& Visible(Form& f) {
    f.visibleHeight = kPlayHeight;
    return f;
  }
  Form design_;
  std::filesystem::path save_;
  GameView view_;
  SdlAudio audio_;
  QtHost qt_;
  CountingHost host_;
  Game g_;
  EventLoop loop_;
  std::thread game_;
  std::atomic<bool> shown_ = false;
  struct PaintCounter : QObject {
    std::atomic<int> paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } paints_;
  double refreshMs_ = 1000.0 / 60;
  std::uint32_t window_ = 0;
  test::XServer x_;
};

struct Series {
  std::vector<double> ratio;
  double counted = 0;
  int sleeps = 0, repaints = 0, painted = 0;
};

std::string Describe(const Series& s, const std::string& what) {
  const auto [lo, hi] = std::minmax_element(s.ratio.begin(), s.ratio.end());
  return "median of " + std::to_string(s.ratio.size()) + " (" + Fixed(*lo, 3) + ".." + Fixed(*hi, 3) + "); " + what +
         " " + Fixed(s.counted, 0) + " ms in " + std::to_string(s.sleeps) + " sleeps, " + std::to_string(s.repaints) +
         " repaints";
}

// An animation: wall time ÷ (each frame for max(a refresh, its own sleeps)), and its frames
// painted ÷ published.
struct Animation {
  const char* name;
  std::function<void(Game&, int round)> prepare;
  std::function<void(Game&)> run;
  int rounds;
};

bool Measure(Rig& rig) {
  bool ok = true;
  rig.GoToTheMap();
  const double refresh = rig.RefreshMs();
  // A message of 40 bytes (20 double-byte characters) at a pause of 200 ms.
  const std::string message = SJ("ソラミナは星の森で小さな光を見つけました");
  {
    Series s;
    std::vector<double> painting;
    for (int i = 0; i < 7; ++i) {
      Sample m = rig.Time([](Game& g) { g.my.wait = 200; }, [&](Game& g) { Say(g, message); });
      // Its pace: 10 ms a typing step, then the pause.
      s.ratio.push_back(m.wallMs / (10.0 * m.repaints + 200));
      s.counted = m.countedMs, s.sleeps = m.sleeps, s.repaints = m.repaints;
      painting.push_back(m.publishMs);
    }
    ok &=
        PrintFigure("timing: Say 40 bytes, wait 200", Median(s.ratio), 3, "×", Bound::AtMost, 1.05,
                    "wall ÷ (steps × 10 ms + pause), " + Describe(s, std::to_string(message.size()) + " bytes; slept") +
                        ", " + Fixed(Median(painting), 1) + " ms of it painting");
  }
  {
    // EnterPlace's entry animation: its leading run of 1-ms frames, up to the end of the last one's
    // sleep (the message after it is Say's).
    Series s;
    for (int i = 0; i < 9; ++i) {
      Sample m = rig.Time([](Game&) {}, [](Game& g) { EnterPlace(g, 2); });
      const int frames = static_cast<int>(m.leadCountedMs);
      s.ratio.push_back(m.leadWallMs / (frames * std::max(refresh, 1.0)));
      s.counted = m.leadCountedMs, s.sleeps = frames, s.repaints = frames;
    }
    ok &= PrintFigure("timing: EnterPlace animation", Median(s.ratio), 3, "×", Bound::AtMost, 1.1,
                      "wall ÷ frames × max(refresh, sleep), " + Describe(s, "counted"));
  }
  const Animation animations[] = {
      {"RedBox", [](Game& g, int i) { g.target = i % 5; }, RedBox, 15},
      {"RedSweep", [](Game&, int) {}, RedSweep, 7},
      {"FlashEnemy", [](Game& g, int i) { g.cur_waza = static_cast<u8>(1 + 8 * (i % 3)); },
       [](Game& g) { FlashEnemy(g, 1); }, 7},
      {"FloatText", [](Game&, int) {}, [](Game& g) { FloatText(g, SJ("スターソード")); }, 5},
      {"ShakeWindow", [](Game&, int) {}, ShakeWindow, 9},
  };
  for (const Animation& a : animations) {
    Series s;
    int published = 0;
    std::size_t movesBefore = rig.WindowMoves();
    for (int i = 0; i < a.rounds; ++i) {
      Sample m = rig.Time([&](Game& g) { a.prepare(g, i); }, a.run);
      s.ratio.push_back(m.wallMs / m.framedMs);
      s.counted = m.countedMs, s.sleeps = m.sleeps, s.repaints = m.repaints;
      published += m.repaints, s.painted += m.painted;
    }
    ok &= PrintFigure(std::string("timing: ") + a.name, Median(s.ratio), 3, "×", Bound::AtMost, 1.1,
                      "wall ÷ frames × max(refresh " + Fixed(refresh, 1) + " ms, sleep), " + Describe(s, "counted"));
    if (std::string(a.name) == "ShakeWindow") {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last move reaches the server
      const double moves = static_cast<double>(rig.WindowMoves() - movesBefore) / a.rounds;
      ok &= PrintFigure("frames: window moves per shake", moves, 1, "", Bound::AtLeast, 10,
                        "seen on the X server over " + std::to_string(a.rounds) + " shakes");
    } else {
      ok &= PrintFigure(
          std::string("frames: ") + a.name + " painted", static_cast<double>(s.painted) / published, 3, "×",
          Bound::AtLeast, 1.0,
          std::to_string(s.painted) + " paints of the picture for " + std::to_string(published) + " repaints");
    }
  }
  return ok;
}

}  // namespace
}  // namespace sora::bench

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  sora::bench::Rig rig;
  rig.StartGame();
  std::atomic<int> result = 2;
  std::thread driver([&] {
    try {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!rig.Shown() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!rig.Shown()) {
        std::cerr << "bench_fidelity: the window never showed\n";
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // mapped and painted
        result = sora::bench::Measure(rig) ? 0 : 1;
      }
    } catch (const std::exception& e) {
      std::cerr << "bench_fidelity: " << e.what() << "\n";
    }
    rig.StopGame();
  });
  app.exec();
  driver.join();
  return result;
}
