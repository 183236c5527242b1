#include "platform/qt/desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>

#include <cstdlib>
#include <iostream>
#include <atomic>
#include <thread>

#include "platform/qt/qt_host.h"
#include "platform/qt/view.h"
#include "platform/qt/audio_fallback.h"
#include "ui/design.h"
#include "ui/event_loop.h"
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

}  // namespace

int RunDesktop(const AppOptions& o, const Paths& paths, int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::cerr << "soramina4: there is no display to open the window on.\n"
                 "Start it from a desktop session, or run a scripted game with --headless --script FILE.\n";
    return 1;
  }
  if (o.scale > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(o.scale));
  QApplication::setApplicationName("soramina4");
  QApplication::setApplicationDisplayName(QString::fromUtf8("ソラミ・スタ４"));
  QApplication::setDesktopFileName("soramina4");
  QApplication app(argc, argv);

  Form design(WindowDesign());
  design.visibleHeight = o.dev ? kDesignHeight : kPlayHeight;
  EventLoop* loopPtr = nullptr;
  QtHost* hostPtr = nullptr;
  GameView view(design, [&](const InputEvent& e) { if (loopPtr) loopPtr->Post(e); }, paths.gameDir / "res");
  SdlAudio audio(SdlAudio::Options{o.mute, o.soundFont});
  QtHost host(view, audio);
  hostPtr = &host;
  Game g(host, paths);
  g.devMode = o.dev;
  RegisterAllHandlers(g);
  EventLoop loop(g);

  std::atomic<bool> started = false;
  view.SetCloseHandler([&] {
    if (!started) return;
    hostPtr->BeginClosing();
    loop.RequestClose();
  });
  // The window appears with the game's first frame, centred; the audio device and the
  // SoundFont open only after it, so that nothing slow comes before the first frame.
  std::thread audioOpener;
  QObject::connect(&view, &GameView::FirstFrameShown, &view, [&] {
    if (QScreen* screen = view.screen()) view.move(screen->availableGeometry().center() - view.rect().center());
    view.show();
    audioOpener = std::thread([&] { audio.Open(); });
  });

  int exitCode = 0;
  std::thread game([&] {
    try {
      FormCreate(g, StartOptions{o.seed});
    } catch (const StartupError& e) {
      std::cerr << "soramina4: " << e.what() << "\n";
      std::string text = std::string("The game cannot start: ") + e.what();
      QMetaObject::invokeMethod(&app, [text, &exitCode] {
        QMessageBox::critical(nullptr, QString::fromUtf8("ソラミナ★スター４"), QString::fromStdString(text));
        exitCode = 1;
        QApplication::exit(1);
      }, Qt::QueuedConnection);
      return;
    }
    started = true;
    loop.Run();  // returns once the window closed and the hero was saved
    QMetaObject::invokeMethod(&app, [&] {
      view.AllowClose();
      view.close();
      QApplication::exit(0);
    }, Qt::QueuedConnection);
  });

  int result = app.exec();
  game.join();
  if (audioOpener.joinable()) audioOpener.join();
  return exitCode ? exitCode : result;
}

}  // namespace sora
