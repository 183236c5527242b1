#pragma once
// The game's Yes/No question and its notices, in Japanese whatever language the system speaks:
// a small modal box of the game's own over its window, the mark of its kind, the text, and はい
// and いいえ (いいえ chosen at first) or OK. The game's window stays open to its own close box
// while a box is up (it drops every other input meanwhile), so that closing the game with a
// question open answers it No.
#include <windows.h>
#undef PlaySound  // the system's name for PlaySoundW, not the game's

#include <string>

namespace sora::win {

enum class DialogKind { Question, Warning, Error };

// The title of the game's boxes: the program's short name.
const wchar_t* DialogTitle();

// Shows the box and waits for the answer, running the window thread's messages meanwhile; true
// for はい (or OK). owner may be null (no window yet).
bool AskBox(HWND owner, DialogKind kind, const std::wstring& text);
// The box open now, answered No (or taken as read) from any thread; nothing when none is open.
void DismissOpenBox();
// A box is open on the window thread.
bool BoxOpen();

}  // namespace sora::win
