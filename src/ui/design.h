#pragma once
// The window's design: every panel and control, in the window's order (a later panel lies over
// an earlier one), with its place, size, caption, look and handlers.
#include <vector>

#include "ui/form.h"

namespace sora {

const std::vector<ControlDesign>& WindowDesign();

// The window's size, kClientWidth × kDesignHeight with kPlayHeight rows seen, is in ui/form.h.

}  // namespace sora
