#include "platform/sdl/audio.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>

#include "core/log.h"
#include "core/read_file.h"
#include "platform/sdl/music_check.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/teardown_watchdog.h"

namespace sora {

namespace {
// SDL_mixer is one mixer per process; its finished callback finds the speakers through this.
std::atomic<SdlAudio*> gActive{nullptr};

constexpr int kSoundChannel = 0;

// FluidSynth's own messages go to the warnings instead of stderr: the first for each piece of
// music, the rest dropped (a damaged file can make it write thousands a second).
struct SynthLog {
  std::mutex mutex;
  std::string piece = "the SoundFont";  // what the synthesiser is busy with
  std::set<std::string> told;
};
SynthLog& TheSynthLog() {
  static SynthLog* log = new SynthLog;  // FluidSynth may still talk while the program ends
  return *log;
}
void SetSynthPiece(const std::string& piece) {
  std::lock_guard lock(TheSynthLog().mutex);
  TheSynthLog().piece = piece;
}
void OnSynthMessage(int, const char* message, void*) {
  SynthLog& log = TheSynthLog();
  std::string piece;
  {
    std::lock_guard lock(log.mutex);
    if (!log.told.insert(log.piece).second) return;
    piece = log.piece;
  }
  LogWarning(LogCategory::Audio, "FluidSynth, playing " + piece + ": " + (message ? message : ""));
}
void RouteSynthLog() {
  // SDL2_mixer brought FluidSynth in with it; it is asked for by name, not loaded anew.
  void* synth = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_NOLOAD);
  if (!synth) return;
  using LogFunction = void (*)(int, const char*, void*);
  using SetLogFunction = LogFunction (*)(int, LogFunction, void*);
  if (auto set = reinterpret_cast<SetLogFunction>(dlsym(synth, "fluid_set_log_function")))
    for (int level = 0; level <= 4; ++level)
      set(level, level <= 2 ? OnSynthMessage : nullptr, nullptr);  // panic, error, warning
  dlclose(synth);
}

// What the mixer holds, freed off the object so that a stuck audio thread cannot hold up the end.
struct MixerLeftovers {
  const SdlLibrary* sdl;
  Mix_Music* music;
  std::vector<Mix_Chunk*> chunks;
};
void CloseMixer(const MixerLeftovers& m) {
  m.sdl->Mix_HaltChannel(-1);
  m.sdl->Mix_HaltMusic();
  m.sdl->Mix_ChannelFinished(nullptr);
  if (m.music) m.sdl->Mix_FreeMusic(m.music);
  for (Mix_Chunk* chunk : m.chunks) m.sdl->Mix_FreeChunk(chunk);
  m.sdl->Mix_CloseAudio();
  m.sdl->Mix_Quit();
  m.sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
}  // namespace

SdlAudio::SdlAudio(Options options) : options_(std::move(options)) {}

SdlAudio::~SdlAudio() {
  // The game has been saved by now. Should the audio thread be stuck in the synthesiser, the
  // mixer never lets go: the watch tells it, and in the game ends the program without it.
  const TeardownWatchdog watchdog(kTeardownLimit);
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  musicWake_.notify_all();
  if (musicThread_.joinable()) musicThread_.join();
  if (state_ == State::Open) {
    {
      std::lock_guard lock(queueMu_);
      closing_ = true;
      queue_.clear();
    }
    gActive = nullptr;
    MixerLeftovers leftovers{sdl_, music_, {}};
    for (auto& [file, chunk] : sounds_)
      if (chunk) leftovers.chunks.push_back(chunk);
    CloseMixer(leftovers);
  }
}

void SdlAudio::Warn(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) LogWarning(LogCategory::Audio, text);
}

