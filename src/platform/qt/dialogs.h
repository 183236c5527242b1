#pragma once
// The game's message boxes: a question answered はい or いいえ, a warning and an error. A box is
// made of what the window already uses, a painted face and plain push buttons: Qt's QMessageBox
// brings a label, a layout and a button box of its own, about a MiB of Qt's code read in for the
// first question, and the desktop's icon theme, searched and decoded for its marks.
#include <QDialog>
#include <QPixmap>

class QPushButton;

namespace sora {

enum class DialogKind { Question, Warning, Error };

// The mark of a box of that kind, at the size the style gives message box icons.
QPixmap DialogMark(DialogKind kind, const QWidget& box);

// Where a box's text stands: the box paints the text, and this part, which paints nothing, is
// what a screen reader reads of it.
class MessageBoxText : public QWidget {
 public:
  MessageBoxText(const QString& text, QWidget* box) : QWidget(box), text_(text) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

// A box with the game's title, its kind's mark, the text, and はい and いいえ for a question (いいえ
// the default and the answer to Escape or to closing the box) or OK for the others.
class MessageBox : public QDialog {
  Q_OBJECT

 public:
  MessageBox(DialogKind kind, const QString& text, QWidget* parent = nullptr);

  // Shows the box and waits for its answer: true for the yes button.
  bool Ask() { return exec() == QDialog::Accepted; }

  QPushButton* YesButton() const { return yes_; }  // はい, or OK
  QPushButton* NoButton() const { return no_; }    // いいえ; none beside OK
  const QString& Text() const { return text_; }
  const QPixmap& Mark() const { return mark_; }
  QRect TextArea() const { return textArea_; }  // where the text is drawn

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QPixmap mark_;
  QRect textArea_;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
};

}  // namespace sora
