#include "platform/qt/display_loss.h"

#include <QString>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace sora {

bool EndsTheProcess(QtMsgType type, const QString& message) {
  if (type == QtFatalMsg) return true;
  for (const char* said :
       {"The X11 connection broke", "The Wayland connection broke", "The Wayland connection experienced a fatal error"})
    if (message.startsWith(QLatin1String(said))) return true;
  return false;
}

DisplayLoss::DisplayLoss(std::function<int()> save, std::function<void(int)> end)
    : save_(std::move(save)), end_(std::move(end)) {}

void DisplayLoss::Report() {
  // call_once holds every other caller until the first one's call has returned.
  std::call_once(once_, [this] { end_(save_()); });
}

void DisplayLoss::Disarm() {
  std::call_once(once_, [] {});
}

void EndProcess(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(status);
}

namespace {

// Atomic: Qt's threads may log while the watch is put in place or taken away.
std::atomic<QtMessageHandler> previousHandler = nullptr;
std::atomic<DisplayLoss*> currentLoss = nullptr;
std::atomic<int> cannotStartStatus = 1;

// Why the display could not be used is in Qt's own words just before; where the window was to
// open and what the player can do are said here.
void CannotStart() {
  auto shown = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(name) + (value ? "=\"" + std::string(value) + "\"" : " unset");
  };
  std::cerr << "soramina4: the window cannot open on this display (" << shown("DISPLAY") << ", "
            << shown("WAYLAND_DISPLAY") << ", " << shown("QT_QPA_PLATFORM")
            << "); Qt's reason is above.\nCheck that the display is running and that this user may use it, "
               "or run a scripted game with --headless --script FILE.\n";
  EndProcess(cannotStartStatus);
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (QtMessageHandler previous = previousHandler.load()) previous(type, context, message);
  if (!EndsTheProcess(type, message)) return;
  if (DisplayLoss* loss = currentLoss.load()) loss->Report();
  else CannotStart();
  // A loss disarmed (the game had ended): Qt goes on to end the process its own way.
}

}  // namespace

void WatchQtMessages(int cannotStart) {
  cannotStartStatus = cannotStart;
  previousHandler = qInstallMessageHandler(OnQtMessage);
}

void AnswerDisplayLoss(DisplayLoss* loss) { currentLoss = loss; }

void StopWatchingQtMessages() { qInstallMessageHandler(previousHandler.exchange(nullptr)); }

}  // namespace sora
