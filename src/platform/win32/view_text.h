#pragma once
// Text between the game and the system: the game's CP932 bytes decoded by the project's own
// table (never the system's code page, which on a Western Windows is not Japanese), and UTF-8
// and UTF-16 for the system's wide calls.
#include <string>
#include <string_view>

namespace sora::win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// CP932 to the system's text, every line break (CR LF, CR or LF) as LF.
std::wstring DecodeSjis(std::string_view sjis);

}  // namespace sora::win
