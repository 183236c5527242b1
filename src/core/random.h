#pragma once
// The one random source of the run: Random(n) is uniform in 0..n-1, and 0 for n <= 0.
// Tests and scenario scripts can queue the next results.
//
// A seed gives the same draws with every compiler and standard library, so that a recording, a
// soak replay or a seeded walkthrough plays the same everywhere. The generator is mt19937_64,
// whose every output the C++ standard fixes. A draw below n multiplies one 64-bit output x by n;
// the result is the high part of the 96-bit product, (x * n) >> 64. When the low 64 bits of the
// product fall below (2^64 - n) mod n, x is one of the few outputs that would favour some
// results, and the draw takes the next output instead (Lemire's bounded draw, without bias; for
// n below 2^31 a redraw comes less than once in 2^33 draws).
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>

#include "core/int32.h"

namespace sora {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // Results the next draws return, in order, before the generator goes on.
  void Queue(i32 value) { queued_.push_back(value); }
  bool HasQueued() const { return !queued_.empty(); }
  void ClearQueue() { queued_.clear(); }

  i32 operator()(i32 n) {
    if (n <= 0) return 0;
    if (!queued_.empty()) {
      i32 v = queued_.front();
      queued_.pop_front();
      if (v < 0 || v >= n) throw ScriptedValueOutOfRange(v, n);
      return v;
    }
    return Bounded(static_cast<std::uint32_t>(n));
  }

  struct ScriptedValueOutOfRange : std::runtime_error {
    ScriptedValueOutOfRange(i32 v, i32 n)
        : std::runtime_error("queued random value " + std::to_string(v) + " is not below " + std::to_string(n)),
          value(v),
          range(n) {}
    i32 value, range;
  };

 private:
  i32 Bounded(std::uint32_t n) {
    const std::uint64_t biased = (0 - std::uint64_t{n}) % n;  // (2^64 - n) mod n
    for (;;) {
      // x * n in two halves: high = (x * n) >> 64, low = (x * n) mod 2^64.
      const std::uint64_t x = engine_();
      const std::uint64_t lowPart = (x & 0xFFFFFFFFu) * n;
      const std::uint64_t highPart = (x >> 32) * n;
      const std::uint64_t middle = (highPart & 0xFFFFFFFFu) + (lowPart >> 32);
      const std::uint64_t low = (middle << 32) | (lowPart & 0xFFFFFFFFu);
      if (low >= biased) return static_cast<i32>((highPart >> 32) + (middle >> 32));
    }
  }

  std::mt19937_64 engine_;
  std::deque<i32> queued_;
};

}  // namespace sora
