#pragma once
// What the game needs of its surroundings: a screen to publish frames to, a clock to sleep on,
// a Yes/No question, a window to shake, and speakers. The Qt/SDL host and the headless host
// implement it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ui/form.h"

namespace sora {

class Host {
 public:
  virtual ~Host() = default;
  // Repaint now: the frame is what the player sees from this moment.
  virtual void Publish(std::shared_ptr<const Frame> frame) = 0;
  // False for a host that shows nothing: repaints then cost nothing.
  virtual bool WantsFrames() const { return true; }
  // Blocks the game for ms milliseconds; returns at once when the window is closing.
  virtual void Sleep(int ms) = 0;
  // A modal Yes/No question (CP932 text); true for Yes. A question open when the window
  // closes is answered No. The game asks none once the window is closing (Game::Confirm
  // answers those No itself), so a host need not look for them.
  virtual bool Confirm(const std::string& text) = 0;
  // True from the moment the player closes the window. A close is an event of its own: the
  // running handler finishes first, at once (its sleeps return, nothing is drawn or played,
  // questions are answered No), so that every action is saved whole.
  virtual bool Closing() const = 0;
  // An error the player must read (UTF-8): a broken save, a failed save.
  virtual void ShowError(const std::string& text) = 0;
  // Milliseconds on the game's clock.
  virtual std::int64_t NowMs() = 0;
  // A sound effect, queued behind the effects still playing.
  virtual void PlaySound(const std::filesystem::path& file) = 0;
  // Music from its start, looping; replaces what plays.
  virtual void PlayMusic(const std::filesystem::path& file) = 0;
  virtual void StopMusic() = 0;
  // A message typed in full into the message window (CP932), for transcripts.
  virtual void Said(const std::string& /*text*/) {}
};

}  // namespace sora
