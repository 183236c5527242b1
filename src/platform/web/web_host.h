#pragma once
// The browser page's host: frames go to the page's view (web/view.js) as they are published,
// sleeps give the page its turn (Asyncify), the Yes/No question and the notices are the page's
// own Japanese dialogs, and sounds and music go to the page's audio.
#include <memory>
#include <string>

#include "ui/host.h"

namespace sora {

class WebHost : public Host {
 public:
  void Publish(std::shared_ptr<const Frame> frame) override;
  void Sleep(int ms) override;
  bool Confirm(const std::string& text) override;
  bool Closing() const override { return closing_; }
  void ShowError(const std::string& text) override;
  std::int64_t NowMs() override;
  void PlaySound(const std::filesystem::path& file) override;
  void PlayMusic(const std::filesystem::path& file) override;
  void StopMusic() override;
  void Said(const std::string& text) override;

  // The page is going away: from here on sleeps take no time and questions are answered No.
  void BeginClosing() { closing_ = true; }

 private:
  std::shared_ptr<const Frame> shown_;
  double holdUntil_ = 0;  // an animation frame stays on the screen until then (ms)
  bool closing_ = false;
};

}  // namespace sora
