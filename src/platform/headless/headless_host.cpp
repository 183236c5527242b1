/*
 * Stands in for a windowed host: sounds, music, messages, errors and confirmations become lines of
 * text, and confirmations are answered from a queue. Each line passes through Line, which buffers
 * it for the echo stream, adds it to the transcript, or both. The functions in namespace
 * transcript set the wording, while PlaySound and Said keep finished lines to spare repeated
 * conversions.
 */
#include "platform/headless/headless_host.h"

#include <stdexcept>

#include "core/kept.h"
#include "core/path_text.h"
#include "core/text.h"

namespace sora {

std::string EscapeBreaks(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  std::size_t from = 0;  // the first byte not yet copied
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\r' && utf8[i] != '\n') continue;
    out.append(utf8, from, i - from);
    out += utf8[i] == '\r' ? "\\r" : "\\n";
    from = i + 1;
  }
  // Copies what follows the last break; when from equals the size, this adds nothing.
  out.append(utf8, from);
  return out;
}

std::string UnescapeBreaks(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == 'r') {
      out += '\r';
      // Steps over the r, which was taken together with its backslash. A backslash at the very end
      // is copied as it stands.
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

void HeadlessHost::Line(const std::string& text) {
  if (echo_) {
    echoed_ += text;
    echoed_ += '\n';
    // Less than 32 KiB stays in echoed_ until FlushEcho is called.
    if (echoed_.size() >= 32 * 1024) FlushEcho();
  }
  if (keep_) transcript_.push_back(text);
}

void HeadlessHost::FlushEcho() {
  if (!echo_ || echoed_.empty()) return;
  echo_->write(echoed_.data(), static_cast<std::streamsize>(echoed_.size()));
  echo_->flush();
  echoed_.clear();
}

const std::vector<std::string>& HeadlessHost::Transcript() const {
  if (!keep_) throw std::logic_error("the transcript is not kept: KeepTranscript() first");
  return transcript_;
}

void HeadlessHost::Publish(std::shared_ptr<const Frame> frame) {
  last_ = std::move(frame);
  // Frames count from 1, so a keepAt_ of 3 keeps the third one, held alive after last_ moves on.
  if (++repaints_ == keepAt_) kept_ = last_;
}

void HeadlessHost::Sleep(int ms) {
  // Nothing waits here; only the counter moves, and never backwards.
  if (ms > 0) now_ += ms;
}

bool HeadlessHost::Confirm(const std::string& text) {
  if (answers_.empty())
    throw ScriptError("a confirmation came with no answer queued: " + EscapeBreaks(SjisToUtf8(text)));
  bool yes = answers_.front();
  answers_.pop_front();
  Line(transcript::Confirm(text, yes));
  return yes;
}

void HeadlessHost::ShowError(const std::string& text) { Line(transcript::Error(text)); }
void HeadlessHost::PlaySound(const std::filesystem::path& file) {
  for (const SoundLine& kept : soundLines_) {
    if (kept.path != file.native()) continue;
    if (CheckingKept() && kept.line != transcript::Sound(file))
      KeptValueWrong("a transcript line differs from the one its sound makes");
    Line(kept.line);
    return;
  }
  std::string line = transcript::Sound(file);
  // Once the list is full, further sounds have their line made anew each time.
  if (soundLines_.size() < kKeptSoundLines) soundLines_.push_back({file.native(), line});
  Line(line);
}
void HeadlessHost::PlayMusic(const std::filesystem::path& file) { Line(transcript::Music(file)); }
void HeadlessHost::StopMusic() { Line(transcript::MusicStop()); }
void HeadlessHost::Said(const std::string& text) {
  // The hash picks one slot, and a message landing on another's slot replaces it. The full text is
  // compared as well, so two messages sharing a slot never get each other's line.
  SaidLine& said = saidLines_[std::hash<std::string>{}(text) % saidLines_.size()];
  if (said.line.empty() || said.sjis != text) {
    said.sjis = text;
    said.line = transcript::Said(text);
  } else if (CheckingKept() && said.line != transcript::Said(text)) {
    KeptValueWrong("a transcript line differs from the one its message makes");
  }
  Line(said.line);
}

namespace transcript {
std::string Confirm(const std::string& sjis, bool yes) {
  return "confirm " + EscapeBreaks(SjisToUtf8(sjis)) + " -> " + (yes ? "yes" : "no");
}
std::string Error(const std::string& utf8) { return "error " + EscapeBreaks(utf8); }
std::string Sound(const std::filesystem::path& file) { return "sound " + Utf8Of(file.filename()); }
std::string Music(const std::filesystem::path& file) { return "music " + Utf8Of(file.filename()); }
std::string MusicStop() { return "music stop"; }
std::string Said(const std::string& sjis) { return "say " + EscapeBreaks(SjisToUtf8(sjis)); }
}  // namespace transcript

}  // namespace sora
