#pragma once
// The debug mode of what the game keeps rather than works out again (a status caption, say):
// when it is on, every use works the kept value out again from what it was made of and compares,
// and a difference is a programming error (std::logic_error). The test program turns it on;
// SORA_CHECK_KEPT=1 in the environment turns it on in the game.
#include <atomic>

namespace sora {

namespace detail {
extern std::atomic<bool> checkingKept;
}  // namespace detail

inline bool CheckingKept() { return detail::checkingKept.load(std::memory_order_relaxed); }
inline void SetCheckingKept(bool on) { detail::checkingKept.store(on, std::memory_order_relaxed); }
[[noreturn]] void KeptValueWrong(const char* what);

}  // namespace sora
