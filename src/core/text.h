#pragma once
// Texts inside the game are Shift-JIS (CP932) byte strings, because byte lengths are game rules:
// messages type two bytes a step, target names are cut after 8 bytes.
// Source literals are UTF-8 and are converted once, through SJ("...").
#include <cstddef>
#include <string>
#include <string_view>

#include "core/int32.h"

namespace sora {

// UTF-8 to CP932. A character CP932 cannot hold becomes '?'.
std::string ToSjis(std::string_view utf8);

// A UTF-8 text the program spells out: a string literal, or an entry of a constexpr table of
// them, or none (nullptr). Only the compiler makes one, so its text is fixed for the whole run
// and can be known by its address; a text in a buffer does not compile here.
class Utf8Literal {
 public:
  template <std::size_t N>
  consteval Utf8Literal(const char (&utf8)[N]) : text_(utf8) {
    if (utf8[N - 1] != '\0') throw "a literal ends in its NUL";  // does not compile
  }
  consteval Utf8Literal(std::nullptr_t) : text_(nullptr) {}
  constexpr const char* c_str() const { return text_; }
  constexpr explicit operator bool() const { return text_ != nullptr; }

 private:
  const char* text_;
};

// The CP932 of such a text, converted the first time and kept by the text's address (a fixed
// text at a fixed address); in the debug mode of kept values (core/kept.h) every use converts it
// again and compares. Enemies' spells and conditions are told many times a battle.
const std::string& SjisOfLiteral(Utf8Literal utf8);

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
