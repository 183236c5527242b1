#pragma once
// The game's three faces on Windows: its own font files loaded for this process alone
// (AddFontResourceExW with FR_PRIVATE), so nothing is installed on the player's system; where a
// file is missing, the system's own Japanese font of that face draws the text. Text on the
// pictures is drawn by GDI here as well.
#include <windows.h>
#undef PlaySound  // the system's name for PlaySoundW, not the game's

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/paint.h"
#include "ui/picture.h"

namespace sora::win {

// Loads the faces of `folder` (res/fonts) once; later calls do nothing.
void LoadFaces(const std::filesystem::path& folder);
// The font of the game's Font, kept for the run. Smooth: the window's captions (antialiased);
// otherwise the pictures' hard-edged text.
HFONT FontOf(const Font& font, bool smooth = true);
// The family that draws the face: the game's own, or the system's where its file is missing.
const wchar_t* FamilyOf(Face face);
// A memory DC of this thread, for measuring.
HDC MeasuringDc();
// A PNG's pixels with their alpha kept (0xAARRGGBB): the buttons' glyphs and the icon.
std::optional<Pixels> DecodePngWithAlpha(std::string_view bytes, std::string* error = nullptr);
// Text in the game's faces on the pictures, and the decoder of PNG files (the buttons' glyphs).
void UseGdiForPictures();

}  // namespace sora::win
