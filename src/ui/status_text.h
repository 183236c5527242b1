#pragma once
// The fixed texts of the status display: conditions, attributes and technique families (CP932),
// and a way to join texts and numbers into a reused buffer.
#include <charconv>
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
inline void Add(std::string& s, const std::string& t) { s += t; }
inline void Add(std::string& s, const char* ascii) { s += ascii; }
inline void Add(std::string& s, i32 v) {
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  s.append(digits, end);
}
}  // namespace join

// Clears out and appends every part: CP932 strings, ASCII literals ("\r") and decimal numbers.
template <typename... Parts>
const std::string& Join(std::string& out, const Parts&... parts) {
  out.clear();
  (join::Add(out, parts), ...);
  return out;
}

}  // namespace sora
