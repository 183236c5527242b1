/*
 * Builds one JSON string for a frame by appending to a single buffer, with no JSON library.
 * FrameJson writes the window's own values, then hands each control that differs from the shown
 * frame to ControlJson, which writes the members common to all kinds and then those of its kind.
 * The small helpers below rely on order: an object opens with one member written by hand, and each
 * later one brings its own leading comma.
 */
#include "platform/web/frame_json.h"

#include <cstdint>

#include "core/text.h"
#include "ui/line_breaks.h"

namespace sora {

namespace {

// Bytes from 0x80 up pass through unchanged, so the input must already be UTF-8. The loop variable
// is unsigned because such a byte as a negative char would fall into the control-character branch.
void Quoted(std::string& out, const std::string& utf8) {
  out += '"';
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void Text(std::string& out, const std::string& sjis) { Quoted(out, SjisToUtf8(sjis)); }

// The leading comma means this can't be the first member of an object. The name is written
// unescaped, so it must be a plain literal; a bool arrives as 0 or 1.
void Field(std::string& out, const char* name, long long v) {
  out += ",\"";
  out += name;
  out += "\":";
  out += std::to_string(v);
}

// The reader must take these five values by position: face, size, bold, italic, colour.
void FontJson(std::string& out, const char* name, const Font& f) {
  out += ",\"";
  out += name;
  out += "\":[";
  out += std::to_string(static_cast<int>(f.face)) + "," + std::to_string(f.px) + "," + (f.bold ? "1" : "0") + "," +
         (f.italic ? "1" : "0") + "," + std::to_string(f.color) + "]";
}

void ControlJson(std::string& out, int id, const Control& c,
                 const std::function<int(const Font&, const std::string&)>& width) {
  const ControlDesign& d = *c.design;
  out += "{\"id\":" + std::to_string(id);
  Field(out, "kind", static_cast<int>(c.kind));
  Field(out, "parent", c.parent);
  Field(out, "visible", c.visible);
  Field(out, "left", c.left);
  Field(out, "top", c.top);
  Field(out, "width", c.width);
  Field(out, "height", c.height);
  Field(out, "color", c.color);
  Field(out, "transparent", c.transparent);
  FontJson(out, "font", c.font);
  out += ",\"caption\":";
  Text(out, c.caption);
  out += ",\"name\":";
  // The design's strings go out as they are, while captions and list items are CP932 and pass
  // through Text.
  Quoted(out, d.name);
  // An empty hint or picture name leaves its member out altogether. The pointer itself is read
  // here, so it must not be null.
  if (*d.hint) {
    out += ",\"hint\":";
    Quoted(out, d.hint);
  }
  if (*d.picture) {
    out += ",\"glyph\":";
    Quoted(out, d.picture);
  }
  Field(out, "align", static_cast<int>(d.align));
  Field(out, "parentColor", d.parentColor);
  switch (c.kind) {
    case Kind::Label: {
      // Broken into lines here, by the game's rules, with the page's widths.
      const int wrap = d.wordWrap ? c.width : 0;
      auto charWidth = [&](const std::string& ch) { return width(c.font, ch); };
      out += ",\"lines\":[";
      int widest = 0;
      bool first = true;
      for (const std::string& line : BreakLines(c.caption, wrap, charWidth)) {
        if (!first) out += ',';
        first = false;
        Text(out, line);
        int w = 0;
        for (std::size_t i = 0; i < line.size();) {
          // A CP932 character takes one or two bytes. The bytes 82 A0 41 are measured as two
          // characters, of two bytes and one. A lead byte that ends the line counts as one byte,
          // so the step never passes the end.
          const std::size_t n = IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
          w += charWidth(line.substr(i, n));
          i += n;
        }
        widest = std::max(widest, w);
      }
      out += "]";
      Field(out, "textWidth", widest);
      Field(out, "wordWrap", d.wordWrap);
      break;
    }
    case Kind::Shape:
      Field(out, "pen", c.pen);
      Field(out, "brush", c.brush);
      Field(out, "penWidth", d.penWidth);
      Field(out, "hollow", d.hollow);
      Field(out, "rounded", d.rounded);
      break;
    case Kind::Gauge:
    case Kind::TrackBar:
      Field(out, "max", c.maxValue);
      Field(out, "value", c.value);
      Field(out, "bar", c.barColor);
      break;
    case Kind::ListBox: {
      out += ",\"items\":[";
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (i) out += ',';
        Text(out, c.items[i]);
      }
      out += "]";
      Field(out, "itemIndex", c.itemIndex);
      Field(out, "itemHeight", d.itemHeight);
      break;
    }
    case Kind::Image:
      Field(out, "stretch", d.stretch);
      // Without a view the control carries no picture members at all, only stretch.
      if (const Pixels* p = c.picture.View()) {
        // Where the pixels lie: the view copies them out before the frame is let go.
        Field(out, "key", static_cast<long long>(c.picture.Key()));
        Field(out, "pw", p->width);
        Field(out, "ph", p->height);
        Field(out, "indexed", p->Indexed());
        Field(out, "stride", p->stride);
        // The address goes out as a plain number, of the index bytes or of the colours depending
        // on how the picture is stored; the reader tells them apart by indexed. The cast to const
        // void* gives both branches one type.
        Field(out, "data",
              static_cast<long long>(reinterpret_cast<std::uintptr_t>(
                  p->Indexed() ? static_cast<const void*>(p->indexes.data()) : p->rgb.data())));
        Field(out, "palette", static_cast<long long>(reinterpret_cast<std::uintptr_t>(p->palette.data())));
      }
      break;
    default: break;
  }
  out += "}";
}

}  // namespace

void QuotedJson(std::string& out, const std::string& utf8) { Quoted(out, utf8); }

// With shown null every control but 0 is sent. Otherwise controls are compared by pointer, not by
// content, so a changed control must be a new object. If shown has ids 0 to 2 and the new frame 0
// to 4, with only 2 replaced, then 2, 3 and 4 are sent.
std::string FrameJson(const Frame& frame, const Frame* shown,
                      const std::function<int(const Font&, const std::string&)>& width) {
  std::string out = "{\"height\":" + std::to_string(frame.visibleHeight);
  Field(out, "shakeX", frame.shakeX);
  Field(out, "shakeY", frame.shakeY);
  Field(out, "focus", frame.focus);
  // The window's own colour, seen where no panel lies (the desktop fills the window with it).
  if (!frame.controls.empty()) Field(out, "formColor", frame.controls[0]->color);
  out += ",\"controls\":[";
  bool first = true;
  // Control 0 is the window itself, of which only the colour is sent, above.
  for (std::size_t id = 1; id < frame.controls.size(); ++id) {
    if (shown && id < shown->controls.size() && shown->controls[id] == frame.controls[id]) continue;
    if (!first) out += ',';
    first = false;
    ControlJson(out, static_cast<int>(id), *frame.controls[id], width);
  }
  out += "]}";
  return out;
}

}  // namespace sora
