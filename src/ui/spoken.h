#pragma once
// What a screen reader is told of the window's controls, the same on every view: a control's
// name (its caption, or for a picture a few Japanese words), its kind as a role, and its
// description (the hover help).
#include <string>
#include <string_view>

#include "ui/form.h"

namespace sora {

// A few words for a picture of the window, by the control's name (UTF-8).
const char* PictureWords(std::string_view control);

// The control's name as a screen reader says it (UTF-8): a picture's words, a gauge's value
// against its most, a list's chosen entry, else the caption.
std::string SpokenName(const Form& form, ControlId id);

}  // namespace sora
