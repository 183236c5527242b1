/*
 * Shows the game's frames in a Win32 window and turns mouse and key messages into the events given
 * to post_. Apply takes a frame, builds the scene from it and paints it at design size into an
 * off-screen buffer, which Present copies to the screen at a whole scale. Points from the mouse go
 * the other way through ToDesign, with the same pictureScale_ and pictureAt_ that Layout sets, so
 * drawing and hit testing agree. Create has to succeed before a frame is applied; it leaves the
 * window hidden, and the first Apply sizes and shows it.
 */
#include "platform/win32/view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "core/read_file.h"
#include "core/text.h"
#include "platform/win32/dialog.h"
#include "platform/win32/view_faces.h"
#include "platform/win32/view_text.h"

namespace sora::win {

namespace {

constexpr UINT kRunWork = WM_APP + 1;
constexpr wchar_t kClassName[] = L"Soramina4Window";
// A frame with a caption and a close box: no minimise or maximise box, no resizing edge.
constexpr DWORD kWindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_CLIPCHILDREN;

// Bit 30 of a key message is set when the key was already down, which marks the repeats of a held
// key.
bool Repeat(LPARAM lp) { return (lp & (1 << 30)) != 0; }

std::optional<sora::Key> GameKey(WPARAM vk, bool repeat) {
  // Control belongs to the window, not to the game (Alt comes as a system key).
  if (GetKeyState(VK_CONTROL) < 0) return std::nullopt;
  // Keys that move the focus or a selection go on repeating while held; those that press something
  // count once, so a held Return does not answer several questions in a row.
  auto moving = [](sora::Key k) { return std::optional<sora::Key>(k); };
  auto pressing = [&](sora::Key k) { return repeat ? std::nullopt : std::optional<sora::Key>(k); };
  switch (vk) {
    case VK_TAB: return moving(GetKeyState(VK_SHIFT) < 0 ? sora::Key::BackTab : sora::Key::Tab);
    case VK_LEFT: return moving(sora::Key::Left);
    case VK_RIGHT: return moving(sora::Key::Right);
    case VK_UP: return moving(sora::Key::Up);
    case VK_DOWN: return moving(sora::Key::Down);
    case VK_HOME: return moving(sora::Key::Home);
    case VK_END: return moving(sora::Key::End);
    case VK_PRIOR: return moving(sora::Key::PageUp);
    case VK_NEXT: return moving(sora::Key::PageDown);
    case VK_SPACE: return pressing(sora::Key::Space);
    case VK_RETURN: return pressing(sora::Key::Return);
    case VK_ESCAPE: return pressing(sora::Key::Escape);
    case VK_F1: return pressing(sora::Key::Help);
    default: return std::nullopt;
  }
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// With work set, the area leaves out the task bar; without it, it is the whole monitor, as full
// screen needs.
RECT MonitorArea(HWND hwnd, bool work) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi);
  return work ? mi.rcWork : mi.rcMonitor;
}

int DpiOf(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up at run time because older Windows has no such call, and linking to it would keep the
  // program from starting there. Without it the screen's own DPI serves, and 96 if even that is
  // not given.
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpi && hwnd) return static_cast<int>(getDpi(hwnd));
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

Window::Window(const Form& form, Post post, std::filesystem::path resDir, int scale)
    : form_(form), post_(std::move(post)), resDir_(resDir), wantedScale_(scale), painter_(std::move(resDir)) {}

Window::~Window() {
  if (hwnd_) {
    // The pointer is cleared first, so that the messages DestroyWindow sends no longer reach this
    // object through Proc. WM_DESTROY then goes to the default handling, and no quit message is
    // posted from here.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool Window::Create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &Window::Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // a second window of the run finds it made
  const std::wstring caption = DecodeSjis(form_.Get(0).caption);
  // The last argument hands this object to Proc, which picks it up in WM_NCCREATE. The size is
  // only provisional: SizeToFrame sets the real one before the window is shown.
  hwnd_ = CreateWindowExW(0, kClassName, caption.c_str(), kWindowedStyle, CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth,
                          form_.visibleHeight, nullptr, nullptr, instance, this);
  if (!hwnd_) return false;
  // A wanted scale of 0 or less means one taken from the DPI, rounded down: 144 DPI gives 144 / 96
  // = 1, 192 gives 2, and anything from 384 up gives 4.
  scale_ = wantedScale_ > 0 ? wantedScale_ : std::clamp(DpiOf(hwnd_) / 96, 1, 4);
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof(icc);
  icc.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&icc);
  tips_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
  if (tips_) {
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 420);
    SendMessageW(tips_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(Font{})), FALSE);
  }
  // One flag for each control, indexed by its id, tells UpdateTips whether the tool has been added
  // or only needs moving.
  tipAdded_.assign(static_cast<std::size_t>(form_.Count()), false);
  SetIcons();
  return true;
}

