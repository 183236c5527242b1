#pragma once
// SIGTERM, SIGINT and SIGHUP (the session ending, a terminal, a user's kill): the game closes the
// ordinary way, so the hero is saved. Any number of them may come, from any thread and at any
// moment: each one only wakes the GUI thread, and the game stops once.
#include <functional>

class QObject;

namespace sora {

// Installs the handlers. `onStop` runs on the calling thread's event loop after one or more of the
// signals came (many at once are told once); it lives as long as `owner`. Signals that come once
// `owner` is gone do nothing.
void WatchStopSignals(QObject& owner, std::function<void()> onStop);

}  // namespace sora
