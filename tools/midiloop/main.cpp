// midiloop: makes a piece that abc2midi compiled loop without a seam.
//
//   midiloop IN.mid OUT.mid
//
// abc2midi starts every note one tick after its beat and writes a short tail between the last
// note-off and the end of each track, so a looping player restarts late by both. Here every event
// moves earlier by the tick of the first note (which then falls on tick 0), and every track ends
// on the first bar line at or after the piece's last event. The pieces start on a downbeat and
// keep one metre, which is what makes that bar line the loop point.
//
// Exit status: 0 written, 1 IN is no playable MIDI file or cannot be looped, 2 wrong usage,
// 3 OUT could not be written. Nothing is left at OUT on failure.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/music_check.h"

namespace {

struct LoopError {
  std::string why;
};

struct Event {
  std::uint64_t tick = 0;
  std::string bytes;  // the whole event with its status byte, without running status
};

struct Track {
  std::vector<Event> events;  // in order, without the end of track
};

std::uint32_t BigEndian(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

void PutBigEndian(std::string& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

void PutQuantity(std::string& out, std::uint64_t v) {
  if (v > 0x0FFFFFFF) throw LoopError{"a delta time does not fit a MIDI file"};
  std::string groups(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) groups.insert(groups.begin(), static_cast<char>(0x80 | (v & 0x7F)));
  out += groups;
}

// Reads the events of one track chunk. Its form has been checked by MidiProblem already.
Track ReadTrack(const std::string& t) {
  Track track;
  std::size_t at = 0;
  std::uint64_t tick = 0;
  unsigned char status = 0;
  auto quantity = [&] {
    std::uint32_t v = 0;
    unsigned char c = 0;
    do {
      c = static_cast<unsigned char>(t[at++]);
      v = v << 7 | (c & 0x7F);
    } while (c & 0x80);
    return v;
  };
  while (at < t.size()) {
    tick += quantity();
    const std::size_t begin = at;
    const unsigned char c = static_cast<unsigned char>(t[at]);
    if (c == 0xFF) {
      const unsigned char type = static_cast<unsigned char>(t[at + 1]);
      at += 2;
      at += quantity();
      if (type == 0x2F) break;  // the end of track is written anew
      track.events.push_back({tick, t.substr(begin, at - begin)});
      status = 0;
    } else if (c == 0xF0 || c == 0xF7) {
      ++at;
      at += quantity();
      track.events.push_back({tick, t.substr(begin, at - begin)});
      status = 0;
    } else {
      std::string event;
      if (c & 0x80) status = c, ++at;
      event += static_cast<char>(status);
      const std::size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      event += t.substr(at, data);
      at += data;
      track.events.push_back({tick, event});
    }
  }
  return track;
}

bool IsNoteOn(const Event& e) { return (static_cast<unsigned char>(e.bytes[0]) & 0xF0) == 0x90 && e.bytes[2] != 0; }

bool IsTimeSignature(const Event& e) {
  return e.bytes.size() >= 7 && static_cast<unsigned char>(e.bytes[0]) == 0xFF && e.bytes[1] == 0x58;
}

std::string Loop(const std::string& in) {
  if (const auto problem = sora::MidiProblem(in)) throw LoopError{*problem};
  const std::uint32_t headerLength = BigEndian(in, 4, 4);
  const std::uint32_t trackCount = BigEndian(in, 10, 2), division = BigEndian(in, 12, 2);
  if (division & 0x8000) throw LoopError{"its time is counted in SMPTE frames, not in beats"};

  std::vector<Track> tracks;
  for (std::size_t at = 8 + headerLength; tracks.size() < trackCount;) {
    const std::uint32_t length = BigEndian(in, at + 4, 4);
    if (in.compare(at, 4, "MTrk") == 0) tracks.push_back(ReadTrack(in.substr(at + 8, length)));
    at += 8 + length;
  }

  // The first note, the metre and the last event.
  std::uint64_t firstNote = UINT64_MAX, lastEvent = 0;
  std::string metre;  // numerator and denominator of the time signature
  for (const Track& track : tracks)
    for (const Event& e : track.events) {
      if (IsNoteOn(e)) firstNote = std::min(firstNote, e.tick);
      if (IsTimeSignature(e)) {
        if (!metre.empty() && metre != e.bytes.substr(3, 2))
          throw LoopError{"it changes its metre, so its bar lines are not evenly spaced"};
        metre = e.bytes.substr(3, 2);
      }
    }
  if (firstNote == UINT64_MAX) throw LoopError{"it plays no note"};
  for (Track& track : tracks)
    for (Event& e : track.events) {
      e.tick = e.tick > firstNote ? e.tick - firstNote : 0;
      lastEvent = std::max(lastEvent, e.tick);
    }
  const unsigned numerator = metre.empty() ? 4 : static_cast<unsigned char>(metre[0]);
  const unsigned denominatorPower = metre.empty() ? 2 : static_cast<unsigned char>(metre[1]);
  if (numerator == 0 || denominatorPower > 6) throw LoopError{"its time signature is not one of a real metre"};
  const std::uint64_t bar = std::uint64_t(numerator) * division * 4 >> denominatorPower;
  if (bar == 0) throw LoopError{"its bar is shorter than a tick"};
  const std::uint64_t end = std::max<std::uint64_t>(1, (lastEvent + bar - 1) / bar) * bar;

  std::string out = in.substr(0, 8 + headerLength);
  for (const Track& track : tracks) {
    std::string body;
    std::uint64_t tick = 0;
    for (const Event& e : track.events) {
      PutQuantity(body, e.tick - tick);
      body += e.bytes;
      tick = e.tick;
    }
    PutQuantity(body, end - tick);
    body += std::string("\xFF\x2F\x00", 3);
    out += "MTrk";
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out += body;
  }
  if (const auto problem = sora::MidiProblem(out)) throw LoopError{"the rewritten file would be damaged: " + *problem};
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: midiloop IN.mid OUT.mid\n";
    return 2;
  }
  const std::filesystem::path in = argv[1], out = argv[2];
  std::ifstream file(in, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string looped;
  try {
    if (!file) throw LoopError{"it cannot be read"};
    looped = Loop(bytes);
  } catch (const LoopError& e) {
    std::cerr << "midiloop: " << in.string() << " cannot be made a seamless loop: " << e.why << "\n";
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    return 1;
  }
  std::ofstream written(out, std::ios::binary | std::ios::trunc);
  written.write(looped.data(), static_cast<std::streamsize>(looped.size()));
  written.close();
  if (!written) {
    std::cerr << "midiloop: " << out.string() << " cannot be written\n";
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    return 3;
  }
  return 0;
}
