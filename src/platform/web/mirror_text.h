#pragma once
// The words the player reads on the window, for the page's screen-reader copy: the labels (the
// status panel's lines, an enemy's name and Hp, the money) and the gauges, only those on the
// screen now.
#include <string>

#include "ui/form.h"

namespace sora {

// Appends a JSON array of the shown texts, in the form's order (UTF-8).
void AppendShownTexts(std::string& out, const Form& form);

}  // namespace sora
