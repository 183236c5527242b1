/*
 * Registers the game's own font files with Qt and builds fonts that name the installed font as
 * second choice. Loading and font building read the same table, so their family names agree. The
 * folder must be set before the first load, which is the only one that does anything.
 */
#include "ui/faces.h"

#include <QFontDatabase>
#include <QStringList>

#include <mutex>
#include <system_error>

#include "core/log.h"

namespace sora {

namespace {

struct FaceFiles {
  const char* file;
  const char* family;     // the game's own name for its cut of the font
  const char* installed;  // the font it was cut from
};

const FaceFiles& Files(Face face) {
  static constexpr FaceFiles kPGothic{"soramina-pgothic.ttf", "Soramina PGothic", "IPAPGothic"};
  static constexpr FaceFiles kGothic{"soramina-gothic.ttf", "Soramina Gothic", "IPAGothic"};
  static constexpr FaceFiles kMincho{"soramina-mincho.ttf", "Soramina Mincho", "IPAMincho"};
  switch (face) {
    case Face::Gothic: return kGothic;
    case Face::Mincho: return kMincho;
    case Face::PGothic: break;
  }
  return kPGothic;
}

std::mutex folderMutex;
std::filesystem::path facesFolder;
std::once_flag facesLoaded;

}  // namespace

void UseFacesIn(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex);
  facesFolder = folder;
}

void LoadFaces() {
  // An empty folder uses up this single run too, so a folder set afterwards is not read.
  std::call_once(facesLoaded, [] {
    std::filesystem::path folder;
    {
      std::lock_guard lock(folderMutex);
      folder = facesFolder;
    }
    if (folder.empty()) return;
    for (Face face : {Face::PGothic, Face::Gothic, Face::Mincho}) {
      const FaceFiles& f = Files(face);
      const std::filesystem::path file = folder / f.file;
      std::error_code error;
      // With an error_code a failed check gives false instead of throwing, and the face is skipped
      // without a warning.
      if (!std::filesystem::is_regular_file(file, error)) continue;  // the installed font draws it
      const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
      // FaceFont asks by family name, so a file that loads under another name would not be found.
      if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(f.family)))
        LogWarning(LogCategory::Font,
                   "cannot use the face " + file.string() + "; the installed " + f.installed + " draws its text");
    }
  });
}

QFont FaceFont(Face face) {
  const FaceFiles& f = Files(face);
  QFont font;
  // Qt tries the families in order.
  font.setFamilies({QLatin1String(f.family), QLatin1String(f.installed)});
  return font;
}

const char* InstalledFamily(Face face) { return Files(face).installed; }

}  // namespace sora
