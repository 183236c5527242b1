// What a screen reader is told of the real window (Qt's accessibility, as the AT-SPI bridge reads
// it): every control the player can see with its role and name, nothing hidden, covered or below
// the window's edge, the focus where the keyboard's is, and each message once it is typed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include <chrono>
#include <functional>
#include <map>

#include "fixture.h"
#include "platform/qt/desktop_game.h"
#include "ui/messages.h"
#include "view/window_game.h"

namespace sora::test {
namespace {

struct Told {
  QAccessible::Role role;
  bool offered;  // not invisible
};

// Every accessible object under the window, by its name (the last of one name wins).
std::multimap<QString, Told> Tree(QWidget* window) {
  std::multimap<QString, Told> told;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* at) {
    if (!at) return;
    told.emplace(at->text(QAccessible::Name), Told{at->role(), !at->state().invisible});
    for (int i = 0; i < at->childCount(); ++i) walk(at->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(window));
  return told;
}

bool Offered(const std::multimap<QString, Told>& tree, const char* name, QAccessible::Role role) {
  auto [from, to] = tree.equal_range(QString::fromUtf8(name));
  for (auto it = from; it != to; ++it)
    if (it->second.role == role && it->second.offered) return true;
  return false;
}
bool Named(const std::multimap<QString, Told>& tree, const char* name) {
  return tree.count(QString::fromUtf8(name)) > 0;
}

class Accessibility : public WindowGameTest {
 protected:
  void Input(const InputEvent& e) {
    const std::uint64_t before = desktop->loop().HandledCount();
    desktop->loop().Post(e);
    ASSERT_TRUE(WaitFor([&] { return desktop->loop().HandledCount() > before && desktop->loop().Idle(); }));
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
};

TEST_F(Accessibility, OnlyWhatThePlayerSeesIsToldWithItsRoleAndName) {
  auto tree = Tree(&desktop->view());
  EXPECT_TRUE(Offered(tree, "コンティニュー", QAccessible::Button));
  EXPECT_TRUE(Offered(tree, "初期化して最初からプレイ", QAccessible::Button));
  EXPECT_TRUE(Offered(tree, "オープニング", QAccessible::Button));
  EXPECT_TRUE(Offered(tree, "ソラミナ・スター", QAccessible::StaticText));
  EXPECT_TRUE(Offered(tree, "タイトルの絵", QAccessible::Graphic)) << "a picture in a few words";
  // The map's buttons under the start panel, and the developer strip below the window's edge.
  ASSERT_TRUE(Named(tree, "ペット"));
  EXPECT_FALSE(Offered(tree, "ペット", QAccessible::Button));
  EXPECT_FALSE(Offered(tree, "アイテム", QAccessible::Button));
  ASSERT_TRUE(Named(tree, "全技"));
  EXPECT_FALSE(Offered(tree, "全技", QAccessible::Button));

  Input({InputEvent::Click, desktop->game().form.Id("Button39")});
  // The status panel reads as text: the hero's name leads its lines. The map's frame may still
  // be on its way to the widgets on a busy machine, so the tree is read until it shows.
  auto statusTold = [&] {
    for (const auto& [name, told] : tree)
      if (told.role == QAccessible::StaticText && told.offered && name.startsWith(QString::fromUtf8("ラアラ")))
        return true;
    return false;
  };
  EXPECT_TRUE(WaitFor([&] {
    tree = Tree(&desktop->view());
    return Offered(tree, "愛の町", QAccessible::Button) && statusTold();
  })) << "the map's buttons and the status panel are never told";
  EXPECT_TRUE(Offered(tree, "ペット", QAccessible::Button));
  EXPECT_FALSE(Offered(tree, "コンティニュー", QAccessible::Button)) << "the start panel is gone";
}

TEST_F(Accessibility, TheFocusIsTheKeyboardsAndAMessageIsToldOnceTyped) {
  Input({InputEvent::Click, desktop->game().form.Id("Button39")});
  Input({InputEvent::Key, kNoControl, static_cast<int>(Key::Tab)});
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == desktop->view().WidgetOf("map2"); }))
      << "the toolkit's focus, which a screen reader follows, is not on the focused button";
  QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(focused->state().focused);
  EXPECT_EQ(focused->text(QAccessible::Name), QString::fromUtf8("愛の町"));

  // The focused control's description is what the pointer on it would show: here its hint.
  desktop->loop().Post({InputEvent::Task, kNoControl, 0, [](Game& g) { g.my.item[0] = 1; }});
  Input({InputEvent::Click, desktop->game().form.Id("BitBtn1")});
  Input({InputEvent::Key, kNoControl, static_cast<int>(Key::Tab)});
  Input({InputEvent::Key, kNoControl, static_cast<int>(Key::Right)});
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == desktop->view().WidgetOf("item_use"); }));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Description),
            QString::fromUtf8("左一覧から選択したｱｲﾃﾑを下の選択中のｷｬﾗに使用します"));

  desktop->loop().Post({InputEvent::Task, kNoControl, 0, [](Game& g) { Say(g, SJ("テストの言葉")); }});
  EXPECT_TRUE(WaitFor([&] { return desktop->view().LastAnnounced() == QString::fromUtf8("テストの言葉"); }))
      << "last told: " << desktop->view().LastAnnounced().toStdString();
}

}  // namespace
}  // namespace sora::test
