#pragma once
// Windows speaks UTF-16 in every call that takes a name; the game's strings are UTF-8 (names,
// messages) or CP932 (its own texts, converted elsewhere). These convert between the first two,
// and give the system's own words for an error.
#include <windows.h>

#include <string>
#include <string_view>

namespace sora::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// The system's message for an error code, in English where the system has it ("Access is
// denied."), else in the system's language; the number when there is none.
std::string SystemText(DWORD error);

}  // namespace sora::win32
