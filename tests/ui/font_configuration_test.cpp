// The game's font configuration: which of the system's files it reads, the fonts it knows, and
// when it leaves fontconfig to read the desktop's configuration instead.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/qt/faces.h"
#include "platform/qt/font_configuration.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFacesFolder = fs::path(SORA_TEST_GAME_DIR) / "res" / "fonts";
const FontConfigurationSources kInstalled;

TEST(FontConfiguration, TakesTheRenderingFilesThePlayersAndTheSynthesisInOrder) {
  const std::vector<std::string> names{"60-latin.conf",
                                       "10-hinting-slight.conf",
                                       "51-local.conf",
                                       "90-synthetic.conf",
                                       "README",
                                       "30-metric-aliases.conf",
                                       "50-user.conf",
                                       "11-lcdfilter-default.conf",
                                       "29-last.conf",
                                       "09-autohint-if-no-hinting.conf",
                                       "70-no-bitmaps.conf",
                                       "57-dejavu-sans.conf",
                                       "1-short.conf",
                                       "ab-letters.conf",
                                       "10-not-a-conf.txt"};
  EXPECT_EQ(RenderingIncludes(names),
            (std::vector<std::string>{"10-hinting-slight.conf", "11-lcdfilter-default.conf", "29-last.conf",
                                      "50-user.conf", "51-local.conf", "90-synthetic.conf"}));
}

// Every font the configuration `config` holds, by file.
std::vector<std::string> FontFiles(FcConfig* config) {
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(config, all, objects);
  std::vector<std::string> files;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
      files.emplace_back(reinterpret_cast<const char*>(file));
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  return files;
}

bool InFolder(const std::string& file, const std::vector<std::string>& folders) {
  const fs::path folder = fs::path(file).parent_path();
  for (const std::string& f : folders)
    if (fs::weakly_canonical(folder) == fs::weakly_canonical(f)) return true;
  return false;
}

// A system configuration folder of our own: a rendering file the game reads and a family rule it
// does not; and a font folder whose name XML would take for markup.
struct SystemFixture {
  TempDir dir;
  FontConfigurationSources sources;
  SystemFixture() {
    const fs::path includes = dir.path / "conf.d", fonts = dir.path / "fonts & <more>";
    fs::create_directories(includes);
    fs::create_directories(fonts);
    fs::copy_file(kFacesFolder / "soramina-mincho.ttf", fonts / "soramina-mincho.ttf");
    auto write = [&](const char* name, const char* body) {
      std::ofstream(includes / name) << "<?xml version=\"1.0\"?><fontconfig>" << body << "</fontconfig>";
    };
    write("10-rough.conf",
          "<match target=\"font\"><edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit></match>");
    write("60-every-font-bold.conf",
          "<match target=\"font\"><edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit></match>");
    sources.systemIncludes = includes.string();
    sources.fontFolders = {fonts.string()};
  }
};

TEST(FontConfiguration, ReadsTheRenderingFilesAndTheFontFoldersOnly) {
  SystemFixture system;
  FcConfig* config = FcConfigCreate();
  const std::string xml = GameFontConfiguration(system.sources, "");
  ASSERT_TRUE(FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue)) << xml;
  ASSERT_TRUE(FcConfigBuildFonts(config));
  EXPECT_EQ(FontFiles(config), std::vector<std::string>{system.sources.fontFolders[0] + "/soramina-mincho.ttf"});

  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("Soramina Mincho"));
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FcPattern* match = FcFontMatch(config, wanted, &result);
  ASSERT_TRUE(match);
  FcBool antialias = FcTrue, embolden = FcFalse;
  EXPECT_EQ(FcPatternGetBool(match, FC_ANTIALIAS, 0, &antialias), FcResultMatch);
  EXPECT_FALSE(antialias) << "the rendering file was not read";
  FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
  EXPECT_FALSE(embolden) << "a family rule was read";
  FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  FcConfigDestroy(config);
}

// This process reads the game's configuration, as the program does (the tests' main asks for it
// before any test): it knows the installed fonts the faces were cut from, and no other font of
// the desktop.
TEST(FontConfiguration, IsTheOneInUse) {
  LoadFaces();
  std::vector<std::string> folders = kInstalled.fontFolders;
  folders.push_back(kFacesFolder.string());
  const std::vector<std::string> files = FontFiles(FcConfigGetCurrent());
  for (const std::string& file : files) EXPECT_TRUE(InFolder(file, folders)) << file;
  for (Face face : kFaces) {
    FcPattern* family = FcNameParse(reinterpret_cast<const FcChar8*>(InstalledFamily(face)));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(FcConfigGetCurrent(), family, objects);
    EXPECT_TRUE(found && found->nfont > 0) << InstalledFamily(face);
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(family);
  }
}

// When a needed font is missing from the game's configuration, the system's configuration is not
// where the game looks, or the player chose one of their own, fontconfig reads the desktop's (or
// the player's) as usual. In processes of their own: the
// configuration is the process's.
TEST(FontConfigurationDeathTest, GivesWayWhenAFontIsMissingOrThePlayerChoseAConfiguration) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SystemFixture system;
  const std::vector<std::string> fixtureFonts{system.sources.fontFolders[0] + "/soramina-mincho.ttf"};
  EXPECT_EXIT(
      {
        const bool read = ReadFontConfiguration("", {"Soramina Mincho"}, system.sources);
        std::_Exit(read && FontFiles(FcConfigGetCurrent()) == fixtureFonts ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::_Exit(ReadFontConfiguration("", {"Soramina Mincho", "No Such Family"}, system.sources) ? 0 : 1),
              testing::ExitedWithCode(1), "");
  FontConfigurationSources elsewhere = system.sources;
  elsewhere.systemIncludes = (system.dir.path / "no-such-conf.d").string();
  EXPECT_EXIT(std::_Exit(ReadFontConfiguration("", {"Soramina Mincho"}, elsewhere) ? 0 : 1), testing::ExitedWithCode(1),
              "");
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", "/etc/fonts/fonts.conf", 1);
        std::_Exit(ReadFontConfiguration("", {"Soramina Mincho"}, system.sources) ? 0 : 1);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace sora::test
