#include "platform/web/page_text.h"

#include <emscripten.h>

#include <string>

#include "core/text.h"
#include "ui/picture.h"

namespace sora {

namespace {

// The page draws the text in the face (web/view.js textPixels) and sets each pixel it covers by
// half or more to the text's colour, after filling the text's box with the cell colour if any.
EM_JS(void, PageWriteText,
      (std::uint32_t * rgb, int width, int height, int x, int y, const char* text, int face, int px, int bold,
       int italic, int colour, int hasCell, int cell),
      {
        const t = Module.page.textPixels(face, px, bold, italic, UTF8ToString(text));
        const base = rgb >> 2, heap = HEAPU32;
        function put(cx, cy, c) {
          if (cx >= 0 && cy >= 0 && cx < width && cy < height) heap[base + cy * width + cx] = (0xFF000000 | c) >>> 0;
        }
        if (hasCell)
          for (let j = 0; j < t.height; j++)
            for (let i = 0; i < t.width; i++) put(x + i, y + j, cell);
        for (let j = 0; j < t.height; j++)
          for (let i = 0; i < t.width; i++)
            if (t.alpha[j * t.width + i] >= 128) put(x + i, y + j, colour);
      });

void WriteText(Pixels& canvas, int x, int y, const std::string& sjis, const Font& f, const Color* cell) {
  if (canvas.Indexed() || canvas.rgb.empty()) return;
  PageWriteText(canvas.rgb.data(), canvas.width, canvas.height, x, y, SjisToUtf8(sjis).c_str(),
                static_cast<int>(f.face), f.px, f.bold, f.italic, static_cast<int>(f.color), cell != nullptr,
                cell ? static_cast<int>(*cell) : 0);
}

}  // namespace

void UsePageForPictureText() { SetPictureServices({&WriteText, nullptr}); }

}  // namespace sora
