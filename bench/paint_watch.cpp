/*
 * Listens on its own X connection for new top-level windows and for drawing on the screen, and
 * records when each window was first drawn into. The constructor subscribes on the root window,
 * then starts a thread in Run, which files map, damage and destroy events into windows_ by window
 * id. Callers on other threads read that table through FirstPaint, which sleeps until Run signals
 * a new first paint. One mutex guards the table, the set of processes whose extra windows are
 * closed, the count and the stop flag.
 */
#include "paint_watch.h"

#include <xcb/damage.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sora::bench {

// Counts from the steady clock's arbitrary start, so only differences mean anything; callers
// subtract a child's spawn time taken from this same clock.
double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : 0;
  std::free(reply);
  return atom;
}
}  // namespace

PaintWatch::PaintWatch() {
  c_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c_)) throw std::runtime_error("the paint watch cannot connect to the display");
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_damage_id);
  if (!ext || !ext->present) throw std::runtime_error("the display has no damage extension");
  damageEvent_ = ext->first_event;
  // The damage extension expects a client to negotiate the version before its other requests; the
  // answer itself is not used.
  auto* version = xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr);
  std::free(version);
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  pidAtom_ = Atom(c_, "_NET_WM_PID");
  protocolsAtom_ = Atom(c_, "WM_PROTOCOLS");
  deleteAtom_ = Atom(c_, "WM_DELETE_WINDOW");
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
  // On the root window, every drawing on the screen is reported, that of windows made a moment
  // ago included: a watch on each new window could come after its first paint.
  xcb_damage_create(c_, xcb_generate_id(c_), root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_flush(c_);
  // Started last, because Run reads the connection, the atoms and the event base without the lock.
  thread_ = std::thread(&PaintWatch::Run, this);
}

PaintWatch::~PaintWatch() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  // Run still uses the connection until it sees the flag, so the join must come before the
  // disconnect.
  thread_.join();
  xcb_disconnect(c_);
}

// Returns 0 when the property is absent or is not a single 32-bit value.
int PaintWatch::PidOf(xcb_window_t w) {
  auto* reply = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
  int pid = 0;
  if (reply && xcb_get_property_value_length(reply) == 4)
    pid = *static_cast<std::int32_t*>(xcb_get_property_value(reply));
  std::free(reply);
  return pid;
}

void PaintWatch::AskToClose(xcb_window_t w) {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = w;
  e.type = protocolsAtom_;
  e.data.data32[0] = deleteAtom_;
  e.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  xcb_flush(c_);
}

void PaintWatch::Run() {
  const int fd = xcb_get_file_descriptor(c_);
  for (;;) {
    {
      std::lock_guard lock(mu_);
      if (stopping_) return;
    }
    pollfd p{fd, POLLIN, 0};
    // The 50 ms limit lets the loop see stopping_ even when the server sends nothing.
    poll(&p, 1, 50);
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      const double at = NowMs();  // as soon as the server's word is read
      const std::uint8_t type = e->response_type & 0x7F;
      if (type == XCB_MAP_NOTIFY && !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect) {
        auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(e);
        // Both round trips to the server are made before the lock is taken, so callers are not
        // held up by them.
        const int pid = PidOf(mapped->window);
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, mapped->window), nullptr);
        bool closeIt = false;
        {
          std::lock_guard lock(mu_);
          auto it = windows_.try_emplace(mapped->window).first;
          it->second.pid = pid;
          it->second.mapped = true;
          if (g) it->second.x = g->x, it->second.y = g->y, it->second.width = g->width, it->second.height = g->height;
          // Only a window that joins an already painted one of the same process is closed, so the
          // program's first window stays.
          if (closeExtraOf_.count(pid))
            for (auto& [other, w] : windows_)
              if (other != mapped->window && w.pid == pid && w.mapped && w.firstPaint) closeIt = true;
          closed_ += closeIt;
        }
        std::free(g);
        if (closeIt) AskToClose(mapped->window);
      } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
        // The window the drawing fell on (the bench starts one at a time when it times them).
        const xcb_rectangle_t area = reinterpret_cast<xcb_damage_notify_event_t*>(e)->area;
        std::lock_guard lock(mu_);
        // Edges that merely touch do not count: for a window at x 10 and 100 wide, an area
        // starting at x 110 fails 110 < 110.
        for (auto& [id, w] : windows_)
          if (w.mapped && !w.firstPaint && area.x < w.x + w.width && w.x < area.x + area.width &&
              area.y < w.y + w.height && w.y < area.y + area.height) {
            w.firstPaint = at;
            changed_.notify_all();
          }
      } else if (type == XCB_DESTROY_NOTIFY) {
        std::lock_guard lock(mu_);
        windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
      }
      std::free(e);
    }
    if (xcb_connection_has_error(c_)) return;
  }
}

std::optional<double> PaintWatch::FirstPaint(int pid, double timeoutMs) {
  std::unique_lock lock(mu_);
  std::optional<double> found;
  // The condition is tested before sleeping, so a paint already recorded returns at once; on a
  // timeout the result stays empty.
  changed_.wait_for(lock, std::chrono::duration<double, std::milli>(timeoutMs), [&] {
    for (auto& [id, w] : windows_)
      if (w.pid == pid && w.firstPaint && (!found || *w.firstPaint < *found)) found = w.firstPaint;
    return found.has_value();
  });
  return found;
}

void PaintWatch::CloseExtraWindowsOf(int pid) {
  std::lock_guard lock(mu_);
  closeExtraOf_.insert(pid);
}

int PaintWatch::ExtraWindowsClosed() const {
  std::lock_guard lock(mu_);
  return closed_;
}

}  // namespace sora::bench
