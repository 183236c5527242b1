#pragma once
// What the player saw and heard, written as the headless runner's transcript: set
// SORA_TRANSCRIPT=FILE in the environment and the window's game writes every question, notice,
// sound, piece of music and message to FILE as it happens, a line at a time. The tests that play
// the real window compare it with the headless runner's.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "ui/host.h"

namespace sora::win {

class TranscriptHost : public Host {
 public:
  TranscriptHost(Host& real, const std::filesystem::path& file);
  ~TranscriptHost() override;
  void Publish(std::shared_ptr<const Frame> frame) override { real_.Publish(std::move(frame)); }
  bool WantsFrames() const override { return real_.WantsFrames(); }
  void Sleep(int ms) override { real_.Sleep(ms); }
  bool Confirm(const std::string& text) override;
  bool Closing() const override { return real_.Closing(); }
  void ShowError(const std::string& text) override;
  std::int64_t NowMs() override { return real_.NowMs(); }
  void PlaySound(const std::filesystem::path& file) override;
  void PlayMusic(const std::filesystem::path& file) override;
  void StopMusic() override;
  void Said(const std::string& text) override;

 private:
  void Line(const std::string& line);
  Host& real_;
  std::mutex mutex_;
  std::FILE* out_ = nullptr;
};

}  // namespace sora::win
