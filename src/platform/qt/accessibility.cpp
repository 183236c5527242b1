#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

#include <string_view>

#include "platform/qt/widgets.h"

namespace sora {

namespace {

// The pictures a player sees, told in a few words.
struct Description {
  std::string_view control;
  const char* words;
};
constexpr Description kPictures[] = {
    {"cg", "場面の絵"},          {"start_cg", "タイトルの絵"},   {"jau_cg", "ヂャウの絵"},
    {"room", "わがやの部屋"},    {"hana", "植物の絵"},           {"cg_f", "フィギュアの絵"},
    {"open_cg", "オープニング"}, {"end_cg", "エンディングの絵"}, {"end_cg2", "スターダンスの絵"},
    {"Image19", "剣の絵"},       {"Image20", "カードの絵"},
};

QString PictureWords(const std::string& name) {
  for (const Description& d : kPictures)
    if (d.control == name) return QString::fromUtf8(d.words);
  if (name.starts_with("Image")) return QString::fromUtf8("フィギュア");  // the home's figures
  return QString::fromUtf8("絵");
}

// Something of the widget is on the screen, not covered by a panel nor past the window's edge.
bool Offered(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

// A label, picture, shape, gauge or panel the view paints itself.
class PaintedAccessible : public QAccessibleWidget {
 public:
  explicit PaintedAccessible(PaintedWidget* w) : QAccessibleWidget(w, RoleOf(w->link.kind)), widget_(w) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !widget_->link.control) return QAccessibleWidget::text(t);
    const Control& c = *widget_->link.control;
    if (c.kind == Kind::Image) return PictureWords(c.design->name);
    if (c.kind == Kind::Gauge) return QString::number(c.value) + QLatin1Char('/') + QString::number(c.maxValue);
    return Decode(c.caption);  // a label or a panel: its text, the status panel's lines among them
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (!Offered(widget_)) s.invisible = true;
    return s;
  }

 private:
  static QAccessible::Role RoleOf(Kind k) {
    switch (k) {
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

}  // namespace

QAccessibleInterface* GameAccessible(const QString&, QObject* object) {
  if (auto* b = dynamic_cast<ButtonWidget*>(object)) return new ButtonAccessible(b);
  if (auto* p = dynamic_cast<PaintedWidget*>(object)) return new PaintedAccessible(p);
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
