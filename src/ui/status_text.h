#pragma once
// The fixed texts of the status display: conditions, attributes and technique families (CP932),
// and a way to join texts and numbers into a reused buffer.
#include <charconv>
#include <cstring>
#include <string>

#include "core/int32.h"

namespace sora {

// "<眠>" .. "<反射>" for conditions 1..10; empty for 0 and any other value.
const std::string& ConditionText(i32 code);
// "<無>" .. "<天使>" for attributes 0..4; empty for any other value.
const std::string& AttributeText(i32 code);
// The family name of technique 1..24 shown above its level name; empty for any other number.
const std::string& FamilyName(i32 technique);

namespace join {
// The most bytes a part can add, and the part written at `at`, returning the end of what it wrote.
inline std::size_t Most(const std::string& text) { return text.size(); }
template <std::size_t N>
constexpr std::size_t Most(const char (&)[N]) {
  return N - 1;
}
constexpr std::size_t Most(i32) { return 11; }  // "-2147483648"
inline char* Put(char* at, const std::string& text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}
template <std::size_t N>
char* Put(char* at, const char (&ascii)[N]) {
  std::memcpy(at, ascii, N - 1);
  return at + N - 1;
}
inline char* Put(char* at, i32 v) { return std::to_chars(at, at + Most(v), v).ptr; }
}  // namespace join

// Replaces out with every part joined: CP932 strings, ASCII literals ("\r") and decimal numbers.
// The status's captions are made many times a second, so the room for them is made once and
// each part copied straight into it.
template <typename... Parts>
const std::string& Join(std::string& out, const Parts&... parts) {
  out.resize((join::Most(parts) + ...));
  char* at = out.data();
  ((at = join::Put(at, parts)), ...);
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

}  // namespace sora