void SdlAudio::Open() {
  {
    std::lock_guard lock(mu_);
    if (opened_) return;
    opened_ = true;
    if (options_.mute) {
      state_ = State::Silent;
      return;
    }
  }
  // The slow part runs without the lock, so the game's calls meanwhile return at once.
  std::string loadError;
  sdl_ = LoadSdlLibrary(&loadError);
  if (!sdl_) {
    std::lock_guard lock(mu_);
    Warn("device", "no sound: " + loadError);
    state_ = State::Silent;
    return;
  }
  // SDL would otherwise take over SIGINT and SIGTERM, and the program would no longer stop on them.
  sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::lock_guard lock(mu_);
    Warn("device", std::string("no sound: the audio system cannot start (") + sdl_->SDL_GetError() + ")");
    state_ = State::Silent;
    return;
  }
  const bool midi = (sdl_->Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
  if (midi) RouteSynthLog();
  const std::filesystem::path soundFont = options_.soundFont.empty() ? kSystemSoundFont : options_.soundFont;
  std::error_code ec;
  // FluidSynth plays silence without an error when the SoundFont is missing or no SoundFont (a
  // folder, a device, a damaged file), so look first.
  const bool present = std::filesystem::exists(soundFont, ec);
  const auto soundFontProblem = present ? SoundFontProblem(soundFont) : std::nullopt;
  const bool haveSoundFont = present && !soundFontProblem;
  if (haveSoundFont) sdl_->Mix_SetSoundFonts(soundFont.c_str());
  if (sdl_->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string error = sdl_->SDL_GetError();
    sdl_->Mix_Quit();
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(mu_);
    Warn("device", "no sound: no audio device could be opened (" + error + ")");
    state_ = State::Silent;
    return;
  }
  sdl_->Mix_AllocateChannels(3);
  gActive = this;
  sdl_->Mix_ChannelFinished(&SdlAudio::OnChannelFinished);

  std::vector<std::filesystem::path> early;
  {
    std::lock_guard lock(mu_);
    state_ = State::Open;
    musicReady_ = midi && haveSoundFont;
    if (soundFontProblem)
      Warn("soundfont", "music is silent: " + soundFont.string() + " cannot be used (" + *soundFontProblem +
                            "; give a SoundFont with --soundfont FILE)");
    else if (!haveSoundFont)
      Warn("soundfont", "music is silent: no SoundFont at " + soundFont.string() + " (give one with --soundfont FILE)");
    else if (!midi)
      Warn("midi", std::string("music is silent: SDL_mixer cannot play MIDI here (") + sdl_->SDL_GetError() + ")");
    if (musicReady_ && !stopping_) musicThread_ = std::thread(&SdlAudio::MusicLoop, this);
    early.swap(early_);
  }
  // Effects asked for while the device was opening play now, in their order.
  for (const auto& wav : early) PlaySound(wav);
}

bool SdlAudio::IsOpen() const {
  std::lock_guard lock(mu_);
  return state_ == State::Open;
}

Mix_Chunk* SdlAudio::Decode(const std::filesystem::path& wav) {
  // The bytes come through the game's checked reader, never from SDL opening the name itself:
  // a FIFO or a link to an endless device there is told, not waited on or read for ever.
  const ReadOutcome read = ReadGameFile(wav, GameFile::Sound);
  if (!read.text) {
    std::lock_guard lock(mu_);
    Warn("sound:" + wav.string(), "cannot play " + wav.string() + " (" + read.why + ")");
    return nullptr;
  }
  SDL_RWops* rw = sdl_->SDL_RWFromConstMem(read.text->data(), static_cast<int>(read.text->size()));
  // Closed here: Mix_LoadWAV would leak it when it cannot decode the bytes.
  Mix_Chunk* chunk = rw ? sdl_->Mix_LoadWAV_RW(rw, 0) : nullptr;
  const std::string error = chunk ? "" : sdl_->SDL_GetError();
  if (rw) sdl_->SDL_RWclose(rw);
  if (!chunk) {
    std::lock_guard lock(mu_);
    Warn("sound:" + wav.string(), "cannot play " + wav.string() + " (" + error + ")");
  }
  return chunk;
}

void SdlAudio::PlaySound(const std::filesystem::path& wav) {
  std::unique_lock lock(mu_);
  if (state_ == State::Waiting && !opened_) return;  // Open was never asked for: nothing will play
  if (state_ == State::Waiting) {
    if (early_.size() < kEarlySounds) early_.push_back(wav);
    return;
  }
  if (state_ != State::Open) return;
  auto known = sounds_.find(wav.string());
  if (known == sounds_.end()) {
    // Read and decoded without the lock: nothing is done under it that could keep the music
    // thread or SDL's waiting.
    lock.unlock();
    Mix_Chunk* decoded = Decode(wav);
    lock.lock();
    auto [at, fresh] = sounds_.try_emplace(wav.string(), decoded);
    if (!fresh && decoded) sdl_->Mix_FreeChunk(decoded);  // another thread was quicker
    known = at;
  }
  Mix_Chunk* chunk = known->second;
  if (!chunk) return;
  {
    std::lock_guard queue(queueMu_);
    if (channelBusy_) {
      queue_.push_back(chunk);
      return;
    }
    channelBusy_ = true;
  }
  // Started outside the queue's lock: SDL's audio thread takes its own lock before the queue's.
  if (sdl_->Mix_PlayChannelTimed(kSoundChannel, chunk, 0, -1) < 0) {
    Warn("channel", std::string("cannot play sounds (") + sdl_->SDL_GetError() + ")");
    std::lock_guard queue(queueMu_);
    channelBusy_ = false;
  }
}

