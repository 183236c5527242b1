#include "platform/win32/view_faces.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "core/log.h"
#include "core/read_file.h"
#include "platform/win32/view_text.h"
#include "ui/picture.h"
#include "ui/picture_file.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace sora::win {

namespace {

struct FaceFiles {
  const char* file;
  const wchar_t* family;    // the game's own cut of the font
  const wchar_t* fallback;  // the system's font of that face
};

const FaceFiles& Files(Face face) {
  static constexpr FaceFiles kPGothic{"soramina-pgothic.ttf", L"Soramina PGothic", L"MS PGothic"};
  static constexpr FaceFiles kGothic{"soramina-gothic.ttf", L"Soramina Gothic", L"MS Gothic"};
  static constexpr FaceFiles kMincho{"soramina-mincho.ttf", L"Soramina Mincho", L"MS Mincho"};
  switch (face) {
    case Face::Gothic: return kGothic;
    case Face::Mincho: return kMincho;
    case Face::PGothic: break;
  }
  return kPGothic;
}

std::mutex mutex;
std::array<bool, 3> loaded{};  // by Face
bool facesTried = false;

}  // namespace

void LoadFaces(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex);
  if (facesTried) return;
  facesTried = true;
  for (Face face : {Face::PGothic, Face::Gothic, Face::Mincho}) {
    const FaceFiles& f = Files(face);
    const std::filesystem::path file = folder / f.file;
    // Looked at as every file of the game is before the system is given its name.
    if (const CheckedFile look(file, GameFile::Face); look.Failed()) {
      if (!look.Missing())
        LogWarning(LogCategory::Font, CannotRead(GameFile::Face, file, look.Why()) + "; the system's " +
                                          Narrow(f.fallback) + " draws its text");
      continue;
    }
    if (AddFontResourceExW(file.wstring().c_str(), FR_PRIVATE, nullptr) > 0)
      loaded[static_cast<std::size_t>(face)] = true;
    else
      LogWarning(LogCategory::Font,
                 "cannot use the face " + file.string() + "; the system's " + Narrow(f.fallback) + " draws its text");
  }
}

const wchar_t* FamilyOf(Face face) {
  std::lock_guard lock(mutex);
  const FaceFiles& f = Files(face);
  return loaded[static_cast<std::size_t>(face)] ? f.family : f.fallback;
}

HFONT FontOf(const Font& font, bool smooth) {
  using Key = std::tuple<int, int, bool, bool, bool>;
  static std::mutex fontsMutex;
  static std::map<Key, HFONT> fonts;
  const Key key{static_cast<int>(font.face), font.px, font.bold, font.italic, smooth};
  const wchar_t* family = FamilyOf(font.face);
  std::lock_guard lock(fontsMutex);
  HFONT& f = fonts[key];
  if (!f) {
    LOGFONTW lf{};
    // A negative height is the em, as the design gives a font's size in pixels.
    lf.lfHeight = -std::max(1, font.px);
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfQuality = smooth ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    wcsncpy(lf.lfFaceName, family, LF_FACESIZE - 1);
    f = CreateFontIndirectW(&lf);
  }
  return f;
}

HDC MeasuringDc() {
  // A plain handle, never given back: a thread-local object with a destructor crashes some threads
  // as they end under mingw-w64 (its destructor runs after the thread's storage is gone), and
  // the game has two threads that measure, for the whole run.
  thread_local HDC measuring = nullptr;
  if (!measuring) measuring = CreateCompatibleDC(nullptr);
  return measuring;
}

namespace {

COLORREF Ref(Color c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Text on full pixels: the box the text covers is copied into a bitmap of GDI's, written on there
// hard-edged, and copied back, so that what is under the text stays.
void WriteText(Pixels& canvas, int x, int y, const std::string& sjis, const Font& font, const Color* cell) {
  const std::wstring text = DecodeSjis(sjis);
  HDC dc = MeasuringDc();
  HGDIOBJ oldFont = SelectObject(dc, FontOf(font, /*smooth=*/false));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  size.cy = std::max<LONG>(size.cy, tm.tmHeight);
  if (size.cx <= 0 || size.cy <= 0) {
    SelectObject(dc, oldFont);
    return;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = size.cx;
  bi.bmiHeader.biHeight = -size.cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    SelectObject(dc, oldFont);
    return;
  }
  auto* box = static_cast<std::uint32_t*>(bits);
  auto inside = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < canvas.width && cy < canvas.height; };
  for (int row = 0; row < size.cy; ++row)
    for (int col = 0; col < size.cx; ++col) {
      const int cx = x + col, cy = y + row;
      std::uint32_t& px = box[row * size.cx + col];
      if (cell) px = *cell & 0xFFFFFF;
      else px = inside(cx, cy) ? canvas.rgb[static_cast<std::size_t>(cy) * canvas.width + cx] & 0xFFFFFF : 0;
    }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Ref(font.color));
  TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  GdiFlush();
  for (int row = 0; row < size.cy; ++row)
    for (int col = 0; col < size.cx; ++col) {
      const int cx = x + col, cy = y + row;
      if (inside(cx, cy))
        canvas.rgb[static_cast<std::size_t>(cy) * canvas.width + cx] =
            0xFF000000u | (box[row * size.cx + col] & 0xFFFFFF);
    }
  SelectObject(dc, oldBitmap);
  SelectObject(dc, oldFont);
  DeleteObject(bitmap);
}

}  // namespace

std::optional<Pixels> DecodePngWithAlpha(std::string_view bytes, std::string* error) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &n, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason();
    return std::nullopt;
  }
  Pixels p;
  p.width = w;
  p.height = h;
  p.rgb.resize(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < p.rgb.size(); ++i) {
    const stbi_uc* s = data + i * 4;
    p.rgb[i] = (std::uint32_t{s[3]} << 24) | (std::uint32_t{s[0]} << 16) | (std::uint32_t{s[1]} << 8) | s[2];
  }
  stbi_image_free(data);
  return p;
}

namespace {

// The game's pictures have no see-through pixels of their own: full pixels are opaque.
std::optional<Pixels> DecodePng(std::string_view bytes, const std::filesystem::path&, std::string* error) {
  auto p = DecodePngWithAlpha(bytes, error);
  if (p)
    for (std::uint32_t& px : p->rgb) px |= 0xFF000000u;
  return p;
}

}  // namespace

void UseGdiForPictures() { SetPictureServices({&WriteText, &DecodePng}); }

}  // namespace sora::win
