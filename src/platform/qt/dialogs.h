#pragma once
// The game's message boxes: a question answered はい or いいえ, a warning and an error. Each bears
// a mark of the game's own drawing: Qt's standard marks come from the desktop's icon theme, which
// is searched and decoded for the first box shown, most of a MiB for one small picture, and so
// are the marks on its standard buttons.
#include <QMessageBox>
#include <QPixmap>

namespace sora {

enum class DialogKind { Question, Warning, Error };

// The mark of a box of that kind, at the size the style gives message box icons.
QPixmap DialogMark(DialogKind kind, const QWidget& box);

// Sets up a box of that kind with the game's title, mark and plain buttons: はい and いいえ for a
// question (いいえ the default, and Escape's answer), OK for the others. Returns the button that
// means yes (OK for the others).
QAbstractButton* SetUpBox(QMessageBox& box, DialogKind kind, const QString& text);

}  // namespace sora
