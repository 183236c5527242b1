#include "platform/web/mirror_text.h"

#include <string_view>

#include "platform/web/frame_json.h"
#include "ui/spoken.h"

namespace sora {
namespace {

// The message window: each message is told whole through the live region once typed, not here
// while it types.
constexpr std::string_view kMessageWindow = "moji_l";

bool Overlap(const Control& a, const Control& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// A label drawn under another of the same text, a little offset (the title's shadow): the player
// reads the text once, and so does the reader. Later controls are drawn on top.
bool Shadow(const Form& form, ControlId id) {
  const Control& c = form.Get(id);
  for (ControlId above = id + 1; above < form.Count(); ++above) {
    const Control& a = form.Get(above);
    if (a.kind == Kind::Label && a.parent == c.parent && a.caption == c.caption && Overlap(a, c) &&
        form.IsReachable(above))
      return true;
  }
  return false;
}

}  // namespace

void AppendShownTexts(std::string& out, const Form& form) {
  out += "[";
  bool first = true;
  for (ControlId id = 1; id < form.Count(); ++id) {
    const Control& c = form.Get(id);
    if (c.kind != Kind::Label && c.kind != Kind::Gauge) continue;
    if (c.kind == Kind::Label && (c.caption.empty() || form.Name(id) == kMessageWindow)) continue;
    if (!form.IsReachable(id) || (c.kind == Kind::Label && Shadow(form, id))) continue;
    if (!first) out += ",";
    first = false;
    QuotedJson(out, SpokenName(form, id));
  }
  out += "]";
}

}  // namespace sora
