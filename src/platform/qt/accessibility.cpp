#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

#include <string_view>

#include "platform/qt/dialogs.h"
#include "platform/qt/widgets.h"
#include "ui/spoken.h"

namespace sora {

namespace {

QString PictureWords(const std::string& name) { return QString::fromUtf8(sora::PictureWords(name)); }

// Something of the widget is on the screen, not covered by a panel nor past the window's edge.
bool Offered(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

// The message window, where each message is typed.
constexpr std::string_view kMessageWindow = "moji_l";

// A label drawn under another of the same text, a little offset: the title's shadow. The player
// reads the text once, and so does the reader.
bool Shadow(const PaintedWidget* label) {
  const QObjectList& siblings = label->parentWidget()->children();  // the last child is drawn on top
  for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
    const auto* above = dynamic_cast<const PaintedWidget*>(siblings[i]);
    if (above && above->link.kind == Kind::Label && above->link.control && above->isVisible() &&
        above->link.control->caption == label->link.control->caption && above->geometry().intersects(label->geometry()))
      return true;
  }
  return false;
}

// A label, picture, shape, gauge or panel the view paints itself.
// The message window is a notification: each message, once typed, is told as it appears.
class PaintedAccessible : public QAccessibleWidget {
 public:
  explicit PaintedAccessible(PaintedWidget* w) : QAccessibleWidget(w, RoleOf(w)), widget_(w) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !widget_->link.control) return QAccessibleWidget::text(t);
    const Control& c = *widget_->link.control;
    if (role() == QAccessible::Notification) return widget_->accessibleName();  // the message told
    if (c.kind == Kind::Image) return PictureWords(c.design->name);
    if (c.kind == Kind::Shape) return QString();  // a frame or a mark: nothing to read
    if (c.kind == Kind::Gauge) return QString::number(c.value) + QLatin1Char('/') + QString::number(c.maxValue);
    return Decode(c.caption);  // a label or a panel: its text, the status panel's lines among them
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (!Offered(widget_) || NothingToTell()) s.invisible = true;
    return s;
  }

 private:
  // An empty label or a shape says nothing to a reader; a shadow says again what its label says.
  bool NothingToTell() const {
    const Control* c = widget_->link.control.get();
    if (!c || (c->kind != Kind::Label && c->kind != Kind::Shape)) return false;
    return c->caption.empty() || (c->kind == Kind::Label && Shadow(widget_));
  }
  static QAccessible::Role RoleOf(const PaintedWidget* w) {
    if (w->link.control && w->link.control->design->name == kMessageWindow) return QAccessible::Notification;
    switch (w->link.kind) {
      case Kind::Label: return QAccessible::StaticText;
      case Kind::Image:
      case Kind::Shape: return QAccessible::Graphic;
      case Kind::Gauge: return QAccessible::ProgressBar;
      default: return QAccessible::Grouping;
    }
  }
  PaintedWidget* widget_;
};

// A button: its caption, pressed as a click; invisible where the player cannot see it.
class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(ButtonWidget* w) : QAccessibleWidget(w, QAccessible::Button), button_(w) {
    addControllingSignal(QStringLiteral("clicked(bool)"));
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return button_->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    if (!Offered(button_)) s.invisible = true;
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && Offered(button_)) button_->click();
  }

 private:
  ButtonWidget* button_;
};

// A question or a notice: an alert, read with its title, its text (a part of its own, which a
// reader reads with the buttons) and its buttons.
class BoxAccessible : public QAccessibleWidget {
 public:
  explicit BoxAccessible(MessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage), box_(box) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return box_->Text();
    return QAccessibleWidget::text(t);
  }

 private:
  MessageBox* box_;
};

class BoxTextAccessible : public QAccessibleWidget {
 public:
  explicit BoxTextAccessible(MessageBoxText* part) : QAccessibleWidget(part, QAccessible::StaticText), part_(part) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return part_->Text();
    return QAccessibleWidget::text(t);
  }

 private:
  MessageBoxText* part_;
};

}  // namespace

QAccessibleInterface* GameAccessible(const QString&, QObject* object) {
  if (auto* b = dynamic_cast<ButtonWidget*>(object)) return new ButtonAccessible(b);
  if (auto* p = dynamic_cast<PaintedWidget*>(object)) return new PaintedAccessible(p);
  if (auto* box = qobject_cast<MessageBox*>(object)) return new BoxAccessible(box);
  if (auto* part = dynamic_cast<MessageBoxText*>(object)) return new BoxTextAccessible(part);
  return nullptr;
}

void InstallGameAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(GameAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace sora
