#pragma once
// A handle on one control of the window model, with the toolkit operations the game uses:
// show and hide, captions, colours, moving, pictures, drawing on image canvases, gauges,
// the track bar and the list box.
#include <filesystem>
#include <string>

#include "ui/form.h"

namespace sora {

class Ctl {
 public:
  Ctl(Form& form, ControlId id) : form_(&form), id_(id) {}
  ControlId id() const { return id_; }
  const Control& get() const { return form_->Get(id_); }
  Control& edit() { return form_->Edit(id_); }

  // Visibility: the control's own flag. A hidden panel hides its children too.
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool v) {
    if (get().visible != v) edit().visible = v;
  }
  bool Visible() const { return get().visible; }
  bool Showing() const { return form_->IsShowing(id_); }

  void SetCaption(const std::string& sjis) {
    if (get().caption != sjis) edit().caption = sjis;
  }
  const std::string& Caption() const { return get().caption; }

  void SetFontColor(Color c);
  void SetColor(Color c);
  void SetTransparent(bool t);
  void SetBounds(int left, int top, int width, int height);
  void Move(int left, int top) { SetBounds(left, top, get().width, get().height); }
  void SetWidth(int w) { SetBounds(get().left, get().top, w, get().height); }
  void SetHeight(int h) { SetBounds(get().left, get().top, get().width, h); }
  int Left() const { return get().left; }
  int Top() const { return get().top; }
  int Width() const { return get().width; }
  int Height() const { return get().height; }

  // Pictures and canvases (images).
  bool LoadPicture(const std::filesystem::path& file);  // false on a missing or bad file; keeps the old
  void ClearPicture();
  void SetPictureSize(int w, int h);  // keeps the pixels that still fit
  void SetPen(Color c);
  void SetBrush(Color c);
  void SetCanvasFont(const Font& f);
  void FillRect(Rect r);                                  // outline in the pen colour, inside in the brush colour
  void CopyRect(Rect dst, const Ctl& src, Rect srcRect);  // scaled when the sizes differ
  void TextOut(int x, int y, const std::string& sjis);    // on a cell of the brush colour
  void TextOver(int x, int y, const std::string& sjis);   // straight over the picture
  Picture& Canvas();                                      // the picture to draw on directly; marks the control changed

  // Gauge.
  void SetMax(int v);
  void SetProgress(int v);
  void SetBarColor(Color c);
  // Track bar.
  void SetPosition(int v);  // kept within 0..max
  int Position() const { return get().value; }
  // List box.
  void ClearItems();
  void AddItem(const std::string& sjis);
  int ItemIndex() const { return get().itemIndex; }
  void SetItemIndex(int i);
  int ItemCount() const { return static_cast<int>(get().items.size()); }
  const std::string& Item(int i) const { return get().items.at(static_cast<std::size_t>(i)); }

 private:
  void EnsureCanvas();
  Form* form_;
  ControlId id_;
};

}  // namespace sora
