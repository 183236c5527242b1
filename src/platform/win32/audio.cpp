/*
 * Plays sound effects and music on two threads of their own, so the game doesn't wait while either
 * is heard. The public calls change the shared state under mu_ and signal wake_; EffectsLoop takes
 * effects from a queue, while MusicLoop follows piece_ and musicSerial_. A serial that differs
 * from the one being played tells the music thread to fade out and look again. The destructor uses
 * the same signals, then joins both threads.
 */
#include "platform/win32/audio.h"

#include <windows.h>

#include <mmsystem.h>
#undef PlaySound  // the system's name for PlaySoundW, not the game's

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "core/read_file.h"
#include "platform/win32/audio_stream.h"

namespace sora::win {

namespace {

constexpr int kRate = 44100, kChannels = MusicStream::kChannels;
constexpr int kBufferFrames = kRate / 20;  // 50 ms a buffer
// Four buffers of 2205 frames hold 200 ms. More would guard better against gaps, but a fade starts
// only after what is already queued.
constexpr int kBuffers = 4;

}  // namespace

Audio::Audio(bool mute) : mute_(mute) {
  if (mute_) return;
  if (waveOutGetNumDevs() == 0) {
    silent_ = true;
    Warn("device", "there is no audio device: the game plays without sound");
    return;
  }
  effects_thread_ = std::thread([this] { EffectsLoop(); });
  music_thread_ = std::thread([this] { MusicLoop(); });
}

// The flag is set under the lock so that a thread about to wait can't miss it. The new serial
// makes a playing piece fade, and the join waits for that fade. Without threads, when muted or
// with no device, joinable is false.
Audio::~Audio() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
    piece_.reset();
    ++musicSerial_;
  }
  wake_.notify_all();
  PlaySoundW(nullptr, nullptr, 0);  // an effect under way stops
  if (effects_thread_.joinable()) effects_thread_.join();
  if (music_thread_.joinable()) music_thread_.join();
}

// Each key is logged once. Once the threads run, call this with mu_ held, since both of them and
// the game share warned_.
void Audio::Warn(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) LogWarning(LogCategory::Audio, text);
}

std::filesystem::path Audio::PieceOf(const std::filesystem::path& mid) {
  std::filesystem::path piece = mid;
  return piece.replace_extension(".ogg");
}

void Audio::PlaySound(const std::filesystem::path& wav) {
  if (mute_) return;
  std::lock_guard lock(mu_);
  if (silent_ || stopping_) return;
  // Each file is read at its first use only. A failed read leaves an empty entry, so later calls
  // stay quiet without trying the disk again.
  auto [it, fresh] = wavs_.try_emplace(wav.string());
  if (fresh) {
    auto read = ReadGameFile(wav, GameFile::Sound);
    if (read.text) it->second = std::move(*read.text);
    else Warn("sound:" + wav.string(), CannotRead(GameFile::Sound, wav, read.why));
  }
  if (it->second.empty()) return;
  effects_.push_back(it->second);
  wake_.notify_all();
}

void Audio::EffectsLoop() {
  std::unique_lock lock(mu_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !effects_.empty(); });
    if (stopping_) return;
    // Taken out of the queue before the lock is released: SND_MEMORY plays straight from these
    // bytes, and PlaySound may add to the queue meanwhile.
    const std::string wav = std::move(effects_.front());
    effects_.pop_front();
    lock.unlock();
    // One channel: each effect plays to its end before the next one starts.
    const bool played =
        PlaySoundW(reinterpret_cast<LPCWSTR>(wav.data()), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT);
    lock.lock();
    if (!played) Warn("effects", "a sound effect could not be played (no audio device?); the game plays on");
  }
}

void Audio::PlayMusic(const std::filesystem::path& mid) {
  if (mute_) return;
  {
    std::lock_guard lock(mu_);
    piece_ = PieceOf(mid);
    // The serial rises even for the same piece, which therefore fades out and starts again.
    ++musicSerial_;
  }
  wake_.notify_all();
}

void Audio::StopMusic() {
  if (mute_) return;
  {
    std::lock_guard lock(mu_);
    piece_.reset();
    ++musicSerial_;
  }
  wake_.notify_all();
}

