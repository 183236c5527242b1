/*
 * Draws one frame of the game into a memory bitmap. Paint fills the background, goes through the
 * controls in the scene's paint order and lays the focus ring on top at the end; each control goes
 * by its kind to a helper that gets its rectangle and the part of it that can be seen. Two ways of
 * drawing share the same pixels: GDI calls through the buffer's dc, and direct writes through its
 * bits. GDI may hold its calls back in a batch, so GdiFlush must come between GDI drawing and
 * direct pixel work. BackBuffer::Make has to succeed before anything is painted.
 */
#include "platform/win32/view_paint.h"

#include <algorithm>
#include <string>

#include "core/read_file.h"
#include "platform/win32/view_faces.h"
#include "platform/win32/view_text.h"

namespace sora::win {

namespace {

// Color keeps red in the high byte and COLORREF keeps it in the low one, so the channels swap
// ends: 0xFFE600 becomes 0x00E6FF.
COLORREF Ref(Color c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

RECT Clipped(const RECT& r, const RECT& clip) {
  RECT out{std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
           std::min(r.bottom, clip.bottom)};
  if (out.right < out.left) out.right = out.left;
  if (out.bottom < out.top) out.bottom = out.top;
  return out;
}

void Fill(BackBuffer& b, const RECT& r, Color c) {
  // Direct writes have no clip region to stop them, so the loops are held to the buffer here,
  // whatever rectangle the caller passes.
  for (LONG y = std::max<LONG>(0, r.top); y < std::min<LONG>(b.height, r.bottom); ++y)
    for (LONG x = std::max<LONG>(0, r.left); x < std::min<LONG>(b.width, r.right); ++x)
      b.bits[y * b.width + x] = c & 0xFFFFFF;
}

// One pixel of `c` laid over what is there at alpha/255.
void Blend(BackBuffer& b, LONG x, LONG y, Color c, int alpha, const RECT& clip) {
  if (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom) return;
  if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
  std::uint32_t& px = b.bits[y * b.width + x];
  auto mix = [&](int shift) {
    const int under = (px >> shift) & 0xFF, over = (c >> shift) & 0xFF;
    // Adding 127 before the division rounds to the nearest value: black at alpha 90 over white
    // gives (255 * 165 + 127) / 255 = 165.
    return static_cast<std::uint32_t>((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
  };
  px = mix(16) | mix(8) | mix(0);
}

// A one-pixel outline on the rectangle's edge pixels, laid over at alpha/255.
void Outline(BackBuffer& b, const RECT& r, Color c, int alpha, const RECT& clip) {
  for (LONG x = r.left; x < r.right; ++x) {
    Blend(b, x, r.top, c, alpha, clip);
    // In a rectangle one pixel high the top and bottom edges are the same row; blending it twice
    // would make it darker than the rest.
    if (r.bottom - 1 > r.top) Blend(b, x, r.bottom - 1, c, alpha, clip);
  }
  // The corner rows are left out because the horizontal edges have already blended them.
  for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
    Blend(b, r.left, y, c, alpha, clip);
    if (r.right - 1 > r.left) Blend(b, r.right - 1, y, c, alpha, clip);
  }
}

// GDI's drawing limited to what of the control can be seen.
struct ClipTo {
  // SelectClipRgn takes a copy of the region, so the handle can be deleted at once.
  ClipTo(HDC dc, const RECT& clip) : dc_(dc) {
    HRGN region = CreateRectRgnIndirect(&clip);
    SelectClipRgn(dc, region);
    DeleteObject(region);
  }
  // This lifts clipping altogether and does not bring back an earlier region, so two ClipTo scopes
  // on one dc must not be nested.
  ~ClipTo() { SelectClipRgn(dc_, nullptr); }
  HDC dc_;
};

void Text(HDC dc, int x, int y, const std::wstring& text, const Font& font, Color color) {
  HGDIOBJ old = SelectObject(dc, FontOf(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Ref(color));
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, old);
}

// The width comes from the text but the height from the font's whole character cell, so it is the
// same for every string in that font.
SIZE Extent(HDC dc, const std::wstring& text, const Font& font) {
  HGDIOBJ old = SelectObject(dc, FontOf(font));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  size.cy = tm.tmHeight;
  SelectObject(dc, old);
  return size;
}

void Panel(BackBuffer& b, const Control& c, const RECT& r, const RECT& clip) {
  Fill(b, Clipped(r, clip), c.color);
  if (c.caption.empty()) {
    Outline(b, r, cl::Black, 90, clip);
    return;
  }
  // A group's frame from the middle of its caption down, the caption on the panel's colour.
  const std::wstring caption = DecodeSjis(c.caption);
  const SIZE size = Extent(b.dc, caption, c.font);
  // With a caption 16 pixels high the frame starts 8 pixels below the panel's top, level with the
  // middle of the text.
  const LONG mid = size.cy / 2;
  Outline(b, RECT{r.left, r.top + mid, r.right, r.bottom}, cl::Black, 110, clip);
  const RECT box{r.left + 8, r.top, r.left + 8 + size.cx + 4, r.top + size.cy};
  // The order matters: this fill wipes the piece of frame behind the caption, so it comes after
  // the outline and before the text. The box leaves two pixels free on either side of the caption.
  Fill(b, Clipped(box, clip), c.color);
  ClipTo clipped(b.dc, clip);
  Text(b.dc, box.left + 2, box.top, caption, c.font, c.font.color);
}

void Label(BackBuffer& b, Scene& scene, ControlId id, const Control& c, const RECT& r, const RECT& clip) {
  if (!c.transparent && !c.design->parentColor) Fill(b, Clipped(r, clip), c.color);
  // The lines arrive already broken from the scene; only their place within the control is worked
  // out here.
  const LabelLayout& layout = scene.Layout(id);
  ClipTo clipped(b.dc, clip);
  HGDIOBJ old = SelectObject(b.dc, FontOf(c.font));
  TEXTMETRICW tm{};
  GetTextMetricsW(b.dc, &tm);
  SelectObject(b.dc, old);
  for (std::size_t k = 0; k < layout.lines.size(); ++k) {
    const std::wstring line = DecodeSjis(layout.lines[k]);
    LONG x = r.left;
    if (c.design->align != Align::Left) {
      // A line wider than the label makes this negative: right-aligned text then runs out over the
      // left edge, and centred text over both, until the clip cuts it.
      const LONG spare = (r.right - r.left) - Extent(b.dc, line, c.font).cx;
      x += c.design->align == Align::Right ? spare : spare / 2;
    }
    // GDI writes from the top of the character cell: the baseline lies its ascent below.
    const LONG y = r.top + static_cast<LONG>(k) * layout.pitch + layout.baseline - tm.tmAscent;
    Text(b.dc, x, y, line, c.font, c.font.color);
  }
}

void Shape(BackBuffer& b, const Control& c, const RECT& r, const RECT& clip) {
  ClipTo clipped(b.dc, clip);
  // PS_INSIDEFRAME keeps a thick pen wholly inside the rectangle, where an ordinary pen would
  // straddle its edge.
  HPEN pen = CreatePen(PS_INSIDEFRAME, std::max(1, c.design->penWidth), Ref(c.pen));
  HBRUSH brush = c.design->hollow ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(Ref(c.brush));
  HGDIOBJ oldPen = SelectObject(b.dc, pen), oldBrush = SelectObject(b.dc, brush);
  if (c.design->rounded) RoundRect(b.dc, r.left, r.top, r.right, r.bottom, 16, 16);
  else Rectangle(b.dc, r.left, r.top, r.right, r.bottom);
  // The old pen and brush go back first, since GDI objects must not be deleted while they are
  // selected into a dc.
  SelectObject(b.dc, oldPen);
  SelectObject(b.dc, oldBrush);
  DeleteObject(pen);
  // A hollow shape uses a stock brush, which belongs to the system; only the brush created here is
  // deleted.
  if (!c.design->hollow) DeleteObject(brush);
}

void Gauge(BackBuffer& b, const Control& c, const RECT& r, const RECT& clip) {
  Fill(b, Clipped(r, clip), c.color);
  // A maximum of zero would divide by zero, so such a gauge shows just its background and outline.
  if (c.maxValue > 0 && c.value > 0) {
    // Progress above the maximum shows as full.
    const double part = std::min(1.0, static_cast<double>(c.value) / c.maxValue);
    // The bar's width is the fraction rounded down to whole pixels: 30 of 120 in a gauge 200 wide
    // fills 50.
    Fill(b, Clipped(RECT{r.left, r.top, r.left + static_cast<LONG>((r.right - r.left) * part), r.bottom}, clip),
         c.barColor);
  }
  Outline(b, r, cl::Black, 120, clip);
}

// The focus ring: five pixels inside the control's edge, a dark line, three light ones, a dark one.
void Ring(BackBuffer& b, const RECT& r, const RECT& clip) {
  const Color rings[] = {cl::Black, 0xFFE600, 0xFFE600, 0xFFE600, cl::Black};
  for (int i = 0; i < 5; ++i) Outline(b, RECT{r.left + i, r.top + i, r.right - i, r.bottom - i}, rings[i], 255, clip);
}

}  // namespace

bool BackBuffer::Make(int w, int h) {
  // An unchanged size keeps the bitmap and what is drawn on it, so calling this again with the
  // same size costs nothing.
  if (bitmap && width == w && height == h) return true;
  if (bitmap) DeleteObject(bitmap);
  if (!dc) dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height asks for rows from the top down, which is why pixel (x, y) can be found at
  // bits[y * width + x] throughout. At 32 bits a pixel the rows need no padding.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* p = nullptr;
  bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  if (!bitmap) return false;
  // From here on GDI drawing through dc lands in the same memory that bits points to. That memory
  // belongs to the bitmap and is not freed separately.
  SelectObject(dc, bitmap);
  bits = static_cast<std::uint32_t*>(p);
  width = w;
  height = h;
  return true;
}

BackBuffer::~BackBuffer() {
  // Deleting the dc first releases the bitmap selected into it, so that the bitmap itself can then
  // be deleted.
  if (dc) DeleteDC(dc);
  if (bitmap) DeleteObject(bitmap);
}

namespace {

// A button's glyph at the toolkit's icon size: a larger one made smaller, each pixel the mean of
// the pixels it covers (weighted by their alpha, so that the see-through edge does not darken).
constexpr int kGlyphSize = 16;

Pixels Smaller(const Pixels& p) {
  if (p.width <= kGlyphSize && p.height <= kGlyphSize) return p;
  // The longer side becomes 16 and the other follows in proportion, but never drops to zero: 32 by
  // 24 becomes 16 by 12.
  const int w = std::max(1, p.width * kGlyphSize / std::max(p.width, p.height));
  const int h = std::max(1, p.height * kGlyphSize / std::max(p.width, p.height));
  Pixels out;
  out.width = w;
  out.height = h;
  out.rgb.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double a = 0, r = 0, g = 0, b = 0;
      int n = 0;
      // Each target pixel covers a run of source pixels, and the runs meet without gap or overlap:
      // from 40 rows to 16, row 0 takes 0 and 1, row 1 takes 2 to 4. As the picture only shrinks,
      // no run is empty.
      for (int sy = y * p.height / h; sy < (y + 1) * p.height / h; ++sy)
        for (int sx = x * p.width / w; sx < (x + 1) * p.width / w; ++sx) {
          const std::uint32_t px = p.rgb[static_cast<std::size_t>(sy) * p.width + sx];
          const double alpha = (px >> 24) / 255.0;
          a += alpha;
          r += alpha * ((px >> 16) & 0xFF);
          g += alpha * ((px >> 8) & 0xFF);
          b += alpha * (px & 0xFF);
          ++n;
        }
      // The sums are divided by the total alpha, not the pixel count: one opaque red pixel and one
      // clear one give full red at alpha 128. Where all are clear the colour is simply 0, which
      // avoids dividing by zero.
      const auto channel = [&](double v) { return static_cast<std::uint32_t>(a > 0 ? v / a + 0.5 : 0); };
      out.rgb[static_cast<std::size_t>(y) * w + x] =
          (static_cast<std::uint32_t>(a / std::max(1, n) * 255 + 0.5) << 24) | (channel(r) << 16) | (channel(g) << 8) |
          channel(b);
    }
  return out;
}

}  // namespace

const Pixels* Painter::Glyph(const char* file) {
  // The map remembers failures too: a file that cannot be read or decoded leaves an empty entry
  // and is not tried again. Entries of a std::map stay where they are, so the pointer returned
  // remains good as others are added.
  auto [it, fresh] = glyphs_.try_emplace(file);
  if (fresh) {
    auto read = ReadGameFile(resDir_ / file, GameFile::Picture);
    if (read.text)
      if (auto glyph = DecodePngWithAlpha(*read.text)) it->second = Smaller(*glyph);
  }
  return it->second ? &*it->second : nullptr;
}

void Painter::Paint(BackBuffer& b, Scene& scene, ControlId pressed) {
  const Frame& frame = scene.frame();
  GdiFlush();
  // The first control gives the background colour, so the frame must hold at least one.
  Fill(b, RECT{0, 0, b.width, b.height}, frame.controls[0]->color);
  for (ControlId id : scene.PaintOrder()) {
    GdiFlush();  // GDI's drawing and the pixels' own take turns
    PaintControl(b, scene, id, id == pressed);
  }
  const ControlId focus = frame.focus;
  // Control 0 gets no ring, and neither does an index outside the frame or a control that is not
  // showing.
  if (focus > 0 && focus < static_cast<ControlId>(frame.controls.size()) && scene.Of(focus).showing) {
    GdiFlush();
    Ring(b, scene.Of(focus).rect, scene.Of(focus).clip);
  }
  // Leaves the bitmap complete for whoever reads it next.
  GdiFlush();
}

void Painter::PaintControl(BackBuffer& b, Scene& scene, ControlId id, bool pressed) {
  const Control& c = *scene.frame().controls[id];
  const Placed& p = scene.Of(id);
  if (p.clip.right <= p.clip.left || p.clip.bottom <= p.clip.top) return;
  switch (c.kind) {
    case Kind::Panel: Panel(b, c, p.rect, p.clip); break;
    case Kind::Label: Label(b, scene, id, c, p.rect, p.clip); break;
    case Kind::Image: Image(b, c, p.rect, p.clip); break;
    case Kind::Shape: Shape(b, c, p.rect, p.clip); break;
    case Kind::Gauge: Gauge(b, c, p.rect, p.clip); break;
    case Kind::Button:
    case Kind::BitButton: {
      // The button, the slider and the list draw with GDI and are not handed the clip, so it is
      // set on the dc around the call; the helpers above take it as an argument.
      ClipTo clipped(b.dc, p.clip);
      Button(b, c, p.rect, pressed);
      break;
    }
    case Kind::TrackBar: {
      ClipTo clipped(b.dc, p.clip);
      Slider(b, c, p.rect);
      break;
    }
    case Kind::ListBox: {
      ClipTo clipped(b.dc, p.clip);
      List(b, scene, id, c, p.rect);
      break;
    }
    case Kind::Media:
    case Kind::Form: break;
  }
}

void Painter::Button(BackBuffer& b, const Control& c, const RECT& r, bool pressed) {
  RECT face = r;
  DrawFrameControl(b.dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  const int shift = pressed ? 1 : 0;
  const std::wstring caption = DecodeSjis(c.caption);
  // A glyph and the caption side by side, the two centred together, as a bitmap button shows them.
  const Pixels* glyph = *c.design->picture ? Glyph(c.design->picture) : nullptr;
  HGDIOBJ old = SelectObject(b.dc, FontOf(c.font));
  RECT textBox{0, 0, 0, 0};
  // DT_CALCRECT only measures: it widens textBox to fit the caption, line breaks included, and
  // draws nothing. The font must be selected by then.
  if (!caption.empty()) DrawTextW(b.dc, caption.c_str(), -1, &textBox, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(b.dc, old);
  const LONG textW = textBox.right, textH = textBox.bottom;
  const LONG glyphW = glyph ? glyph->width : 0, gap = glyph && textW ? 4 : 0;
  const LONG total = glyphW + gap + textW;
  // In a button 100 wide, a glyph of 16, the gap of 4 and a caption of 40 make 60, so the glyph
  // starts at 20 and the caption at 40. A pressed button moves both by one pixel right and down.
  LONG x = r.left + ((r.right - r.left) - total) / 2 + shift;
  if (glyph) {
    // The button's face has to be in memory before the glyph is blended over it.
    GdiFlush();
    const LONG gy = r.top + ((r.bottom - r.top) - glyph->height) / 2 + shift;
    RECT clip{};
    // Reads back the clip that PaintControl set, because Blend writes pixels directly and GDI's
    // clipping does not reach it.
    GetClipBox(b.dc, &clip);
    for (int y = 0; y < glyph->height; ++y)
      for (int gx = 0; gx < glyph->width; ++gx) {
        const std::uint32_t px = glyph->rgb[static_cast<std::size_t>(y) * glyph->width + gx];
        Blend(b, x + gx, gy + y, px & 0xFFFFFF, static_cast<int>(px >> 24), Clipped(clip, r));
      }
    x += glyphW + gap;
  }
  if (!caption.empty()) {
    RECT box{x, r.top + ((r.bottom - r.top) - textH) / 2 + shift, x + textW, 0};
    box.bottom = box.top + textH;
    old = SelectObject(b.dc, FontOf(c.font));
    SetBkMode(b.dc, TRANSPARENT);
    SetTextColor(b.dc, Ref(c.font.color));
    DrawTextW(b.dc, caption.c_str(), -1, &box, DT_CENTER | DT_NOPREFIX);
    SelectObject(b.dc, old);
  }
}

void Painter::Image(BackBuffer& b, const Control& c, const RECT& r, const RECT& clip) {
  const Pixels* p = c.picture.View();
  if (!p || p->width <= 0 || p->height <= 0) return;
  const bool stretch = c.design->stretch;
  const LONG w = stretch ? r.right - r.left : p->width, h = stretch ? r.bottom - r.top : p->height;
  if (w <= 0 || h <= 0) return;
  // The colour of the bottom-left pixel is see-through in a transparent image.
  const Color key = p->At(0, p->height - 1);
  // Bounds the loops by the visible part and the buffer, since the pixels are written unchecked.
  // It also keeps the source coordinates below within the picture.
  const RECT to = Clipped(RECT{r.left, r.top, r.left + w, r.top + h}, Clipped(clip, RECT{0, 0, b.width, b.height}));
  for (LONG y = to.top; y < to.bottom; ++y) {
    // Stretching picks one source row without smoothing: with 40 rows shown over 100, row 99 reads
    // 99 * 40 / 100 = 39, the last.
    const int sy = stretch ? static_cast<int>((y - r.top) * p->height / h) : static_cast<int>(y - r.top);
    for (LONG x = to.left; x < to.right; ++x) {
      const int sx = stretch ? static_cast<int>((x - r.left) * p->width / w) : static_cast<int>(x - r.left);
      const Color px = p->At(sx, sy);
      if (c.transparent && px == key) continue;
      b.bits[y * b.width + x] = px;
    }
  }
}

void Painter::List(BackBuffer& b, Scene& scene, ControlId id, const Control& c, const RECT& r) {
  const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  HBRUSH base = CreateSolidBrush(Ref(c.color));
  FillRect(b.dc, &inner, base);
  DeleteObject(base);
  FrameRect(b.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const RECT rowsIn = ListMetrics::Rows(c);
  const RECT rows{r.left + rowsIn.left, r.top + rowsIn.top, r.left + rowsIn.right, r.top + rowsIn.bottom};
  const int visible = ListMetrics::VisibleRows(c), count = static_cast<int>(c.items.size());
  // A reference into the scene: the clamped value is stored there, so a list that has become
  // shorter does not stay scrolled past its end. With 20 items and 8 visible, the top row is at
  // most 12.
  int& top = scene.TopRow(id);
  top = std::clamp(top, 0, std::max(0, count - visible));
  const int itemHeight = std::max(1, c.design->itemHeight);
  HGDIOBJ old = SelectObject(b.dc, FontOf(c.font));
  TEXTMETRICW tm{};
  GetTextMetricsW(b.dc, &tm);
  SetBkMode(b.dc, TRANSPARENT);
  // One row more than fits is tried, so that a last row only partly in view is drawn as well, cut
  // off at the bottom.
  for (int i = top; i < count && i < top + visible + 1; ++i) {
    RECT row{rows.left, rows.top + (i - top) * itemHeight, rows.right, rows.top + (i - top + 1) * itemHeight};
    if (row.top >= rows.bottom) break;
    row.bottom = std::min(row.bottom, rows.bottom);
    const bool chosen = i == c.itemIndex;
    if (chosen) FillRect(b.dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    // System colours are COLORREF already and must not go through Ref.
    SetTextColor(b.dc, chosen ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Ref(c.font.color));
    const std::wstring text = DecodeSjis(c.items[static_cast<std::size_t>(i)]);
    // The text is centred in the full row height even when the row is cut, so it sits as it would
    // in a whole row.
    RECT textBox{row.left + 2, row.top, row.right, row.top + itemHeight};
    DrawTextW(b.dc, text.c_str(), -1, &textBox, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(b.dc, old);
  if (ListMetrics::Scrolls(c)) {
    // The scroll bar: its two arrows, the track and the thumb where the rows shown stand.
    const LONG x = rows.right, arrow = ListMetrics::kScrollWidth;
    RECT up{x, rows.top, x + arrow, rows.top + arrow}, down{x, rows.bottom - arrow, x + arrow, rows.bottom};
    RECT track{x, up.bottom, x + arrow, down.top};
    FillRect(b.dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
    DrawFrameControl(b.dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
    DrawFrameControl(b.dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
    const LONG span = track.bottom - track.top;
    // The thumb's share of the track is that of the rows in view, but at least 8 pixels: 8 of 20
    // rows on a track of 200 give 80. With the top row at 6 of 12, it then stands 60 below the
    // track's start.
    const LONG thumbH = std::max<LONG>(8, span * visible / count);
    const LONG thumbTop = track.top + (span - thumbH) * top / std::max(1, count - visible);
    RECT thumb{x, thumbTop, x + arrow, thumbTop + thumbH};
    DrawFrameControl(b.dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
}

void Painter::Slider(BackBuffer& b, const Control& c, const RECT& r) {
  using M = SliderMetrics;
  RECT groove{r.left + M::kMargin - 2, r.top + M::kGrooveTop, r.right - M::kMargin + 2,
              r.top + M::kGrooveTop + M::kGrooveHeight};
  DrawEdge(b.dc, &groove, EDGE_SUNKEN, BF_RECT);
  // A tick under every value.
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(b.dc, pen);
  // Both ends count, so a maximum of 10 gives 11 ticks.
  for (int v = 0; v <= c.maxValue; ++v) {
    const LONG x = r.left + M::XOf(c, v);
    MoveToEx(b.dc, x, r.top + M::kThumbHeight + 3, nullptr);
    // LineTo leaves out its end point, so a tick is three pixels long.
    LineTo(b.dc, x, r.top + M::kThumbHeight + 6);
  }
  SelectObject(b.dc, oldPen);
  DeleteObject(pen);
  RECT thumb = M::Thumb(c);
  // The metrics are measured from the control's own corner and have to be moved to its place in
  // the window.
  OffsetRect(&thumb, r.left, r.top);
  DrawFrameControl(b.dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

}  // namespace sora::win
