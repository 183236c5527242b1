#pragma once
// Records a real game as a scenario script: the seed, every input the game handled, the answers
// given to its questions and the idle time between inputs, so that the headless runner replays
// the same game to the same transcript.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/form.h"

namespace sora {

struct InputEvent;

// The first line of a recording made with --dev.
constexpr const char* kDevRecordingHeader =
    "# recorded by soramina4 with --dev; replay with: soramina4 --headless --dev --script FILE";

class Recorder {
 public:
  // dev: the game shows the developer strip (--dev), whose controls a replay needs too; the
  // recording's first line says so.
  Recorder(std::filesystem::path file, std::uint64_t seed, bool dev = false);
  // An input about to be handled at game time now (ms).
  void Input(const Form& form, const InputEvent& e, std::int64_t now);
  // The answer the player gave to a question during the current input.
  void Answer(bool yes);
  // The current input's handler has finished at game time now.
  void Handled(std::int64_t now);
  // Writes the script (at close); false when the file cannot be written.
  bool Write() const;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::filesystem::path file_;
  std::vector<std::string> lines_;
  std::size_t currentInput_ = 0;  // index of the line of the input being handled
  std::int64_t idleSince_ = 0;
  std::string lastInput_;
};

}  // namespace sora
