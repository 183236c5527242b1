#pragma once
// Colours and fonts, as the window's controls and their canvases use them.
#include <cstdint>

namespace sora {

// Colours as 0xRRGGBB, with the toolkit's names.
using Color = std::uint32_t;
namespace cl {
constexpr Color Black = 0x000000, Maroon = 0x800000, Green = 0x008000, Olive = 0x808000, Navy = 0x000080,
                Purple = 0x800080, Teal = 0x008080, Gray = 0x808080, Silver = 0xC0C0C0, Red = 0xFF0000, Lime = 0x00FF00,
                Yellow = 0xFFFF00, Blue = 0x0000FF, Fuchsia = 0xFF00FF, Aqua = 0x00FFFF, White = 0xFFFFFF,
                BtnFace = 0xD4D0C8;
constexpr Color Rgb(int r, int g, int b) { return static_cast<Color>((r << 16) | (g << 8) | b); }
}  // namespace cl

enum class Face : std::uint8_t { PGothic, Gothic, Mincho };

struct Font {
  Face face = Face::PGothic;
  int px = 12;
  bool bold = false;
  bool italic = false;
  Color color = cl::Black;
  bool operator==(const Font&) const = default;
};

}  // namespace sora
