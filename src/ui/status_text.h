#pragma once
// The fixed texts of the status display: conditions, attributes and technique families (CP932),
// and a way to join texts and numbers into a reused buffer.
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <tuple>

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
inline void Add(std::string& s, const std::string* fixed) { s += *fixed; }
inline void Add(std::string& s, i32 v) {
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  s.append(digits, end);
}
}  // namespace join

// Clears out and appends every part: CP932 strings, ASCII literals ("\r"), fixed CP932 texts given
// by their address (&SJ("..."), never changed while the program runs) and decimal numbers.
template <typename... Parts>
const std::string& Join(std::string& out, const Parts&... parts) {
  out.clear();
  (join::Add(out, parts), ...);
  return out;
}

// The same text, kept with the parts it was joined from and joined again only when one of them
// has changed: the status is refreshed many times a second, mostly to the texts it already shows.
// One text is kept for each Site (a type naming the caption) and each of its Slots; the parts
// alone make the text (a literal or fixed part is known by its address), so a text kept from an earlier
// game is as good as a new one.
template <typename Site, std::size_t Slots = 1, typename... Parts>
const std::string& Rejoin(std::size_t slot, const Parts&... parts) {
  struct Kept {
    std::optional<std::tuple<std::decay_t<const Parts&>...>> parts;
    std::string text;
  };
  static thread_local std::array<Kept, Slots> kept;
  Kept& k = kept.at(slot);
  if (!k.parts || !(*k.parts == std::tie(parts...))) {
    k.parts.emplace(parts...);
    Join(k.text, parts...);
  }
  return k.text;
}

}  // namespace sora
