#include "app/headless_main.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/handlers.h"
#include "core/safe_file.h"
#include "core/tables.h"
#include "platform/headless/script.h"
#include "platform/qt/view.h"
#include "ui/recorder.h"
#include "ui/startup.h"

namespace sora {

int RunHeadless(const AppOptions& o, const Paths& paths, int argc, char** argv) {
  // Text on canvases needs Qt's font machinery, without any display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  // Checked whole before the game starts, then read again as it runs.
  std::unique_ptr<std::istream> script;
  bool takesPictures = false;
  std::string why;
  try {
    script = OpenCheckedScript(
        o.script, [&](const ScriptCommand& c) { takesPictures |= c.kind == ScriptVerb::Shot; }, &why);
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
  RegisterAllHandlers(g);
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
  // Pictures of the window come from the real view, drawn off screen.
  std::unique_ptr<GameView> view;
  runner.shooter = [&](const std::shared_ptr<const Frame>& frame, const std::string& file) {
    // The format by the suffix, checked before the file is touched; the picture goes through a
    // temporary file, so a failed write leaves what was there.
    const QByteArray format = QFileInfo(QString::fromStdString(file)).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) return false;
    const std::filesystem::path target = FollowLinks(file);
    if (CheckWritable(target)) return false;
    if (!view)
      view = std::make_unique<GameView>(
          g.form, [](const InputEvent&) {}, paths.gameDir / "res");
    view->Apply(frame);
    QSaveFile out(QString::fromStdString(target.string()));
    return out.open(QIODevice::WriteOnly) && view->grab().save(&out, format.constData()) && out.commit();
  };
  ScriptReader reader(*script);
  const RunResult result = runner.Run(reader, std::cerr);
  if (recorder && !recorder->Write()) {
    std::cerr << "soramina4: cannot write the recording " << o.record.string() << "\n";
    if (result == kRunPassed) return kExitCannotStart;
  }
  if (result == kRunPassed && g.save.lastFailed) return kExitSaveFailed;
  return result;
}

}  // namespace sora
