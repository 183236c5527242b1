#pragma once
// Reading a picture file into plain pixels.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/picture.h"

namespace sora {

// An uncompressed BMP of 8 bits a pixel (every picture the game ships) or 24, read straight
// into pixels: a byte a pixel with the file's palette, or full pixels. nullopt for anything else,
// and for a colour number beyond the file's palette.
std::optional<Pixels> ReadPlainBmp(std::string_view bytes);

// Reads the file: a plain BMP by the game's own reader, anything else by the platform's decoder
// (SetPictureServices). nullopt when the file cannot be read; *error then says why.
std::optional<Pixels> ReadPictureFile(const std::filesystem::path& file, std::string* error = nullptr);

// The platform's decoder, for ReadPictureFile.
using PictureDecoder = std::optional<Pixels> (*)(std::string_view bytes, const std::filesystem::path& file,
                                                 std::string* error);
void SetPictureDecoder(PictureDecoder decoder);

}  // namespace sora
