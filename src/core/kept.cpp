/*
 * Sets the check's starting state and throws on a mismatch.
 */
#include "core/kept.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace sora {

namespace detail {
// Only the exact text "1" counts; "true" leaves it off.
std::atomic<bool> checkingKept{[] {
  const char* v = std::getenv("SORA_CHECK_KEPT");
  return v && std::string(v) == "1";
}()};
}  // namespace detail

void KeptValueWrong(const char* what) { throw std::logic_error(std::string("a kept value is wrong: ") + what); }

}  // namespace sora
