// Texts fit their labels in the fonts the window draws with, and no label's text runs into
// another's.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string_view>
#include <vector>

#include "fixture.h"
#include "platform/qt/widgets.h"
#include "story/story.h"
#include "ui/design.h"

namespace sora::test {
namespace {

struct TextBox {
  QRect box;  // the label in its parent's pixels, grown where it grows with its text
  QRect ink;  // the rows and columns its text takes
  int lines = 0;
  bool clipped = false;  // a line, or part of one, falls outside the label
};

// Wrapped labels keep their size; labels that do not wrap grow with their text when they are
// left-aligned. The last line's descent holds none of the Japanese glyphs' ink, so only a line
// cut into above it counts as clipped.
TextBox Measure(const ControlDesign& d, const std::string& utf8) {
  QFontMetrics m(ToQFont(d.font));
  QString text = Decode(ToSjis(utf8));
  int flags = Qt::AlignTop | (d.wordWrap ? Qt::TextWordWrap : 0);
  QRect need = m.boundingRect(QRect(0, 0, d.wordWrap ? d.width : 4000, 4000), flags | Qt::AlignLeft, text);
  TextBox t;
  t.box = QRect(d.left, d.top, d.width, d.height);
  if (!d.wordWrap && d.align == Align::Left)
    t.box.setSize(QSize(std::max(d.width, need.width() + 1), std::max(d.height, need.height())));
  int inkHeight = need.height() - m.descent();
  int x = d.align == Align::Center  ? (t.box.width() - need.width()) / 2
          : d.align == Align::Right ? t.box.width() - need.width()
                                    : 0;
  t.ink = QRect(t.box.left() + x, t.box.top(), need.width(), std::min(inkHeight, t.box.height()));
  t.lines = need.height() / m.lineSpacing();
  t.clipped = inkHeight > t.box.height() || need.width() > t.box.width();
  return t;
}

bool Placeholder(const ControlDesign& d) { return !*d.caption || std::string_view(d.caption) == d.name; }

TEST(TextFit, EveryDesignTextFitsItsLabel) {
  for (const ControlDesign& d : WindowDesign()) {
    if (d.kind != Kind::Label || Placeholder(d)) continue;
    TextBox t = Measure(d, d.caption);
    EXPECT_FALSE(t.clipped) << d.name << ": " << t.lines << " lines need " << t.ink.width() << " x " << t.ink.height()
                            << " in " << t.box.width() << " x " << t.box.height();
  }
}

// A button's caption stands on one line, clear of its frame.
TEST(TextFit, EveryButtonCaptionFitsItsButton) {
  constexpr int kFrame = 4;  // each side
  for (const ControlDesign& d : WindowDesign()) {
    if (d.kind != Kind::Button) continue;
    QFontMetrics m(ToQFont(d.font));
    int need = m.horizontalAdvance(Decode(ToSjis(d.caption)));
    EXPECT_LE(need + 2 * kFrame, d.width) << d.name << " \"" << d.caption << "\"";
    EXPECT_LE(m.ascent() + 2, d.height) << d.name;
  }
}

// Shadowed titles lie over their shadow on purpose.
bool Shadow(std::string_view a, std::string_view b) {
  auto pair = [&](std::string_view x, std::string_view y) { return (a == x && b == y) || (a == y && b == x); };
  return pair("Label40", "Label22") || pair("Label79", "Label27");
}

TEST(TextFit, NoLabelsTextRunsIntoAnother) {
  std::vector<const ControlDesign*> labels;
  for (const ControlDesign& d : WindowDesign())
    if (d.kind == Kind::Label && !Placeholder(d)) labels.push_back(&d);
  for (const ControlDesign* a : labels) {
    for (const ControlDesign* b : labels) {
      if (a >= b || std::string_view(a->parent) != b->parent || Shadow(a->name, b->name)) continue;
      TextBox ta = Measure(*a, a->caption), tb = Measure(*b, b->caption);
      // b lies over a: its text over a's, and its whole box if it has a colour of its own.
      bool opaque = !b->transparent && !b->parentColor;
      QRect ra = ta.ink, rb = opaque ? tb.box : tb.ink;
      EXPECT_FALSE(ra.intersects(rb)) << a->name << " and " << b->name << " in " << a->parent;
    }
  }
}

class RuntimeTextFit : public GameTest {};

// Texts the game writes into its wrapped labels: the endings' captions and the figures' notes.
TEST_F(RuntimeTextFit, EndingCaptionsAndFigureNotesFit) {
  const ControlDesign& ending = *g.form.Get(g.form.Id("end_l")).design;
  for (int k = 0; k < 4; ++k) {
    Draws({k});
    ShowEnding(g);
    std::string caption = Caption("end_l");
    TextBox t = Measure(ending, caption);
    EXPECT_FALSE(t.clipped) << "ending " << k << ": " << t.lines << " lines in " << t.box.height() << ": " << caption;
  }
  const ControlDesign& note = *g.form.Get(g.form.Id("f_moji")).design;
  g.c("my_box").Move(156, 0);  // where start-up puts the home
  for (int k = 1; k <= 16; ++k) {
    std::string image = "Image" + std::to_string(k);
    ShowPanel("my_box");
    g.c(image).Show();
    Move(image);
    ASSERT_NE(Caption("f_moji"), "") << image;
    TextBox t = Measure(note, Caption("f_moji"));
    EXPECT_FALSE(t.clipped) << image << ": " << t.lines << " lines need " << t.ink.height() << " in " << t.box.height()
                            << ": " << Caption("f_moji");
  }
}

}  // namespace
}  // namespace sora::test
