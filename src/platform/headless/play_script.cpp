/*
 * Checks a script in full, then plays the same stream against a freshly made game and returns the
 * exit status. The order matters: the check tells whether frames are needed before the host is set
 * up, the handlers are registered before FormCreate, and the timers start after it. From then on
 * the runner drives the game through the event loop while the host keeps the virtual clock and
 * echoes the transcript.
 */
#include "platform/headless/play_script.h"

#include <iostream>

#include "ui/recorder.h"
#include "ui/startup.h"

namespace sora {

int PlayScript(const AppOptions& o, const Paths& paths, HandlerRegistration registerHandlers,
               const std::function<Shooter(Game&)>& shooter) {
  // Checked whole before the game starts, then read again as it runs.
  std::unique_ptr<std::istream> script;
  // Learned while the script is checked, because the host has to be told before the game starts
  // whether to ask for frames.
  bool takesPictures = false;
  std::string why;
  try {
    script = OpenCheckedScript(
        o.script,
        [&](const ScriptCommand& c) {
          if (c.kind != ScriptVerb::Shot) return;
          if (!shooter) throw ScriptError("line " + std::to_string(c.line) + ": this runner draws no pictures");
          takesPictures = true;
        },
        &why);
  } catch (const ScriptError& e) {
    std::cerr << "ERROR " << e.what() << "\n";
    return kRunScriptError;
  }
  if (!script) {
    std::cerr << "soramina4: " << why << "\n";
    return kRunScriptError;
  }
  if (RecordedWithDev(*script) && !o.dev) {
    std::cerr << "soramina4: " << o.script.string()
              << " was recorded with --dev (the developer strip's controls); replay it with --dev\n";
    return kRunScriptError;
  }

  HeadlessHost host;
  host.EchoTo(&std::cout);
  host.SetWantsFrames(takesPictures);
  Game g(host, paths);
  g.devMode = o.dev;
  g.softEffects = o.softEffects.value_or(false);
  registerHandlers(g);
  EventLoop loop(g);
  try {
    FormCreate(g, StartOptions{o.seed});
  } catch (const StartupError& e) {
    std::cerr << "soramina4: " << e.what() << "\n";
    return kExitCannotStart;
  }
  loop.StartTimers();
  // --record: the input the script gave, recorded as a played game records it (the page's tests
  // compare the page's recording with it).
  std::unique_ptr<Recorder> recorder;
  if (!o.record.empty()) {
    recorder = std::make_unique<Recorder>(o.record, g.seed, o.dev);
    loop.recorder = g.recorder = recorder.get();
    recorder->Handled(host.NowMs());
  }
  ScriptRunner runner(g, host, loop);
  if (shooter) runner.shooter = shooter(g);
  ScriptReader reader(*script);
  const RunResult result = runner.Run(reader, std::cerr);
  // The recording is written even after a failed run, but a write error changes the status only of
  // a run that passed.
  if (recorder && !recorder->Write()) {
    std::cerr << "soramina4: cannot write the recording " << o.record.string() << "\n";
    if (result == kRunPassed) return kExitCannotStart;
  }
  // A failed save counts only when the script itself held; a missed expectation still returns 1.
  if (result == kRunPassed && g.save.lastFailed) return kExitSaveFailed;
  return result;
}

}  // namespace sora
