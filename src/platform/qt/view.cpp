#include "platform/qt/view.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "core/log.h"
#include "core/text.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/faces.h"
#include "platform/qt/focus_ring.h"
#include "platform/qt/full_screen.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/widgets.h"
#include "platform/qt/window_system.h"
#include "ui/design.h"
#include "ui/slots.h"

namespace sora {

namespace {

// The X server's connection, where the window is on X.
xcb_connection_t* XConnection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The control and every panel it lies in are visible in the frame.
bool ShowingIn(const Frame& frame, int id) {
  for (; id > 0; id = frame.controls[id]->parent)
    if (!frame.controls[id]->visible) return false;
  return true;
}

bool IsGraphic(Kind k) { return k == Kind::Label || k == Kind::Image || k == Kind::Shape || k == Kind::Gauge; }

template <typename W>
ControlLink& LinkOf(QWidget* w) {
  return static_cast<W*>(w)->link;
}

ControlLink* LinkFor(QWidget* w, Kind k) {
  switch (k) {
    case Kind::Button:
    case Kind::BitButton: return &LinkOf<ButtonWidget>(w);
    case Kind::TrackBar: return &LinkOf<SliderWidget>(w);
    case Kind::ListBox: return &LinkOf<ListWidget>(w);
    case Kind::Media:
    case Kind::Form: return nullptr;
    default: return &LinkOf<PaintedWidget>(w);
  }
}

}  // namespace

GameView::GameView(const Form& form, std::function<void(const InputEvent&)> post, const std::filesystem::path& resDir)
    : post_(std::move(post)) {
  setWindowTitle(Decode(form.Get(0).caption));
  // A dialog-style frame: a title and a close box, no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setMouseTracking(true);
  InstallGameAccessibility();
  moveWindowToShake_ = XConnection() != nullptr && !OnWaylandDesktop();
  Build(form, resDir);
  setFixedSize(kClientWidth, form.visibleHeight);
}

void GameView::CheckFonts() {
  // The faces first: they give fontconfig the game's configuration before the font database is
  // set up from it, a good part of the start-up.
  LoadFaces();
  const QStringList families = QFontDatabase::families();
  for (Face face : kFaces)
    if (!families.contains(QLatin1String(InstalledFamily(face))))
      LogWarning(LogCategory::Font, std::string("the Japanese font ") + InstalledFamily(face) +
                                        " is not installed (Debian: fonts-ipafont-gothic, fonts-ipafont-mincho)");
}

void GameView::OpenCaptionFace() {
  // The question box and the button hints speak Japanese in the captions' face: in the desktop's
  // default face each character would be looked for among the fallback fonts, and one more font
  // file kept open.
  QApplication::setFont(ToQFont(Font{}));
  QFontMetrics(QApplication::font()).height();
}

void GameView::SetIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) {
    // Decoded here, as the buttons' glyphs are: QIcon given a file name would try every image and
    // icon plugin first.
    QImage picture = ReadImageFile(resDir_ / ("icon-" + std::to_string(size) + ".png"));
    if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(std::move(picture)));
  }
  if (!icon.isNull()) setWindowIcon(icon);
}

void GameView::Build(const Form& form, const std::filesystem::path& resDir) {
  content_ = new QWidget(this);
  content_->setMouseTracking(true);
  content_->setGeometry(0, 0, kClientWidth, kDesignHeight);
  content_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  QPalette palette = content_->palette();
  palette.setColor(QPalette::Window, ToQColor(form.Get(0).color));
  content_->setPalette(palette);
  content_->setAutoFillBackground(true);
  // Mouse moves over the window background reach FormMouseMove.
  content_->installEventFilter(this);
  ring_ = new FocusRing(content_);

  widgets_.assign(form.Count(), nullptr);
  unfitted_.assign(form.Count(), false);
  names_.resize(form.Count());
  children_.resize(form.Count());
  for (ControlId id = 1; id < form.Count(); ++id) {
    names_[id] = form.Name(id);
    children_[std::max(0, form.Get(id).parent)].push_back(id);
  }
  resDir_ = resDir;
}

