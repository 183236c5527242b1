#pragma once
// What the window remembers between runs (its scale, full screen), in an INI file of the player's:
// `[group]` lines, then `key=value` lines. The file is read by the game's checked reader (a FIFO or
// a device there is told and never waited on) and written as the save is: a new file renamed over
// the old, and through a link only to a regular file of the player's own, never to a device or
// someone else's file. Lines the game does not know are kept as they were.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sora {

class Settings {
 public:
  // The file's settings; none when it is missing, and none, with one warning, when it is no file
  // the game may read.
  static Settings Read(const std::filesystem::path& file);
  static Settings Parse(std::string_view text);

  std::optional<std::string> Value(std::string_view group, std::string_view key) const;
  std::optional<int> Number(std::string_view group, std::string_view key) const;
  std::optional<bool> Switch(std::string_view group, std::string_view key) const;
  void Set(std::string_view group, std::string_view key, const std::string& value);
  void SetSwitch(std::string_view group, std::string_view key, bool on) { Set(group, key, on ? "true" : "false"); }

  bool Changed() const { return changed_; }  // Set gave something a new value

  std::string Text() const;
  // Replaces the file with these settings, making its folder if need be; false, with one warning,
  // when it may not be written (and then nothing is).
  bool Write(const std::filesystem::path& file) const;

 private:
  struct Line {
    std::string text;   // as read, without its line end
    std::string group;  // the group it stands in
    std::string key;    // empty for a line that holds no setting
  };
  std::vector<Line> lines_;
  bool changed_ = false;
};

}  // namespace sora
