#pragma once
// The widgets that stand for the design's control kinds. Each paints itself from the control
// as it stood in the last frame shown.
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <functional>
#include <memory>

#include "ui/event_loop.h"
#include "ui/form.h"

namespace sora {

QColor ToQColor(Color c);
QFont ToQFont(const Font& f);
QString Decode(const std::string& sjis);  // CP932 to text, line breaks for CR

// A label's text as the view draws it: its lines, the distance between them, where the first
// line's baseline lies below the label's top, and the widest line.
struct LabelLayout {
  std::vector<std::string> lines;  // CP932
  int pitch = 0;
  int baseline = 0;
  int width = 0;
};
// wrapWidth is the label's width, used when the label wraps its words.
LabelLayout LayOutLabel(const Control& c, int wrapWidth);

using PostFn = std::function<void(const InputEvent&)>;

// Common part: the control it shows and where its input goes.
struct ControlLink {
  ControlId id = kNoControl;
  PostFn post;
  std::shared_ptr<const Control> control;
  std::shared_ptr<const Control> parent;  // for a label's parent colour
  Kind kind = Kind::Label;
};

// Panels, labels, images, shapes and gauges paint themselves.
// A transparent picture with its see-through colour taken out, kept while the picture stays.
struct SeeThroughCache {
  std::uint64_t key = 0;  // the picture's key (Picture::Key)
  QImage image;
};

// A label's last layout, kept while its text, font and width stay the same, so that fitting the
// label and painting it share one layout instead of each making its own.
struct LabelLayoutCache {
  std::string caption;
  Font font;
  int wrapWidth = -1;
  LabelLayout layout;
};

class PaintedWidget : public QWidget {
 public:
  PaintedWidget(QWidget* parent, ControlLink link);
  ControlLink link;
  // LayOutLabel(c, wrapWidth), laid out again only when something it depends on has changed.
  const LabelLayout& Layout(const Control& c, int wrapWidth);

 private:
  SeeThroughCache seeThrough_;
  LabelLayoutCache layout_;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
};

class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(QWidget* parent, ControlLink link);
  ControlLink link;

 protected:
  void mouseMoveEvent(QMouseEvent*) override;
};

class SliderWidget : public QSlider {
 public:
  SliderWidget(QWidget* parent, ControlLink link);
  ControlLink link;
  bool applying = false;  // the game setting the position raises no change

 protected:
  void mouseMoveEvent(QMouseEvent*) override;
};

class ListWidget : public QListWidget {
 public:
  ListWidget(QWidget* parent, ControlLink link);
  ControlLink link;

 protected:
  bool viewportEvent(QEvent* e) override;
  bool event(QEvent* e) override;
};

}  // namespace sora
