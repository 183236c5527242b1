#pragma once
// Texts inside the game are Shift-JIS (CP932) byte strings, because byte lengths are game rules:
// messages type two bytes a step, target names are cut after 8 bytes.
// Source literals are UTF-8 and are converted once, through SJ("...").
#include <string>
#include <string_view>

#include "core/int32.h"

namespace sora {

// UTF-8 to CP932. A character CP932 cannot hold becomes '?'.
std::string ToSjis(std::string_view utf8);

// The same for a text the program spells out (a literal, or a table of them, never changed):
// converted the first time and kept by its address.
const std::string& SjisOfLiteral(const char* utf8);

// CP932 to UTF-8. Bytes that are not valid CP932 become U+FFFD, never an error.
std::string SjisToUtf8(std::string_view sjis);

// Decimal text of a number, as the game joins numbers into messages.
std::string Num(i32 v);

// True when byte i of s starts a double-byte CP932 character.
bool IsLeadByte(unsigned char c);

// The first n bytes of s, dropping a trailing half of a double-byte character.
std::string CutBytes(std::string_view s, std::size_t n);

}  // namespace sora

// A UTF-8 literal as CP932 bytes, converted the first time this line runs and kept.
#define SJ(literal)                                               \
  ([]() -> const std::string& {                                   \
    static const std::string converted = ::sora::ToSjis(literal); \
    return converted;                                             \
  }())
