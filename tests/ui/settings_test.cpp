// The settings file: what the window remembers, read back as written, other lines kept.
#include "ui/settings.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "reliability/reliability.h"

namespace sora::test {
namespace {

TEST(Settings, AFileTheToolkitWroteReadsAndKeepsWhatTheGameDoesNotKnow) {
  // As the window's settings were written before the game wrote them itself.
  Settings s =
      Settings::Parse("[effects]\r\nsoft=true\r\n\r\n[window]\r\nfullscreen=false\r\nscale=3\r\nother = x\r\n");
  EXPECT_EQ(s.Number("window", "scale"), 3);
  EXPECT_EQ(s.Switch("window", "fullscreen"), false);
  EXPECT_EQ(s.Switch("effects", "soft"), true);
  EXPECT_EQ(s.Value("window", "other"), "x");
  EXPECT_FALSE(s.Number("effects", "scale")) << "a key counts only in its group";
  EXPECT_FALSE(s.Changed());
  s.Set("window", "scale", "3");
  EXPECT_FALSE(s.Changed()) << "the same value is no change";
  s.Set("window", "scale", "2");
  s.SetSwitch("window", "fullscreen", true);
  s.Set("sound", "volume", "5");
  EXPECT_TRUE(s.Changed());
  EXPECT_EQ(s.Text(), "[effects]\nsoft=true\n\n[window]\nfullscreen=true\nscale=2\nother = x\n\n[sound]\nvolume=5\n");
  const Settings again = Settings::Parse(s.Text());
  EXPECT_EQ(again.Number("window", "scale"), 2);
  EXPECT_EQ(again.Number("sound", "volume"), 5);
  EXPECT_FALSE(Settings::Parse("[window]\nscale=2x\n").Number("window", "scale")) << "not a number";
  EXPECT_FALSE(Settings::Parse("[window]\nfullscreen=1\n").Switch("window", "fullscreen"));
}

TEST(Settings, AreWrittenWithTheirFolderAndALinkStaysALink) {
  TempDir temp;
  const auto file = temp.path / "config" / "soramina4" / "settings.ini";
  Settings s = Settings::Read(file);
  EXPECT_FALSE(s.Number("window", "scale")) << "none yet";
  s.Set("window", "scale", "2");
  ASSERT_TRUE(s.Write(file));
  EXPECT_EQ(Settings::Read(file).Number("window", "scale"), 2);
  // A link to a regular file of the player's (a settings folder kept elsewhere): its target is
  // replaced and the link stays.
  const auto kept = temp.path / "elsewhere.ini";
  std::filesystem::rename(file, kept);
  std::filesystem::create_symlink(kept, file);
  s.Set("window", "scale", "4");
  ASSERT_TRUE(s.Write(file));
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(Settings::Read(kept).Number("window", "scale"), 4);
}

}  // namespace
}  // namespace sora::test
