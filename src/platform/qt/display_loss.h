#pragma once
// Qt ends the process when the display goes away (the X server or the Wayland compositor gone,
// their connection broken, or any other fatal error of the platform), right after it says so in a
// message; on Wayland it says so twice, from two threads at once. The game answers the first
// report: it closes without its window, saves, and ends with the status of that save. Every other
// report waits until then, so that none ends the process while the hero is being saved.
#include <QtGlobal>

#include <functional>
#include <mutex>

class QString;

namespace sora {

// Whether a message of Qt's says the display is gone, or is fatal: the process ends after it.
bool EndsTheProcess(QtMsgType type, const QString& message);

class DisplayLoss {
 public:
  // `save` closes the game without its window and saves it, and gives the exit status; `end` ends
  // the process with that status (EndProcess; a test gives its own).
  DisplayLoss(std::function<int()> save, std::function<void(int status)> end);

  // A report of the loss, from any thread: the first saves and ends, every other one returns only
  // once the first is done (never, when `end` ends the process).
  void Report();
  // The game has ended by itself: later reports do nothing; one under way is waited for.
  void Disarm();

 private:
  std::function<int()> save_;
  std::function<void(int)> end_;
  std::once_flag once_;
};

// Ends the process at once with `status`, what is buffered for stdout and stderr written first:
// no destructor runs while Qt's threads may still be working.
[[noreturn]] void EndProcess(int status);

// Qt's messages pass through the game from now on (and on to where Qt would have written them):
// a loss goes to the DisplayLoss given to AnswerDisplayLoss. Before one is given (the window has
// not opened), a loss or a fatal message means the display cannot be used: the program says so
// and ends with `cannotStart`. Installed before the application is made.
void WatchQtMessages(int cannotStart);
// The game is running (nullptr: the watch goes back to the start's answer). The loss must outlive
// any report: Qt's threads may report up to the moment the process ends.
void AnswerDisplayLoss(DisplayLoss* loss);
// Qt's messages go back to where they went before WatchQtMessages.
void StopWatchingQtMessages();

}  // namespace sora
