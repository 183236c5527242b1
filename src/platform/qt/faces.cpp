#include "platform/qt/faces.h"

#include <QFontDatabase>
#include <QStringList>

#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/log.h"
#include "core/read_file.h"
#include "platform/qt/font_configuration.h"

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
std::once_flag configurationRead, facesLoaded;

// The font a face was cut from comes right after it: fontconfig puts it first among the fonts
// that draw what the face does not, where Qt looks for a character the face leaves out, or for
// the whole face when its file is missing.
std::string InstalledFontsAfterFaces() {
  std::string xml;
  for (Face face : kFaces)
    xml += std::string("<alias><family>") + Files(face).family + "</family><accept><family>" + Files(face).installed +
           "</family></accept></alias>";
  return xml;
}

}  // namespace

void UseFacesIn(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex);
  facesFolder = folder;
}

void ReadFacesFontConfiguration() {
  std::call_once(configurationRead, [] {
    std::vector<std::string> installed;
    for (Face face : kFaces) installed.emplace_back(Files(face).installed);
    ReadFontConfiguration(InstalledFontsAfterFaces(), installed);
  });
}

void LoadFaces() {
  std::call_once(facesLoaded, [] {
    ReadFacesFontConfiguration();
    std::filesystem::path folder;
    {
      std::lock_guard lock(folderMutex);
      folder = facesFolder;
    }
    for (Face face : kFaces) {
      if (folder.empty()) break;  // the installed fonts draw every face
      const FaceFiles& f = Files(face);
      const std::filesystem::path file = folder / f.file;
      // Looked at as every file of the game is before the font machinery is given its name: a
      // FIFO or a device there would hold it up for ever. A missing face is drawn by the
      // installed font, without a word.
      if (const CheckedFile look(file, GameFile::Face); look.Failed()) {
        if (!look.Missing())
          LogWarning(LogCategory::Font, CannotRead(GameFile::Face, file, look.Why()) + "; the installed " +
                                            f.installed + " draws its text");
        continue;
      }
      const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
      if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(f.family)))
        LogWarning(LogCategory::Font,
                   "cannot use the face " + file.string() + "; the installed " + f.installed + " draws its text");
    }
    // The design's names for the faces too (the font packages bring no aliases for them).
    struct Alias {
      const char* name;
      Face face;
    };
    for (Alias a : {Alias{"ＭＳ Ｐゴシック", Face::PGothic}, Alias{"MS PGothic", Face::PGothic},
                    Alias{"ＭＳ ゴシック", Face::Gothic}, Alias{"MS Gothic", Face::Gothic},
                    Alias{"ＭＳ 明朝", Face::Mincho}, Alias{"MS Mincho", Face::Mincho}})
      QFont::insertSubstitution(QString::fromUtf8(a.name), QLatin1String(Files(a.face).family));
  });
}

// One family: Qt asks for the fonts after a family once one of its characters is missing, but
// for further families of a font, and what comes after them, whenever it makes a font engine.
QFont FaceFont(Face face) {
  LoadFaces();
  return QFont(QLatin1String(Files(face).family));
}

const char* InstalledFamily(Face face) { return Files(face).installed; }

}  // namespace sora
