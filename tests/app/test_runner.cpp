// The scenario runner: its grammar, its expectations and its exit codes, in process and as the
// real program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "core/hero_fields.h"
#include "core/kept.h"
#include "fixture.h"

namespace sora::test {
namespace {

class RunnerTest : public GameTest {
 protected:
  RunResult Run(const std::string& script, std::string* errors = nullptr) {
    std::ostringstream err;
    RunResult r;
    try {
      r = runner.Run(ParseScript(script), err);
    } catch (const ScriptError& e) {
      err << "ERROR " << e.what();
      r = kRunScriptError;
    }
    if (errors) *errors = err.str();
    return r;
  }
};

TEST_F(RunnerTest, SetAndExpectReachRecordsAndControls) {
  g.c("map_box").Show();
  EXPECT_EQ(Run("set my.hp 42\nexpect my.hp 42\nset my.waza[3].lv 7\nexpect my.waza[3].lv 7\n"
                "set my.flag[12] 256\nexpect my.flag[12] 0\nset d.name 愛の町\nexpect d.name 愛の町\n"
                "set enemy[2].hp -5\nexpect enemy[2].hp -5\nset cur_waza 9\nexpect cur_waza 9\n"
                "expect caption.moji_l どこへ行きますか？\nexpect shown.map_box 1\nexpect visible.map2 1\n"
                "expect visible.map3 0\nexpect shown.Button2 1\nexpect visible.Button2 0\n"),
            kRunPassed);
  EXPECT_EQ(g.my.hp, 42);
  EXPECT_EQ(g.d.name, Sj("愛の町"));
}

// The paths of the hero's fields, from the one table the save also follows: my.NAME, my.NAME[i]
// for a run of bytes, my.waza[i].lv and my.waza[i].exp.
std::vector<std::string> HeroPaths(const std::string& index) {
  std::vector<std::string> paths;
  for (const HeroField& f : kHeroFields) {
    const std::string name(f.name);
    if (std::holds_alternative<std::array<twaza, 100> tmy::*>(f.member)) {
      paths.push_back(name + "[" + index + "].lv");
      paths.push_back(name + "[" + index + "].exp");
    } else if (std::holds_alternative<std::string tmy::*>(f.member) || std::holds_alternative<i32 tmy::*>(f.member) ||
               std::holds_alternative<u8 tmy::*>(f.member)) {
      paths.push_back(name);
    } else {
      paths.push_back(name + "[" + index + "]");
    }
  }
  return paths;
}

TEST_F(RunnerTest, EveryFieldOfTheHerosTableIsSetAndExpectedByItsNameAndListedInTheReadme) {
  for (const std::string& path : HeroPaths("7")) {
    SCOPED_TRACE(path);
    const std::string value = path == "name" || path.ends_with("_name") ? "ソラ" : "7";
    EXPECT_TRUE(SetField(g, "my." + path, value));
    EXPECT_EQ(GetField(g, "my." + path), value);
  }
  EXPECT_EQ(g.my.item[7], 7);
  EXPECT_EQ(g.my.waza[7].exp, 7);

  // The README's list of my.FIELD, word for word and in order.
  std::ifstream readme(std::string(SORA_TEST_SOURCE_DIR) + "/README.md");
  std::string line, item;
  while (std::getline(readme, line) && !line.starts_with("- `my.FIELD`")) {
  }
  for (item = line; std::getline(readme, line) && line.starts_with("  ");) item += line;
  std::vector<std::string> listed;
  for (std::size_t open = item.find('`'); open != std::string::npos; open = item.find('`', open)) {
    const std::size_t close = item.find('`', open + 1);
    listed.push_back(item.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  ASSERT_FALSE(listed.empty()) << "no list of my.FIELD in the README";
  listed.erase(listed.begin());  // my.FIELD itself
  EXPECT_EQ(listed, HeroPaths("i"));
}

TEST_F(RunnerTest, AFailedExpectationNamesItsLineAndBothValues) {
  std::string errors;
  EXPECT_EQ(Run("# a comment\n\nset my.lv 3\nexpect my.lv 4\nexpect my.lv 3\n", &errors), kRunFailed);
  EXPECT_EQ(errors, "FAIL line 4: my.lv expected \"4\" but found \"3\"\n");
}

TEST_F(RunnerTest, ScriptErrorsStopWithCodeTwo) {
  const char* wrong[] = {
      "jump map2",              // unknown command
      "click no_such_control",  // unknown control
      "click map3",             // not visible to the player
      "expect my.nothing 1",    // unknown field
      "set my.hp many",         // not a number
      "answer maybe",           // neither yes nor no
      "wait soon",              // not a number
      "random 3/0",             // a range below 1
      "random 8/8",             // a value outside its range
      "random 3/",              // a range that is no number
      "random /8",              // a value that is no number
  };
  for (const char* script : wrong) {
    std::string errors;
    EXPECT_EQ(Run(script, &errors), kRunScriptError) << script;
    EXPECT_TRUE(errors.starts_with("ERROR line 1: ")) << errors;
  }
}

TEST_F(RunnerTest, AQueuedRandomValueMustBeBelowItsRange) {
  g.rng.Queue(7);
  EXPECT_THROW(g.Random(5), RandomSource::ScriptedValueOutOfRange);
  g.rng.Queue(4);
  EXPECT_EQ(g.Random(5), 4);
  EXPECT_EQ(g.Random(0), 0) << "Random(0) takes no queued value";
  g.rng.Queue(2);
  EXPECT_EQ(g.Random(-3), 0);
  EXPECT_EQ(g.Random(3), 2);
  g.rng.Queue({2, 4});
  EXPECT_THROW(g.Random(3), RandomSource::ScriptedRangeMismatch) << "2 fits Random(3), but 4 was stated";
  g.rng.Queue({2, 4});
  EXPECT_EQ(g.Random(4), 2);
}

// Values no draw takes would wait for the rest of the run, however long it is: two lines' worth may
// wait at once, and a random line beyond that is an error naming it.
TEST_F(RunnerTest, RandomValuesThatNoDrawTakesDoNotPileUp) {
  std::string line = "random";
  for (int i = 0; i < 10000; ++i) line += " 0";
  line += "\n";
  std::string errors;
  EXPECT_EQ(Run(line + "wait 10\n" + line), kRunPassed) << errors;
  EXPECT_EQ(g.rng.Queued(), 20000u);
  EXPECT_EQ(Run("wait 10\nrandom 1\n", &errors), kRunScriptError);
  EXPECT_NE(errors.find("line 2: 20000 values of earlier random lines still wait for a draw"), std::string::npos)
      << errors;
  // Once drawn, they make room again.
  for (int i = 0; i < 5; ++i) g.Random(2);
  EXPECT_EQ(Run("random 1 1 1 1 1\n"), kRunPassed);
  EXPECT_EQ(g.rng.Queued(), 20000u);
}

// The entry into a place draws its music from Random(2); the script states that range, and
// the game drawing from any other fails the run at that command, even where the value fits.
TEST_F(RunnerTest, ADrawFromAnotherRangeThanTheScriptStatesFailsTheRun) {
  g.c("map_box").Show();
  std::string errors;
  EXPECT_EQ(Run("random 1/2\nclick map2\n", &errors), kRunPassed) << errors;
  EXPECT_EQ(g.rng.ScriptedRanges(), std::vector<i32>{2});
  g.c("danjyon_box").Hide();
  g.c("map_box").Show();
  EXPECT_EQ(Run("set my.hp 1\nrandom 1/3\nclick map2\n", &errors), kRunFailed);
  EXPECT_EQ(errors, "FAIL line 3: queued random value 1/3 was drawn from a range of 2\n");
}

TEST_F(RunnerTest, WaitLetsTheTimersRunOnVirtualTime) {
  g.my.play_time = 0;
  EXPECT_EQ(Run("wait 140000\nexpect my.play_time 2\n"), kRunPassed);
  EXPECT_EQ(host.NowMs(), 140000);
}

// The real program on the shipped game folder.
int RunProgram(const std::string& script, const std::filesystem::path& dir, std::string* out,
               const std::string& options = "") {
  auto file = dir / "script.txt";
  std::ofstream(file) << script;
  std::string command = std::string(SORA_TEST_PROGRAM) + " --headless --seed 5 --game-dir " SORA_TEST_GAME_DIR +
                        " --save " + (dir / "my.dat").string() + " --script " + file.string() + " " + options + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out->append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A recording made with --dev says so on its first line, and the runner says so instead of
// failing at the first control of the developer strip.
TEST(Program, ARecordingMadeWithDevPlaysOnlyWithDev) {
  TempDir dir;
  std::string out;
  const std::string recording = std::string(kDevRecordingHeader) + "\nseed 5\nclick Button39\nclose\n";
  EXPECT_EQ(RunProgram(recording, dir.path, &out), 2) << out;
  EXPECT_NE(out.find("was recorded with --dev (the developer strip's controls); replay it with --dev"),
            std::string::npos)
      << out;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "my.dat")) << "nothing ran";
  out.clear();
  EXPECT_EQ(RunProgram(recording, dir.path, &out, "--dev"), 0) << out;
}

TEST(Program, ExitCodesAndTranscript) {
  TempDir dir;
  std::string out;
  EXPECT_EQ(RunProgram("click Button39\nexpect visible.map_box 1\nclose\n", dir.path, &out), 0) << out;
  EXPECT_NE(out.find("sound 1.wav"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(dir.path / "my.dat")) << "close saves";
  out.clear();
  EXPECT_EQ(RunProgram("expect visible.map_box 1\n", dir.path, &out), 1) << out;
  EXPECT_NE(out.find("FAIL line 1"), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(RunProgram("click Button1\n", dir.path, &out), 2) << out;
  EXPECT_NE(out.find("no answer queued"), std::string::npos) << out;
}

// The program reads its script again as it runs it, but checks the whole of it first: a wrong
// line far down stops the run before the first line has run, and nothing is saved.
TEST(Program, AWrongLineLateInALongScriptStopsItBeforeAnythingRuns) {
  TempDir dir;
  std::string script = "click Button39\n";
  for (int i = 0; i < 5000; ++i) script += "wait 10\n";
  script += "close\nwait 1e3\n";
  std::string out;
  EXPECT_EQ(RunProgram(script, dir.path, &out), 2) << out;
  EXPECT_NE(out.find("ERROR line 5003: not a number: 1e3\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("sound "), std::string::npos) << "no line of the transcript: " << out;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "my.dat")) << "nothing ran, so nothing was saved";
}

// A script that cannot be read twice, from a pipe, is read once and played the same.
TEST(Program, AScriptFromAPipePlays) {
  TempDir dir;
  const std::string command = "printf 'click Button39\\nexpect visible.map_box 1\\nclose\\n' | " +
                              std::string(SORA_TEST_PROGRAM) + " --headless --seed 5 --game-dir " SORA_TEST_GAME_DIR +
                              " --save " + (dir.path / "my.dat").string() + " --script /dev/stdin 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("sound 1.wav"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(dir.path / "my.dat")) << "close saves";
}

}  // namespace
}  // namespace sora::test

namespace sora::test {
namespace {

// A shot with a frame number keeps that frame of the next command: a moment of its animation.
TEST_F(RunnerTest, AShotOfTheNthFrameTakesThatFrameOfTheNextCommand) {
  std::map<std::string, std::uint64_t> taken;  // the file and the frame's serial
  runner.shooter = [&](const std::shared_ptr<const Frame>& frame, const std::string& file) {
    taken[file] = frame->serial;
    return true;
  };
  g.c("map_box").Show();
  g.Repaint();
  const std::uint64_t before = host.LastFrame()->serial;
  ASSERT_EQ(Run("random 0\nshot square.png 5\nclick map2\nshot after.png\n"), kRunPassed);
  EXPECT_EQ(taken.at("square.png"), before + 5) << "the fifth frame the entry into the place painted";
  EXPECT_GT(taken.at("after.png"), before + 25) << "the entry paints its square in 26 frames";

  const struct {
    const char* script;
    const char* error;
  } wrong[] = {
      {"shot a.png 0\nclick map2\n", "ERROR line 1: the frame of a shot counts from 1"},
      {"shot a.png 1\nexpect my.hp 0\n", "ERROR line 1: the next command painted fewer than 1 frames"},
      {"set my.hp 1\nshot a.png 3\n", "ERROR line 2: no command follows to paint the frame of the shot"},
      {"shot a.png 3\nshot b.png\n", "ERROR line 2: the shot before waits for a command to paint its frame"},
  };
  for (const auto& c : wrong) {
    std::string errors;
    EXPECT_EQ(Run(c.script, &errors), kRunScriptError) << c.script;
    EXPECT_EQ(errors, std::string(c.error) + "\n") << c.script;
  }
}

TEST_F(RunnerTest, AButtonLyingUnderAnotherCannotBeClicked) {
  g.c("map_box").Show();
  g.c("map0").Show();
  EXPECT_TRUE(g.form.IsReachable(g.form.Id("map0"))) << "alone it can be reached";
  g.c("map1").Show();  // the full star store lies over the small one
  std::string errors;
  EXPECT_EQ(Run("click map0\n", &errors), kRunScriptError);
  EXPECT_NE(errors.find("something lies over map0"), std::string::npos) << errors;
  EXPECT_EQ(Run("expect visible.map0 1\n"), kRunPassed) << "it is still shown, only covered";
}

// A click asks twice whether its control can be pointed at; the answer kept between is asked
// again after any change to the window, and in the debug mode of kept values (on in the tests)
// a control changed without the form knowing is caught.
TEST_F(RunnerTest, WhetherAControlCanBePointedAtFollowsEveryChange) {
  g.c("map_box").Show();
  g.c("map0").Show();
  const ControlId map0 = g.form.Id("map0");
  EXPECT_TRUE(g.form.IsReachable(map0));
  EXPECT_TRUE(g.form.IsReachable(map0));
  g.c("map1").Show();
  EXPECT_FALSE(g.form.IsReachable(map0)) << "covered since";
  g.c("map1").Hide();
  EXPECT_TRUE(g.form.IsReachable(map0));
  const int height = g.form.visibleHeight;
  g.form.visibleHeight = g.form.AbsTop(map0);
  EXPECT_FALSE(g.form.IsReachable(map0)) << "below the rows the window shows";
  g.form.visibleHeight = height;
  ASSERT_TRUE(g.form.IsReachable(map0));
  ASSERT_TRUE(CheckingKept());
  const_cast<Control&>(g.form.Get(g.form.Id("map1"))).visible = true;  // not through Edit
  EXPECT_THROW(g.form.IsReachable(map0), std::logic_error);
}

}  // namespace
}  // namespace sora::test
