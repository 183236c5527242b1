#pragma once
// A player's hand on the real window: the pointer is moved and its button pressed through the X
// server (XTest), so that every event passes through Qt's own delivery the way a player's does.
// Plays scenario scripts on the real game and keeps the same transcript as the headless host.
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/qt/desktop_game.h"
#include "platform/qt/dialogs.h"

typedef struct _XDisplay Display;

namespace sora::test {

// The pointer and its left button, driven through the X server. Points are given as Qt places
// them on the screen (mapToGlobal) in a window of the game's: a window manager that does not tell
// the window where it put it (weston) leaves Qt believing it stands where it asked to be, so each
// point is moved by how far the window really stands from there, as the X server has it.
class XPointer {
 public:
  XPointer();
  ~XPointer();
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;
  bool Usable() const { return display_ != nullptr && windows_ != nullptr; }
  void MoveTo(const QWidget* window, QPoint global);
  QPoint Where(const QWidget* window) const;
  // The window has the X server's keyboard focus.
  bool Focused(const QWidget* window) const;
  void Press();
  void Release();

 private:
  QPoint Misplaced(const QWidget* window) const;  // where the window stands less where Qt believes
  Display* display_ = nullptr;                    // where the hand moves the pointer
  Display* windows_ = nullptr;                    // where the game's windows are
};

// The keyboard, driven through the X server: each key pressed and let go as a hand does.
class XKeyboard {
 public:
  XKeyboard();
  ~XKeyboard();
  XKeyboard(const XKeyboard&) = delete;
  XKeyboard& operator=(const XKeyboard&) = delete;
  bool Usable() const { return display_ != nullptr; }
  // A key by its X name (Tab, Return, space, Escape, F11, ...), with Shift held for `shifted`.
  void Tap(const char* keysym, bool shifted = false);
  void Press(const char* keysym);
  void Release(const char* keysym);

 private:
  Display* display_ = nullptr;
};

// A point where the pointer rests on the control's own face, not on a control lying over it.
// Returns false when none of it can be seen but at `avoid`.
bool OwnPoint(QWidget* window, QWidget* control, QPoint* global, QPoint avoid);

// How the hand moves while it clicks: held still, or moving a pixel between press and release;
// or no pointer at all: the keyboard alone, or a gamepad alone (SDL's virtual pad), answering the
// questions too.
enum class Hand { Still, Moving, Keyboard, Pad };

// The real game, in this process, with a transcript and a recording of its input.
class RealGame {
 public:
  RealGame(const std::filesystem::path& folder, std::uint64_t seed);
  ~RealGame();
  // Plays the commands through the pointer; false with a reason when one cannot be played.
  bool Play(const std::vector<ScriptCommand>& commands, Hand hand, std::string* why);
  // Closes the window the way a player does and waits until the hero is saved.
  bool Close();
  std::vector<std::string> Transcript() const;
  // The input lines of the recording the game wrote at close (no waits, no seed line).
  std::vector<std::string> RecordedInput() const;
  std::vector<std::string> failures;  // expectations that did not hold
  DesktopGame& desktop() { return *desktop_; }

  // The hand itself, for what lies between the events a script names.
  XPointer& pointer() { return pointer_; }
  XKeyboard& keyboard() { return keyboard_; }
  // Moves the pointer onto a point of the control's own face; false with a reason.
  bool PointAt(const std::string& name, std::string* why);
  // Waits until at least `inputs` inputs since `since` (a HandledCount) and everything after
  // them have been handled, and the timers have had their turn.
  bool Settle(std::string* why, std::uint64_t since, int inputs);

 private:
  bool Input(const ScriptCommand& c, Hand hand, std::string* why);
  bool Key(const std::string& name, std::string* why);
  void AnswerOpenQuestion();
  void OnGameThread(std::function<void(Game&)> work);
  class Tap;
  std::filesystem::path record_;
  XPointer pointer_;
  XKeyboard keyboard_;
  Hand hand_ = Hand::Still;
  bool answering_ = false;  // a question is being answered by the pad
  // The virtual pad, plugged in for a game played with it.
  bool PlugInPad(std::string* why);
  void PadPress(const std::string& key);
  int virtualPad_ = -1;
  void* joystick_ = nullptr;  // SDL_Joystick
  std::unique_ptr<DesktopGame> desktop_;
  Tap* tap_ = nullptr;
  std::deque<bool> answers_;
  QTimer answerer_;
  QWidget* seen_ = nullptr;        // the question seen at the last tick
  QPointer<MessageBox> answered_;  // the question last clicked, until it is gone
  bool awaiting_ = false;          // the front answer was given to answered_
  std::chrono::steady_clock::time_point clickedAt_;
  std::string unanswered_;
  QPoint at_;  // where the pointer rests
};

// The same commands on the headless host: its transcript and its recorded input.
struct HeadlessRun {
  std::vector<std::string> transcript, input;
  std::string error;
};
HeadlessRun PlayHeadless(const std::filesystem::path& folder, std::uint64_t seed,
                         const std::vector<ScriptCommand>& commands);

// The input lines of a recording: without waits, the seed and comments.
std::vector<std::string> InputLines(const std::vector<std::string>& recording);

}  // namespace sora::test
