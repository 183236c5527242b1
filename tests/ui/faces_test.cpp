// The game's faces: every character of its texts is in them, they draw each character with the
// installed font's pixels (as the window and the canvases draw text), and a character they leave
// out is drawn by the installed font.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/text.h"
#include "platform/qt/faces.h"
#include "ui/design.h"

namespace sora::test {
namespace {

const std::filesystem::path kFaces = std::filesystem::path(SORA_TEST_GAME_DIR) / "res" / "fonts";

struct FaceCase {
  Face face;
  const char* file;
  const char* family;
};
constexpr FaceCase kFaceCases[] = {{Face::PGothic, "soramina-pgothic.ttf", "Soramina PGothic"},
                                   {Face::Gothic, "soramina-gothic.ttf", "Soramina Gothic"},
                                   {Face::Mincho, "soramina-mincho.ttf", "Soramina Mincho"}};

// The characters of the game's own texts: its sources (messages, captions, names), its tables
// and the window design's captions; only what CP932 holds, as every text of the game is CP932.
std::set<char32_t> GameCharacters() {
  std::set<char32_t> chars;
  auto add = [&](const QString& text) {
    for (char32_t c : text.toUcs4()) {
      if (c < 0x20 || c == 0x7F || chars.contains(c)) continue;
      const std::string utf8 = QString::fromUcs4(&c, 1).toStdString();
      if (SjisToUtf8(ToSjis(utf8)) == utf8) chars.insert(c);
    }
  };
  auto addFile = [&](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    add(QString::fromStdString(text.str()));
  };
  const std::filesystem::path root(SORA_TEST_SOURCE_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src"))
    if (entry.is_regular_file()) addFile(entry.path());
  for (const auto& entry : std::filesystem::directory_iterator(root / "data" / "tables"))
    if (entry.path().extension() == ".tsv") addFile(entry.path());
  for (const ControlDesign& d : WindowDesign()) add(QString::fromUtf8(d.caption));
  return chars;
}

TEST(Faces, EveryCharacterOfTheGamesTextsIsInEachFace) {
  const std::set<char32_t> chars = GameCharacters();
  ASSERT_GT(chars.size(), 1000u) << "the game's texts were not found";
  for (const FaceCase& f : kFaceCases) {
    const QRawFont font(QString::fromStdString((kFaces / f.file).string()), 16);
    ASSERT_TRUE(font.isValid()) << f.file;
    EXPECT_EQ(font.familyName(), QLatin1String(f.family));
    int missing = 0;
    for (char32_t c : chars)
      if (!font.supportsCharacter(c) && ++missing <= 5)
        ADD_FAILURE() << f.file << " lacks U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(missing, 0) << f.file;
  }
}

QImage Drawn(const QFont& font, const QString& text) {
  QImage image(QFontMetrics(font).horizontalAdvance(text) + 4, QFontMetrics(font).height() + 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(2, 2 + QFontMetrics(font).ascent(), text);
  return image;
}

bool Inked(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// The toolkit counts each face as Latin (fontconfig's English, which takes the accented letters
// too): for a Latin face it makes one font engine a size and shares it between the scripts of a
// line (kana, kanji, digits), for any other face one engine for each, which doubles what the
// first frame's text costs.
TEST(Faces, AreLatinForTheToolkit) {
  LoadFaces();
  for (const FaceCase& f : kFaceCases)
    EXPECT_TRUE(QFontDatabase::writingSystems(QLatin1String(f.family)).contains(QFontDatabase::Latin)) << f.file;
}

// As the window draws (unhinted, smoothed) and as a canvas draws (not smoothed), at the sizes and
// weights of the design, the game's face and the installed font give the same pixels; so does a
// character the face leaves out, which the installed font draws.
TEST(Faces, DrawWithTheInstalledFontsPixelsAndFallBackToIt) {
  LoadFaces();
  const QString sample = QString::fromUtf8("ソラミナ★スター４ 勇者の剣を買った！ HP 123/456 ｱｲｳ【魔法】♪");
  const QString outside = QString::fromUtf8("鬱");
  for (const FaceCase& f : kFaceCases) {
    ASSERT_FALSE(QRawFont(QString::fromStdString((kFaces / f.file).string()), 16).supportsCharacter(outside.at(0)))
        << "pick a character the face leaves out";
    for (bool smooth : {true, false})
      for (int px : {12, 13, 16, 27})
        for (bool bold : {false, true}) {
          QFont ours = FaceFont(f.face), installed(QLatin1String(InstalledFamily(f.face)));
          for (QFont* font : {&ours, &installed}) {
            font->setPixelSize(px);
            font->setBold(bold);
            if (smooth) font->setHintingPreference(QFont::PreferNoHinting);
            else font->setStyleStrategy(QFont::NoAntialias);
          }
          ASSERT_EQ(QFontInfo(ours).family(), QLatin1String(f.family));
          const std::string where =
              std::string(f.file) + (smooth ? " smooth " : " plain ") + std::to_string(px) + (bold ? " bold" : "");
          EXPECT_TRUE(Drawn(ours, sample) == Drawn(installed, sample)) << where;
          const QImage left = Drawn(ours, outside);
          EXPECT_TRUE(Inked(left)) << where << ": a character left out is drawn";
          EXPECT_TRUE(left == Drawn(installed, outside)) << where << ", a character left out";
        }
  }
}

// Without the game's files each face is the installed font by its own family, not the desktop's
// default face. In a process of its own, as the faces are loaded once a run.
TEST(FacesDeathTest, WithoutTheirFilesTheInstalledFontsAreTheFaces) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        UseFacesIn(std::filesystem::path(SORA_TEST_GAME_DIR) / "no-such-folder");
        LoadFaces();
        int wrong = 0;
        for (const FaceCase& f : kFaceCases) {
          QFont font = FaceFont(f.face);
          font.setPixelSize(16);
          if (QFontInfo(font).family() != QLatin1String(InstalledFamily(f.face))) ++wrong;
        }
        std::_Exit(wrong);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sora::test
