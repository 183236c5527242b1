/*
 * Asks the X server about a window over xcb: a query sends its request, waits for the reply, frees
 * it and gives an empty or zero value when the server answers with an error. Queries share conn_,
 * so Connected() must hold before them. WatchMoves opens events_ and starts a thread that gathers
 * places into moves_ under mutex_, where Moves copies them.
 */
#include "view/x_server.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace sora::test {

namespace {

QPoint OnScreen(xcb_connection_t* conn, std::uint32_t window) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
  auto* reply = xcb_translate_coordinates_reply(conn, xcb_translate_coordinates(conn, window, root, 0, 0), nullptr);
  QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
  std::free(reply);
  return at;
}

}  // namespace

XServer::XServer(const char* display) {
  conn_ = xcb_connect(display, nullptr);
  // xcb_connect gives an object even when it fails, and that object must still be disconnected.
  if (xcb_connection_has_error(conn_)) {
    xcb_disconnect(conn_);
    conn_ = nullptr;
  }
}

XServer::~XServer() {
  // The listener reads events_ until it sees the flag, so it is joined before that connection
  // closes.
  stop_ = true;
  if (listener_.joinable()) listener_.join();
  if (events_) xcb_disconnect(events_);
  if (conn_) xcb_disconnect(conn_);
}

std::uint32_t XServer::Atom(const char* name) {
  // The 0 lets the server create an atom that does not exist yet.
  auto cookie = xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn_, cookie, nullptr);
  std::uint32_t atom = reply ? reply->atom : 0;
  std::free(reply);
  return atom;
}

std::vector<std::uint8_t> XServer::Property(std::uint32_t window, const char* name) {
  // The length counts 32-bit units: at most 4096 * 4 = 16384 bytes come back, and a longer value
  // is cut.
  auto cookie = xcb_get_property(conn_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(conn_, cookie, nullptr);
  std::vector<std::uint8_t> bytes;
  if (reply) {
    const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply));
    bytes.assign(data, data + xcb_get_property_value_length(reply));
  }
  std::free(reply);
  return bytes;
}

bool XServer::Framed(std::uint32_t window) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
  auto* tree = xcb_query_tree_reply(conn_, xcb_query_tree(conn_, window), nullptr);
  // A top-level window is a child of the root until a manager puts it in a frame.
  const bool inFrame = tree && tree->parent != root;
  std::free(tree);
  return inFrame;
}

bool XServer::Supported(const char* name) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
  const std::vector<std::uint8_t> bytes = Property(root, "_NET_SUPPORTED");
  const std::uint32_t wanted = Atom(name);
  // The property is a row of 4-byte atoms; 10 bytes would give those at 0 and 4, and the rest is
  // dropped.
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    std::uint32_t atom = 0;
    std::memcpy(&atom, bytes.data() + at, 4);
    if (atom == wanted) return true;
  }
  return false;
}

QPoint XServer::ClientOrigin(std::uint32_t window) { return OnScreen(conn_, window); }

std::vector<std::string> XServer::States(std::uint32_t window) {
  const std::vector<std::uint8_t> bytes = Property(window, "_NET_WM_STATE");
  std::vector<std::string> names;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    std::uint32_t atom = 0;
    std::memcpy(&atom, bytes.data() + at, 4);
    auto* reply = xcb_get_atom_name_reply(conn_, xcb_get_atom_name(conn_, atom), nullptr);
    if (!reply) continue;
    // The name has no closing zero, so its length must be passed.
    names.emplace_back(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
  }
  return names;
}

void XServer::AskState(std::uint32_t window, bool add, const char* first, const char* second) {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = Atom("_NET_WM_STATE");
  e.data.data32[0] = add ? 1 : 0;
  e.data.data32[1] = Atom(first);
  e.data.data32[2] = second ? Atom(second) : 0;
  e.data.data32[3] = 2;  // asked by a pager
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
  // The message goes to the root with the masks a window manager listens for there. It is only a
  // request: the state changes when the manager acts on it.
  xcb_send_event(conn_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(conn_);
}

QRect XServer::Geometry(std::uint32_t window) {
  xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window), nullptr);
  QRect r;
  // The place is relative to the parent, so within the frame for a framed window; ClientOrigin
  // gives screen coordinates.
  if (reply) r = QRect(reply->x, reply->y, reply->width, reply->height);
  std::free(reply);
  return r;
}

QImage XServer::Pixels(std::uint32_t window, int width, int height) {
  auto cookie = xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(width),
                              static_cast<std::uint16_t>(height), ~0u);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(conn_, cookie, nullptr);
  if (!reply) return {};
  // A 24-bit visual comes as 32 bits a pixel, blue first.
  QImage image(xcb_get_image_data(reply), width, height, width * 4, QImage::Format_RGB32);
  // The first image only borrows the reply's memory, so it is copied before the reply is freed.
  QImage copy = image.copy();
  std::free(reply);
  return copy;
}

// Call it once per object: assigning over a running std::thread ends the program.
void XServer::WatchMoves(std::uint32_t window) {
  events_ = xcb_connect(nullptr, nullptr);
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(events_, window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(events_);
  // A window the window manager has put in a frame hears of the frame's moves from the manager,
  // in screen coordinates; the server's own notices then place it in its frame, which does not
  // move. A window without a frame stands on the root, where the server's notices are screen
  // coordinates as well. A window manager may frame the window while it is watched.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(events_)).data->root;
  auto framed = [this, window, root] {
    auto* tree = xcb_query_tree_reply(events_, xcb_query_tree(events_, window), nullptr);
    const bool inFrame = tree && tree->parent != root;
    std::free(tree);
    return inFrame;
  };
  {
    std::lock_guard lock(mutex_);
    // Read after the event mask is set, so a move in between still brings a notice.
    moves_ = {OnScreen(events_, window)};  // where it starts
  }
  listener_ = std::thread([this, framed] {
    pollfd fd{xcb_get_file_descriptor(events_), POLLIN, 0};
    while (!stop_) {
      // Queued events are drained before poll, which sees only the socket and not what xcb has
      // already read.
      while (xcb_generic_event_t* e = xcb_poll_for_event(events_)) {
        // Each move is read from its own notice, not from where the window stands when the
        // notice is read: a busy machine reads it late, after the window has moved on.
        const bool fromManager = e->response_type & 0x80;
        if ((e->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY && (fromManager || !framed())) {
          const auto* notice = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
          // The notice gives the border's outer corner: x 100 with a border of 1 puts the window's
          // own corner at 101.
          const QPoint at(notice->x + notice->border_width, notice->y + notice->border_width);
          std::lock_guard lock(mutex_);
          // A resize repeats the place and is dropped, while A, B, A stays three moves.
          if (moves_.empty() || moves_.back() != at) moves_.push_back(at);
        }
        std::free(e);
      }
      // The 5 ms limit lets the loop see stop_ even when no event comes.
      poll(&fd, 1, 5);
    }
  });
}

std::vector<QPoint> XServer::Moves() {
  std::lock_guard lock(mutex_);
  return moves_;
}

}  // namespace sora::test
