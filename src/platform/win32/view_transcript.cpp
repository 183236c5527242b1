/*
 * Passes questions, notices and sound on to the real host and writes a line about each to a file,
 * under a lock that keeps lines from different threads whole.
 */
#include "platform/win32/view_transcript.h"

#include "platform/headless/headless_host.h"

namespace sora::win {

TranscriptHost::TranscriptHost(Host& real, const std::filesystem::path& file)
    : real_(real), out_(_wfopen(file.wstring().c_str(), L"wb")) {}

TranscriptHost::~TranscriptHost() {
  if (out_) std::fclose(out_);
}

void TranscriptHost::Line(const std::string& line) {
  std::lock_guard lock(mutex_);
  // If the file could not be opened, nothing is written but the calls still go through.
  if (!out_) return;
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

bool TranscriptHost::Confirm(const std::string& text) {
  // The answer is part of the line, so the question is asked first.
  const bool yes = real_.Confirm(text);
  Line(transcript::Confirm(text, yes));
  return yes;
}

void TranscriptHost::ShowError(const std::string& text) {
  // Written before the notice is shown, which may wait for the player.
  Line(transcript::Error(text));
  real_.ShowError(text);
}

void TranscriptHost::PlaySound(const std::filesystem::path& file) {
  Line(transcript::Sound(file));
  real_.PlaySound(file);
}

void TranscriptHost::PlayMusic(const std::filesystem::path& file) {
  Line(transcript::Music(file));
  real_.PlayMusic(file);
}

void TranscriptHost::StopMusic() {
  Line(transcript::MusicStop());
  real_.StopMusic();
}

void TranscriptHost::Said(const std::string& text) { Line(transcript::Said(text)); }

}  // namespace sora::win
