// The game's message boxes: the question's はい and いいえ, いいえ at first and for Escape or a close,
// the keys that choose between them, a mark of the box's own, and room for the whole text.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/qt/dialogs.h"
#include "platform/qt/qt_host.h"

namespace sora::test {
namespace {

TEST(Dialogs, AQuestionHasPlainYesAndNoButtonsWithNoChosenFirst) {
  MessageBox box(DialogKind::Question, QString::fromUtf8("泊まりますか？"));
  ASSERT_NE(box.YesButton(), nullptr);
  ASSERT_NE(box.NoButton(), nullptr);
  EXPECT_EQ(box.YesButton()->text(), QString::fromUtf8("はい"));
  EXPECT_EQ(box.NoButton()->text(), QString::fromUtf8("いいえ"));
  EXPECT_TRUE(box.NoButton()->isDefault());
  EXPECT_FALSE(box.YesButton()->isDefault());
  EXPECT_EQ(box.windowTitle(), DialogTitle());
  EXPECT_EQ(box.Text(), QString::fromUtf8("泊まりますか？"));
  for (QPushButton* b : {box.YesButton(), box.NoButton()}) EXPECT_TRUE(b->icon().isNull()) << "plain buttons";
}

TEST(Dialogs, AWarningAndAnErrorHaveOneOkButton) {
  for (DialogKind kind : {DialogKind::Warning, DialogKind::Error}) {
    MessageBox box(kind, QStringLiteral("x"));
    ASSERT_NE(box.YesButton(), nullptr);
    EXPECT_EQ(box.YesButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.NoButton(), nullptr);
    EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);
    EXPECT_TRUE(box.YesButton()->isDefault());
  }
}

// What the player does once the question shows, and the answer the game gets.
struct AnswerCase {
  const char* name;
  std::function<void(MessageBox&)> act;
  bool yes;
};

TEST(Dialogs, AQuestionIsAnsweredYesOnlyByItsYesButton) {
  const AnswerCase cases[] = {
      {"click はい", [](MessageBox& b) { QTest::mouseClick(b.YesButton(), Qt::LeftButton); }, true},
      {"click いいえ", [](MessageBox& b) { QTest::mouseClick(b.NoButton(), Qt::LeftButton); }, false},
      {"Enter at first", [](MessageBox&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, false},
      {"Space at first", [](MessageBox&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }, false},
      {"Escape", [](MessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, false},
      {"closed", [](MessageBox& b) { b.close(); }, false},
      {"Tab, then Enter",
       [](MessageBox&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       },
       true},
      {"Left, then Space",
       [](MessageBox&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
       },
       true},
  };
  for (const AnswerCase& c : cases) {
    MessageBox box(DialogKind::Question, QString::fromUtf8("泊まりますか？"));
    QTimer::singleShot(0, &box, [&] {
      QApplication::setActiveWindow(&box);
      c.act(box);
    });
    QTimer::singleShot(3000, &box, [&] { box.done(-1); });  // no answer: the case fails below
    const int result = box.exec();
    EXPECT_NE(result, -1) << c.name << ": unanswered";
    EXPECT_EQ(result == QDialog::Accepted, c.yes) << c.name;
  }
}

// Each kind has its own mark, at the style's size for message box icons, see-through at its corners.
TEST(Dialogs, EachKindHasAMarkOfItsOwn) {
  QWidget widget;
  const int size = widget.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &widget);
  std::vector<QImage> marks;
  for (DialogKind kind : {DialogKind::Question, DialogKind::Warning, DialogKind::Error}) {
    const QImage mark = DialogMark(kind, widget).toImage();
    EXPECT_EQ(mark.size() / mark.devicePixelRatio(), QSize(size, size));
    EXPECT_EQ(qAlpha(mark.pixel(0, 0)), 0);
    for (const QImage& other : marks) EXPECT_NE(mark, other);
    marks.push_back(mark);
  }
  EXPECT_EQ(MessageBox(DialogKind::Question, QStringLiteral("x")).Mark().toImage(), marks[0]);
}

// A long text wraps within the box, and the buttons stand below it, inside the box.
TEST(Dialogs, TheWholeTextHasRoomAboveTheButtons) {
  const QString texts[] = {
      QString::fromUtf8("はい"),
      QString::fromUtf8(
          "ゲームを始められません。ゲームのフォルダ（dat と cg）のファイルが見つからないか、壊れています。\n\n"
          "くわしいことは次のファイルに書きました：\n/home/player/.local/state/soramina4/warnings.log"),
  };
  for (const QString& text : texts) {
    MessageBox box(DialogKind::Error, text);
    const QRect area = box.TextArea();
    const QRect needed = box.fontMetrics().boundingRect(area, Qt::TextWordWrap | Qt::TextExpandTabs, text);
    EXPECT_LE(needed.height(), area.height()) << text.toStdString();
    EXPECT_LE(needed.width(), area.width()) << text.toStdString();
    EXPECT_TRUE(box.rect().contains(area)) << text.toStdString();
    const QRect button = box.YesButton()->geometry();
    EXPECT_GT(button.top(), area.bottom()) << text.toStdString();
    EXPECT_TRUE(box.rect().contains(button)) << text.toStdString();
  }
}

}  // namespace
}  // namespace sora::test
