/*
 * Turns the words of the command line into an AppOptions, and picks the game folder and the save
 * file from it. ParseOptions walks the words once, stopping at the first bad one with a message in
 * error; small lambdas fetch and check the value each option needs. The two path functions take
 * the finished options: a path the player gave wins, and only an empty one leads to a default.
 * Nothing is kept between calls.
 */
#include "ui/options.h"

#include "core/path_text.h"
#include "core/user_dirs.h"

#include <charconv>
#include <map>
#include <string_view>

namespace sora {

// The text is written by hand, apart from the parser: a new option, or a changed range such as the
// 1..4 of --scale, has to be altered both here and in ParseOptions.
std::string UsageText() {
  return "Usage: soramina4 [OPTIONS]\n"
         "Soramina Star 4, a Japanese role-playing game in one window.\n\n"
         "  --game-dir DIR     the game folder holding dat/ and cg/\n"
         "  --save FILE        the save file (default: $XDG_DATA_HOME/soramina4/my.dat)\n"
         "  --seed N           fix the random seed\n"
         "  --scale N          enlarge the window by an integer factor 1..4\n"
         "  --dev              show the developer strip below the panels\n"
         "  --mute             play without opening an audio device\n"
         "  --soundfont FILE   the General MIDI SoundFont for the music\n"
         "  --record FILE      write every input as a script for --headless --script\n"
         "  --soft-effects on|off\n"
         "                     soften the battle's flashes and the window's shake (the\n"
         "                     window remembers the choice; off unless chosen)\n"
         "  --headless         run the --script without a window, on virtual time\n"
         "  --script FILE      play a scenario script: with --headless all of it; in the\n"
         "                     window its clicks, moves, lists, sliders, keys, waits and\n"
         "                     close,\n"
         "                     in real time\n"
         "  --help             show this help\n"
         "  --version          show the version\n";
}

namespace {
// The options that name a file or a folder, and where each goes.
const std::map<std::string_view, std::filesystem::path AppOptions::*> kFileOptions = {
    {"--script", &AppOptions::script},       {"--game-dir", &AppOptions::gameDir}, {"--save", &AppOptions::saveFile},
    {"--soundfont", &AppOptions::soundFont}, {"--record", &AppOptions::record},
};
}  // namespace

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--save=FILE" gives its value in the same word; "--save FILE" in the next.
    const std::string& word = args[i];
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
    // For "--scale=2" equals is 7, so a is "--scale" and attached is "2". Without an equals sign
    // substr takes the whole word and attached stays unset, which differs from "--save=", where it
    // is set but empty.
    const std::string a = word.substr(0, equals);
    std::optional<std::string> attached;
    if (equals != std::string::npos) attached = word.substr(equals + 1);
    auto value = [&]() -> std::optional<std::string> {
      std::string v;
      if (attached) {
        v = *attached;
      } else if (i + 1 < args.size()) {
        // Moving i on consumes the next word, so the loop does not read it again as an option.
        v = args[++i];
      } else {
        error = a + " needs a value";
        return std::nullopt;
      }
      // An empty value would quietly mean the default; a value like "--mute" is more likely an
      // option that went where the value belongs than a file of that name.
      if (v.empty()) {
        error = a + " needs a value, and it is empty";
        return std::nullopt;
      }
      if (v.starts_with("--")) {
        error = a + " needs a value, not the option " + v + " (a file of that name is " + a + "=./" + v + ")";
        return std::nullopt;
      }
      return v;
    };
    auto number = [&](std::int64_t lo, std::int64_t hi) -> std::optional<std::int64_t> {
      auto v = value();
      if (!v) return std::nullopt;
      std::int64_t n = 0;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // The whole word must be digits: "3x" stops short of the end and is refused, as is a number
      // too large for 64 bits. A "-5" gets past value(), which refuses only a double dash, and
      // falls to the range check.
      if (ec != std::errc() || p != v->data() + v->size() || n < lo || n > hi) {
        error = a + " needs a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return std::nullopt;
      }
      return n;
    };
    auto flag = [&](bool& on) {
      if (attached) {
        error = a + " takes no value";
        return false;
      }
      on = true;
      return true;
    };
    bool ok = true;
    if (a == "--headless") ok = flag(o.headless);
    else if (a == "--dev") ok = flag(o.dev);
    else if (a == "--mute") ok = flag(o.mute);
    else if (a == "--help" || a == "-h") ok = flag(o.help);
    else if (a == "--version") ok = flag(o.version);
    else if (auto file = kFileOptions.find(a); file != kFileOptions.end()) {
      auto v = value();
      if (!v) return std::nullopt;
      // The table holds pointers to members, so this one line fills whichever path field belongs
      // to the option.
      o.*file->second = PathFromUtf8(*v);
    } else if (a == "--seed") {
      auto n = number(0, INT64_MAX);
      if (!n) return std::nullopt;
      o.seed = static_cast<std::uint64_t>(*n);
    } else if (a == "--soft-effects") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v != "on" && *v != "off") {
        error = "--soft-effects needs on or off";
        return std::nullopt;
      }
      // Either word sets the optional, so "off" stays distinct from the option not being given.
      o.softEffects = *v == "on";
    } else if (a == "--scale") {
      auto n = number(1, 4);
      if (!n) return std::nullopt;
      o.scale = static_cast<int>(*n);
    } else {
      error = "unknown option " + word;
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  // Checked after the loop, so --script may come before or after --headless.
  if (o.headless && o.script.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return o;
}

std::filesystem::path FindGameDir(const AppOptions& o, const std::filesystem::path& exeDir) {
  if (!o.gameDir.empty()) return o.gameDir;
  // With an error code, exists answers false on a failure instead of throwing, and the search goes
  // on. For a program in /opt/bin the second place tried is /opt/share/soramina4.
  std::error_code ec;
  if (std::filesystem::exists(exeDir / "dat", ec)) return exeDir;
  auto installed = exeDir.parent_path() / "share" / "soramina4";
  if (std::filesystem::exists(installed / "dat", ec)) return installed;
  return exeDir;
}

std::filesystem::path DefaultSaveFile(const AppOptions& o) {
  if (!o.saveFile.empty()) return o.saveFile;
  const std::filesystem::path dir = UserDir("XDG_DATA_HOME", ".local/share");
  // An empty folder is passed on as empty; joining onto it would give a relative path, and the
  // save would depend on the current directory.
  return dir.empty() ? dir : dir / "soramina4" / "my.dat";
}

}  // namespace sora
