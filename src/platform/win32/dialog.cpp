/*
 * Runs a modal message box whose icon, text and buttons are measured and placed when it opens.
 * AskBox keeps a Box on its stack and hands its address to BoxProc, which stores it with the
 * window and writes the answer into it before ending the dialog. The atomic openBox is what other
 * threads see: it is set as the box opens and cleared once it is answered. DismissOpenBox posts a
 * cancel to that window, so the answer takes the same path as a click.
 */
#include "platform/win32/dialog.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/win32/view_faces.h"

namespace sora::win {

namespace {

// Where a box's parts stand, in pixels.
constexpr int kMargin = 12, kGap = 12, kButtonGap = 6, kWidestText = 420, kButtonWidth = 80, kButtonHeight = 26;
constexpr int kIdYes = IDYES, kIdNo = IDNO, kIdOk = IDOK;

std::atomic<HWND> openBox = nullptr;

// Lives on AskBox's stack for as long as the modal loop runs. yes starts false, so a dialog that
// could not be created also answers No.
struct Box {
  HWND owner;
  DialogKind kind;
  std::wstring text;
  RECT textArea{};
  HICON mark = nullptr;
  bool yes = false;
};

// Measuring and painting must use the same font, or the text would not fit the area worked out for
// it.
Font BoxFont() { return Font{Face::PGothic, 14, false, false, cl::Black}; }

INT_PTR CALLBACK BoxProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  // Null until WM_INITDIALOG has stored it; messages that arrive earlier must not touch it.
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<Box*>(lp);
      SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(box));
      openBox = dlg;
      SetWindowTextW(dlg, DialogTitle());
      // The game's window keeps its close box: the game drops its other input while a box is up.
      if (box->owner) EnableWindow(box->owner, TRUE);
      const LPCWSTR markName = box->kind == DialogKind::Question  ? IDI_QUESTION
                               : box->kind == DialogKind::Warning ? IDI_WARNING
                                                                  : IDI_ERROR;
      // A shared system icon, which is not to be destroyed.
      box->mark = LoadIconW(nullptr, markName);
      const int markSize = GetSystemMetrics(SM_CXICON);
      HFONT font = FontOf(BoxFont());
      HDC dc = GetDC(dlg);
      HGDIOBJ old = SelectObject(dc, font);
      RECT need{0, 0, kWidestText, 0};
      // Breaks the text at 420 pixels and shrinks or extends the rectangle to what it needs.
      // WM_PAINT has to draw with the same break, prefix and tab flags, or the lines would fall
      // differently.
      DrawTextW(dc, box->text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
      SelectObject(dc, old);
      ReleaseDC(dlg, dc);
      // Text lower than the icon is centred beside it: 14 pixels next to a 32-pixel icon start at
      // 12 + 9 = 21. Taller text starts at the margin.
      const int textTop = kMargin + std::max(0, static_cast<int>(markSize - need.bottom) / 2);
      box->textArea = {kMargin + markSize + kGap, textTop, kMargin + markSize + kGap + need.right,
                       textTop + need.bottom};
      // Below whichever reaches further down: an icon ending at 44 and text ending at 35 put the
      // buttons at 44 + 12 = 56.
      const int rowTop = std::max<int>(kMargin + markSize, box->textArea.bottom) + kGap;
      const bool question = box->kind == DialogKind::Question;
      const int buttons = question ? 2 : 1;
      const int rowWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
      // Short text must not squeeze the buttons: two of them need 2 * 80 + 6 = 166, so a question
      // is at least 190 wide inside.
      const int width = std::max<int>(box->textArea.right + kMargin, rowWidth + 2 * kMargin);
      const int height = rowTop + kButtonHeight + kMargin;
      HINSTANCE instance = GetModuleHandleW(nullptr);
      // The row is set against the right margin, and each button made moves x on to the next
      // place.
      int x = width - kMargin - rowWidth;
      std::vector<HWND> made;
      auto button = [&](const wchar_t* caption, int id, bool chosen) {
        HWND b = CreateWindowExW(0, L"BUTTON", caption,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | (chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x,
                                 rowTop, kButtonWidth, kButtonHeight, dlg,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        x += kButtonWidth + kButtonGap;
        made.push_back(b);
      };
      // いいえ is chosen at first: Enter or Space answers with the chosen button, and Tab or the
      // arrow keys choose the other.
      if (question) {
        button(L"\u306f\u3044", kIdYes, false);      // はい
        button(L"\u3044\u3044\u3048", kIdNo, true);  // いいえ
      } else {
        button(L"OK", kIdOk, true);
      }
      RECT outer{0, 0, width, height};
      // The sizes so far are for the inside; the dialog's actual styles tell how much the frame
      // and caption add.
      AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dlg, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongPtrW(dlg, GWL_EXSTYLE)));
      const int w = outer.right - outer.left, h = outer.bottom - outer.top;
      // Over the middle of the game's window, or of the screen before there is one.
      RECT over{};
      if (box->owner && IsWindowVisible(box->owner)) GetWindowRect(box->owner, &over);
      else SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
      SetWindowPos(dlg, HWND_TOP, over.left + (over.right - over.left - w) / 2,
                   over.top + (over.bottom - over.top - h) / 2, w, h, 0);
      // The default button and the focus must name the same button. The last one made gets the
      // focus, so いいえ has to be created after はい.
      SendMessageW(dlg, DM_SETDEFID, question ? kIdNo : kIdOk, 0);
      SetFocus(made.back());
      return FALSE;  // the focus is set
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint must stay paired: they mark the area as drawn, and without them
      // WM_PAINT would keep coming.
      HDC dc = BeginPaint(dlg, &ps);
      DrawIconEx(dc, kMargin, kMargin, box->mark, 0, 0, 0, nullptr, DI_NORMAL);
      HGDIOBJ old = SelectObject(dc, FontOf(BoxFont()));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      RECT area = box->textArea;
      DrawTextW(dc, box->text.c_str(), -1, &area, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
      SelectObject(dc, old);
      EndPaint(dlg, &ps);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wp);
      // IDCANCEL also arrives from DismissOpenBox. On a notice, OK gives true and a cancel gives
      // false.
      if (id == kIdYes || id == kIdNo || id == kIdOk || id == IDCANCEL) {
        // Escape and the box's own close box answer No.
        box->yes = id == kIdYes || id == kIdOk;
        // Cleared before the dialog ends, so from here on BoxOpen is false and no further cancel
        // is posted to a closing window.
        openBox = nullptr;
        EndDialog(dlg, id);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace

const wchar_t* DialogTitle() { return L"\u30bd\u30e9\u30df\u30fb\u30b9\u30bf\uff14"; }  // ソラミ・スタ４

bool AskBox(HWND owner, DialogKind kind, const std::wstring& text) {
  // An empty template: the box's parts are made when it opens, in pixels.
  struct alignas(4) Template {
    // The three words must follow the head directly: zeros there mean no menu, the standard dialog
    // class and an empty title. The system requires the template to be aligned to 4 bytes.
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } t{};
  t.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
  t.head.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  Box box{owner, kind, text};
  // Returns only after EndDialog, or at once if creation fails; the result is read from box.yes
  // either way.
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &t.head, owner, &BoxProc, reinterpret_cast<LPARAM>(&box));
  openBox = nullptr;
  return box.yes;
}

void DismissOpenBox() {
  // The handle is loaded once, so it cannot turn null between test and use. Posting does not wait
  // for the window thread, which handles the command in its own loop.
  if (HWND box = openBox.load()) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
}

bool BoxOpen() { return openBox.load() != nullptr; }

}  // namespace sora::win
