// The toy shop: ten SR figures, a preview of the one under the pointer, and three figures that
// teach a technique. Unlike the star shop it asks about the money before asking what is held.
#include <vector>

#include "core/text.h"
#include "ui/messages.h"
#include "ui/sound.h"
#include "world/shop_pattern.h"
#include "world/town.h"

namespace sora {

namespace {

void Learn(Game& g, std::size_t technique) { g.my.waza[technique].lv = 1; }

std::string Bought(Game& g, i32 k) {
  const std::string& name = g.tables.figure[static_cast<std::size_t>(k)];
  return SJ("【") + name + SJ("】のＳＲフィギュアを購入した");
}

Good Toy(const char* button, i32 price, i32 k, void (*teaches)(Game&, i32) = nullptr) {
  return {.button = button,
          .price = price,
          .arg = k,
          .held = [](const Game& g, i32 figure) { return ToyByte(g, figure) == 1; },
          .heldRefusal = SJ("それはもうもってるよ？"),
          .effect = [](Game& g, i32 figure) { ToyByte(g, figure) = 1; },
          .compose = Bought,
          .after = teaches};
}

const std::vector<Good>& Toys() {
  static const std::vector<Good> goods = {
      Toy("Button42", 100, 0),
      Toy("Button43", 200, 1),
      Toy("Button45", 300, 2),
      Toy("Button44", 500, 3,
          [](Game& g, i32) {
            Say(g, SJ("【泣く】の技を修得した！"));
            Learn(g, 21);
          }),
      Toy("Button48", 1000, 4,
          [](Game& g, i32) {
            Learn(g, 24);
            Say(g, SJ("【星を見上げる】の技を修得した！"));
          }),
      Toy("Button47", 1000, 5),
      Toy("Button46", 2000, 6,
          [](Game& g, i32) {
            Learn(g, 19);
            Say(g, SJ("【シルヴィア剣】の技を修得した！"));
          }),
      Toy("Button49", 2000, 7),
      // The queen's version teaches 星を見上げる only to a hero who does not know it yet.
      Toy("f_b", 9000, 8,
          [](Game& g, i32) {
            if (g.my.waza[24].lv != 0) return;
            Learn(g, 24);
            Say(g, SJ("【星を見上げる】の技を修得した！"));
          }),
      Toy("f_b2", 1000, 9),
  };
  return goods;
}

// The preview shows figure k's cell of the figure strip, stretched over the whole picture.
void Preview(Game& g, i32 k) { g.c("cg_f").CopyRect({0, 0, 160, 160}, g.c("f_bak"), {64 * k, 0, 64 * k + 64, 64}); }

}  // namespace

void RegisterToyHandlers(Game& game) {
  RegisterGoods(game, Toys());
  for (const Good& toy : Toys()) {
    const i32 k = toy.arg;
    game.Register(std::string(toy.button) + "MouseMove", [k](Game& g, ControlId) { Preview(g, k); });
  }
  game.Register("toy_bClick", [](Game& g, ControlId) {
    PlaySound(g, "1.wav");
    g.c("toy_box").Show();
    g.c("shop_box").Hide();
  });
  game.Register("Button41Click", [](Game& g, ControlId) {
    PlaySound(g, "1.wav");
    g.c("toy_box").Hide();
    g.c("shop_box").Show();
  });
}

}  // namespace sora
