#pragma once
// The one random source of the run: Random(n) is uniform in 0..n-1, and 0 for n <= 0.
// Tests and scenario scripts can queue the next results, each with the range its draw must ask for.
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
#include <string>
#include <vector>

#include "core/int32.h"

namespace sora {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // A result the next draw returns, and the range that draw must ask for (0: any range). The
  // range is a rule as much as the result: a test that states it fails when the game draws from
  // another range, even one the value also fits.
  struct Scripted {
    Scripted(i32 v, i32 n = 0) : value(v), range(n) {}  // NOLINT: a plain number is a value of any range
    i32 value, range;
  };
  // Results the next draws return, in order, before the generator goes on.
  void Queue(Scripted s) {
    if (queued_.empty()) scriptedRanges_.clear();
    queued_.push_back(s);
  }
  bool HasQueued() const { return !queued_.empty(); }
  std::size_t Queued() const { return queued_.size(); }
  void ClearQueue() {
    queued_.clear();
    scriptedRanges_.clear();
  }
  // The range of every draw a queued value answered, in order, since a value was queued while none
  // waited (so the log stays as short as the scripted stretch).
  const std::vector<i32>& ScriptedRanges() const { return scriptedRanges_; }

  // How many draws the game has made, an empty range's too.
  std::uint64_t Draws() const { return draws_; }

  i32 operator()(i32 n) {
    ++draws_;
    if (n <= 0) return 0;
    if (!queued_.empty()) {
      const Scripted s = queued_.front();
      queued_.pop_front();
      scriptedRanges_.push_back(n);
      if (s.value < 0 || s.value >= n) throw ScriptedValueOutOfRange(s.value, n);
      if (s.range != 0 && s.range != n) throw ScriptedRangeMismatch(s.value, s.range, n);
      return s.value;
    }
    return Bounded(static_cast<std::uint32_t>(n));
  }

  // A queued value the draw cannot return, or a draw from another range than the one stated.
  struct ScriptedDrawError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  struct ScriptedValueOutOfRange : ScriptedDrawError {
    ScriptedValueOutOfRange(i32 v, i32 n)
        : ScriptedDrawError("queued random value " + std::to_string(v) + " is not below " + std::to_string(n)),
          value(v),
          range(n) {}
    i32 value, range;
  };
  struct ScriptedRangeMismatch : ScriptedDrawError {
    ScriptedRangeMismatch(i32 v, i32 stated, i32 n)
        : ScriptedDrawError("queued random value " + std::to_string(v) + "/" + std::to_string(stated) +
                            " was drawn from a range of " + std::to_string(n)),
          value(v),
          expected(stated),
          range(n) {}
    i32 value, expected, range;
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
  std::deque<Scripted> queued_;
  std::uint64_t draws_ = 0;
  std::vector<i32> scriptedRanges_;
};

}  // namespace sora