// A control's widget is made the first time the control shows, with the panels it lies in:
// most of the window's controls wait in hidden panels, and the first frame needs only its own.
QWidget* GameView::CreateWidget(int id, const Control& c) {
  const int parentId = std::max(0, c.parent);
  QWidget* parent = content_;
  if (parentId > 0) {
    if (!widgets_[parentId]) ApplyControl(parentId, *shown_->controls[parentId]);
    parent = widgets_[parentId];
    if (!parent) return nullptr;
  }
  ControlLink link{id, post_, nullptr, nullptr, c.kind};
  QWidget* w = nullptr;
  switch (c.kind) {
    case Kind::Button:
    case Kind::BitButton: {
      auto* b = new ButtonWidget(parent, link);
      if (*c.design->picture) {
        QImage glyph = ReadImageFile(resDir_ / c.design->picture);
        if (!glyph.isNull()) b->setIcon(QIcon(QPixmap::fromImage(std::move(glyph))));
      }
      if (*c.design->hint) b->setToolTip(Decode(ToSjis(c.design->hint)));
      w = b;
      break;
    }
    case Kind::TrackBar: w = new SliderWidget(parent, link); break;
    case Kind::ListBox: w = new ListWidget(parent, link); break;
    case Kind::Media:
    case Kind::Form: return nullptr;
    default: w = new PaintedWidget(parent, link); break;
  }
  w->setVisible(false);  // shown by ApplyControl once it is set up
  // Keys go to the game, which keeps the focus, not to the widget that has it.
  w->installEventFilter(this);
  widgets_[id] = w;
  restack_.push_back(parentId);
  visibilityChanged_ = true;
  return w;
}

void GameView::Restack(int parentId) {
  // Within a parent, labels, images, shapes and gauges lie under buttons and panels; otherwise
  // a later control lies over an earlier one.
  for (bool graphic : {true, false})
    for (int id : children_[parentId])
      if (widgets_[id] && IsGraphic(shown_->controls[id]->kind) == graphic) widgets_[id]->raise();
}

QWidget* GameView::WidgetOf(const std::string& name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return widgets_[i];
  return nullptr;
}

void GameView::ApplyControl(int id, const Control& c) {
  QWidget* w = widgets_[id];
  const bool showing = ShowingIn(*shown_, id);
  if (!w) {
    if (!showing) return;  // made when it first shows
    w = CreateWidget(id, c);
    if (!w) return;
  }
  ControlLink* link = LinkFor(w, c.kind);
  if (link) {
    link->control = shown_->controls[id];
    if (c.parent > 0) link->parent = shown_->controls[c.parent];
  }
  QRect geometry(c.left, c.top, c.width, c.height);
  const bool growsToFit = c.kind == Kind::Label && !c.design->wordWrap && c.design->align == Align::Left;
  unfitted_[id] = growsToFit && !showing;
  if (growsToFit && !unfitted_[id]) {
    // Labels that do not wrap grow to fit their text, measured once they are shown: measuring
    // every label of every hidden panel would load glyphs that may never be drawn.
    const LabelLayout& need = static_cast<PaintedWidget*>(w)->Layout(c, 0);
    geometry.setWidth(std::max(c.width, need.width + 1));
    geometry.setHeight(std::max(c.height, need.pitch * static_cast<int>(need.lines.size())));
  }
  if (w->geometry() != geometry) w->setGeometry(geometry);
  switch (c.kind) {
    case Kind::Button:
    case Kind::BitButton: {
      auto* b = static_cast<ButtonWidget*>(w);
      QString text = Decode(c.caption);
      if (b->text() != text) b->setText(text);
      QFont font = ToQFont(c.font);
      if (b->font() != font) b->setFont(font);
      QPalette pal = b->palette();
      pal.setColor(QPalette::ButtonText, ToQColor(c.font.color));
      b->setPalette(pal);
      break;
    }
    case Kind::TrackBar: {
      auto* s = static_cast<SliderWidget*>(w);
      s->applying = true;
      s->setRange(0, c.maxValue);
      s->setValue(c.value);
      s->applying = false;
      break;
    }
    case Kind::ListBox: {
      auto* l = static_cast<ListWidget*>(w);
      l->setFont(ToQFont(c.font));
      QPalette pal = l->palette();
      pal.setColor(QPalette::Text, ToQColor(c.font.color));
      pal.setColor(QPalette::Base, ToQColor(c.color));
      l->setPalette(pal);
      bool same = l->count() == static_cast<int>(c.items.size());
      for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == Decode(c.items[i]);
      if (!same) {
        l->clear();
        for (const std::string& item : c.items) {
          auto* entry = new QListWidgetItem(Decode(item), l);
          entry->setSizeHint(QSize(0, c.design->itemHeight));
        }
      }
      l->setCurrentRow(c.itemIndex);
      if (c.itemIndex < 0) l->clearSelection();
      break;
    }
    default: w->update(); break;
  }
  if (w->isVisibleTo(w->parentWidget()) != c.visible) {
    w->setVisible(c.visible);
    visibilityChanged_ = true;
  }
}

