// The application icon: our SVG drawing, rendered at the usual sizes.
#pragma once

#include <QString>

#include "sprite.h"

namespace mk {

// Fills `out` with icon-16.png .. icon-256.png; false when the SVG cannot be read.
bool iconPictures(const QString& svgPath, std::vector<Named>& out);

}  // namespace mk
