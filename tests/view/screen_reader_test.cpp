// What a screen reader hears of the real window, read the way one reads it: through AT-SPI on an
// accessibility bus of the test's own (dbus-run-session with at-spi2-core's launcher), the game
// on an Xvfb of its own, played and read by tests/view/read_accessible_tree.py (python3-pyatspi)
// with the reader's own press action on each button, as a player who cannot see the window plays.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "view/spawn.h"
#include "view/xvfb.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

bool Installed() {
  return fs::exists("/usr/bin/dbus-run-session") && fs::exists("/usr/libexec/at-spi-bus-launcher") &&
         fs::exists("/usr/lib/python3/dist-packages/pyatspi") && fs::exists("/usr/bin/Xvfb");
}

// What the reader printed: each tree by its label, and the names told of what it was not
// focused on, in their order.
struct Heard {
  std::map<std::string, std::vector<std::string>> trees;
  std::vector<std::string> told;  // "named|ROLE|NAME" and "appeared|ROLE|NAME"
  bool Has(const std::string& tree, const std::string& line) const {
    const auto& lines = trees.at(tree);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Plays the steps on the game started from `save` and reads what the reader heard.
Heard Play(const TempDir& temp, const fs::path& save, const std::string& steps, std::string* errors) {
  const fs::path out = temp.path / "heard.txt", script = temp.path / "read.sh", stepFile = temp.path / "steps.txt";
  const fs::path reader = fs::path(SORA_TEST_SOURCE_DIR) / "tests" / "view" / "read_accessible_tree.py";
  std::ofstream(stepFile) << steps;
  std::ofstream(script) << "/usr/libexec/at-spi-bus-launcher --launch-immediately &\n"
                        << SORA_TEST_PROGRAM << " --mute --seed 3 --game-dir " << SORA_TEST_GAME_DIR << " --save "
                        << save.string() << " &\n"
                        << "game=$!\n"
                        << "/usr/bin/python3 " << reader.string() << " < " << stepFile.string() << " > " << out.string()
                        << "\n"
                        << "status=$?\nkill $game\nwait $game\nexit $status\n";
  Heard heard;
  Xvfb server;
  if (server.Display().empty()) {
    *errors = "Xvfb did not start";
    return heard;
  }
  const fs::path errorFile = temp.path / "errors.txt";
  const pid_t child = Spawn({"/usr/bin/dbus-run-session", "--", "/bin/sh", script.string()},
                            {{"DISPLAY", server.Display()},
                             {"QT_QPA_PLATFORM", "xcb"},
                             {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
                             {"HOME", temp.path.string()},
                             {"XDG_CONFIG_HOME", (temp.path / "config").string()},
                             {"XDG_STATE_HOME", (temp.path / "state").string()},
                             {"XDG_DATA_HOME", (temp.path / "data").string()}},
                            -1, errorFile.string());
  int status = 0;
  if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream in(errorFile);
    errors->assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ifstream in(out);
  std::string tree;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("== ")) tree = line.substr(3), heard.trees[tree];
    else if (line.starts_with("named|") || line.starts_with("appeared|")) heard.told.push_back(line);
    else if (!tree.empty()) heard.trees[tree].push_back(line);
  }
  return heard;
}

// The shipped hero cut short: it still loads, and the game says so in a notice.
void CutShippedSave(const fs::path& save) {
  std::ifstream shipped(fs::path(SORA_TEST_GAME_DIR) / "dat" / "my.dat", std::ios::binary);
  std::ofstream cut(save, std::ios::binary | std::ios::trunc);
  std::string line;
  for (int n = 0; n < 40 && std::getline(shipped, line); ++n) cut << line << '\n';
}

// A notice at the start (the save is short), the question of 初期化, the start panel, the map,
// the tool shop's counter, a battle and its attacks, each read as the player would come to it.
constexpr const char* kWalk =
    "tree notice\n"
    "press OK\n"
    "until push button|コンティニュー\n"
    "press 初期化して最初からプレイ\n"
    "until push button|いいえ\n"
    "tree question\n"
    "press いいえ\n"
    "press コンティニュー\n"
    "until push button|愛の町\n"
    "tree map\n"
    "press ショップ\n"
    "until push button|やどや\n"
    "tree shop\n"
    "press 出る\n"
    "until push button|愛の町\n"
    "press 愛の町\n"
    // The message of the entry is told whole, as the window's new name; a reader asks for the
    // name after the event, and finds it still there while nothing else is said. (The window
    // also tells it as appearing, which the toolkit's bridge does not always pass on to the bus
    // under load: not waited for.)
    "heard named|notification|････ラアラは愛の町に侵入した\n"
    "until push button|すすむ\n"
    "press すすむ until push button|こうげき\n"
    "tree battle\n"
    "press こうげき\n"
    "until push button|でこぴん\n"
    "tree attacks\n";

TEST(ScreenReader, EveryPanelIsToldAsItShowsWithItsQuestionsAndMessagesWhole) {
  if (!Installed()) GTEST_SKIP() << "needs dbus, at-spi2-core, python3-pyatspi and Xvfb (scripts/setup --test)";
  TempDir temp;
  const fs::path save = temp.path / "my.dat";
  CutShippedSave(save);
  std::string errors;
  Heard heard = Play(temp, save, kWalk, &errors);
  // A display of the test's own that another test's server took meanwhile (seen once among many
  // X servers starting side by side) is the machine's, not the game's: the walk goes again on a
  // new one, from a save cut short again.
  if (errors.find("the window cannot open on this display") != std::string::npos) {
    errors.clear();
    CutShippedSave(save);
    heard = Play(temp, save, kWalk, &errors);
  }
  ASSERT_TRUE(errors.empty()) << "the walk could not be played: " << errors;
  for (const char* tree : {"notice", "question", "map", "shop", "battle", "attacks"})
    ASSERT_TRUE(heard.trees.count(tree)) << tree << " never read";

  // Questions and notices: an alert with its text and its buttons.
  EXPECT_TRUE(heard.Has("notice", "alert|ソラミ・スタ４|shown"));
  EXPECT_TRUE(heard.Has("notice", "label|セーブデータ「" + save.string() +
                                      "」は、ふつうのセーブデータより短いファイルでした。\\n足りないところは 0 "
                                      "として続けます。|shown"));
  EXPECT_TRUE(heard.Has("notice", "push button|OK|shown"));
  EXPECT_TRUE(heard.Has("question", "label|本当に初期化しますか？\\n（初期化するとこれまでのデータは消えます）|shown"));
  EXPECT_TRUE(heard.Has("question", "push button|はい|shown"));
  EXPECT_TRUE(heard.Has("question", "push button|いいえ|shown"));

  // Every visible control of each panel, and nothing the player cannot see: the map's buttons
  // under the start panel, the developer strip below the window's edge, the panel a shop or a
  // battle covers (each of them in the tree, told as hidden; a panel never shown has no widgets).
  const std::map<std::string, std::vector<std::string>> shown = {
      {"question",
       {"push button|コンティニュー", "push button|初期化して最初からプレイ", "push button|オープニング",
        "label|ソラミナ・スター", "image|タイトルの絵", "panel|STARTER"}},
      {"map",
       {"push button|愛の町", "push button|わがや", "push button|ショップ", "push button|ＡVＯＵＴ",
        "push button|ペット", "push button|アイテム", "image|場面の絵", "notification|どこへ行きますか？",
        "progress bar|60/60", "progress bar|5/5", "label|100円", "panel|MAP"}},
      {"shop", {"push button|やどや", "push button|こびとのどうぐや", "push button|出る", "panel|しょっぷ"}},
      {"battle", {"push button|こうげき", "push button|まほう", "push button|とくしゅ", "push button|逃亡"}},
      {"attacks", {"push button|でこぴん", "panel|こうげき", "push button|逃亡"}},
  };
  const std::map<std::string, std::vector<std::string>> hidden = {
      {"question", {"push button|ペット", "push button|アイテム", "push button|全技"}},
      {"map", {"push button|コンティニュー", "push button|全技"}},
      {"shop", {"push button|愛の町", "push button|わがや"}},
      {"battle", {"push button|すすむ", "push button|さがる"}},
      {"attacks", {"push button|全技"}},
  };
  for (const auto& [tree, lines] : shown)
    for (const std::string& line : lines) EXPECT_TRUE(heard.Has(tree, line + "|shown")) << tree << ": " << line;
  for (const auto& [tree, lines] : hidden)
    for (const std::string& line : lines) {
      EXPECT_FALSE(heard.Has(tree, line + "|shown")) << tree << ": " << line;
      EXPECT_TRUE(heard.Has(tree, line + "|hidden")) << tree << ": " << line << " is not in the tree at all";
    }
  // The status panel reads as text, the hero's name first; each enemy's panel too.
  auto shownStartingWith = [&](const std::string& tree, const std::string& start) {
    for (const std::string& line : heard.trees.at(tree))
      if (line.starts_with(start) && line.ends_with("|shown")) return true;
    return false;
  };
  EXPECT_TRUE(shownStartingWith("map", "label|ラアラ\\nLv：1"));
  EXPECT_TRUE(shownStartingWith("battle", "label|▼:"));
  // A label or a picture with nothing to say is not told, and a text is told once: the title's
  // shadow under it is not.
  for (const auto& [tree, lines] : heard.trees) {
    std::set<std::string> labels;
    for (const std::string& line : lines) {
      EXPECT_NE(line, "label||shown") << tree;
      EXPECT_NE(line, "image||shown") << tree;
      if (line.starts_with("label|") && line.ends_with("|shown")) {
        EXPECT_TRUE(labels.insert(line).second) << tree << ": told twice: " << line;
      }
    }
  }

  // No message is told by a part of it, nor an empty window, at any time of the walk.
  const std::string entered = "････ラアラは愛の町に侵入した";
  for (const std::string& line : heard.told)
    if (line.starts_with("named|notification|") || line.starts_with("appeared|notification|")) {
      const std::string said = line.substr(line.find("|notification|") + 14);
      EXPECT_FALSE(said.empty()) << "an empty message window told";
      EXPECT_FALSE(said != entered && entered.starts_with(said)) << "a part of a message told: " << said;
    }
}

}  // namespace
}  // namespace sora::test