void GameView::Apply(const std::shared_ptr<const Frame>& frame) {
  LoadFaces();  // before the frame's text is measured
  auto previous = shown_;
  shown_ = frame;
  visibilityChanged_ = false;
  // The window takes the frame's height first: the first frame shows the window at its size.
  if (!fullScreen_ && height() != frame->visibleHeight) setFixedSize(kClientWidth, frame->visibleHeight);
  if (!previous) emit FirstFrameComing();
  for (int id = 1; id < static_cast<int>(frame->controls.size()); ++id) {
    if (previous && previous->controls[id] == frame->controls[id]) continue;
    ApplyControl(id, *frame->controls[id]);
  }
  // What a panel shown just now holds: its controls' widgets are made, and labels measured.
  // Each pass may show further panels.
  while (visibilityChanged_) {
    visibilityChanged_ = false;
    for (int id = 1; id < static_cast<int>(frame->controls.size()); ++id)
      if ((!widgets_[id] || unfitted_[id]) && ShowingIn(*frame, id)) ApplyControl(id, *frame->controls[id]);
  }
  std::sort(restack_.begin(), restack_.end());
  restack_.erase(std::unique(restack_.begin(), restack_.end()), restack_.end());
  for (int parentId : restack_) Restack(parentId);
  restack_.clear();
  TellMessage(previous.get(), *frame);
  ShowFocus();
  // The window shakes by the game's offset: moved where the window system allows it, its
  // contents shifted where it does not; full screen, the picture shakes on its black.
  const QPoint offset(frame->shakeX, frame->shakeY);
  if (fullScreen_) {
    fullScreen_->SetClientHeight(frame->visibleHeight);
    fullScreen_->SetShake(offset);
    fullScreen_->update();  // it shows what was just applied
  } else {
    if (moveWindowToShake_ && isVisible()) {
      if (offset != shaken_) {
        if (shaken_.isNull()) home_ = WindowSystemPosition();
        MoveOnWindowSystem(home_ + offset * devicePixelRatio());
        shaken_ = offset;
      }
    } else if (content_->pos() != offset) {
      content_->move(offset);
    }
  }
  // Painted now, not when the event loop gets round to it: the game goes on only once the frame
  // is on the screen.
  QEvent paintNow(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(this, &paintNow);
  ++framesShown_;
  if (framesShown_ == 1) emit FirstFrameShown();
}

// The window's shake is asked of the X server itself, move by move. Qt would skip a move to
// where it last heard the window stands, and on a busy machine it hears late: a shake would lose
// moves, or end with the window away from home.
QPoint GameView::WindowSystemPosition() {
  xcb_connection_t* conn = XConnection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
  auto* reply = xcb_translate_coordinates_reply(
      conn, xcb_translate_coordinates(conn, static_cast<xcb_window_t>(winId()), root, 0, 0), nullptr);
  const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : pos() * devicePixelRatio();
  std::free(reply);
  return at;
}

void GameView::MoveOnWindowSystem(QPoint at) {
  xcb_connection_t* conn = XConnection();
  // The window's own corner, as Qt places a window moved by the program (static gravity).
  const std::int32_t values[] = {at.x(), at.y()};
  xcb_configure_window(conn, static_cast<xcb_window_t>(winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  xcb_flush(conn);
}

double GameView::RefreshRate() const {
  const QScreen* on = screen();
  const double rate = on ? on->refreshRate() : 0;
  return rate >= 1 ? rate : 60;
}

void GameView::ShowFocus() {
  const ControlId focus = shown_->focus;
  QWidget* w = focus > 0 && focus < static_cast<int>(widgets_.size()) ? widgets_[focus] : nullptr;
  if (w && !w->isVisibleTo(this)) w = nullptr;
  ring_->Ring(w);
  if (w) {
    const QString help = HoverHelp(focus);
    if (w->accessibleDescription() != help) w->setAccessibleDescription(help);
  }
  // The toolkit's focus follows the game's, so that a screen reader hears where the focus is;
  // without a ring the window itself has it.
  QWidget* owner = w ? w : this;
  if (QApplication::focusWidget() != owner &&
      (!QApplication::focusWidget() || QApplication::focusWidget()->window() == this))
    owner->setFocus(Qt::OtherFocusReason);
}

int GameView::IdOf(const std::string& name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return kNoControl;
}

QString GameView::HoverHelp(int id) const {
  auto caption = [&](const char* name) {
    const int at = IdOf(name);
    return at > 0 ? Decode(shown_->controls[at]->caption) : QString();
  };
  const std::string& name = names_[id];
  const Control& c = *shown_->controls[id];
  // A technique: the technique panel's name, level and explanation; a target: its enemy's panel;
  // a figure of the home: what it says of itself.
  if (name.size() > 1 && name[0] == 'w' && std::isdigit(static_cast<unsigned char>(name[1])))
    return caption("w_name") + QLatin1Char(' ') + caption("w_lv") + QLatin1Char(' ') + caption("w_about");
  if (name.size() == 2 && name[0] == 'e' && name[1] >= '1' && name[1] <= '4')
    return caption(kEnemySlots[name[1] - '1'].panel.c_str());
  if (c.kind == Kind::Image) return caption("f_moji");
  return *c.design->hint ? Decode(ToSjis(c.design->hint)) : QString();
}

void GameView::Announce(const std::string& sjis) { Tell(Decode(sjis)); }

void GameView::TellMessage(const Frame* previous, const Frame& now) {
  const int id = IdOf("moji_l");
  QWidget* message = id > 0 ? widgets_[id] : nullptr;
  if (!message) return;
  const QString caption = Decode(now.controls[id]->caption);
  // The window's first text is its name from the start; later a text set at once is told as it
  // appears, and a message being typed only once it is whole (Announce).
  if (!messageNamed_) {
    message->setAccessibleName(caption);
    messageNamed_ = true;
  } else if (!now.messageTyping && previous->controls[id] != now.controls[id] && caption != announced_) Tell(caption);
}

void GameView::Tell(const QString& text) {
  announced_ = text;
  QWidget* message = WidgetOf("moji_l");
  if (!message || text.isEmpty()) return;  // an empty window has nothing to say
  // The message window's name is the message told, which a reader that asks later still finds
  // there while the next one types; told as its new name (the toolkit tells that) and as the
  // notification appearing, which a reader speaks at once.
  message->setAccessibleName(text);
  messageNamed_ = true;
  if (!QAccessible::isActive()) return;
  QAccessibleEvent appeared(message, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&appeared);
}

ControlId GameView::RingedControl() const { return shown_ ? shown_->focus : kNoControl; }

void GameView::PressKey(Key key) { post_({InputEvent::Key, kNoControl, static_cast<int>(key)}); }

bool GameView::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    // A key on a widget with the toolkit's focus: the game's, and the widget never sees it (a
    // button would click itself on Space).
    if (e->type() == QEvent::KeyPress) keyPressEvent(static_cast<QKeyEvent*>(e));
    else keyReleaseEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  // The window's own background: FormMouseMove, once (not again from the window behind it).
  if (watched == content_ && e->type() == QEvent::MouseMove) {
    post_({InputEvent::MouseMove, kNoControl});
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void GameView::mouseMoveEvent(QMouseEvent*) { post_({InputEvent::MouseMove, kNoControl}); }

void GameView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 128, 128));
}

void GameView::SetFullScreen(bool on) {
  if (on == FullScreen()) return;
  const int clientHeight = shown_ ? shown_->visibleHeight : height();
  if (on) {
    fullScreen_ = new FullScreenPicture(this, content_, clientHeight);
    fullScreenWindow_.Enter(*this);
    fullScreen_->setGeometry(rect());
    fullScreen_->show();
    fullScreen_->raise();
  } else {
    delete fullScreen_;
    fullScreen_ = nullptr;
    fullScreenWindow_.Leave(*this, QSize(kClientWidth, clientHeight));
  }
  emit FullScreenChanged(on);
}

QWidget* GameView::FullScreenSurface() const { return fullScreen_; }

void GameView::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange)
    fullScreenWindow_.StateChanged(*this, FullScreen(), QSize(kClientWidth, shown_ ? shown_->visibleHeight : height()));
  QWidget::changeEvent(e);
}

