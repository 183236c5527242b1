#include "ui/recorder.h"

#include "core/safe_file.h"
#include "ui/event_loop.h"
#include "ui/focus.h"

namespace sora {

Recorder::Recorder(std::filesystem::path file, std::uint64_t seed, bool dev) : file_(std::move(file)) {
  lines_.push_back(dev ? kDevRecordingHeader
                       : "# recorded by soramina4; replay with: soramina4 --headless --script FILE");
  lines_.push_back("seed " + std::to_string(seed));
}

void Recorder::Input(const Form& form, const InputEvent& e, std::int64_t now) {
  if (e.type == InputEvent::MouseUp) return;  // a list's press and release replay as one entry
  std::string name = e.id == kNoControl ? "form" : form.Name(e.id);
  std::string line;
  switch (e.type) {
    case InputEvent::Click: line = "click " + name; break;
    case InputEvent::MouseMove: line = "move " + name; break;
    case InputEvent::MouseDown: line = "list " + name + " " + std::to_string(e.value); break;
    case InputEvent::SliderChange: line = "slider " + name + " " + std::to_string(e.value); break;
    case InputEvent::Key: line = "key " + std::string(KeyName(static_cast<Key>(e.value))); break;
    case InputEvent::Close: line = "close"; break;
    case InputEvent::MouseUp: break;
    case InputEvent::Task: return;
  }
  // A run of moves over the same control replays as one.
  if (e.type == InputEvent::MouseMove && line == lastInput_) return;
  if (now > idleSince_) lines_.push_back("wait " + std::to_string(now - idleSince_));
  lines_.push_back(line);
  lastInput_ = line;
  currentInput_ = lines_.size() - 1;
}

void Recorder::Answer(bool yes) {
  // The answer must be queued before the input that asks the question.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(currentInput_), yes ? "answer yes" : "answer no");
  ++currentInput_;
}

void Recorder::Handled(std::int64_t now) { idleSince_ = now; }

bool Recorder::Write() const {
  std::string text;
  for (const std::string& line : lines_) text += line + '\n';
  // The same care as the save: never through a planted link or into a device, never half written.
  const std::filesystem::path target = FollowLinks(file_);
  std::optional<unsigned> mode;
  return !CheckReplaceable(target, &mode) && !ReplaceFile(target, text, mode);
}

}  // namespace sora
