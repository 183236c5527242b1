// soramina4: the game in its window, or on the headless host for scripted runs.
#include <unistd.h>

#include <iostream>

#include "app/handlers.h"
#include "app/headless_main.h"
#include "core/safe_file.h"
#include "platform/qt/desktop.h"
#include "platform/qt/faces.h"
#include "platform/qt/picture_image.h"
#include "platform/sdl/teardown_watchdog.h"
#include "ui/options.h"

namespace {
// Asks the kernel's link to the running binary first, since argv[0] may be a bare name found
// through PATH, which says nothing of the folder.
std::filesystem::path ExecutableDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The error_code overload doesn't throw; if this fails too, the result is an empty path.
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = sora::ParseOptions(args, error);
  if (!options) {
    std::cerr << "soramina4: " << error << "\n\n" << sora::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << sora::UsageText();
    return 0;
  }
  if (options->version) {
    std::cout << "soramina4 " << SORA_VERSION << "\n";
    return 0;
  }
  sora::Paths paths{sora::FindGameDir(*options, ExecutableDir(argv[0])), sora::DefaultSaveFile(*options)};
  if (paths.saveFile.empty()) {
    std::cerr << "soramina4: there is no home folder to keep the save in; give one with --save FILE\n";
    return 2;
  }
  // Found out now, not after the whole session has been played.
  if (!options->record.empty()) {
    if (auto why = sora::CheckWritable(options->record)) {
      std::cerr << "soramina4: cannot record to " << options->record.string() << ": " << *why << "\n";
      return 2;
    }
  }
  sora::UseFacesIn(paths.gameDir / "res" / "fonts");
  sora::UseQtForPictures();
  if (options->headless) return sora::RunHeadless(*options, paths, argc, argv);
  // The game is saved before its speakers go: should they hang, the player's window must still close.
  sora::TeardownWatchdog::WhenStuck(sora::StuckTeardown::EndProgram);
  return sora::RunDesktop(*options, paths, sora::RegisterAllHandlers, argc, argv);
}
