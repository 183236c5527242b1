#pragma once
// The headless host: virtual time, no window or audio device, scripted answers to the Yes/No
// question, and a transcript of what the player would see and hear.
#include <array>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/host.h"

namespace sora {

// A script asked for something it cannot have (exit code 2 of the runner).
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HeadlessHost : public Host {
 public:
  void Publish(std::shared_ptr<const Frame> frame) override;
  void Sleep(int ms) override;
  bool Confirm(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::int64_t NowMs() override { return now_; }
  void PlaySound(const std::filesystem::path& file) override;
  void PlayMusic(const std::filesystem::path& file) override;
  void StopMusic() override;
  void Said(const std::string& text) override;
  bool Closing() const override { return closing_; }
  // The player closes the window now: from here on sleeps take no time and questions are No.
  void BeginClosing() { closing_ = true; }

  bool WantsFrames() const override { return wantsFrames_; }
  // A run that takes no pictures need not build frames.
  void SetWantsFrames(bool wanted) { wantsFrames_ = wanted; }
  void QueueAnswer(bool yes) { answers_.push_back(yes); }
  void AdvanceTo(std::int64_t t) { now_ = std::max(now_, t); }

  ~HeadlessHost() override { FlushEcho(); }
  // The transcript, UTF-8, a line at a time: written to echo when set (a block at a time, and
  // whatever is left when the host goes or the echo changes), and kept only for a reader that
  // asks for it (a test reading it back), so that a long run stays in its memory.
  void EchoTo(std::ostream* out) {
    FlushEcho();
    echo_ = out;
  }
  void KeepTranscript() { keep_ = true; }
  // Every line kept so far; asking without KeepTranscript is a programming error and throws.
  const std::vector<std::string>& Transcript() const;
  void ClearTranscript() { transcript_.clear(); }
  const std::shared_ptr<const Frame>& LastFrame() const { return last_; }
  // Holds on to the frame published n-th from now (1: the next one), a moment inside a handler.
  void KeepFrame(int n) {
    keepAt_ = repaints_ + n;
    kept_.reset();
  }
  // That frame, once it has been published (else null); it is given up with this call.
  std::shared_ptr<const Frame> TakeKeptFrame() {
    keepAt_ = -1;
    return std::move(kept_);
  }
  int Repaints() const { return repaints_; }

 private:
  void Line(const std::string& text);
  void FlushEcho();
  std::int64_t now_ = 0;
  std::deque<bool> answers_;
  std::vector<std::string> transcript_;
  std::ostream* echo_ = nullptr;
  std::string echoed_;  // lines for echo_ not yet written to it
  std::shared_ptr<const Frame> last_;
  std::shared_ptr<const Frame> kept_;
  int repaints_ = 0;
  int keepAt_ = -1;
  bool keep_ = false;
  // The transcript lines of the messages said lately, by a hash of the message, each kept with
  // its message and used only for the same message (compared whole): messages repeat, and
  // converting them is the dearest part of saying one (a fifth of a long battle's turn). In the
  // debug mode of kept values (core/kept.h) every line used is made again and compared.
  struct SaidLine {
    std::string sjis, line;
  };
  std::array<SaidLine, 1024> saidLines_;
  // The same for the sounds played, by their full path: a game has a few dozen, and taking a
  // path apart for its file's name costs more than the rest of playing a sound.
  struct SoundLine {
    std::filesystem::path::string_type path;
    std::string line;
  };
  static constexpr std::size_t kKeptSoundLines = 64;
  std::vector<SoundLine> soundLines_;
  bool wantsFrames_ = true;
  bool closing_ = false;
};

// Script and transcript texts write a line break as the two characters \r.
std::string EscapeBreaks(const std::string& utf8);
std::string UnescapeBreaks(const std::string& utf8);

// The transcript's lines, the same for every host that keeps one.
namespace transcript {
std::string Confirm(const std::string& sjis, bool yes);
std::string Error(const std::string& utf8);
std::string Sound(const std::filesystem::path& file);
std::string Music(const std::filesystem::path& file);
std::string MusicStop();
std::string Said(const std::string& sjis);
}  // namespace transcript

}  // namespace sora
