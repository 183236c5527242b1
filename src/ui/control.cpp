/*
 * Setters read the stored value through get() and call edit() only when the new one differs, since
 * edit() marks the control changed. Drawing goes through Canvas(), which first makes a blank
 * picture where there is none. FillRect, CopyRect, TextOut and TextOver return before that when
 * the form draws no pictures, while pen, brush and font are still stored.
 */
#include "ui/control.h"

#include <algorithm>
#include <string>

namespace sora {

void Ctl::SetFontColor(Color c) {
  if (get().font.color != c) edit().font.color = c;
}

void Ctl::SetColor(Color c) {
  if (get().color != c) edit().color = c;
}

void Ctl::SetTransparent(bool t) {
  if (get().transparent != t) edit().transparent = t;
}

void Ctl::SetBounds(int left, int top, int width, int height) {
  const Control& c = get();
  if (c.left == left && c.top == top && c.width == width && c.height == height) return;
  Control& e = edit();
  e.left = left, e.top = top, e.width = width, e.height = height;
}

// Loads into a local first, so a failed load neither loses the old picture nor marks the control
// changed.
bool Ctl::LoadPicture(const std::filesystem::path& file) {
  Picture picture = Picture::Load(file);
  if (picture.IsNull()) return false;
  edit().picture = std::move(picture);
  return true;
}

void Ctl::ClearPicture() { edit().picture = Picture(); }

void Ctl::EnsureCanvas() {
  // Drawing on an image without a picture gives it a blank one of the control's size.
  Control& c = edit();
  // A picture already there keeps its own size, even where SetBounds has since changed the
  // control's.
  if (c.picture.IsNull()) c.picture = Picture::Blank(c.width, c.height);
}

void Ctl::SetPictureSize(int w, int h) { Canvas().Resize(w, h); }

void Ctl::SetPen(Color c) {
  if (get().pen != c) edit().pen = c;
}
void Ctl::SetBrush(Color c) {
  if (get().brush != c) edit().brush = c;
}
void Ctl::SetCanvasFont(const Font& f) {
  if (!(get().canvasFont == f)) edit().canvasFont = f;
}

Picture& Ctl::Canvas() {
  EnsureCanvas();
  return edit().picture;
}

void Ctl::FillRect(Rect r) {
  if (!form_->DrawsPictures()) return;
  Canvas().FillRect(r, get().pen, get().brush);
}

void Ctl::CopyRect(Rect dst, const Ctl& src, Rect s) {
  if (!form_->DrawsPictures()) return;
  Canvas().CopyRect(dst, src.get().picture, s);  // src may be this control
}

void Ctl::TextOut(int x, int y, const std::string& sjis) {
  if (!form_->DrawsPictures()) return;
  Canvas().WriteTextOnCell(x, y, sjis, get().canvasFont, get().brush);
}

void Ctl::TextOver(int x, int y, const std::string& sjis) {
  if (!form_->DrawsPictures()) return;
  Canvas().WriteText(x, y, sjis, get().canvasFont);
}

void Ctl::SetMax(int v) {
  if (get().maxValue != v) edit().maxValue = v;
}
void Ctl::SetProgress(int v) {
  if (get().value != v) edit().value = v;
}
void Ctl::SetBarColor(Color c) {
  if (get().barColor != c) edit().barColor = c;
}

// Needs a maxValue of at least 0, so SetMax comes first: with 10, 12 is kept as 10 and -3 as 0.
void Ctl::SetPosition(int v) {
  v = std::clamp(v, 0, get().maxValue);
  if (get().value != v) edit().value = v;
}

void Ctl::ClearItems() {
  if (get().items.empty() && get().itemIndex == -1) return;
  Control& c = edit();
  c.items.clear();
  c.itemIndex = -1;
}
void Ctl::AddItem(const std::string& sjis) { edit().items.push_back(sjis); }
// -1 means no selection: with 3 items, 3 or -2 turns into -1.
void Ctl::SetItemIndex(int i) {
  if (i < -1 || i >= ItemCount()) i = -1;
  if (get().itemIndex != i) edit().itemIndex = i;
}

}  // namespace sora