void GameView::resizeEvent(QResizeEvent*) {
  if (fullScreen_) fullScreen_->setGeometry(rect());
  else fullScreenWindow_.Resized(*this, QSize(kClientWidth, shown_ ? shown_->visibleHeight : height()));
}

namespace {

bool FullScreenKey(const QKeyEvent& e) {
  const bool enter = e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
  return e.key() == Qt::Key_F11 || (enter && (e.modifiers() & Qt::AltModifier));
}

}  // namespace

void GameView::keyPressEvent(QKeyEvent* e) {
  if (FullScreenKey(*e)) {
    // A held key switches once.
    // (Events made by a program rather than the window system have no moment at all.)
    const bool repeat =
        e->isAutoRepeat() || (fullScreenKeyReleased_ && e->timestamp() != 0 &&
                              fullScreenKeyReleased_->key == e->key() && fullScreenKeyReleased_->at == e->timestamp());
    if (!repeat) SetFullScreen(!FullScreen());
  } else if (const std::optional<Key> key = GameKey(*e, e->isAutoRepeat())) {
    PressKey(*key);
  }
  e->accept();
}

void GameView::keyReleaseEvent(QKeyEvent* e) {
  if (FullScreenKey(*e)) fullScreenKeyReleased_ = Release{e->key(), e->timestamp()};
  e->accept();
}

void GameView::closeEvent(QCloseEvent* e) {
  if (closeAllowed_ || !onClose_) {
    e->accept();
    return;
  }
  // The game saves first; it lets the window close when it is done.
  e->ignore();
  onClose_();
}

}  // namespace sora
