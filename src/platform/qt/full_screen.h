#pragma once
// The window's picture over the whole screen: the game's widgets are drawn into a picture of the
// window's client size and shown at the largest whole scale that fits the screen, centred on
// black (on a screen smaller than the picture itself, all of it made smaller to fit). The pointer's place is mapped
// back onto the widgets, so that every control answers as it does in the window.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace sora {

// The window over the whole screen as the desktop's own full-screen state (a window manager's
// _NET_WM_STATE_FULLSCREEN, a compositor's), so that no panel or dock stays drawn over it; where
// nothing manages windows (a bare X server) the window covers the screen itself. Leaving it gives
// back the window where it stood.
class FullScreenWindow {
 public:
  void Enter(QWidget& window);
  void Leave(QWidget& window, QSize clientSize);
  // The window system changed the window's state (a frame's button, a pager, the compositor).
  void StateChanged(QWidget& window, bool fullScreen, QSize clientSize);
  // The window system gave the window, not full screen, a size (a maximise it came back to).
  void Resized(QWidget& window, QSize clientSize);

 private:
  std::optional<QPoint> clientOrigin_;  // where the window's own corner stood, on X
  QPoint framePosition_;                // where its frame's corner stood, as Qt has it
  bool managed_ = false;                // a window manager holds the full-screen state
};

class FullScreenPicture : public QWidget {
 public:
  // content holds the game's widgets; clientHeight is how much of it the player sees.
  FullScreenPicture(QWidget* window, QWidget* content, int clientHeight);

  void SetClientHeight(int height);
  // The window shaking: the picture moves by this many client pixels.
  void SetShake(QPoint offset);
  qreal Scale() const { return scale_; }  // whole, but below 1 on a screen smaller than the picture
  // Where a point of this widget lies on the window's client area (outside it when off the picture).
  QPoint ToClient(QPointF at) const;
  // Where a point of the window's client area shows on this widget (the middle of its square).
  QPoint FromClient(QPoint client) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override { Forward(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Forward(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Forward(e); }
  void mouseMoveEvent(QMouseEvent* e) override { Forward(e); }
  bool event(QEvent* e) override;

 private:
  void Layout();
  void Forward(QMouseEvent* e);
  // The game's widget under a point of the picture, and where on it; none off the picture.
  QWidget* WidgetAt(QPointF at, QPoint* local) const;
  // The pointer came over another of the game's widgets: its cursor, and no tooltip of another.
  void Hover(QWidget* widget);
  QPointer<QWidget> hovered_;
  QWidget* content_;
  int clientHeight_;
  QPoint shake_;
  qreal scale_ = 1;
  QPointF origin_;             // the picture's top left corner, in this widget's pixels
  QPointer<QWidget> pressed_;  // takes every pointer event until the buttons are released
  QImage picture_;
};

}  // namespace sora
