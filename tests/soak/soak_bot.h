#pragma once
// The soak bot: plays the game on the headless host at random among what the player can see
// (clicks, pointer moves, list entries, the slider, Yes or No to every question) and checks
// after every input that the game's rules still hold. Every input is written as a script line,
// so a run that breaks a rule can be replayed with soramina4 --headless --script FILE.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/game.h"

namespace sora::soak {

struct Config {
  std::filesystem::path gameDir;  // holds dat/ and cg/
  // Game time one input (or one wait) may take, timers included, before it counts as a hang.
  std::int64_t hangMs = 3'600'000;
  // Wall-clock seconds one line may take before the run is given up as stuck; 0 = no watch.
  int stuckSeconds = 0;
  // A further rule, for testing the bot itself: a non-empty text is a violation.
  std::function<std::string(Game&)> extraCheck;
};

struct Violation {
  std::uint64_t seed = 0;
  std::int64_t action = 0;  // the input (1-based) after which the rule broke
  std::string what;         // "kind: detail"
  std::size_t line = 0;     // the script line (from 0) after which it showed
  std::string Kind() const { return what.substr(0, what.find(':')); }
};

struct SeedRun {
  std::int64_t actions = 0;  // inputs made
  bool ended = false;        // the ending screen came
  std::optional<Violation> violation;
  std::vector<std::string> script;  // every line, up to the violation when there is one
  std::string reached;              // how far the hero got, in a few words
  std::string saved;                // the save file the window wrote as it closed
};

// Plays one seed from the shipped save for at most maxActions inputs, then closes the window
// and checks the save it wrote.
SeedRun RunSeed(const Config& config, std::uint64_t seed, std::int64_t maxActions);

// Runs script lines in a fresh game with the bot's checks; the first violation, if any.
std::optional<Violation> Replay(const Config& config, const std::vector<std::string>& script);

// The shortest script found within the time budget that still breaks a rule of the same kind.
std::vector<std::string> Minimise(const Config& config, const std::vector<std::string>& script,
                                  const Violation& violation, std::chrono::seconds budget);

// What to print for a violation: the seed, the rule, how to replay, and the script.
std::string Report(const Violation& violation, const std::vector<std::string>& script,
                   const std::filesystem::path& scriptFile);

}  // namespace sora::soak
