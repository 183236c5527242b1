// The choices a player makes that outlast a run: given, they are remembered; not given, the
// remembered one holds; never chosen, off.
#include "platform/qt/player_choices.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace sora::test {
namespace {

TEST(PlayerChoices, SoftEffectsAreRememberedAcrossStartsAndOffUntilChosen) {
  TempDir temp;
  const QString file = QString::fromStdString((temp.path / "settings.ini").string());
  auto start = [&](std::optional<bool> given) {
    QSettings settings(file, QSettings::IniFormat);
    const bool soft = SoftEffectsChoice(settings, given);
    settings.sync();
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
