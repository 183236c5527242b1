#include "ui/game.h"

#include <stdexcept>

#include "ui/design.h"
#include "ui/recorder.h"

namespace sora {

Game::Game(Host& h, Paths p)
    : form(WindowDesign()),
      host(h),
      paths(std::move(p)),
      timers{{
          {"Timer2", 10, true, "Timer2Timer"},
          {"Timer1", 75, true, "Timer1Timer"},
          {"Timer3", 50, true, "Timer3Timer"},
          {"Timer4", 50, true, ""},
          {"Timer5", 70000, true, "Timer5Timer"},
          {"Timer6", 10, false, "Timer6Timer"},
      }} {
  form.host = &host;
}

bool Game::Confirm(const std::string& text) {
  // A question asked while the window closes is answered No, as one open at that moment is.
  ++hostCalls_;
  bool yes = !host.Closing() && host.Confirm(text);
  if (recorder) recorder->Answer(yes);
  return yes;
}

[[noreturn]] void Game::NoControlNamed(std::string_view name) {
  throw std::logic_error("no control named " + std::string(name));
}

Timer& Game::timer(std::string_view name) {
  for (Timer& t : timers)
    if (name == t.name) return t;
  throw std::logic_error("no timer named " + std::string(name));
}

void Game::SetTimerEnabled(std::string_view name, bool enabled) {
  Timer& t = timer(name);
  // Only a timer that was off gets a new due time: with an interval of 10, one enabled at 1000 ms
  // is due at 1010, and enabling it again at 1005 leaves that unchanged.
  if (enabled && !t.enabled) t.due = host.NowMs() + t.interval;
  t.enabled = enabled;
}

// A second handler under the same name replaces the first.
void Game::Register(std::string_view name, Handler h) { handlers_[std::string(name)] = std::move(h); }

const Handler* Game::FindHandler(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

void Game::Fire(std::string_view handlerName, ControlId sender) {
  if (handlerName.empty()) return;
  const Handler* h = FindHandler(handlerName);
  // A name the design or a timer gives without a handler is a mistake in the program, never a
  // quiet no-op.
  if (!h) throw std::logic_error("no handler named " + std::string(handlerName));
  (*h)(*this, sender);
}

}  // namespace sora
