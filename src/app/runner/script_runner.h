#pragma once
// The headless runner without a toolkit (script_runner.cpp); each platform's main gives it the
// command line's words in UTF-8 and the folder the game folder is looked for in.
#include <filesystem>
#include <string>
#include <vector>

namespace sora {

// The words after the program's name; the exit status.
int RunScriptRunner(const std::vector<std::string>& args, const std::filesystem::path& programDir);

}  // namespace sora
