#pragma once
// What the file reader asks of the system, and all of it: each platform answers these few calls
// in a file of its own (read_file_posix.cpp for Linux and the BSDs), so that the reader's rules
// are written once.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace sora {

using FileHandle = std::intptr_t;
constexpr FileHandle kNoFileHandle = -1;

struct OpenedFile {
  FileHandle handle = kNoFileHandle;
  bool missing = false;    // nothing stands at the name
  bool pipe = false;       // a pipe or FIFO (opened only when asked for)
  std::uint64_t size = 0;  // a regular file's size
  std::string why;         // when not opened: the reason, in English
};

// Opens what stands at the name (links followed) for reading, without waiting on anything: a
// regular file, or a pipe where pipesToo. Anything else (a device, a folder, a socket) is never
// opened, and its kind is told.
OpenedFile OpenForReading(const std::filesystem::path& file, bool pipesToo);

// Up to n bytes into `into`: their number, 0 at the end, or -1 on a failure with *why set. A pipe
// is read with a `silence` above zero: it is waited on for at most that long, and then that is a
// failure too.
std::int64_t ReadFromFile(FileHandle handle, char* into, std::size_t n, std::chrono::milliseconds silence,
                          std::string* why);
// Back to the start; false when the file cannot go back (a pipe).
bool RewindFile(FileHandle handle);
void CloseFile(FileHandle handle);

}  // namespace sora
