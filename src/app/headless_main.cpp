#include "app/headless_main.h"

#include <QGuiApplication>

#include <iostream>

#include "core/tables.h"
#include "platform/headless/script.h"
#include "ui/startup.h"

namespace sora {

int RunHeadless(const AppOptions& o, const Paths& paths, int argc, char** argv) {
  // Text on canvases needs Qt's font machinery, without any display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  auto text = ReadWholeFile(o.script);
  if (!text) {
    std::cerr << "soramina4: cannot read the script " << o.script << "\n";
    return kRunScriptError;
  }
  std::vector<ScriptCommand> commands;
  try {
    commands = ParseScript(*text);
  } catch (const ScriptError& e) {
    std::cerr << "ERROR " << e.what() << "\n";
    return kRunScriptError;
  }

  HeadlessHost host;
  host.EchoTo(&std::cout);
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
  return runner.Run(commands, std::cerr);
}

}  // namespace sora
