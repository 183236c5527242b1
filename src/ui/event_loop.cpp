#include "ui/event_loop.h"

#include <chrono>

#include "ui/autosave.h"
#include "ui/focus.h"
#include "ui/startup.h"

namespace sora {

void EventLoop::Post(const InputEvent& e) {
  {
    std::lock_guard lock(mutex_);
    if (e.type == InputEvent::Close) closeRequested_ = true;
    // Moves over the same control that wait their turn fold into one.
    if (e.type == InputEvent::MouseMove && !queue_.empty() && queue_.back().type == InputEvent::MouseMove &&
        queue_.back().id == e.id)
      return;
    queue_.push_back(e);
    ++posted_;
  }
  wake_.notify_all();
}

std::uint64_t EventLoop::HandledCount() const {
  std::lock_guard lock(mutex_);
  return handled_;
}

bool EventLoop::Idle() const {
  std::lock_guard lock(mutex_);
  return handled_ == posted_;
}

void EventLoop::RequestClose() { Post({InputEvent::Close}); }

bool EventLoop::CloseRequested() const { return closeRequested_.load(); }

void EventLoop::StartTimers() {
  std::int64_t now = g_.host.NowMs();
  for (Timer& t : g_.timers) t.due = now + t.interval;
}

std::optional<std::int64_t> EventLoop::NextDue() const {
  std::optional<std::int64_t> next;
  for (const Timer& t : g_.timers)
    if (t.enabled && *t.handler && (!next || t.due < *next)) next = t.due;
  return next;
}

void EventLoop::FireDueTimers() {
  for (Timer& t : g_.timers) {
    if (closed_ || CloseRequested()) return;
    if (!t.enabled || t.due > g_.host.NowMs()) continue;
    // The next tick counts from now: ticks missed during a handler fold into this one.
    t.due = g_.host.NowMs() + t.interval;
    if (*t.handler) g_.Fire(t.handler);
    RepaintIfChanged();
  }
}

void EventLoop::RepaintIfChanged() {
  if (!g_.form.Changed()) return;
  FollowFocus(g_);  // a panel shown or a control gone: the keyboard's focus follows
  g_.RepaintBetweenHandlers();
}

void EventLoop::HandleInput(const InputEvent& e) {
  if (e.type == InputEvent::Task) {
    if (e.task) e.task(g_);
    return;
  }
  // Input for a control that is no longer there for the player is dropped, and not recorded
  // either: a replay would not find it there.
  if (e.type != InputEvent::Close && e.id != kNoControl && !g_.form.IsShowing(e.id)) return;
  if (recorder) recorder->Input(g_.form, e, g_.host.NowMs());
  struct HandledMark {
    EventLoop& loop;
    ~HandledMark() {
      if (loop.recorder) loop.recorder->Handled(loop.g_.host.NowMs());
    }
  } mark{*this};
  if (e.type == InputEvent::Close) {
    CloseNow();
    return;
  }
  if (e.type == InputEvent::Key) {
    PressKey(g_, static_cast<Key>(e.value));
    return;
  }
  if (e.id == kNoControl) {
    if (e.type == InputEvent::MouseMove) g_.Fire("FormMouseMove");
    return;
  }
  if (e.type == InputEvent::Click || e.type == InputEvent::MouseDown || e.type == InputEvent::SliderChange)
    PointerPressed(g_, e.id);
  const ControlDesign& d = *g_.form.Get(e.id).design;
  switch (e.type) {
    case InputEvent::Click: g_.Fire(d.onClick, e.id); break;
    case InputEvent::MouseMove: g_.Fire(d.onMouseMove, e.id); break;
    case InputEvent::MouseDown:
    case InputEvent::MouseUp:
      if (g_.form.Get(e.id).kind == Kind::ListBox && e.type == InputEvent::MouseDown) g_.c(e.id).SetItemIndex(e.value);
      g_.Fire(d.onMouseDown, e.id);
      break;
    case InputEvent::SliderChange:
      g_.c(e.id).SetPosition(e.value);
      g_.Fire(d.onChange, e.id);
      break;
    case InputEvent::Key:
    case InputEvent::Close:
    case InputEvent::Task: break;
  }
}

void EventLoop::Dispatch(const InputEvent& e) {
  if (closed_) return;
  HandleInput(e);
  // A close that came during the handler is the next event: the handler has finished whole.
  if (closed_ || CloseRequested()) {
    CloseNow();
    return;
  }
  SaveAtSafeMoment(g_);
  RepaintIfChanged();
}

void EventLoop::CloseNow() {
  if (closed_) return;
  closed_ = true;
  SaveOnClose(g_);
}

void EventLoop::Run() {
  LoadPicturesLeft(g_);  // the first frame has been painted: what it did not show comes now
  StartTimers();
  while (!closed_) {
    std::optional<InputEvent> next;
    {
      std::unique_lock lock(mutex_);
      auto due = NextDue();
      auto ready = [&] { return !queue_.empty(); };
      if (due) {
        auto wait = std::chrono::milliseconds(std::max<std::int64_t>(0, *due - g_.host.NowMs()));
        wake_.wait_for(lock, wait, ready);
      } else {
        wake_.wait(lock, ready);
      }
      if (!queue_.empty()) {
        next = queue_.front();
        queue_.pop_front();
      }
    }
    if (next) {
      HandleInput(*next);
      std::lock_guard lock(mutex_);
      ++handled_;
    }
    // Once the window is closing only the input queued before the close is handled (at once,
    // the host seeing to that); no timer ticks and nothing more is drawn.
    if (closed_ || CloseRequested()) continue;
    if (next) SaveAtSafeMoment(g_);
    RepaintIfChanged();
    FireDueTimers();
  }
}

}  // namespace sora
