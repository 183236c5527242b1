// The scenario-script reader on any text: it either refuses with a ScriptError or gives
// commands the runner can trust: verbs with the right number of words, rising line numbers,
// and for set and expect a value whose words are the words after the path.
#include "platform/headless/script.h"

#include <algorithm>
#include <sstream>

#include "fuzz/check.h"

namespace {

// The blanks of a script line: every white-space character, as the words of a command part at.
constexpr const char* kBlanks = " \t\v\f\r\n";

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    i = s.find_first_not_of(kBlanks, i);
    if (i == std::string::npos) return out;
    std::size_t end = s.find_first_of(kBlanks, i);
    out.push_back(s.substr(i, end == std::string::npos ? std::string::npos : end - i));
    if (end == std::string::npos) return out;
    i = end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace sora;
  const std::string_view text = fuzz::AsText(data, size);
  std::vector<ScriptCommand> commands;
  try {
    commands = ParseScript(text);
  } catch (const ScriptError&) {
    return 0;
  }
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  int last = 0;
  for (const ScriptCommand& c : commands) {
    FUZZ_CHECK(!c.verb.empty() && c.verb.find_first_of(kBlanks) == std::string::npos);
    FUZZ_CHECK(c.line > last && static_cast<std::size_t>(c.line) <= lines);
    last = c.line;
    for (const std::string& w : c.words) FUZZ_CHECK(!w.empty() && w.find_first_of(kBlanks) == std::string::npos);
    if (c.verb == "click" || c.verb == "move" || c.verb == "answer" || c.verb == "wait")
      FUZZ_CHECK(c.words.size() == 1);
    if (c.verb == "list" || c.verb == "slider") FUZZ_CHECK(c.words.size() == 2);
    if (c.verb == "close") FUZZ_CHECK(c.words.empty());
    if (c.verb == "answer") FUZZ_CHECK(c.words[0] == "yes" || c.words[0] == "no");
    if (c.verb == "set" || c.verb == "expect") {
      FUZZ_CHECK(!c.words.empty());
      const std::vector<std::string> value = Words(c.rest);
      FUZZ_CHECK(std::vector<std::string>(c.words.begin() + 1, c.words.end()) == value);
    }
  }
  return 0;
}
