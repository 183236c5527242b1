// The soak bot's short run, and the bot's own parts: its scripts replay, its checks catch what
// breaks, its hang bound holds, its minimiser keeps the failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "soak_bot.h"

namespace sora::soak {
namespace {

Config ShippedGame() {
  Config config;
  config.gameDir = SORA_TEST_GAME_DIR;
  return config;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Twenty seeds of a thousand inputs each, the odd ones with a hero from further on in the game.
TEST(Soak, TwentySeedsOfAThousandInputsKeepEveryRule) {
  const Config config = ShippedGame();
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SeedRun run = RunSeed(config, seed, 1000);
    if (run.violation) {
      auto minimal = Minimise(config, run.script, *run.violation, std::chrono::seconds(20));
      ADD_FAILURE() << Report(*run.violation, minimal, {});
      continue;
    }
    EXPECT_TRUE(run.actions == 1000 || run.ended) << "seed " << seed << " stopped after " << run.actions << " inputs";
  }
}

// The script the bot writes is the game it played: the program replays it to the same save.
TEST(Soak, ItsScriptReplaysInTheProgramToTheSameSave) {
  SeedRun run = RunSeed(ShippedGame(), 7, 400);
  ASSERT_FALSE(run.violation) << run.violation->what;
  ASSERT_FALSE(run.saved.empty());
  test::TempDir dir;
  const auto script = dir.path / "soak.txt";
  {
    std::ofstream out(script);
    for (const std::string& line : run.script) out << line << "\n";
  }
  const std::string command = std::string(SORA_TEST_PROGRAM) + " --headless --game-dir " SORA_TEST_GAME_DIR +
                              " --save " + (dir.path / "my.dat").string() + " --script " + script.string() + " > " +
                              (dir.path / "transcript.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir.path / "transcript.txt");
  EXPECT_EQ(ReadFile(dir.path / "my.dat"), run.saved);
}

// Checks run after the status refresh: what the refresh mends passes, what nothing mends fails.
TEST(Soak, ChecksCatchWhatTheRefreshDoesNotMend) {
  const Config config = ShippedGame();
  auto after = [&](std::vector<std::string> sets) {
    std::vector<std::string> script = {"seed 4"};
    script.insert(script.end(), sets.begin(), sets.end());
    script.insert(script.end(), {"click Button39", "wait 20"});
    return Replay(config, script);
  };
  EXPECT_FALSE(after({"set my.hp 5000", "set my.luck 120", "set my.money -7"}));
  auto kind = [&](std::vector<std::string> sets) {
    auto v = after(std::move(sets));
    return v ? v->Kind() + ": " + v->what : std::string("none");
  };
  // A use count of ten at level 10 is raised to an eleventh level.
  EXPECT_EQ(kind({"set my.waza[5].lv 10", "set my.waza[5].exp 10"}).substr(0, 5), "clamp")
      << kind({"set my.waza[5].lv 10", "set my.waza[5].exp 10"});
  EXPECT_EQ(kind({"set my.toy[20] 1"}).substr(0, 5), "range");
  EXPECT_EQ(kind({"set my.wait 150"}).substr(0, 5), "range");
  EXPECT_EQ(kind({"set enemy[2].name X"}).substr(0, 6), "roster");
  EXPECT_EQ(kind({"set boss_fight 1"}).substr(0, 6), "roster");
}

// A handler that carries the game clock past the bound counts as hung.
TEST(Soak, AHandlerPastTheTimeBoundIsAHang) {
  Config config = ShippedGame();
  config.hangMs = 50;
  auto v = Replay(config, {"seed 2", "click Button39", "wait 20", "click map2", "wait 20"});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Kind(), "hang") << v->what;
  EXPECT_EQ(v->action, 2);
}

// The minimiser keeps only what the failure needs, and what it keeps still fails.
TEST(Soak, TheMinimisedScriptStillBreaksTheRule) {
  Config config = ShippedGame();
  config.extraCheck = [](Game& g) { return g.c("help_box").Showing() ? std::string("test: the help is open") : ""; };
  SeedRun run = RunSeed(config, 6, 2000);
  ASSERT_TRUE(run.violation);
  auto minimal = Minimise(config, run.script, *run.violation, std::chrono::seconds(60));
  auto again = Replay(config, minimal);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->what, "test: the help is open");
  int inputs = 0;
  for (const std::string& line : minimal) inputs += line.starts_with("click") || line.starts_with("move");
  EXPECT_LE(inputs, 2) << Report(*again, minimal, {});
  const std::string report = Report(*again, minimal, "soak-seed-6.txt");
  EXPECT_NE(report.find("seed 6"), std::string::npos);
  EXPECT_NE(report.find("--script soak-seed-6.txt"), std::string::npos);
}

}  // namespace
}  // namespace sora::soak
