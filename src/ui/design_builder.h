/*
 * Builds one ControlDesign per expression: a static factory fills in kind, name, parent, place and
 * caption through Make, then chained setters adjust the same object and return it by reference.
 * Setters run left to right and simply overwrite fields, so where two touch the same field the
 * later one wins.
 */
#pragma once
// Small builder that reads like a form file: D::Button("w1", "w_box", 4, 16, 145, 25, "でこぴん").Hidden()...
#include "ui/form.h"

namespace sora::design {

// Adds no data members of its own, so copying a D into a plain ControlDesign loses nothing.
struct D : ControlDesign {
  static D Make(Kind k, const char* name, const char* parent, int l, int t, int w, int h, const char* caption) {
    D d;
    d.kind = k;
    d.name = name;
    d.parent = parent;
    d.left = l, d.top = t, d.width = w, d.height = h;
    d.caption = caption;
    if (k == Kind::Label) d.transparent = false;
    return d;
  }
  static D Panel(const char* n, const char* p, int l, int t, int w, int h, const char* cap) {
    D d = Make(Kind::Panel, n, p, l, t, w, h, cap);
    // Set directly, not through Bg, so parentColor keeps its default.
    d.color = cl::Teal;
    return d;
  }
  static D Button(const char* n, const char* p, int l, int t, int w, int h, const char* cap) {
    return Make(Kind::Button, n, p, l, t, w, h, cap);
  }
  static D BitButton(const char* n, const char* p, int l, int t, int w, int h, const char* cap) {
    return Make(Kind::BitButton, n, p, l, t, w, h, cap);
  }
  static D Label(const char* n, const char* p, int l, int t, int w, int h, const char* cap) {
    return Make(Kind::Label, n, p, l, t, w, h, cap);
  }
  static D Image(const char* n, const char* p, int l, int t, int w, int h) {
    return Make(Kind::Image, n, p, l, t, w, h, "");
  }
  // The setters read as a table, one a line.
  // clang-format off
  D& Hidden() { visible = false; return *this; }
  D& OnClick(const char* h) { onClick = h; return *this; }
  D& OnMove(const char* h) { onMouseMove = h; return *this; }
  // The event loop fires this handler for button release as well as press.
  D& OnDown(const char* h) { onMouseDown = h; return *this; }
  D& OnChange(const char* h) { onChange = h; return *this; }
  // Replaces the whole font, so Bold() must follow it: Bold().Fnt(12, c) ends up not bold.
  D& Fnt(Face f, int px, Color c, bool b = false, bool i = false) {
    font = Font{f, px, b, i, c};
    return *this;
  }
  D& Fnt(int px, Color c, bool b = false, bool i = false) { return Fnt(Face::PGothic, px, c, b, i); }
  D& Bold() { font.bold = true; return *this; }
  D& Bg(Color c) { color = c; parentColor = false; return *this; }
  D& Clear() { transparent = true; return *this; }
  D& Wrap() { wordWrap = true; return *this; }
  // Shares align with Right(), so only the last of the two counts.
  D& Centre() { align = Align::Center; return *this; }
  D& Right() { align = Align::Right; return *this; }
  D& Stretch() { stretch = true; return *this; }
  D& Pic(const char* file) { picture = file; return *this; }
  D& Hint(const char* h) { hint = h; return *this; }
  // clang-format on
};

}  // namespace sora::design
