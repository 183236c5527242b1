// The reference window: a bare Qt window of the game's size with the game's four timers (10, 75,
// 50 and 70000 ms) doing nothing. Like the game, it reports on stderr the moment its first paint
// has been painted and handed to the display, and quits by itself.
//   bench_bare_window [QUIT_AFTER_MS]   (default 1500 ms after the first frame)
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>

namespace {

// The window paints while it handles its first expose event; a zero timer runs once that is done.
class FirstFrameReporter : public QObject {
 public:
  FirstFrameReporter(QObject* parent, int quitAfterMs) : QObject(parent), quitAfterMs_(quitAfterMs) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::cerr << "bench_bare_window: first frame at monotonic " << std::fixed << std::setprecision(3)
                  << std::chrono::duration<double, std::milli>(now).count() << " ms" << std::endl;
        QTimer::singleShot(quitAfterMs_, qApp, &QApplication::quit);
      });
    }
    return false;
  }

 private:
  int quitAfterMs_;
};

}  // namespace

int main(int argc, char** argv) {
  const int quitAfterMs = argc > 1 ? std::atoi(argv[1]) : 1500;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("bare window");
  window.setFixedSize(707, 378);
  for (int interval : {10, 75, 50, 70000}) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, &window, [] {});
    timer->start(interval);
  }
  window.show();
  window.windowHandle()->installEventFilter(new FirstFrameReporter(&window, quitAfterMs));
  return app.exec();
}
