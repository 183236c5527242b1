#include "ui/picture_file.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "core/read_file.h"

namespace sora {

namespace {
std::atomic<PictureDecoder> decoder{nullptr};

std::uint32_t Little(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

std::uint32_t Opaque(const unsigned char* bgr) { return 0xFF000000u | bgr[2] << 16 | bgr[1] << 8 | bgr[0]; }
}  // namespace

void SetPictureDecoder(PictureDecoder d) { decoder.store(d); }

// The game's own pictures are uncompressed BMP files of 8 bits a pixel (24 for a picture of more
// than 256 colours): read straight into the game's pixels, several times faster than a general
// reader going a pixel at a time.
std::optional<Pixels> ReadPlainBmp(std::string_view b) {
  if (b.size() < 54 || b.substr(0, 2) != "BM") return std::nullopt;
  const std::uint32_t headerSize = Little(b, 14, 4), offset = Little(b, 10, 4);
  const auto width = static_cast<std::int32_t>(Little(b, 18, 4));
  const auto rawHeight = static_cast<std::int32_t>(Little(b, 22, 4));
  const std::uint32_t bits = Little(b, 28, 2);
  if (headerSize < 40 || Little(b, 26, 2) != 1 || (bits != 8 && bits != 24) || Little(b, 30, 4) != 0)
    return std::nullopt;
  if (width <= 0 || width > 32768 || rawHeight == 0 || rawHeight < -32768 || rawHeight > 32768) return std::nullopt;
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  const std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
  if (offset > b.size() || (b.size() - offset) / stride < static_cast<std::size_t>(height)) return std::nullopt;
  auto fileRow = [&](int y) {
    const int row = rawHeight < 0 ? y : height - 1 - y;  // bottom-up unless the height is negative
    return reinterpret_cast<const unsigned char*>(b.data() + offset + stride * static_cast<std::size_t>(row));
  };
  Pixels p;
  p.width = width;
  p.height = height;
  if (bits == 24) {
    p.rgb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const unsigned char* in = fileRow(y);
      std::uint32_t* out = p.rgb.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < width; ++x, in += 3) out[x] = Opaque(in);
    }
    return p;
  }
  // The palette follows the header: four bytes a colour (blue, green, red, unused), as many as
  // the header says, or 256.
  const std::uint32_t colours = Little(b, 46, 4) == 0 ? 256 : Little(b, 46, 4);
  const std::size_t palette = 14 + static_cast<std::size_t>(headerSize);
  if (colours > 256 || palette + 4 * colours > offset) return std::nullopt;
  p.palette.resize(colours);
  for (std::uint32_t i = 0; i < colours; ++i)
    p.palette[i] = Opaque(reinterpret_cast<const unsigned char*>(b.data() + palette + 4 * i));
  p.stride = (width + 3) / 4 * 4;
  p.indexes.assign(static_cast<std::size_t>(p.stride) * height, 0);
  unsigned char highest = 0;
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = fileRow(y);
    std::memcpy(p.indexes.data() + static_cast<std::size_t>(y) * p.stride, in, static_cast<std::size_t>(width));
    highest = std::max(highest, *std::max_element(in, in + width));
  }
  if (highest >= colours) return std::nullopt;
  return p;
}

std::optional<Pixels> ReadPictureFile(const std::filesystem::path& file, std::string* error) {
  // The bytes are read here, so that a missing file is one reason of ours and a FIFO or a device
  // never holds up the game.
  auto read = ReadGameFile(file, GameFile::Picture);
  if (!read.text) {
    if (error) *error = read.why;
    return std::nullopt;
  }
  if (auto plain = ReadPlainBmp(*read.text)) return plain;
  if (PictureDecoder d = decoder.load()) return d(*read.text, file, error);
  if (error) *error = "not an uncompressed BMP of 8 or 24 bits a pixel";
  return std::nullopt;
}

}  // namespace sora
