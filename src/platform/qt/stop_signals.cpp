#include "platform/qt/stop_signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <utility>

namespace sora {

namespace {

// The handler writes a byte to a pipe the GUI thread watches, which reads all that came and then
// stops the game. Both ends are non-blocking: when a storm of signals has filled the pipe, a wake
// is already waiting there and the write fails at once, instead of leaving every thread of the
// game blocked inside the handler. The pipe is never closed, so a late signal never writes into
// a file that took its number.
int wakeRead = -1;
int wakeWrite = -1;

void OnStopSignal(int) {
  const int saved = errno;  // the thread it interrupted may be about to read errno
  const char byte = 1;
  [[maybe_unused]] auto n = ::write(wakeWrite, &byte, 1);
  errno = saved;
}

}  // namespace

void WatchStopSignals(QObject& owner, std::function<void()> onStop) {
  if (wakeRead < 0) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
  auto* notifier = new QSocketNotifier(wakeRead, QSocketNotifier::Read, &owner);
  QObject::connect(notifier, &QSocketNotifier::activated, &owner, [onStop = std::move(onStop)] {
    char bytes[512];
    while (::read(wakeRead, bytes, sizeof bytes) > 0) {
    }
    onStop();
  });
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace sora
