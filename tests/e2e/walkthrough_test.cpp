// Whole games on the real program: the scripts of this folder run on the shipped game folder.
// walkthrough.txt goes from a new game to the ending, postgame.txt is the next start on its save,
// first_battle.txt is a short game whose every random draw is queued, checked line by line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/save_file.h"
#include "core/text.h"
#include "fixture.h"

namespace sora::test {
namespace {

// Taken from the source path the compiler was given, so the scripts and the golden file are found
// beside this file whatever directory the tests run in.
const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path();

// What one run of the program left behind. `exitCode` stays -1 unless the program ended by itself,
// so a crash can't pass for the 0 the tests ask for.
struct Outcome {
  int exitCode = -1;
  std::vector<std::string> lines;  // the transcript
  std::string errors;              // FAIL and ERROR lines
  std::string Tail() const {
    std::string out = errors +
                      "(when the game's random draws have changed on purpose, write the scripts anew: "
                      "tests/e2e/write_walkthrough.py BUILD_DIR)\n... the transcript ends:\n";
    // The size is compared before subtracting because it is unsigned: 45 lines start the loop at
    // 15, while 12 lines start it at 0 instead of wrapping round to a huge index.
    for (std::size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
  }
};

// A file that can't be opened gives an empty string, not an error, so callers see it as a file
// without lines.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A newline at the very end adds no empty last line, and empty text gives no lines at all. Empty
// lines in the middle are kept.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The program on a script of this folder, with the given save file.
Outcome Play(const std::string& script, const std::filesystem::path& save, const std::filesystem::path& dir) {
  // Errors are sent to a file so that the pipe carries only the transcript. The shell empties that
  // file at each run, so two sessions can share a directory as long as each `Play` reads it before
  // returning, as it does below.
  std::string command = std::string(SORA_TEST_PROGRAM) + " --headless --game-dir " SORA_TEST_GAME_DIR " --save " +
                        save.string() + " --script " + (kScripts / script).string() + " 2>" + (dir / "errors").string();
  Outcome run;
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // The pipe has been read to its end by now; closing it earlier could cut the program off in
  // mid-output. `pclose` waits for the program and returns a wait status, which must be unpacked
  // to get the exit code.
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.lines = SplitLines(out);
  for (const std::string& line : SplitLines(ReadFile(dir / "errors")))
    if (line.starts_with("FAIL") || line.starts_with("ERROR")) run.errors += line + "\n";
  return run;
}

// Every line is something the game can put out: a message, a question answered, one of the
// game's five sounds or its music.
std::vector<std::string> Malformed(const std::vector<std::string>& lines) {
  static const std::set<std::string> sounds = {"1.wav", "on1.wav", "off1.wav", "item.wav", "walk.wav"};
  // `regex_match` has to cover the whole line, so "music lumo5.mid" passes, while "music
  // lumo6.mid" or a line with trailing text is reported.
  static const std::regex music(R"(music (stop|claping\.mid|lumo[0-5]\.mid|lumo_s[1-4]\.mid))");
  static const std::regex confirm(R"(confirm .+ -> (yes|no))");
  std::vector<std::string> bad;
  for (const std::string& line : lines) {
    // A bare "say " has 4 characters and counts as malformed: a message must have some text. 6 is
    // the length of "sound ", which leaves the file name to look up.
    bool ok = (line.starts_with("say ") && line.size() > 4) ||
              (line.starts_with("sound ") && sounds.contains(line.substr(6))) || std::regex_match(line, music) ||
              std::regex_match(line, confirm);
    if (!ok) bad.push_back(line);
  }
  return bad;
}

// The first of `wanted` that is missing from `lines` in this order, or empty when all are there.
std::string MissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // `at` only moves forward and steps past each match, so a line wanted twice must occur twice.
  // With lines a, b, a, wanting a, a succeeds at 0 and 2, but wanting b, b returns b. Other lines
  // may stand in between.
  std::size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) return w;
    ++at;
  }
  return {};
}

