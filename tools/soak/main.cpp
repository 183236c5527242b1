// soak: plays many seeds at random and reports every broken rule with a script that replays it.
//   soak [--actions N] [--seeds N] [--first-seed N] [--game-dir DIR] [--out DIR]
//        [--minimise-seconds N] [--stuck-seconds N] [--scripts DIR] [--verbose]
// --scripts DIR keeps the script of every seed played there, to look at what the bot did.
// Prints one line: the inputs made, the seeds played, the violations, and the target beside it.
// Exit status 0 when the target is met with no violation.
#include <QGuiApplication>
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "soak_bot.h"

namespace {

bool Number(const std::string& text, std::int64_t& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

int Usage(const std::string& error) {
  std::cerr << "soak: " << error << "\n"
            << "usage: soak [--actions N] [--seeds N] [--first-seed N] [--game-dir DIR] [--out DIR]\n"
               "            [--minimise-seconds N] [--stuck-seconds N] [--scripts DIR] [--verbose]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t actions = 1'000'000, seeds = 20, firstSeed = 1, minimiseSeconds = 120, stuckSeconds = 120;
  bool verbose = false;
  sora::soak::Config config;
  config.gameDir = SORA_SOAK_GAME_DIR;
  std::filesystem::path out = ".", scripts;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--verbose") {
      verbose = true;
      continue;
    }
    if (i + 1 >= args.size()) return Usage(a + " needs a value");
    const std::string& v = args[++i];
    std::int64_t* number = a == "--actions"            ? &actions
                           : a == "--seeds"            ? &seeds
                           : a == "--first-seed"       ? &firstSeed
                           : a == "--minimise-seconds" ? &minimiseSeconds
                           : a == "--stuck-seconds"    ? &stuckSeconds
                                                       : nullptr;
    if (number) {
      if (!Number(v, *number)) return Usage(a + " needs a whole number");
    } else if (a == "--game-dir") {
      config.gameDir = v;
    } else if (a == "--out") {
      out = v;
    } else if (a == "--scripts") {
      scripts = v;
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (seeds < 1) return Usage("--seeds needs at least 1");
  config.stuckSeconds = static_cast<int>(stuckSeconds);

  // Canvases draw text, which needs Qt's font machinery, without any display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  // Each seed plays its share; a seed that reaches the ending early leaves the rest to more seeds.
  const std::int64_t share = (actions + seeds - 1) / seeds;
  std::int64_t done = 0, played = 0, violations = 0, endings = 0;
  for (std::uint64_t seed = static_cast<std::uint64_t>(firstSeed); done < actions; ++seed) {
    sora::soak::SeedRun run = sora::soak::RunSeed(config, seed, std::min(share, actions - done));
    done += run.actions;
    ++played;
    endings += run.ended;
    if (verbose)
      std::cerr << "seed " << seed << ": " << run.actions << " inputs" << (run.ended ? ", the ending" : "")
                << (run.violation ? ", " + run.violation->what : ", " + run.reached) << "\n";
    if (!scripts.empty()) {
      std::ofstream keep(scripts / ("seed-" + std::to_string(seed) + ".txt"));
      for (const std::string& line : run.script) keep << line << "\n";
    }
    if (run.violation) {
      ++violations;
      std::vector<std::string> minimal =
          sora::soak::Minimise(config, run.script, *run.violation, std::chrono::seconds(minimiseSeconds));
      std::filesystem::path file = out / ("soak-seed-" + std::to_string(seed) + ".txt");
      std::ofstream(file) << [&] {
        std::string text;
        for (const std::string& line : minimal) text += line + "\n";
        return text;
      }();
      std::cout << sora::soak::Report(*run.violation, minimal, file) << std::flush;
    }
    if (run.actions == 0 && !run.violation) break;  // a seed that cannot make a single input
  }
  std::cout << "soak: " << done << " actions, " << played << " seeds, " << violations << " violations"
            << " (" << endings << " endings reached)  target: " << actions << " actions, 0 violations\n";
  return violations == 0 && done >= actions ? 0 : 1;
}
