#pragma once
// Warnings a player can attach to a bug report: missing pictures, sounds, fonts, files.
// Each goes to the log file of the run (when one is open) and, for the categories a player
// should see at once, to stderr. Never used for the game's own messages.
#include <filesystem>
#include <string_view>

namespace sora {

enum class LogCategory { Picture, Audio, Font, File, Save, Window };

// Starts the run's log at file (truncated); without it, warnings only go to stderr.
void OpenLog(const std::filesystem::path& file);
void LogWarning(LogCategory category, std::string_view text);
// The default place: $XDG_STATE_HOME/soramina4/warnings.log (~/.local/state/...).
std::filesystem::path DefaultLogFile();

}  // namespace sora
