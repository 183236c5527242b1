#pragma once
// File names to and from the game's own strings, which hold them as UTF-8 (the command line's
// words, the messages that name a file). A path's own conversions from char use the system's
// narrow encoding, which on Windows is not UTF-8: a Japanese user name would come out as
// question marks or worse. These go through UTF-8 on every system; on Linux, where a name is
// any bytes, they change nothing.
#include <filesystem>
#include <string>
#include <string_view>

namespace sora {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string bytes = path.u8string();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace sora
