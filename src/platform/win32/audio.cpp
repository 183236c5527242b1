#include "platform/win32/audio.h"

#include <windows.h>

#include <mmsystem.h>
#undef PlaySound  // the system's name for PlaySoundW, not the game's

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "core/read_file.h"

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
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace sora::win {

namespace {

constexpr int kRate = 44100, kChannels = 2;
constexpr int kBufferFrames = kRate / 20;  // 50 ms a buffer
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
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HWAVEOUT out = nullptr;
  std::vector<std::vector<short>> samples(kBuffers, std::vector<short>(kBufferFrames * kChannels));
  std::vector<WAVEHDR> headers(kBuffers);
  std::unique_lock lock(mu_);
  std::uint64_t serial = 0;
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (musicSerial_ != serial && piece_); });
    if (stopping_) break;
    serial = musicSerial_;
    const std::filesystem::path piece = *piece_;
    lock.unlock();
    auto read = ReadGameFile(piece, GameFile::Music);
    stb_vorbis* vorbis = nullptr;
    if (read.text) {
      int error = 0;
      vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(read.text->data()),
                                      static_cast<int>(read.text->size()), &error, nullptr);
    }
    lock.lock();
    if (!vorbis) {
      Warn("music:" + piece.string(), read.text ? "music is silent: " + piece.string() + " is no Ogg Vorbis piece"
                                                : "music is silent: " + CannotRead(GameFile::Music, piece, read.why));
      continue;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (!out && waveOutOpen(&out, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT) !=
                    MMSYSERR_NOERROR) {
      out = nullptr;
      Warn("music-device", "music is silent: the audio device cannot be opened");
      stb_vorbis_close(vorbis);
      continue;
    }
    if (static_cast<int>(info.sample_rate) != kRate)
      Warn("rate:" + piece.string(), "the piece " + piece.string() + " is not at 44100 Hz; it plays at that rate");
    lock.unlock();
    for (WAVEHDR& h : headers) h = WAVEHDR{}, h.dwFlags = WHDR_DONE;
    int fadeLeft = -1;  // frames of the fade still to play; -1 while no fade runs
    const int fadeFrames = kRate * kMusicFadeMs / 1000;
    bool ending = false;
    while (!ending) {
      for (int i = 0; i < kBuffers && !ending; ++i) {
        WAVEHDR& h = headers[static_cast<std::size_t>(i)];
        if (!(h.dwFlags & WHDR_DONE)) continue;
        if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(out, &h, sizeof(h));
        {
          std::lock_guard check(mu_);
          if (fadeLeft < 0 && (stopping_ || musicSerial_ != serial)) fadeLeft = fadeFrames;
        }
        short* into = samples[static_cast<std::size_t>(i)].data();
        int filled = 0;
        while (filled < kBufferFrames) {
          const int got = stb_vorbis_get_samples_short_interleaved(vorbis, kChannels, into + filled * kChannels,
                                                                   (kBufferFrames - filled) * kChannels);
          // At the piece's end it goes on from its start, within the same buffer: no gap.
          if (got == 0) {
            if (!stb_vorbis_seek_start(vorbis)) break;
            continue;
          }
          filled += got;
        }
        if (fadeLeft >= 0) {
          for (int f = 0; f < filled; ++f) {
            const int left = std::max(0, fadeLeft - f);
            for (int ch = 0; ch < kChannels; ++ch)
              into[f * kChannels + ch] = static_cast<short>(into[f * kChannels + ch] * left / std::max(1, fadeFrames));
          }
          fadeLeft = std::max(0, fadeLeft - filled);
          if (fadeLeft == 0) ending = true;
        }
        h = WAVEHDR{};
        h.lpData = reinterpret_cast<LPSTR>(into);
        h.dwBufferLength = static_cast<DWORD>(filled * format.nBlockAlign);
        waveOutPrepareHeader(out, &h, sizeof(h));
        waveOutWrite(out, &h, sizeof(h));
      }
      if (!ending) WaitForSingleObject(done, 100);
    }
    // The fade plays out, then the device is ready for the next piece.
    for (WAVEHDR& h : headers)
      while (h.dwFlags & WHDR_PREPARED) {
        if (h.dwFlags & WHDR_DONE) waveOutUnprepareHeader(out, &h, sizeof(h));
        else WaitForSingleObject(done, 100);
      }
    stb_vorbis_close(vorbis);
    lock.lock();
  }
  lock.unlock();
  if (out) {
    waveOutReset(out);
    waveOutClose(out);
  }
  CloseHandle(done);
}

}  // namespace sora::win
