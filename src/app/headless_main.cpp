#include "app/headless_main.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "app/handlers.h"
#include "core/safe_file.h"
#include "platform/headless/play_script.h"
#include "platform/qt/view.h"

namespace sora {

int RunHeadless(const AppOptions& o, const Paths& paths, int argc, char** argv) {
  // Text on canvases needs Qt's font machinery, without any display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  // Pictures of the window come from the real view, drawn off screen.
  std::unique_ptr<GameView> view;
  return PlayScript(o, paths, RegisterAllHandlers, [&](Game& g) -> Shooter {
    return [&](const std::shared_ptr<const Frame>& frame, const std::string& file) {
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
  });
}

}  // namespace sora
