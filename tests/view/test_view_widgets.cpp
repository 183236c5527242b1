// The view makes a control's widget when the control first shows, stacks it among its
// siblings as the design says, and fits labels to their text once they show.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include "core/text.h"
#include "platform/qt/view.h"
#include "platform/qt/widgets.h"

namespace sora::test {
namespace {

// A hidden panel holding a button and, declared after it, a label that lies under it.
const std::vector<ControlDesign> kDesign = {
    {.name = "Form1", .kind = Kind::Form, .width = 707, .height = 378, .caption = "窓"},
    {.name = "box", .kind = Kind::Panel, .left = 10, .top = 10, .width = 300, .height = 200, .visible = false},
    {.name = "go",
     .kind = Kind::Button,
     .parent = "box",
     .left = 10,
     .top = 10,
     .width = 80,
     .height = 24,
     .caption = "行く"},
    {.name = "tag",
     .kind = Kind::Label,
     .parent = "box",
     .left = 10,
     .top = 10,
     .width = 20,
     .height = 14,
     .caption = "ずっと長い見出し"},
    {.name = "top", .kind = Kind::Label, .left = 400, .top = 10, .width = 20, .height = 14, .caption = "窓の上"},
};

class ViewWidgets : public ::testing::Test {
 protected:
  ViewWidgets() : form(kDesign), view(form, [this](const InputEvent& e) { posted.push_back(e); }, {}) {}
  void Show() { view.Apply(form.Snapshot()); }
  int TextWidth(const char* utf8) {
    return QFontMetrics(ToQFont(form.Get(form.Id("tag")).font)).horizontalAdvance(QString::fromUtf8(utf8));
  }
  std::vector<InputEvent> posted;  // what the view hands the game, in order
  Form form;
  GameView view;
};

TEST_F(ViewWidgets, AHiddenPanelGetsItsWidgetsWhenItFirstShows) {
  Show();
  ASSERT_NE(view.WidgetOf("top"), nullptr);
  EXPECT_EQ(view.WidgetOf("box"), nullptr);
  EXPECT_EQ(view.WidgetOf("go"), nullptr);
  EXPECT_EQ(view.WidgetOf("tag"), nullptr);

  form.Edit(form.Id("box")).visible = true;
  Show();
  QWidget* box = view.WidgetOf("box");
  QWidget* go = view.WidgetOf("go");
  QWidget* tag = view.WidgetOf("tag");
  ASSERT_TRUE(box && go && tag);
  EXPECT_TRUE(box->isVisibleTo(&view) && go->isVisibleTo(&view) && tag->isVisibleTo(&view));
  EXPECT_EQ(go->parentWidget(), box);
  // Children are listed bottom to top: the label under the button, though made after it.
  const QObjectList& stack = box->children();
  EXPECT_LT(stack.indexOf(tag), stack.indexOf(go));
  EXPECT_GE(tag->width(), TextWidth("ずっと長い見出し"));
}

TEST_F(ViewWidgets, ALabelChangedWhileItsPanelWasHiddenFitsItsNewTextWhenShown) {
  form.Edit(form.Id("box")).visible = true;
  Show();
  form.Edit(form.Id("box")).visible = false;
  Show();
  form.Edit(form.Id("tag")).caption = ToSjis("もっとずっと長くなった見出しの文字");
  Show();
  form.Edit(form.Id("box")).visible = true;
  Show();
  EXPECT_GE(view.WidgetOf("tag")->width(), TextWidth("もっとずっと長くなった見出しの文字"));
}

// A label keeps its layout while its text stays; a new text is laid out and fitted anew.
TEST_F(ViewWidgets, AShownLabelFitsEachNewText) {
  Show();
  QWidget* top = view.WidgetOf("top");
  ASSERT_NE(top, nullptr);
  EXPECT_GE(top->width(), TextWidth("窓の上"));
  form.Edit(form.Id("top")).caption = ToSjis("窓の上にずっと長い見出し");
  Show();
  EXPECT_GE(top->width(), TextWidth("窓の上にずっと長い見出し"));
  form.Edit(form.Id("top")).font.px = 20;
  Show();
  EXPECT_GE(top->width(), QFontMetrics(ToQFont(form.Get(form.Id("top")).font))
                              .horizontalAdvance(QString::fromUtf8("窓の上にずっと長い見出し")));
}

// One pointer move is one move for the game: over the background it reaches FormMouseMove once
// (Qt would hand it on to the window behind), over a control only that control's move. The view
// is the one place that says so; the event loop folds only moves that wait their turn.
TEST_F(ViewWidgets, APointerMoveIsPostedOnceForTheControlUnderIt) {
  form.Edit(form.Id("box")).visible = true;
  Show();
  QWidget* top = view.WidgetOf("top");
  QWidget* go = view.WidgetOf("go");
  ASSERT_TRUE(top && go);
  QWidget* background = top->parentWidget();
  const struct {
    QWidget* widget;
    ControlId id;
  } cases[] = {{background, kNoControl}, {top, form.Id("top")}, {go, form.Id("go")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id == kNoControl ? std::string("the background") : form.Name(c.id));
    posted.clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), c.widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(c.widget, &move);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, InputEvent::MouseMove);
    EXPECT_EQ(posted[0].id, c.id);
  }
}

}  // namespace
}  // namespace sora::test
