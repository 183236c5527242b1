// The game's layers depend one way: core, then ui, battle, world and story, each using only those
// before it, and none of them the hosts (platform) or the program (app). Read from the sources'
// own #include lines, so that a new back-edge fails here with the file and the line that made it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "fixture.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

// The layers in their order: a file may include its own layer's headers and those before it.
constexpr const char* kLayers[] = {"core", "ui", "battle", "world", "story"};

std::optional<int> Rank(const std::string& folder) {
  for (int i = 0; i < static_cast<int>(std::size(kLayers)); ++i)
    if (folder == kLayers[i]) return i;
  return std::nullopt;
}

// What is wrong with one line of a file of `layer`, or nothing: an include of a later layer, of a
// host or of the program.
std::optional<std::string> BackEdge(const std::string& layer, const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
  std::smatch m;
  if (!std::regex_search(line, m, include)) return std::nullopt;
  const std::string folder = m[1];
  if (folder == "platform" || folder == "app") return layer + " includes the hosts' or the program's " + folder + "/";
  const std::optional<int> to = Rank(folder), from = Rank(layer);
  if (to && from && *to > *from) return layer + " includes " + folder + "/, a layer above it";
  return std::nullopt;
}

TEST(SourceLayers, ABackEdgeIsToldAndAForwardOneIsNot) {
  struct Case {
    const char* layer;
    const char* line;
    bool wrong;
  };
  for (const Case& c :
       {Case{"battle", "#include \"world/world.h\"", true}, Case{"battle", "#include \"story/story.h\"", true},
        Case{"ui", "  #  include \"battle/battle.h\"", true}, Case{"core", "#include \"ui/game.h\"", true},
        Case{"world", "#include \"platform/qt/view.h\"", true}, Case{"story", "#include \"app/handlers.h\"", true},
        Case{"world", "#include \"battle/names.h\"", false}, Case{"story", "#include \"world/world.h\"", false},
        Case{"battle", "#include \"battle/roster.h\"", false},
        Case{"battle", "// #include \"world/world.h\" would be a back-edge", false},
        Case{"ui", "#include <QWidget>", false}})
    EXPECT_EQ(BackEdge(c.layer, c.line).has_value(), c.wrong) << c.layer << ": " << c.line;
}

TEST(SourceLayers, EveryIncludeOfTheGameGoesToItsOwnLayerOrOneBefore) {
  const fs::path src = fs::path(SORA_TEST_SOURCE_DIR) / "src";
  int files = 0;
  for (const char* layer : kLayers) {
    for (const auto& entry : fs::recursive_directory_iterator(src / layer)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp" && ext != ".inl") continue;
      ++files;
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        if (auto wrong = BackEdge(layer, line))
          ADD_FAILURE() << entry.path().lexically_relative(src).string() << ":" << number << ": " << *wrong;
      }
    }
  }
  EXPECT_GT(files, 0) << "no source found under " << src;
}

}  // namespace
}  // namespace sora::test