void SdlAudio::OnChannelFinished(int channel) {
  // On SDL's audio thread, with the mixer locked: only the queue of channel 0 is touched here.
  SdlAudio* self = gActive.load();
  if (channel != kSoundChannel || !self) return;
  Mix_Chunk* next = nullptr;
  {
    std::lock_guard queue(self->queueMu_);
    if (self->closing_ || self->queue_.empty()) {
      self->channelBusy_ = false;
      return;
    }
    next = self->queue_.front();
    self->queue_.pop_front();
  }
  if (self->sdl_->Mix_PlayChannelTimed(kSoundChannel, next, 0, -1) < 0) {
    std::lock_guard queue(self->queueMu_);
    self->queue_.clear();
    self->channelBusy_ = false;
  }
}

bool SdlAudio::SoundsPending() const {
  std::lock_guard queue(queueMu_);
  return channelBusy_ || !queue_.empty();
}

void SdlAudio::PlayMusic(const std::filesystem::path& mid) {
  {
    std::lock_guard lock(mu_);
    request_ = {request_.serial + 1, mid};
  }
  musicWake_.notify_all();
}

void SdlAudio::StopMusic() {
  {
    std::lock_guard lock(mu_);
    request_ = {request_.serial + 1, std::nullopt};
    // At once, even while the music thread is still loading a piece; faded, since a wave cut off
    // in the middle clicks.
    if (state_ == State::Open && musicReady_) sdl_->Mix_FadeOutMusic(kMusicFadeMs);
  }
  musicWake_.notify_all();
}

bool SdlAudio::MusicPlaying() const {
  std::lock_guard lock(mu_);
  return music_ && request_.piece && sdl_->Mix_PlayingMusic();
}

bool SdlAudio::MusicSettled() const {
  std::lock_guard lock(mu_);
  return state_ != State::Open || !musicReady_ || musicDone_ == request_.serial;
}

void SdlAudio::FadeOutMusic() {
  // Mix_FreeMusic would wait for a fade in steps of 100 ms: the music thread waits itself.
  if (sdl_->Mix_PlayingMusic()) {
    sdl_->Mix_FadeOutMusic(kMusicFadeMs);  // does nothing to a fade already going (a stop's)
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMusicFadeMs + 100);
    while (sdl_->Mix_PlayingMusic() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  sdl_->Mix_HaltMusic();
}

void SdlAudio::MusicLoop() {
  // Loading a MIDI sets up a synthesiser with the whole SoundFont (tens of milliseconds, and some
  // 8 MiB for each piece): it happens here, and only the latest request is carried out.
  // SDL keeps its error text for each thread it is called from; a thread SDL did not start must
  // give that back itself as it ends (after the lock below is let go).
  struct ThreadEnd {
    const SdlLibrary* sdl;
    ~ThreadEnd() { sdl->SDL_TLSCleanup(); }
  } threadEnd{sdl_};
  std::unique_lock lock(mu_);
  for (;;) {
    musicWake_.wait(lock, [&] { return stopping_ || request_.serial != musicDone_; });
    if (stopping_) return;
    const MusicRequest want = request_;
    // The piece playing goes before the next is loaded: two synthesisers at once would be the
    // peak of the game's memory, for a piece that would play on only while the next one loads.
    Mix_Music* old = std::exchange(music_, nullptr);
    std::string oldBytes = std::exchange(musicBytes_, {});
    lock.unlock();
    if (old) {
      FadeOutMusic();
      sdl_->Mix_FreeMusic(old);
    }
    oldBytes.clear();
    Mix_Music* loaded = nullptr;
    std::string error, bytes;
    if (want.piece) {
      // Read by the game's checked reader, and a damaged file never reaches the synthesiser.
      ReadOutcome read = ReadGameFile(*want.piece, GameFile::Music);
      const std::optional<std::string> problem = read.text ? MidiProblem(*read.text) : read.why;
      if (!problem) {
        SetSynthPiece(want.piece->string());
        bytes = std::move(*read.text);
        // The bytes stay beside the piece for as long as it plays.
        SDL_RWops* rw = sdl_->SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        loaded = rw ? sdl_->Mix_LoadMUSType_RW(rw, MUS_MID, SDL_TRUE) : nullptr;
      }
      error = problem ? *problem : loaded ? "" : sdl_->SDL_GetError();
    }
    lock.lock();
    if (want.piece && !loaded)
      Warn("music:" + want.piece->string(), "cannot play " + want.piece->string() + " (" + error + ")");
    if (stopping_ || request_.serial != want.serial) {
      // Asked for something else meanwhile.
      lock.unlock();
      if (loaded) sdl_->Mix_FreeMusic(loaded);
      lock.lock();
      continue;
    }
    music_ = loaded;
    musicBytes_ = std::move(bytes);
    if (loaded && sdl_->Mix_PlayMusic(loaded, -1) != 0)
      Warn("music:" + want.piece->string(), "cannot play " + want.piece->string() + " (" + sdl_->SDL_GetError() + ")");
    musicDone_ = want.serial;
  }
}

}  // namespace sora
