// soramina4-node.js: the headless runner for node, on the machine's own files (NODERAWFS). The
// game folder is looked for in the current folder.
#include <filesystem>

#include "app/runner/script_runner.h"

int main(int argc, char** argv) {
  std::error_code ec;
  return sora::RunScriptRunner(std::vector<std::string>(argv + 1, argv + argc), std::filesystem::current_path(ec));
}
