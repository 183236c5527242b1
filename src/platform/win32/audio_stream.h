#pragma once
// A rendered piece of music as it plays: decoded from its Ogg Vorbis bytes a buffer at a time,
// going on from its loop point each time the recording ends (no gap, no sample lost or played
// twice), and fading out to silence when it stops or gives way. Nothing here touches a device.
#include <memory>
#include <string>
#include <string_view>

struct stb_vorbis;

namespace sora::win {

// The loop point of a piece's dat/<piece>.json ({"loopStart": seconds, ...}) in frames at `rate`;
// 0 (the recording's start) when the text says none.
int LoopStartOf(std::string_view json, int rate);

class MusicStream {
 public:
  static constexpr int kChannels = 2;  // every frame filled is stereo
  // loopJson: the piece's dat/<piece>.json, empty for none. Null with *why set when the bytes are
  // no Ogg Vorbis piece.
  static std::unique_ptr<MusicStream> Open(std::string bytes, std::string_view loopJson, std::string* why);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  int rate() const { return rate_; }
  int length() const { return length_; }  // frames in the recording
  // Fills up to `frames` frames of 16-bit samples; fewer only once the piece has ended (its fade
  // is over, or the recording cannot go on).
  int Fill(short* into, int frames);
  // From the next frame on, fades to silence over `frames` frames, then ends.
  void FadeOut(int frames);
  bool Fading() const { return fadeLeft_ >= 0; }
  bool Ended() const { return ended_; }

 private:
  MusicStream() = default;
  std::string bytes_;  // what the decoder reads from
  stb_vorbis* vorbis_ = nullptr;
  int rate_ = 0;
  int length_ = 0;
  int loopStart_ = 0;
  int fadeTotal_ = 0, fadeLeft_ = -1;
  bool ended_ = false;
};

}  // namespace sora::win