void Audio::MusicLoop() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = kChannels;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = kChannels * 2;
  format.nAvgBytesPerSec = kRate * format.nBlockAlign;
  // Auto-reset: the device signals it when a buffer is finished, and one wait consumes the signal.
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HWAVEOUT out = nullptr;
  std::vector<std::vector<short>> samples(kBuffers, std::vector<short>(kBufferFrames * kChannels));
  std::vector<WAVEHDR> headers(kBuffers);
  std::unique_lock lock(mu_);
  std::uint64_t serial = 0;
  for (;;) {
    // Only the latest request counts. If serial 5 plays while PlayMusic makes it 6 and StopMusic
    // 7, nothing starts, as piece_ is empty; a further PlayMusic makes it 8 and that piece is
    // taken.
    wake_.wait(lock, [&] { return stopping_ || (musicSerial_ != serial && piece_); });
    if (stopping_) break;
    serial = musicSerial_;
    // Copied so that the files can be read without the lock while PlayMusic replaces piece_.
    const std::filesystem::path piece = *piece_;
    lock.unlock();
    auto read = ReadGameFile(piece, GameFile::Music);
    std::string why = read.why;
    std::unique_ptr<MusicStream> stream;
    if (read.text) {
      std::filesystem::path json = piece;
      const auto loop = ReadGameFile(json.replace_extension(".json"), GameFile::Music);
      stream = MusicStream::Open(std::move(*read.text), loop.text ? *loop.text : std::string(), &why);
    }
    lock.lock();
    if (!stream) {
      Warn("music:" + piece.string(), "music is silent: " + CannotRead(GameFile::Music, piece, why));
      // The serial is already noted, so a piece that failed isn't tried again until the next
      // request.
      continue;
    }
    // Opened for the first piece that can be read and then kept. After a failure out is null
    // again, so the next piece makes a new attempt.
    if (!out && waveOutOpen(&out, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT) !=
                    MMSYSERR_NOERROR) {
      out = nullptr;
      Warn("music-device", "music is silent: the audio device cannot be opened");
      continue;
    }
    if (stream->rate() != kRate)
      Warn("rate:" + piece.string(), "the piece " + piece.string() + " is not at 44100 Hz; it plays at that rate");
    lock.unlock();
    // Marked done but not prepared, so the first pass fills all the buffers and unprepares none.
    for (WAVEHDR& h : headers) h = WAVEHDR{}, h.dwFlags = WHDR_DONE;
    while (!stream->Ended()) {
      for (int i = 0; i < kBuffers && !stream->Ended(); ++i) {
        WAVEHDR& h = headers[static_cast<std::size_t>(i)];
        if (!(h.dwFlags & WHDR_DONE)) continue;
        if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(out, &h, sizeof(h));
        {
          // Checked before each refill, so FadeOut may be called several times during one fade.
          std::lock_guard check(mu_);
          if (stopping_ || musicSerial_ != serial) stream->FadeOut(kRate * kMusicFadeMs / 1000);
        }
        short* into = samples[static_cast<std::size_t>(i)].data();
        const int filled = stream->Fill(into, kBufferFrames);
        if (filled == 0) break;
        // Clearing the flags also drops WHDR_DONE, which keeps the buffer from being refilled
        // while the device still reads it.
        h = WAVEHDR{};
        h.lpData = reinterpret_cast<LPSTR>(into);
        // The last buffer may be short. A full one is 2205 frames of 4 bytes in stereo, 8820
        // bytes.
        h.dwBufferLength = static_cast<DWORD>(filled * format.nBlockAlign);
        waveOutPrepareHeader(out, &h, sizeof(h));
        waveOutWrite(out, &h, sizeof(h));
      }
      // Several finished buffers can merge into one signal, so the wait is bounded and the flags
      // are looked at again.
      if (!stream->Ended()) WaitForSingleObject(done, 100);
    }
    // The fade plays out, then the device is ready for the next piece.
    for (WAVEHDR& h : headers)
      while (h.dwFlags & WHDR_PREPARED) {
        // A header can't be unprepared while it is still queued; success clears WHDR_PREPARED,
        // which ends the loop.
        if (h.dwFlags & WHDR_DONE) waveOutUnprepareHeader(out, &h, sizeof(h));
        else WaitForSingleObject(done, 100);
      }
    lock.lock();
  }
  lock.unlock();
  if (out) {
    waveOutReset(out);
    waveOutClose(out);
  }
  // Closed after the device, which signals this event until it is closed itself.
  CloseHandle(done);
}

}  // namespace sora::win
