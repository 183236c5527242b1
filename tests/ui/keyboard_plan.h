#pragma once
// A mouse scenario turned into the same choices made with the keyboard alone: each click becomes
// the keys that bring the focus to the control (an arrow where it is the neighbour, else Tab or
// Shift+Tab, whichever is shorter) and Return; a list entry and a slider position are reached
// with their own keys; a move onto a control is the focus going there, and a move over a
// background, which no key can do, is left out. The scenario is played on the headless game as
// it is turned, so every key is worked out from where the focus really is.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace sora::test {

struct KeyboardPlan {
  std::string script;  // the keyboard scenario, one command a line
  std::string error;   // why it could not be made (a control the focus never reached)
};

// With padOnly, only the keys a gamepad has: the arrows (the shortest way there), Space (A),
// Escape (B) and Help (Start); its first press only shows the ring (Focus).
KeyboardPlan PlanKeyboard(const std::filesystem::path& folder, std::uint64_t seed,
                          const std::vector<ScriptCommand>& mouse, bool padOnly = false);

}  // namespace sora::test
