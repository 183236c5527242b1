/*
 * Keeps an INI file as a list of lines, each tagged with its group and key, so that changing one
 * setting leaves unknown lines and comments in place. Parse builds the list, Value searches it,
 * and Number and Switch convert what Value finds. Set edits or inserts a line in memory and marks
 * the settings changed; nothing reaches the disk until Write, which saves what Text joins
 * together.
 */
#include "ui/settings.h"

#include <charconv>

#include "core/log.h"
#include "core/path_text.h"
#include "core/read_file.h"
#include "core/safe_file.h"

namespace sora {

namespace {

// The carriage return is cut only at the end, so CRLF files parse like LF ones; Text then writes
// them back with LF.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

Settings Settings::Parse(std::string_view text) {
  Settings s;
  std::string group;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    Line line{std::string(Trimmed(raw)), {}, {}};
    const std::string_view t = line.text;
    // A header line is filed under the group it opens, so Set can find a group that has no
    // settings yet.
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      group = std::string(Trimmed(t.substr(1, t.size() - 2)));
    } else if (const std::size_t eq = t.find('=');
               eq != std::string_view::npos && t.front() != ';' && t.front() != '#') {
      line.key = std::string(Trimmed(t.substr(0, eq)));
    }
    line.group = group;
    s.lines_.push_back(std::move(line));
  }
  return s;
}

Settings Settings::Read(const std::filesystem::path& file) {
  const ReadOutcome read = ReadGameFile(file, GameFile::Settings);
  if (read.text) return Parse(*read.text);
  if (!read.missing)
    LogWarning(LogCategory::File,
               CannotRead(GameFile::Settings, file, read.why) + "; the window starts as it would the first time");
  return {};
}

std::optional<std::string> Settings::Value(std::string_view group, std::string_view key) const {
  // Searched from the end, so the last of several duplicates wins; Set changes that same line.
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line)
    if (line->group == group && line->key == key)
      return std::string(Trimmed(line->text.substr(line->text.find('=') + 1)));
  return std::nullopt;
}

std::optional<int> Settings::Number(std::string_view group, std::string_view key) const {
  const auto v = Value(group, key);
  int n = 0;
  if (!v) return std::nullopt;
  const auto [end, error] = std::from_chars(v->data(), v->data() + v->size(), n);
  // The whole value must be a number that fits an int: "12" gives 12, while "12px", "+12" and an
  // empty value give nothing.
  if (error != std::errc() || end != v->data() + v->size()) return std::nullopt;
  return n;
}

std::optional<bool> Settings::Switch(std::string_view group, std::string_view key) const {
  const auto v = Value(group, key);
  if (v == "true") return true;
  if (v == "false") return false;
  return std::nullopt;
}

void Settings::Set(std::string_view group, std::string_view key, const std::string& value) {
  const std::string text = std::string(key) + "=" + value;
  // An equal value leaves the changed mark alone.
  if (Value(group, key) == value) return;
  changed_ = true;
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line)
    if (line->group == group && line->key == key) {
      line->text = text;
      return;
    }
  // A new setting goes at the end of its group, or into a new group at the end of the file.
  std::size_t at = lines_.size();
  bool inGroup = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Blank lines do not move the insertion point, so they stay as the gap before the next group:
    // with [a], x=1, a blank and [b], a new key of a goes in at index 2, right after x=1.
    if (lines_[i].group == group) {
      inGroup = true;
      if (!lines_[i].text.empty()) at = i + 1;
    } else if (inGroup) {
      break;
    }
  }
  if (!inGroup) {
    if (!lines_.empty() && !lines_.back().text.empty()) lines_.push_back({"", lines_.back().group, {}});
    lines_.push_back({"[" + std::string(group) + "]", std::string(group), {}});
    at = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, std::string(group), std::string(key)});
}

std::string Settings::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + "\n";
  return text;
}

bool Settings::Write(const std::filesystem::path& file) const {
  // As the save is written: a link is followed to its target, which must be a regular file of the
  // player's (or nothing yet) in folders nobody else may change; the new text goes into a new file
  // renamed over it.
  const std::filesystem::path target = FollowLinks(file);
  Files().MakeFolders(target.parent_path());
  std::optional<std::string> refused = WhyOthersCouldReplace(file);
  if (!refused) refused = CheckWritable(target);
  if (const FileFacts facts = Files().Look(target, true); !refused && facts.kind != EntryKind::kMissing && !facts.ours)
    refused = "it belongs to another user";
  std::optional<unsigned> mode;
  if (!refused) refused = CheckReplaceable(target, &mode);
  // The first refusal skips the remaining checks and the replacement, and is the reason logged.
  // CheckReplaceable has to run first, since it is handed the mode passed on here.
  if (!refused) refused = ReplaceFile(target, Text(), mode);
  if (refused)
    LogWarning(LogCategory::File, "cannot remember the window's settings in " + Utf8Of(file) + ": " + *refused);
  return !refused;
}

}  // namespace sora
