#pragma once
// The desktop's speakers, on SDL2_mixer: sound effects from WAV files, played once each on
// channel 0, every one queued behind what that channel still plays; music from MIDI files
// through FluidSynth with a General MIDI SoundFont, looping without a gap until replaced or
// stopped.
//
// Every call is safe from any thread. Open may run on a thread of its own while the game is
// already asking for sounds: effects asked for before the device is open are dropped, and the
// last piece of music asked for starts once it is. Any failure (no device, a missing or bad file,
// no SoundFont) leaves the game silent and is told once in the warnings (stderr and the log).
// Music files are checked before they reach the mixer, and going away never takes longer than
// kTeardownLimit.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sora {

struct SdlLibrary;

struct SdlAudioOptions {
  bool mute = false;                // no device at all
  std::filesystem::path soundFont;  // empty: the system's General MIDI SoundFont
};

class SdlAudio {
 public:
  using Options = SdlAudioOptions;
  static constexpr const char* kSystemSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  // Does nothing slow: no device is opened here.
  explicit SdlAudio(Options options);
  // Open must have returned before the object goes.
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device and sets up the SoundFont; the first call only. Slow.
  void Open();
  // Plays a WAV once on channel 0, after the sounds still queued there. Decoded once, then kept.
  void PlaySound(const std::filesystem::path& wav);
  // Plays a MIDI from its start, looping; replaces what plays. Loading happens off the caller's
  // thread, so the piece starts a moment later.
  void PlayMusic(const std::filesystem::path& mid);
  void StopMusic();

  // Going away is watched for this long (TeardownWatchdog: the program chooses what happens).
  static constexpr std::chrono::milliseconds kTeardownLimit{700};
  // A piece that stops, or gives way to another, fades out over this long: cut off in the middle
  // of a wave, it would click.
  static constexpr int kMusicFadeMs = 40;

  // What the speakers are doing, for tests and the shutdown.
  bool IsOpen() const;
  bool SoundsPending() const;  // channel 0 is playing or has sounds queued
  bool MusicPlaying() const;   // a piece has started and was not stopped
  bool MusicSettled() const;   // every music request so far has been carried out

 private:
  enum class State { Waiting, Open, Silent };
  struct MusicRequest {
    std::uint64_t serial = 0;
    std::optional<std::filesystem::path> piece;  // nullopt: stop
  };

  void Warn(const std::string& key, const std::string& text);  // once per key; mu_ held
  Mix_Chunk* Decode(const std::filesystem::path& wav);         // mu_ not held
  void MusicLoop();
  void FadeOutMusic();  // the piece playing, over kMusicFadeMs; mu_ not held
  static void OnChannelFinished(int channel);

  const Options options_;
  const SdlLibrary* sdl_ = nullptr;  // loaded by Open; set before the state leaves Waiting
  mutable std::mutex mu_;
  std::condition_variable musicWake_;
  State state_ = State::Waiting;
  static constexpr std::size_t kEarlySounds = 8;
  std::vector<std::filesystem::path> early_;  // effects asked for while the device opens
  bool opened_ = false;                       // Open has been called
  bool musicReady_ = false;                   // MIDI support and a SoundFont
  bool stopping_ = false;
  std::map<std::string, Mix_Chunk*> sounds_;  // nullptr: the file could not be played
  std::set<std::string> warned_;
  MusicRequest request_;         // the latest wish of the game
  std::uint64_t musicDone_ = 0;  // serial of the last request carried out
  Mix_Music* music_ = nullptr;   // the piece on the mixer
  std::string musicBytes_;       // its file, read by the game
  std::thread musicThread_;

  // Channel 0's queue, shared with SDL's audio thread (it starts the next sound).
  mutable std::mutex queueMu_;
  std::deque<Mix_Chunk*> queue_;
  bool channelBusy_ = false;
  bool closing_ = false;
};

}  // namespace sora
