#pragma once
// The one random source of the run: Random(n) is uniform in 0..n-1, and 0 for n <= 0.
// Tests and scenario scripts can queue the next results.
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
      if (v < 0 || v >= n)
        throw ScriptedValueOutOfRange(v, n);
      return v;
    }
    return static_cast<i32>(std::uniform_int_distribution<std::uint32_t>(0, static_cast<std::uint32_t>(n - 1))(engine_));
  }

  struct ScriptedValueOutOfRange : std::runtime_error {
    ScriptedValueOutOfRange(i32 v, i32 n)
        : std::runtime_error("queued random value " + std::to_string(v) + " is not below " + std::to_string(n)),
          value(v), range(n) {}
    i32 value, range;
  };

 private:
  std::mt19937_64 engine_;
  std::deque<i32> queued_;
};

}  // namespace sora