// Counts lines, not occurrences: a line holding `part` twice adds 1.
std::size_t Count(const std::vector<std::string>& lines, const std::string& part) {
  std::size_t n = 0;
  for (const std::string& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed load
// the caller still goes on to check `my`.
tmy Saved(const std::filesystem::path& file) {
  tmy my;
  auto error = LoadSave(file, my);
  EXPECT_FALSE(error) << "the save cannot be read back";
  return my;
}

// The whole game runs once for all tests of the suite; the second session continues its save.
class Walkthrough : public ::testing::Test {
 protected:
  // The order matters: both sessions write the same my.dat, so the state at the ending is copied
  // to cleared.dat before the second one changes it. The copy is skipped when no save was written,
  // as `copy_file` would throw. Since both sessions run here, the tests don't depend on each
  // other's order.
  static void SetUpTestSuite() {
    dir = new TempDir;
    game = new Outcome(Play("walkthrough.txt", dir->path / "my.dat", dir->path));
    if (std::filesystem::exists(dir->path / "my.dat"))
      std::filesystem::copy_file(dir->path / "my.dat", dir->path / "cleared.dat");
    next = new Outcome(Play("postgame.txt", dir->path / "my.dat", dir->path));
  }
  static void TearDownTestSuite() {
    delete next;
    delete game;
    delete dir;
  }
  // Static because the suite's setup is static and googletest makes a new fixture object for each
  // test.
  static TempDir* dir;
  static Outcome* game;
  static Outcome* next;
};
TempDir* Walkthrough::dir = nullptr;
Outcome* Walkthrough::game = nullptr;
Outcome* Walkthrough::next = nullptr;

TEST_F(Walkthrough, ANewGameGoesThroughEveryPlaceAndItsBossToTheEnding) {
  ASSERT_EQ(game->exitCode, 0) << game->Tail();
  EXPECT_EQ(Malformed(game->lines), std::vector<std::string>{});

  // The doubled backslash stands for a literal backslash and r in the transcript, so the whole
  // question is one line.
  std::vector<std::string> road = {"confirm 本当に初期化しますか？\\r（初期化するとこれまでのデータは消えます） -> yes",
                                   "say 【シルヴィア剣】の技を修得した！", "say ラアラのＨｐが20回復した。"};
  const char* places[] = {"愛の町", "煌きロンド", "眩惑セルバ", "希望の丘", "ﾋﾞｼﾞｮﾝｼﾃｨｰ", "伝説地球塔"};
  const char* bosses[] = {"聖戦士・祖国", "聖戦士・月光",     "聖戦士・滅びの人",
                          "聖戦士・魔王", "聖戦士・別れの曲", "メフィスト"};
  const char* words[] = {"君とは戦った事がある・・・・",           "僕らはＭ様に仕える聖なる騎士・・・・",
                         "真実はＭ様と共にだ。永遠に・・・・",     "俺はＭ様に救われた・・・・",
                         "私の本当の姿は、今の姿ではない・・・・", "この塔は永久に残る。そう、果てることなく・・・！"};
  // The three arrays run in step: index 1 is 煌きロンド, its boss 聖戦士・月光 and that boss's words. Keep
  // them in the same order when changing one.
  for (int i = 0; i < 6; ++i) {
    road.push_back(std::string("say ････ラアラは") + places[i] + "に侵入した");
    road.push_back("music lumo3.mid");
    road.push_back(std::string("say 「") + words[i] + "」");
    road.push_back(std::string("say ") + bosses[i] + "を倒した");
    // The last place has no way out to the surface; the ending's lines follow its boss directly.
    if (i < 5) road.push_back(std::string("say ････ラアラは") + places[i] + "から地上へ出た");
    if (i == 1) road.push_back("say ラアラの精霊が１．５倍になった!");  // the sword shop after 煌きロンド
    if (i == 2) road.push_back("confirm このカードを交換してもらいますか？ -> yes");
  }
  road.insert(road.end(),
              {"say 金塊3000円を発見した", "say この世界を統括した", "say クリア！！！", "music lumo4.mid"});
  EXPECT_EQ(MissingInOrder(game->lines, road), "");
  // `MissingInOrder` ignores whatever comes after its last match, so the end of the transcript is
  // checked separately.
  EXPECT_EQ(game->lines.back(), "music lumo4.mid") << "nothing follows the ending";

  // A flight, a white glow searched, a card made, the pet fetched.
  EXPECT_EQ(Count(game->lines, "say ラアラ＞逃げる"), 1u);
  EXPECT_EQ(Count(game->lines, "say 【精霊の剣】を手に入れた"), 1u);
  EXPECT_EQ(Count(game->lines, "のカード」を入手した!"), 1u);
  EXPECT_EQ(Count(game->lines, "say ペットができた！！"), 1u);
  EXPECT_EQ(Count(game->lines, "金塊"), 7u) << "six bosses and the tower's gold";

  // Reads the copy, since my.dat already holds the second session's result.
  tmy my = Saved(dir->path / "cleared.dat");
  for (int flag : {0, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(my.flag[flag], 1) << "flag " << flag;
  EXPECT_EQ(my.plant, 6) << "one growth for each boss";
  EXPECT_EQ(my.item[300], 1) << "the pet";
  EXPECT_EQ(my.item[110], 0) << "the sword was released";
  EXPECT_EQ(my.waza[19].lv >= 1 && my.waza[22].lv >= 1, true);
  EXPECT_EQ(my.toy[0], 1);
  EXPECT_EQ(my.toy[6], 1);
}

TEST_F(Walkthrough, TheNextStartFightsAStarShopFigureAndWatersThePlant) {
  // The second session plays on the first one's save, so its results mean nothing when the first
  // failed.
  ASSERT_EQ(game->exitCode, 0) << "the first session failed";
  ASSERT_EQ(next->exitCode, 0) << next->Tail();
  EXPECT_EQ(Malformed(next->lines), std::vector<std::string>{});
  EXPECT_EQ(
      MissingInOrder(next->lines, {"music claping.mid", "say 【ヂャウ最終形態ｖｅｒ．】のフィギュアを購入した・・・・",
                                   "say それはもう持ってるよ", "say 【水】を購入した", "say おうちの【植物】が喜んだ",
                                   "music lumo1.mid", "say ････ラアラはヂャウとの戦いに侵入した", "music lumo3.mid",
                                   "say 「ヂャーヂャーヂャウヂャウ！！！」", "say ヂャウ最終形態を倒した",
                                   "say 【幻の試合場スペシャリスト１】が出現した・・・・",
                                   "say ････ラアラはヂャウとの戦いから地上へ出た"}),
      "");
  tmy my = Saved(dir->path / "my.dat");
  EXPECT_EQ(my.toy[10], 2) << "the figure's fight is won";
  EXPECT_EQ(my.flag[9], 1);
  // Counted on from the 6 of the first session: one for the water and one for the boss make 8.
  EXPECT_EQ(my.plant, 8) << "the water and the figure's boss";
  EXPECT_EQ(my.item[228], 0) << "the water was used";
  EXPECT_EQ(my.angel, 1);
  EXPECT_EQ(my.def, 1);
}

// Has its own directory, and so starts without the save of the other sessions. The transcript must
// equal the golden file line for line, with nothing extra in between, unlike the ordered search
// above.
TEST(FirstBattle, EveryDrawQueuedGivesTheTranscriptWorkedOutFromTheRules) {
  TempDir dir;
  Outcome run = Play("first_battle.txt", dir.path / "my.dat", dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.Tail();
  EXPECT_EQ(run.lines, SplitLines(ReadFile(kScripts / "first_battle.golden")));
}

}  // namespace
}  // namespace sora::test
