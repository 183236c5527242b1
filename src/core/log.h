#pragma once
// Warnings a player can attach to a bug report: missing pictures, sounds, fonts, files.
// Each goes to the log file of the run (when one is open) and, for the categories a player
// should see at once, to stderr. Never used for the game's own messages.
#include <filesystem>
#include <string_view>

namespace sora {

enum class LogCategory { Picture, Audio, Font, File, Save, Window };

// Starts the run's log at file, appending to what earlier runs wrote; without it (or when the file
// cannot be opened as a regular file of its own), warnings only go to stderr. A later call moves the
// log to another file (an empty name: no file).
void OpenLog(const std::filesystem::path& file);
void LogWarning(LogCategory category, std::string_view text);
// The default place: $XDG_STATE_HOME/soramina4/warnings.log (~/.local/state/...); empty when
// there is no home folder.
std::filesystem::path DefaultLogFile();

}  // namespace sora
