#pragma once
// A frame as the page's view takes it: JSON of the controls that changed since the frame the
// view shows, their texts in UTF-8 and labels already broken into lines by the game's own rules
// (with the widths the page's fonts measure), and each picture by where its pixels lie in the
// module's memory, read by the view before the frame is let go.
#include <functional>
#include <memory>
#include <string>

#include "ui/form.h"

namespace sora {

// width(font, character) is how wide the page draws one CP932 character in that font.
// A UTF-8 text as a JSON string, quotes included, appended to out.
void QuotedJson(std::string& out, const std::string& utf8);

std::string FrameJson(const Frame& frame, const Frame* shown,
                      const std::function<int(const Font&, const std::string&)>& width);

}  // namespace sora
