/*
 * Decodes an Ogg Vorbis recording held in memory into stereo 16-bit frames, jumping back to a loop
 * point when the decoder runs dry. Open creates the decoder and turns the loop text into a frame
 * number; Fill is then called again and again by whoever plays the piece. FadeOut only sets two
 * counters, which the following Fill calls spend until the stream ends. No lock is taken, so calls
 * on one stream must not overlap.
 */
#include "platform/win32/audio_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wtype-limits"
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace sora::win {

// A text search, not a JSON parse: the number after the first colon behind the key counts. 1.5 at
// a rate of 44100 gives frame 66150.
int LoopStartOf(std::string_view json, int rate) {
  const auto key = json.find("\"loopStart\"");
  const auto colon = key == std::string_view::npos ? key : json.find(':', key);
  if (colon == std::string_view::npos) return 0;
  // strtod needs a terminated string, which a view does not promise, so a short piece is copied.
  // Text that is no number reads as 0.
  const std::string number(json.substr(colon + 1, 40));
  const double seconds = std::strtod(number.c_str(), nullptr);
  return seconds > 0 ? static_cast<int>(std::lround(seconds * rate)) : 0;
}

std::unique_ptr<MusicStream> MusicStream::Open(std::string bytes, std::string_view loopJson, std::string* why) {
  std::unique_ptr<MusicStream> s(new MusicStream);
  // The decoder reads from this memory without copying it, so the bytes move in before it opens
  // and must stay unchanged until it closes.
  s->bytes_ = std::move(bytes);
  int error = 0;
  s->vorbis_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(s->bytes_.data()),
                                      static_cast<int>(s->bytes_.size()), &error, nullptr);
  if (!s->vorbis_) {
    if (why) *why = "it is no Ogg Vorbis piece (stb_vorbis error " + std::to_string(error) + ")";
    return nullptr;
  }
  s->rate_ = static_cast<int>(stb_vorbis_get_info(s->vorbis_).sample_rate);
  s->length_ = static_cast<int>(stb_vorbis_stream_length_in_samples(s->vorbis_));
  const int loopStart = LoopStartOf(loopJson, s->rate_);
  // A loop point at or past the end falls back to the start, since a seek there would bring no
  // samples.
  s->loopStart_ = loopStart > 0 && loopStart < s->length_ ? loopStart : 0;
  return s;
}

MusicStream::~MusicStream() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

int MusicStream::Fill(short* into, int frames) {
  int filled = 0;
  bool seeked = false;  // a seek that brings nothing: the recording cannot go on
  while (!ended_ && filled < frames) {
    // The room is given in shorts but the answer counts frames, hence the scaling by kChannels.
    const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, kChannels, into + filled * kChannels,
                                                             (frames - filled) * kChannels);
    if (got > 0) {
      filled += got;
      seeked = false;
      continue;
    }
    // The recording's end: on from the loop's start within the same buffer, so no gap is heard.
    if (seeked || !stb_vorbis_seek(vorbis_, static_cast<unsigned>(loopStart_))) ended_ = true;
    // Only decoded samples clear this, so two empty reads in a row end the stream instead of
    // spinning forever.
    seeked = true;
  }
  if (fadeLeft_ >= 0) {
    // The gain falls frame by frame and carries over between buffers: a fade of 4 plays at 4/4,
    // 3/4, 2/4 and 1/4, even when split into two buffers of 2.
    for (int f = 0; f < filled; ++f) {
      const int left = std::max(0, fadeLeft_ - f);
      for (int ch = 0; ch < kChannels; ++ch)
        into[f * kChannels + ch] = static_cast<short>(into[f * kChannels + ch] * left / std::max(1, fadeTotal_));
    }
    if (fadeLeft_ <= filled) {
      filled = std::min(filled, fadeLeft_);
      ended_ = true;
    }
    fadeLeft_ = std::max(0, fadeLeft_ - filled);
  }
  return filled;
}

void MusicStream::FadeOut(int frames) {
  // Starting over would make the volume jump back up.
  if (fadeLeft_ >= 0) return;  // already fading
  fadeTotal_ = fadeLeft_ = std::max(1, frames);
}

}  // namespace sora::win
