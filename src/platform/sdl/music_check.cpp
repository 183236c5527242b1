/*
 * Judges music and SoundFont bytes, answering with a phrase that says what is wrong or with
 * nullopt. MidiFileProblem reads the file and hands its text to MidiProblem, which checks the
 * header, steps from chunk to chunk and passes each track's body to TrackIsWellFormed.
 * SoundFontProblem works apart from them, on twelve bytes and the file's size. No state is kept
 * between calls.
 */
#include "platform/sdl/music_check.h"

#include <cstdint>

#include "core/read_file.h"

namespace sora {

namespace {

// The caller must have checked that the bytes are there. The cast keeps a byte such as 0xE0 from
// being sign-extended over the higher ones: 01 E0 gives 480.
std::uint32_t BigEndian(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Walks one track's events; false at the first one that does not fit.
bool TrackIsWellFormed(std::string_view t) {
  std::size_t at = 0;
  unsigned status = 0;                     // running status
  auto quantity = [&](std::uint32_t& v) {  // a variable-length quantity of at most four bytes
    v = 0;
    for (int i = 0; i < 4; ++i) {
      if (at >= t.size()) return false;
      const unsigned char c = static_cast<unsigned char>(t[at++]);
      // Seven bits a byte, high bit for "more follows": 81 48 gives 1 * 128 + 72 = 200.
      v = v << 7 | (c & 0x7F);
      if (!(c & 0x80)) return true;
    }
    return false;
  };
  while (at < t.size()) {
    std::uint32_t delta = 0, length = 0;
    if (!quantity(delta) || at >= t.size()) return false;
    unsigned char c = static_cast<unsigned char>(t[at]);
    if (c == 0xFF) {  // meta event: type, length, data
      if (at + 2 > t.size()) return false;
      const unsigned char type = static_cast<unsigned char>(t[at + 1]);
      at += 2;
      // Compared with what is left, not added to at, so a huge length cannot wrap round; at never
      // exceeds t.size() here.
      if (!quantity(length) || length > t.size() - at) return false;
      at += length;
      if (type == 0x2F) return at == t.size() && length == 0;  // end of track, and the end of the chunk
      // Running status ends here: the next event must bring its own status byte, or the check
      // below refuses it.
      status = 0;
    } else if (c == 0xF0 || c == 0xF7) {  // system exclusive: length, data
      ++at;
      if (!quantity(length) || length > t.size() - at) return false;
      at += length;
      status = 0;
    } else {
      // A byte under 0x80 is not consumed: it is the first data byte of an event reusing the last
      // status, as 3E is in 90 3C 40, 00 3E 40.
      if (c & 0x80) status = c, ++at;
      if (status < 0x80 || status >= 0xF0) return false;  // data without a status, or a real-time byte
      const std::size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (data > t.size() - at) return false;
      for (std::size_t i = 0; i < data; ++i)
        if (static_cast<unsigned char>(t[at + i]) & 0x80) return false;
      at += data;
    }
  }
  return false;  // no end-of-track event
}

}  // namespace

std::optional<std::string> MidiProblem(std::string_view b) {
  if (b.size() < 14 || b.substr(0, 4) != "MThd") return "it is not a standard MIDI file (no MThd header)";
  const std::uint32_t headerLength = BigEndian(b, 4, 4);
  const std::uint32_t format = BigEndian(b, 8, 2), tracks = BigEndian(b, 10, 2), division = BigEndian(b, 12, 2);
  if (headerLength < 6 || headerLength > b.size() - 8) return "its MIDI header is cut short";
  if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || division == 0)
    return "its MIDI header is not one of a playable file";
  std::size_t at = 8 + headerLength;
  std::uint32_t found = 0;
  while (found < tracks) {
    if (b.size() - at < 8) return "it has " + std::to_string(found) + " of its " + std::to_string(tracks) + " tracks";
    const std::uint32_t length = BigEndian(b, at + 4, 4);
    if (length > b.size() - at - 8) return "a chunk runs past the end of the file";
    if (b.substr(at, 4) == "MTrk") {
      if (!TrackIsWellFormed(b.substr(at + 8, length))) return "track " + std::to_string(found + 1) + " is damaged";
      ++found;
    }
    // Chunks of other types move on without counting as tracks. At least 8 bytes are passed each
    // time, so the loop ends.
    at += 8 + length;
  }
  return std::nullopt;
}

std::optional<std::string> MidiFileProblem(const std::filesystem::path& file) {
  auto read = ReadGameFile(file, GameFile::Music);
  if (!read.text) return read.why;
  return MidiProblem(*read.text);
}

std::optional<std::string> SoundFontProblem(const std::filesystem::path& file) {
  // Only the first bytes: a SoundFont is several megabytes, and the synthesiser reads it itself.
  CheckedFile font(file, GameFile::SoundFont);
  char head[12] = {};
  std::size_t got = 0;
  while (got < sizeof head)
    if (const std::size_t n = font.Read(head + got, sizeof head - got)) got += n;
    else break;
  // Asked before the byte count, so that a failed read gives its own reason.
  if (!font.IsOpen() || font.Failed()) return font.Why();
  const std::string_view h(head, sizeof head);
  if (got < sizeof head || h.substr(0, 4) != "RIFF" || h.substr(8, 4) != "sfbk")
    return std::string("it is not a SoundFont");
  const std::uint32_t size = static_cast<unsigned char>(h[4]) | static_cast<unsigned char>(h[5]) << 8 |
                             static_cast<unsigned char>(h[6]) << 16 |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(h[7])) << 24;
  // The size leaves out the 8 bytes before it ends: 1000 needs a file of 1008. The sum is 64-bit,
  // so a size near the 32-bit limit cannot wrap to a small one.
  if (static_cast<std::uint64_t>(size) + 8 > font.Size()) return std::string("the SoundFont is cut short");
  return std::nullopt;
}

}  // namespace sora
