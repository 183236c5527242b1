// The reference window: a bare Qt window of the game's size with the game's four timers (10, 75,
// 50 and 70000 ms) doing nothing. Like the game, it reports on stderr the moment its first paint
// has been painted and handed to the display, and quits by itself.
//   bench_bare_window [--text] [--music SOUNDFONT MIDI] [QUIT_AFTER_MS]
// --text: it draws one Japanese line in each of the game's three faces, with the game's font
//   settings, as the game's first frame draws Japanese text.
// --music: after its first frame (as the game opens its speakers) it loads the reference music
//   player and plays the piece in a loop.
// QUIT_AFTER_MS defaults to 1500 ms after the first frame.
// It is a fair floor: it makes the choices the game makes for itself at its start (no input
// method, no dbus-launch looked for where none is installed, the game's own font configuration,
// two malloc arenas) and, like the game, sets the font database up on a thread of its own while
// the window is made.
#include <dlfcn.h>
#include <malloc.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <string>
#include <thread>

#include "platform/qt/font_configuration.h"
#include "platform/qt/session_bus.h"

namespace {

// The window paints while it handles its first expose event; a zero timer runs once that is done.
class FirstFrameReporter : public QObject {
 public:
  FirstFrameReporter(QObject* parent, int quitAfterMs, std::function<void()> then)
      : QObject(parent), quitAfterMs_(quitAfterMs), then_(std::move(then)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::cerr << "bench_bare_window: first frame at monotonic " << std::fixed << std::setprecision(3)
                  << std::chrono::duration<double, std::milli>(now).count() << " ms" << std::endl;
        if (quitAfterMs_ >= 0) QTimer::singleShot(quitAfterMs_, qApp, &QApplication::quit);
        if (then_) then_();
      });
    }
    return false;
  }

 private:
  int quitAfterMs_;
  std::function<void()> then_;
};

// One line in each of the game's faces, at the game's size, unhinted as the game draws them.
class TextWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    int y = 20;
    for (const char* family : {"IPAPGothic", "IPAGothic", "IPAMincho"}) {
      QFont font{QLatin1String(family)};
      font.setPixelSize(12);
      font.setHintingPreference(QFont::PreferNoHinting);
      p.setFont(font);
      p.drawText(10, y, QString::fromUtf8("ソラミ・スタ４　コンティニュー　はじめから"));
      y += 20;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool text = false;
  const char* soundFont = nullptr;
  const char* midi = nullptr;
  int quitAfterMs = 1500;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--text") == 0) {
      text = true;
    } else if (std::strcmp(argv[i], "--music") == 0 && i + 2 < argc) {
      soundFont = argv[++i];
      midi = argv[++i];
    } else {
      quitAfterMs = std::atoi(argv[i]);
    }
  }
  // The game's own choices (src/platform/qt/desktop.cpp, faces.cpp).
  mallopt(M_ARENA_MAX, 2);
  qputenv("QT_IM_MODULE", "none");
  sora::NoSessionBusToLaunch();
  QApplication app(argc, argv);
  std::thread fonts([] {
    sora::ReadFontConfiguration("", {"IPAPGothic", "IPAGothic", "IPAMincho"});
    QFontDatabase::families();
  });
  QWidget plain;
  TextWindow withText;
  QWidget& window = text ? withText : plain;
  window.setWindowTitle("bare window");
  window.setFixedSize(707, 378);
  for (int interval : {10, 75, 50, 70000}) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, &window, [] {});
    timer->start(interval);
  }
  std::thread music;
  auto startMusic = [&] {
    if (!midi) return;
    music = std::thread([soundFont, midi] {
      void* module = dlopen(SORA_BENCH_BARE_MUSIC_MODULE, RTLD_NOW | RTLD_LOCAL);
      auto start =
          module ? reinterpret_cast<int (*)(const char*, const char*)>(dlsym(module, "BareMusicStart")) : nullptr;
      if (!start) std::cerr << "bench_bare_window: cannot load the music player: " << dlerror() << "\n";
      else start(soundFont, midi);
    });
  };
  window.winId();
  fonts.join();
  window.show();
  window.windowHandle()->installEventFilter(new FirstFrameReporter(&window, quitAfterMs, startMusic));
  const int status = app.exec();
  if (music.joinable()) music.join();
  std::_Exit(status);  // the music stops with the process, as it would with the game's window closed
}
