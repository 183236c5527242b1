#pragma once
// The speakers on Windows: sound effects from the game's WAV files played one after another on
// one channel (each queued behind those still playing), and music as pieces rendered from the
// game's scores at build time (dat/<piece>.ogg beside dat/<piece>.mid, the same SoundFont as on
// Linux), decoded while they play and looped without a gap until replaced or stopped, from the
// loop point dat/<piece>.json gives (the recording's first pass keeps the notes ringing into it). A piece
// that stops or gives way fades out first. No audio device, or a missing or bad file: the game
// plays on silently, told once in the warnings. Every call is safe from any thread.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace sora::win {

class Audio {
 public:
  explicit Audio(bool mute);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void PlaySound(const std::filesystem::path& wav);
  // A MIDI of dat/ from its start, looping: its rendered piece plays.
  void PlayMusic(const std::filesystem::path& mid);
  void StopMusic();
  // The rendered piece of a score.
  static std::filesystem::path PieceOf(const std::filesystem::path& mid);
  static constexpr int kMusicFadeMs = 40;

 private:
  void Warn(const std::string& key, const std::string& text);
  void EffectsLoop();
  void MusicLoop();
  const bool mute_;
  std::mutex mu_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool silent_ = false;  // no device: nothing more is tried
  std::set<std::string> warned_;
  std::deque<std::string> effects_;             // the WAVs' bytes, in turn
  std::map<std::string, std::string> wavs_;     // read once a run
  std::optional<std::filesystem::path> piece_;  // the music asked for (nullopt: none)
  std::uint64_t musicSerial_ = 0;
  std::thread effects_thread_, music_thread_;
};

}  // namespace sora::win
