#pragma once
// The game counts in 32-bit signed integers that wrap on overflow and bytes that wrap at 256.
// The whole project is built with -fwrapv, so ordinary + - * on int32_t wrap as the game expects;
// these helpers cover what -fwrapv does not: division and byte fields.
#include <cstdint>
#include <limits>

namespace sora {

using i32 = std::int32_t;
using u8 = std::uint8_t;

// Delphi's div: truncates toward zero. Division by zero yields 0 instead of trapping,
// and the one overflowing quotient (minimum / -1) wraps.
constexpr i32 Div(i32 a, i32 b) {
  if (b == 0) return 0;
  if (b == -1) return static_cast<i32>(0u - static_cast<std::uint32_t>(a));
  return a / b;
}

// Delphi's mod: the sign follows the dividend.
constexpr i32 Mod(i32 a, i32 b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// Wrapping arithmetic spelled out, for code that must not rely on the compiler flag.
constexpr i32 Add(i32 a, i32 b) {
  return static_cast<i32>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr i32 Sub(i32 a, i32 b) {
  return static_cast<i32>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr i32 Mul(i32 a, i32 b) {
  return static_cast<i32>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A decimal read into a byte field keeps its low 8 bits.
constexpr u8 LowByte(std::int64_t v) { return static_cast<u8>(static_cast<std::uint64_t>(v) & 0xFFu); }

}  // namespace sora
