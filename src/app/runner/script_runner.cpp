// The headless runner without a toolkit: the web build's for node (soramina4-node.js) and the
// Windows build's (soramina4-run.exe), the same core as their programs'. It plays a scenario
// script on virtual time and writes the transcript to stdout, as `soramina4 --headless --script
// FILE` does; the parity tests compare them.
//   soramina4-run --headless --script FILE [--game-dir DIR] [--save FILE] [--seed N]
// A shot needs the window's view, which the runner has not: it is a script error here.
#include "app/runner/script_runner.h"

#include <iostream>

#include "app/handlers.h"
#include "platform/headless/script.h"
#include "ui/options.h"
#include "ui/startup.h"

namespace {

int Run(const sora::AppOptions& o, const sora::Paths& paths) {
  using namespace sora;
  std::unique_ptr<std::istream> script;
  try {
    script = OpenCheckedScript(o.script, [](const ScriptCommand& c) {
      if (c.verb == "shot") throw ScriptError("line " + std::to_string(c.line) + ": this runner draws no pictures");
    });
  } catch (const ScriptError& e) {
    std::cerr << "ERROR " << e.what() << "\n";
    return kRunScriptError;
  }
  if (!script) {
    std::cerr << "soramina4: cannot read the script " << o.script << "\n";
    return kRunScriptError;
  }
  HeadlessHost host;
  host.EchoTo(&std::cout);
  host.SetWantsFrames(false);
  Game g(host, paths);
  g.devMode = o.dev;
  RegisterAllHandlers(g);
  EventLoop loop(g);
  try {
    FormCreate(g, StartOptions{o.seed});
  } catch (const StartupError& e) {
    std::cerr << "soramina4: " << e.what() << "\n";
    return 3;
  }
  loop.StartTimers();
  ScriptRunner runner(g, host, loop);
  ScriptReader reader(*script);
  const RunResult result = runner.Run(reader, std::cerr);
  if (result == kRunPassed && g.save.lastFailed) return kExitSaveFailed;
  return result;
}

}  // namespace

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
  const int status = Run(*options, paths);
  std::cout.flush();
  return status;
}

}  // namespace sora
