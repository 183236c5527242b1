#pragma once
// The headless game beside the real one under Wine, a command at a time: where each control stands
// when the hand goes for it, and how long the transcript has grown by then.
#include <QPoint>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/handlers.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/event_loop.h"
#include "ui/startup.h"

namespace sora::test {

class Beside {
 public:
  Beside(const std::filesystem::path& folder, std::uint64_t seed)
      : g_(host_, Paths{SORA_TEST_GAME_DIR, folder / "my.dat"}), loop_(g_), runner_(g_, host_, loop_) {
    host_.KeepTranscript();
    RegisterAllHandlers(g_);
    FormCreate(g_, StartOptions{seed});
    loop_.StartTimers();
  }
  bool Step(const ScriptCommand& c, std::string* why) {
    std::ostringstream err;
    const bool ok = runner_.Run({c}, err) == kRunPassed;
    if (!ok) *why = err.str();
    return ok;
  }
  // The middle of the control, in window pixels.
  QPoint Middle(const std::string& name) const {
    const ControlId id = g_.form.Id(name);
    const Control& c = g_.form.Get(id);
    return {g_.form.AbsLeft(id) + c.width / 2, g_.form.AbsTop(id) + c.height / 2};
  }
  bool Reachable(const std::string& name) const {
    const ControlId id = g_.form.Id(name);
    return id != kNoControl && g_.form.IsReachable(id);
  }
  std::size_t Said() const { return host_.Transcript().size(); }
  const std::vector<std::string>& Transcript() const { return host_.Transcript(); }

 private:
  HeadlessHost host_;
  Game g_;
  EventLoop loop_;
  ScriptRunner runner_;
};

}  // namespace sora::test
