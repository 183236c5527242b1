#pragma once
// The Qt view: one real widget per control of the window's design. It only ever shows frames
// the game published, and sends the player's input to the game's event loop.
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/full_screen.h"
#include "ui/event_loop.h"
#include "ui/focus.h"
#include "ui/form.h"

namespace sora {

class FocusRing;
class GameView : public QWidget {
  Q_OBJECT
 public:
  // post sends input to the game; resDir holds the glyphs of the bitmap buttons.
  GameView(const Form& form, std::function<void(const InputEvent&)> post, const std::filesystem::path& resDir);

  // Warns in the log about Japanese fonts that are not installed. Slow: it sets up Qt's font
  // database, which the first frame would otherwise do. Any thread: the font database is
  // shared and safe to use from each.
  static void CheckFonts();
  // Makes the face of most captions the application's font and opens it for this thread (each
  // thread keeps its own open fonts); once the fonts are checked.
  void OpenCaptionFace();
  // The window's icon, in the sizes a desktop shows.
  void SetIcon();
  // Shows a frame (GUI thread): applied to the widgets and painted before it returns.
  void Apply(const std::shared_ptr<const Frame>& frame);
  // Refreshes a second of the screen the window is on; 60 when the screen does not say.
  double RefreshRate() const;
  // The widget that shows a control, for tests that click real widgets.
  QWidget* WidgetOf(const std::string& name) const;
  // Sets how the window closes: the game saves first and then calls back.
  void SetCloseHandler(std::function<void()> onClose) { onClose_ = std::move(onClose); }
  void AllowClose() { closeAllowed_ = true; }
  std::uint64_t FramesShown() const { return framesShown_; }
  // Full screen (F11, Alt+Enter): the window's picture at the largest whole scale that fits,
  // centred on black.
  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_ != nullptr; }
  // The full-screen picture while it shows, for tests that point at it.
  QWidget* FullScreenSurface() const;
  // A key of the game, from the keyboard or a gamepad: sent to the game, which moves its focus.
  void PressKey(Key key);
  // The control the last frame shown rings (kNoControl: none, the pointer leads).
  ControlId RingedControl() const;
  // A message typed in full into the message window (CP932): told to a screen reader once, whole.
  void Announce(const std::string& sjis);
  const QString& LastAnnounced() const { return announced_; }

 signals:
  // The first frame is about to be applied, the window's size already set: the window can be
  // shown now, so that the window system maps it while the frame's widgets are made.
  void FirstFrameComing();
  void FirstFrameShown();
  void FullScreenChanged(bool on);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build(const Form& form, const std::filesystem::path& resDir);
  void ApplyControl(int index, const Control& c);
  QWidget* CreateWidget(int id, const Control& c);
  void Restack(int parentId);
  void ShowFocus();               // the ring, and the toolkit's focus (for screen readers) on the game's
  QPoint WindowSystemPosition();  // the window's corner on the screen, in the screen's pixels
  void MoveOnWindowSystem(QPoint at);
  std::function<void(const InputEvent&)> post_;
  std::function<void()> onClose_;
  bool closeAllowed_ = false;
  QWidget* content_ = nullptr;              // everything inside the window; shifted while it shakes
  std::vector<QWidget*> widgets_;           // nullptr until the control first shows
  std::vector<std::vector<int>> children_;  // by parent, in the design's order (0: the window)
  std::vector<int> restack_;                // parents that got new widgets in the frame being applied
  std::filesystem::path resDir_;
  std::vector<std::string> names_;
  std::vector<bool> unfitted_;      // a label that grows to fit its text, not yet measured
  bool visibilityChanged_ = false;  // in the frame being applied
  std::shared_ptr<const Frame> shown_;
  QPoint home_;    // where the window stands when it is not shaking, in the screen's pixels
  QPoint shaken_;  // the offset the window is moved by now
  bool moveWindowToShake_ = false;
  std::uint64_t framesShown_ = 0;
  FullScreenPicture* fullScreen_ = nullptr;
  FocusRing* ring_ = nullptr;
  QString announced_;
  bool messageNamed_ = false;  // the message window has its first name
  int IdOf(const std::string& name) const;
  QString HoverHelp(int id) const;  // what the pointer on the control would show, in words
  // What the message window tells a screen reader: a message once it is typed in full (never a
  // part of it), a text set at once as it appears.
  void TellMessage(const Frame* previous, const Frame& now);
  void Tell(const QString& text);
  FullScreenWindow fullScreenWindow_;
  // When the full-screen key was last let go: a repeat of a held key comes as a release and a
  // press at the same moment, which Qt does not always tell from a new press (XWayland).
  struct Release {
    int key;
    std::uint64_t at;
  };
  std::optional<Release> fullScreenKeyReleased_;
};

}  // namespace sora
