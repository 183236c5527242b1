// The game's message boxes: the question's はい and いいえ, いいえ by default and for Escape, and a
// mark of the box's own on each.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStyle>

#include "platform/qt/dialogs.h"
#include "platform/qt/qt_host.h"

namespace sora::test {
namespace {

TEST(Dialogs, AQuestionIsAnsweredYesOnlyByItsYesButton) {
  QMessageBox box;
  QAbstractButton* yes = SetUpBox(box, DialogKind::Question, QString::fromUtf8("泊まりますか？"));
  ASSERT_EQ(box.buttons().size(), 2);
  QAbstractButton* no = box.buttons()[0] == yes ? box.buttons()[1] : box.buttons()[0];
  EXPECT_EQ(yes->text(), QString::fromUtf8("はい"));
  EXPECT_EQ(no->text(), QString::fromUtf8("いいえ"));
  EXPECT_EQ(box.buttonRole(yes), QMessageBox::YesRole);
  EXPECT_EQ(box.buttonRole(no), QMessageBox::NoRole);
  EXPECT_EQ(box.defaultButton(), no);
  EXPECT_EQ(box.escapeButton(), no);
  EXPECT_EQ(box.windowTitle(), DialogTitle());
  EXPECT_EQ(box.text(), QString::fromUtf8("泊まりますか？"));
  for (QAbstractButton* b : box.buttons()) EXPECT_TRUE(b->icon().isNull()) << "plain buttons";
}

TEST(Dialogs, AWarningAndAnErrorHaveOneOkButton) {
  for (DialogKind kind : {DialogKind::Warning, DialogKind::Error}) {
    QMessageBox box;
    QAbstractButton* ok = SetUpBox(box, kind, QStringLiteral("x"));
    ASSERT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.buttons()[0], ok);
    EXPECT_EQ(box.buttonRole(ok), QMessageBox::AcceptRole);
  }
}

// Each kind has its own mark, at the style's size for message box icons, see-through at its corners.
TEST(Dialogs, EachKindHasAMarkOfItsOwn) {
  QMessageBox box;
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  std::vector<QImage> marks;
  for (DialogKind kind : {DialogKind::Question, DialogKind::Warning, DialogKind::Error}) {
    const QImage mark = DialogMark(kind, box).toImage();
    EXPECT_EQ(mark.size() / mark.devicePixelRatio(), QSize(size, size));
    EXPECT_EQ(qAlpha(mark.pixel(0, 0)), 0);
    for (const QImage& other : marks) EXPECT_NE(mark, other);
    marks.push_back(mark);
  }
  SetUpBox(box, DialogKind::Question, QStringLiteral("x"));
  EXPECT_EQ(box.iconPixmap().toImage(), marks[0]);
}

}  // namespace
}  // namespace sora::test
