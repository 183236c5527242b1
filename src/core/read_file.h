#pragma once
// The one way the game reads a file: its tables, sounds, music and pictures, its faces and the
// SoundFont, the settings, scenario scripts and the save. Only a regular file is read (a script
// may also come from a pipe): a FIFO, a device or a folder at the name is refused without
// opening it, a file is opened without waiting on anything, and no more is read than a file of
// its kind can hold, so a link to an endless device or a gigabyte of nothing stops at once with
// a message naming the file instead of holding the game up or filling its memory.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/file_system.h"

namespace sora {

// What a file is to the game, which sets how much of it may be read.
enum class GameFile { Table, Script, Sound, Music, Picture, Face, SoundFont, Settings, Save };

// What a file of the kind is called in messages ("table", "sound", ...), and the most it can hold.
const char* KindName(GameFile kind);
std::uint64_t MaxBytes(GameFile kind);
// The longest line of a scenario script (a `random` line of 10,000 values is some 120 KB).
constexpr std::size_t kMaxScriptLine = 1u << 20;
// A script from a pipe is read whole before it plays; it may keep the game waiting this long for
// its next bytes, and no longer.
constexpr std::chrono::milliseconds kPipeSilence{10000};

// Reads a file of the kind whole, following links: a regular file (a script: or a pipe) of at
// most the kind's limit; anything else is refused without blocking on it.
ReadOutcome ReadGameFile(const std::filesystem::path& file, GameFile kind);
// A save, or another regular file of at most maxBytes.
ReadOutcome ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// "cannot read the table /games/dat/name.dat: it is a FIFO, not a regular file"
std::string CannotRead(GameFile kind, const std::filesystem::path& file, const std::string& why);

// A file of one kind opened for reading a piece at a time (a script as it plays), or only looked
// at before a library is given its name (a face, the SoundFont). It is checked as a whole read
// checks it; Read never gives more than the kind can hold, in all.
class CheckedFile {
 public:
  // maxBytes: another limit than the kind's (0: the kind's).
  CheckedFile(const std::filesystem::path& file, GameFile kind, std::chrono::milliseconds pipeSilence = kPipeSilence,
              std::uint64_t maxBytes = 0);
  ~CheckedFile();
  CheckedFile(const CheckedFile&) = delete;
  CheckedFile& operator=(const CheckedFile&) = delete;

  bool IsOpen() const { return open_.handle != kNoFileHandle; }
  bool Missing() const { return open_.missing; }
  bool IsPipe() const { return open_.pipe; }
  std::uint64_t Size() const { return open_.size; }  // a regular file's size when it was opened
  // Why it could not be opened, or why the last Read gave nothing more than the end.
  const std::string& Why() const { return why_; }
  bool Failed() const { return failed_; }

  // Up to n bytes; 0 at the end, or on a failure (Failed() and Why() then tell).
  std::size_t Read(char* into, std::size_t n);
  // Back to the start of a regular file; false for a pipe.
  bool Rewind();
  // Everything left, up to the kind's limit.
  ReadOutcome ReadRest();

 private:
  void Fail(std::string why);
  std::string TooLarge() const;
  OpenedFile open_;
  GameFile kind_;
  std::uint64_t maxBytes_;
  std::chrono::milliseconds pipeSilence_;
  std::uint64_t taken_ = 0;
  std::string why_;
  bool failed_ = false;
};

}  // namespace sora