namespace {

// An icon of the game's own PNG (res/icon-N.png), its alpha kept.
HICON IconOf(const std::filesystem::path& file) {
  auto read = ReadGameFile(file, GameFile::Picture);
  if (!read.text) return nullptr;
  auto pixels = DecodePngWithAlpha(*read.text);
  if (!pixels) return nullptr;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = pixels->width;
  // A negative height makes the rows run from the top down, the order of the decoded pixels; a
  // positive one would turn the icon upside down.
  header.bV5Height = -pixels->height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC dc = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, dc);
  if (!colour) return nullptr;
  // Rows of 32-bit pixels need no padding, so the whole picture goes over in one copy.
  std::memcpy(bits, pixels->rgb.data(), pixels->rgb.size() * 4);
  HBITMAP mask = CreateBitmap(pixels->width, pixels->height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies of both bitmaps, so they are deleted here whether or
  // not it succeeded.
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace

void Window::SetIcons() {
  // The caption's small icon and the task bar's large one, in the sizes the system asks for.
  if (HICON small = IconOf(resDir_ / "icon-16.png"))
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (HICON large = IconOf(resDir_ / (GetSystemMetrics(SM_CXICON) > 32 ? "icon-48.png" : "icon-32.png")))
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
}

bool Window::RunOnWindowThread(std::function<void()> work) {
  // The job goes on the heap because it has to outlive this call. Once posted it belongs to the
  // message, and Handle frees it after running it; if posting fails it is deleted here. A true
  // result says only that the work is queued, not that it has run.
  auto* job = new std::function<void()>(std::move(work));
  if (!hwnd_ || !PostMessageW(hwnd_, kRunWork, 0, reinterpret_cast<LPARAM>(job))) {
    delete job;
    return false;
  }
  return true;
}

double Window::RefreshRate() const {
  HDC dc = GetDC(hwnd_);
  const int rate = GetDeviceCaps(dc, VREFRESH);
  ReleaseDC(hwnd_, dc);
  // A rate of 0 or 1 stands for the display's default and says nothing about its speed, so 60 is
  // assumed.
  return rate > 1 ? rate : 60;
}

void Window::SizeToFrame() {
  if (fullScreen_) return;
  const int height = shown_ ? shown_->visibleHeight : form_.visibleHeight;
  RECT want{0, 0, kClientWidth * scale_, height * scale_};
  AdjustWindowRectEx(&want, kWindowedStyle, FALSE, 0);
  const int w = want.right - want.left, h = want.bottom - want.top;
  // Apply counts a frame only after sizing the window, so the first one still finds 0 here. Later
  // calls change the size alone and leave the window where the player has put it.
  if (framesShown_ == 0) {
    // The window opens centred on the monitor's free area, at the largest scale asked for that
    // fits; on a screen too small even for scale 1, at the area's top left.
    const RECT area = MonitorArea(hwnd_, true);
    const int areaW = area.right - area.left, areaH = area.bottom - area.top;
    // Each step down starts the method again, because the outer size has to be worked out anew
    // with the frame's borders, which do not scale. The return ends this pass, and at scale 1 the
    // window is taken as it is.
    while (scale_ > 1 && (w > areaW || h > areaH)) {
      LogWarning(LogCategory::Window, "the window at scale " + std::to_string(scale_) + " does not fit the screen; " +
                                          "it opens at scale " + std::to_string(scale_ - 1));
      --scale_;
      SizeToFrame();
      return;
    }
    int x = area.left + (areaW - w) / 2, y = area.top + (areaH - h) / 2;
    if (w > areaW || h > areaH) {
      LogWarning(LogCategory::Window, "the window does not fit the screen; it opens at the screen's top left");
      x = area.left;
      y = area.top;
    }
    SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(hwnd_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Layout();
}

void Window::Layout() {
  const int height = shown_ ? shown_->visibleHeight : form_.visibleHeight;
  if (!fullScreen_) {
    pictureScale_ = scale_;
    pictureAt_ = {0, 0};
    return;
  }
  // Full screen: the largest whole scale that fits, centred on black.
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int cw = client.right, ch = client.bottom;
  // The tighter direction decides: a screen 3.7 pictures wide and 2.9 high gets scale 2. Below
  // scale 1 it does not go; the offsets then turn negative and the picture's edges are cut off
  // evenly.
  pictureScale_ = std::max(1, std::min(cw / kClientWidth, ch / std::max(1, height)));
  pictureAt_ = {(cw - kClientWidth * pictureScale_) / 2, (ch - height * pictureScale_) / 2};
}

void Window::Apply(const std::shared_ptr<const Frame>& frame) {
  const bool first = !shown_;
  // Compared before shown_ is replaced. When the shown frame itself is applied again, just to be
  // redrawn, the height is the same and the window keeps its size.
  const bool heightChanged = !first && shown_->visibleHeight != frame->visibleHeight;
  shown_ = frame;
  scene_.Build(frame);
  if (!buffer_.Make(kClientWidth, kDesignHeight)) return;
  // A slider whose thumb is being dragged is painted as not pressed; other controls held down are
  // passed on as pressed.
  painter_.Paint(buffer_, scene_, dragging_ ? kNoControl : pressed_);
  if (first || heightChanged) SizeToFrame();
  if (first) {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
  }
  // Has to come before Present, which in full screen shifts the picture by the offset recorded
  // here.
  Shake();
  UpdateTips();
  // On the screen now, not when the message loop gets round to it: the game goes on only once
  // the frame is seen.
  HDC dc = GetDC(hwnd_);
  Present(dc);
  ReleaseDC(hwnd_, dc);
  // The frame has just been drawn, so the pending paint message for it is dropped.
  ValidateRect(hwnd_, nullptr);
  ++framesShown_;
}

void Window::Present(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (!shown_ || !buffer_.bits) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  const int height = shown_->visibleHeight;
  const int s = pictureScale_;
  POINT at = pictureAt_;
  if (fullScreen_) at = {at.x + shaken_.x * s, at.y + shaken_.y * s};
  const RECT picture{at.x, at.y, at.x + kClientWidth * s, at.y + height * s};
  // Black around the picture (full screen, or a shake within it).
  HRGN around = CreateRectRgnIndirect(&client);
  HRGN inner = CreateRectRgnIndirect(&picture);
  // Only the part outside the picture is filled with black. Clearing the whole window first would
  // make the picture flicker.
  CombineRgn(around, around, inner, RGN_DIFF);
  FillRgn(dc, around, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteObject(around);
  DeleteObject(inner);
  if (s == 1) {
    BitBlt(dc, at.x, at.y, kClientWidth, height, buffer_.dc, 0, 0, SRCCOPY);
  } else {
    // Whole-scale enlargement keeps every pixel square and sharp.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, at.x, at.y, kClientWidth * s, height * s, buffer_.dc, 0, 0, kClientWidth, height, SRCCOPY);
  }
  // GDI may hold drawing calls back in a batch; this sends them out before the method returns.
  GdiFlush();
}

void Window::Shake() {
  const POINT offset{shown_->shakeX, shown_->shakeY};
  if (offset.x == shaken_.x && offset.y == shaken_.y) return;
  if (!fullScreen_) {
    // The window itself moves by the game's offset, from where it stood before the shake.
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // The resting place is noted only when a shake begins. Later offsets count from it and do not
    // add up: at scale 2, an offset of 3 puts the window 6 pixels from home_, and an offset of 0
    // brings it back exactly.
    if (shaken_.x == 0 && shaken_.y == 0) home_ = {r.left, r.top};
    SetWindowPos(hwnd_, nullptr, home_.x + offset.x * scale_, home_.y + offset.y * scale_, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  shaken_ = offset;
}

void Window::UpdateTips() {
  if (!tips_) return;
  // The hover help of the buttons: a tool over each button that shows, none over the rest.
  for (ControlId id = 1; id < static_cast<ControlId>(shown_->controls.size()); ++id) {
    const Control& c = *shown_->controls[id];
    if ((c.kind != Kind::Button && c.kind != Kind::BitButton) || !*c.design->hint) continue;
    const Placed& p = scene_.Of(id);
    // A button that is hidden keeps an empty rectangle, so its tool stays registered but the
    // pointer cannot hit it.
    RECT r{0, 0, 0, 0};
    if (p.showing) {
      const int s = pictureScale_;
      r = {pictureAt_.x + p.clip.left * s, pictureAt_.y + p.clip.top * s, pictureAt_.x + p.clip.right * s,
           pictureAt_.y + p.clip.bottom * s};
    }
    TOOLINFOW ti{};
    // The older structure size is accepted by the common controls with and without a version 6
    // manifest; the full size is refused by the older ones.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = hwnd_;
    ti.uId = static_cast<UINT_PTR>(id);
    ti.rect = r;
    if (!tipAdded_[static_cast<std::size_t>(id)]) {
      // A button not yet seen gets its tool only once it shows.
      if (!p.showing) continue;
      std::wstring text = DecodeSjis(ToSjis(c.design->hint));
      // Lets the tooltip watch the window's mouse messages by itself, so Handle need not pass them
      // on.
      ti.uFlags = TTF_SUBCLASS;
      ti.lpszText = text.data();
      SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
      tipAdded_[static_cast<std::size_t>(id)] = true;
    } else {
      SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
}

std::optional<POINT> Window::ToDesign(LPARAM lp) const {
  if (!shown_) return std::nullopt;
  const int s = pictureScale_;
  POINT at = pictureAt_;
  if (fullScreen_) at = {at.x + shaken_.x * s, at.y + shaken_.y * s};
  const int x = GET_X_LPARAM(lp) - at.x, y = GET_Y_LPARAM(lp) - at.y;
  // Tested before dividing, because integer division rounds towards zero: at scale 2, a point one
  // pixel left of the picture would give -1 / 2 = 0 and count as inside.
  if (x < 0 || y < 0) return std::nullopt;
  const POINT p{x / s, y / s};
  if (p.x >= kClientWidth || p.y >= shown_->visibleHeight) return std::nullopt;
  return p;
}

int Window::ListRowAt(ControlId id, POINT p) const {
  const Control& c = *shown_->controls[id];
  const Placed& placed = scene_.Of(id);
  const RECT rows = ListMetrics::Rows(c);
  const POINT in{p.x - placed.rect.left, p.y - placed.rect.top};
  if (!Contains(rows, in)) return -1;
  auto& scene = const_cast<Scene&>(scene_);
  // The first visible row plus the whole rows above the point: with top row 4 and entries 16 high,
  // a point 40 pixels down is on row 4 + 2 = 6. Below the last entry the answer is -1.
  const int row = scene.TopRow(id) + (in.y - rows.top) / std::max(1, c.design->itemHeight);
  return row < static_cast<int>(c.items.size()) ? row : -1;
}

void Window::ScrollList(ControlId id, int rows) {
  int& top = scene_.TopRow(id);
  const Control& c = *shown_->controls[id];
  // The furthest top row still fills the list: 20 entries with 8 visible give 12. A list shorter
  // than its space gives 0 and does not scroll.
  const int most = std::max(0, static_cast<int>(c.items.size()) - ListMetrics::VisibleRows(c));
  const int moved = std::clamp(top + rows, 0, most);
  if (moved == top) return;
  top = moved;
  Apply(shown_);  // the same frame, scrolled
}

void Window::MouseMove(POINT p) {
  if (lastMove_ && lastMove_->x == p.x && lastMove_->y == p.y) return;  // the system repeats a still pointer
  lastMove_ = p;
  if (dragging_ && pressed_ != kNoControl) {
    // A held thumb follows the pointer.
    const Control& c = *shown_->controls[pressed_];
    const int v = SliderMetrics::ValueAt(c, p.x - scene_.Of(pressed_).rect.left);
    if (v != dragValue_) {
      // Remembered so that the event is posted only when the value changes, not for each pixel the
      // pointer moves.
      dragValue_ = v;
      post_({InputEvent::SliderChange, pressed_, v});
    }
  }
  const ControlId id = scene_.At(p);
  // A row of -1 has two causes. The empty space under the last entry still counts as the list and
  // is posted below; only the frame and the scroll bar are dropped.
  if (id != kNoControl && shown_->controls[id]->kind == Kind::ListBox && ListRowAt(id, p) < 0) {
    // A list's frame and scroll bar are not its entries: a move there reaches nobody.
    const RECT rows = ListMetrics::Rows(*shown_->controls[id]);
    const Placed& placed = scene_.Of(id);
    if (!Contains(rows, POINT{p.x - placed.rect.left, p.y - placed.rect.top})) return;
  }
  post_({InputEvent::MouseMove, id});
}

void Window::MouseDown(POINT p) {
  const ControlId id = scene_.At(p);
  pressed_ = id;
  dragging_ = false;
  if (id == kNoControl) return;
  // With the capture held, the release arrives here even if the pointer has left the window by
  // then.
  SetCapture(hwnd_);
  const Control& c = *shown_->controls[id];
  const Placed& placed = scene_.Of(id);
  const POINT in{p.x - placed.rect.left, p.y - placed.rect.top};
  switch (c.kind) {
    case Kind::ListBox: {
      const RECT rows = ListMetrics::Rows(c);
      if (ListMetrics::Scrolls(c) && in.x >= rows.right) {
        // The scroll bar: its arrows a row, its track a page.
        const int page = ListMetrics::VisibleRows(c);
        const int arrow = ListMetrics::kScrollWidth;
        if (in.y < rows.top + arrow) ScrollList(id, -1);
        else if (in.y >= rows.bottom - arrow) ScrollList(id, 1);
        else ScrollList(id, in.y < (rows.top + rows.bottom) / 2 ? -page : page);
        // The press is finished at once, so its release posts nothing.
        pressed_ = kNoControl;
        return;
      }
      post_({InputEvent::MouseDown, id, ListRowAt(id, p)});
      return;
    }
    case Kind::TrackBar: {
      if (Contains(SliderMetrics::Thumb(c), in)) {
        dragging_ = true;
        dragValue_ = c.value;
      } else {
        // A press beside the thumb moves it one step that way.
        const int v = std::clamp(c.value + (in.x < SliderMetrics::XOf(c, c.value) ? -1 : 1), 0, c.maxValue);
        if (v != c.value) post_({InputEvent::SliderChange, id, v});
        pressed_ = kNoControl;
      }
      return;
    }
    case Kind::Button:
    case Kind::BitButton: Apply(shown_); return;  // drawn pushed in
    default: return;
  }
}

void Window::MouseUp(POINT p) {
  const ControlId id = pressed_;
  const bool dragged = dragging_;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: its handler would
  // otherwise take the press for a lost one and redraw. The copies above keep what is needed
  // below.
  pressed_ = kNoControl;
  dragging_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (id == kNoControl || dragged) return;
  const Control& c = *shown_->controls[id];
  if (c.kind == Kind::ListBox) {
    post_({InputEvent::MouseUp, id, ListRowAt(id, p)});
    return;
  }
  if (c.kind == Kind::Button || c.kind == Kind::BitButton) Apply(shown_);  // up again
  // A click is a release on the control the press went down on.
  if (Contains(scene_.Of(id).clip, p)) post_({InputEvent::Click, id});
}

void Window::Wheel(POINT p, int delta) {
  const ControlId id = scene_.At(p);
  // Each message scrolls three rows whatever the size of delta; only its sign counts, and a
  // positive one goes up.
  if (id != kNoControl && shown_->controls[id]->kind == Kind::ListBox) ScrollList(id, delta > 0 ? -3 : 3);
}

void Window::Key(WPARAM vk, LPARAM lp, bool alt) {
  const bool fullScreenKey = vk == VK_F11 || (alt && vk == VK_RETURN);
  if (fullScreenKey) {
    // Repeats are swallowed, so that holding the key does not switch back and forth.
    if (!Repeat(lp)) SetFullScreen(!fullScreen_);
    return;
  }
  if (alt) return;
  if (const auto key = GameKey(vk, Repeat(lp))) post_({InputEvent::Key, kNoControl, static_cast<int>(*key)});
}

void Window::SetFullScreen(bool on) {
  if (on == fullScreen_ || !hwnd_) return;
  if (on) {
    windowed_.length = sizeof(windowed_);
    GetWindowPlacement(hwnd_, &windowed_);
    // During a shake the window stands away from its place, so home_ is saved instead. The size of
    // 1 by 1 does not matter, as SizeToFrame sets the real one on the way back.
    if (shaken_.x || shaken_.y) windowed_.rcNormalPosition = {home_.x, home_.y, home_.x + 1, home_.y + 1};
    // Set before the window is resized: SetWindowPos sends WM_SIZE, and Layout must already know
    // which mode it is laying out for.
    fullScreen_ = true;
    const RECT m = MonitorArea(hwnd_, false);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, kFullScreenStyle | WS_VISIBLE);
    SetWindowPos(hwnd_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top, SWP_FRAMECHANGED);
  } else {
    fullScreen_ = false;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPlacement(hwnd_, &windowed_);
    // After a change of style the system works out the frame anew only when told with
    // SWP_FRAMECHANGED.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    SizeToFrame();
  }
  Layout();
  if (shown_) Apply(shown_);
  if (onFullScreenChanged_) onFullScreenChanged_(on);
}

LRESULT CALLBACK Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Stored here because more messages arrive before CreateWindowExW returns, and Handle needs
    // the window for them.
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE, or after the destructor has cleared the pointer, have
  // no object to go to.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->Handle(msg, wp, lp);
}

LRESULT Window::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // While a box of the game's is up, the window hears nothing but its close box.
  const bool input = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  if (input && BoxOpen() && !(msg == WM_SYSKEYDOWN && wp == VK_F4)) return 0;
  switch (msg) {
    case kRunWork: {
      // Takes back the job that RunOnWindowThread gave away and frees it when the block is left.
      std::unique_ptr<std::function<void()>> job(reinterpret_cast<std::function<void()>*>(lp));
      (*job)();
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Present(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the picture covers it all
    case WM_MOUSEMOVE:
      if (!tracking_) {
        TRACKMOUSEEVENT t{};
        t.cbSize = sizeof(t);
        t.dwFlags = TME_LEAVE;
        t.hwndTrack = hwnd_;
        // A request covers a single leave, so it is made again on the first move after the pointer
        // has been away.
        tracking_ = TrackMouseEvent(&t);
      }
      if (auto p = ToDesign(lp)) MouseMove(*p);
      return 0;
    case WM_MOUSELEAVE:
      // Coming back, the pointer is heard afresh wherever it enters.
      tracking_ = false;
      lastMove_.reset();
      return 0;
    case WM_LBUTTONDOWN:
      if (auto p = ToDesign(lp)) MouseDown(*p);
      return 0;
    case WM_LBUTTONUP: {
      // A release off the picture is passed on as well, as a point outside it, so that the press
      // ends without a click.
      POINT p{-1, -1};
      if (auto at = ToDesign(lp)) p = *at;
      MouseUp(p);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window has taken the capture, so no release will come: the press is given up and
      // the button drawn up again.
      if (pressed_ != kNoControl && reinterpret_cast<HWND>(lp) != hwnd_) {
        pressed_ = kNoControl;
        dragging_ = false;
        if (shown_) Apply(shown_);
      }
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel's position comes in screen coordinates, unlike that of the other mouse messages,
      // and has to be converted before ToDesign.
      POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ScreenToClient(hwnd_, &screen);
      if (auto p = ToDesign(MAKELPARAM(screen.x, screen.y))) Wheel(*p, GET_WHEEL_DELTA_WPARAM(wp));
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT && shown_) {
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(hwnd_, &at);
        const auto p = ToDesign(MAKELPARAM(at.x, at.y));
        const ControlId id = p ? scene_.At(*p) : kNoControl;
        const bool list = id != kNoControl && shown_->controls[id]->kind == Kind::ListBox;
        SetCursor(LoadCursorW(nullptr, list ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_KEYDOWN: Key(wp, lp, false); return 0;
    case WM_SYSKEYDOWN:
      if (wp == VK_RETURN || wp == VK_F11) {
        Key(wp, lp, true);
        return 0;
      }
      break;  // Alt+F4 and the system menu's keys
    case WM_SYSCHAR:
      if (wp == VK_RETURN) return 0;  // no beep for Alt+Enter
      break;
    case WM_CHAR: return 0;
    case WM_DPICHANGED:
      // A scale that was asked for stays as it is on every monitor; only one taken from the DPI
      // follows the move to another.
      if (wantedScale_ == 0 && !fullScreen_) {
        scale_ = std::clamp(static_cast<int>(HIWORD(wp)) / 96, 1, 4);
        const auto* suggested = reinterpret_cast<const RECT*>(lp);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SizeToFrame();
      }
      return 0;
    case WM_SIZE: Layout(); return 0;
    case WM_CLOSE:
      if (closeAllowed_ || !onClose_) DestroyWindow(hwnd_);
      else onClose_(false);  // the game saves first, then lets the window close
      return 0;
    case WM_QUERYENDSESSION:
      // Logging off or shutting down: the game finishes what it does and saves, as for a close,
      // with no one at the window to read a notice.
      if (!closeAllowed_ && onClose_) onClose_(true);
      return TRUE;
    case WM_ENDSESSION:
      // wp is zero when the session goes on after all, and then nothing is waited for. Otherwise
      // the wait has to happen here, since the system may end the process once this message is
      // answered.
      if (wp && sessionEndWait_) sessionEndWait_();
      return 0;
    case WM_DESTROY:
      // From here on RunOnWindowThread refuses work and the destructor has no window left to
      // destroy.
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace sora::win
