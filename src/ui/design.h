#pragma once
// The window's design: every panel and control, in the window's order (a later panel lies over
// an earlier one), with its place, size, caption, look and handlers.
#include <vector>

#include "ui/form.h"

namespace sora {

const std::vector<ControlDesign>& WindowDesign();

// The window: 707 client pixels wide, 562 designed high; start-up cuts it to 412 outer pixels.
constexpr int kClientWidth = 707;
constexpr int kDesignHeight = 562;
constexpr int kPlayHeight = 378;  // client rows the player sees: down to y = 377

}  // namespace sora
