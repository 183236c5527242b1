// The headless runner without a toolkit: the web build's for node (soramina4-node.js) and the
// Windows build's (soramina4-run.exe), the same core as their programs'. It plays a scenario
// script on virtual time and writes the transcript to stdout, as `soramina4 --headless --script
// FILE` does, through the same script player; the parity tests compare them.
//   soramina4-run --headless --script FILE [--game-dir DIR] [--save FILE] [--seed N]
// A shot needs the window's view, which the runner has not: a script with one is refused.
#include "app/runner/script_runner.h"

#include <iostream>

#include "app/handlers.h"
#include "platform/headless/play_script.h"
#include "ui/options.h"

namespace sora {

int RunScriptRunner(const std::vector<std::string>& args, const std::filesystem::path& programDir) {
  std::string error;
  auto options = sora::ParseOptions(args, error);
  if (!options) {
    std::cerr << "soramina4: " << error << "\n";
    return 2;
  }
  if (!options->headless || options->script.empty()) {
    std::cerr << "soramina4: this runner plays scripts only: --headless --script FILE\n";
    return 2;
  }
  sora::Paths paths{sora::FindGameDir(*options, programDir), sora::DefaultSaveFile(*options)};
  if (paths.saveFile.empty()) {
    std::cerr << "soramina4: there is no home folder to keep the save in; give one with --save FILE\n";
    return 2;
  }
  const int status = sora::PlayScript(*options, paths, sora::RegisterAllHandlers);
  std::cout.flush();
  return status;
}

}  // namespace sora
