// The choices a player makes that outlast a run: given, they are remembered; not given, the
// remembered one holds; never chosen, off.
#include "platform/qt/player_choices.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace sora::test {
namespace {

TEST(PlayerChoices, SoftEffectsAreRememberedAcrossStartsAndOffUntilChosen) {
  TempDir temp;
  const auto file = temp.path / "settings.ini";
  auto start = [&](std::optional<bool> given) {
    Settings settings = Settings::Read(file);
    const bool soft = SoftEffectsChoice(settings, given);
    if (settings.Changed()) {
      EXPECT_TRUE(settings.Write(file));
    }
    return soft;
  };
  EXPECT_FALSE(start(std::nullopt)) << "off unless chosen";
  EXPECT_TRUE(start(true));
  EXPECT_TRUE(start(std::nullopt)) << "the next start remembers";
  EXPECT_FALSE(start(false));
  EXPECT_FALSE(start(std::nullopt));
}

}  // namespace
}  // namespace sora::test
