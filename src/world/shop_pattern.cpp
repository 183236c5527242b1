/*
 * Turns rows of Goods into working buttons: RegisterGoods ties each row to its click, the click
 * runs Buy, and Buy lets Refusal decide before anything changes. The byte accessors beside them
 * give shops and the item panel range-checked access to the hero's items and figures.
 */
#include "world/shop_pattern.h"

#include "ui/messages.h"
#include "ui/sound.h"
#include "world/town.h"

namespace sora {

namespace {
u8 spare = 0;  // stands in for a byte outside the hero's arrays

template <std::size_t N>
u8& Guarded(std::array<u8, N>& a, i32 i) {
  // Zeroing spare on each access keeps an earlier stray write from being read back.
  if (i < 0 || i >= static_cast<i32>(N)) return spare = 0;
  return a[static_cast<std::size_t>(i)];
}
template <std::size_t N>
u8 Guarded(const std::array<u8, N>& a, i32 i) {
  return i < 0 || i >= static_cast<i32>(N) ? 0 : a[static_cast<std::size_t>(i)];
}
}  // namespace

u8& ItemByte(Game& g, i32 row) { return Guarded(g.my.item, row); }
u8 ItemByte(const Game& g, i32 row) { return Guarded(g.my.item, row); }
u8& ToyByte(Game& g, i32 k) { return Guarded(g.my.toy, k); }
u8 ToyByte(const Game& g, i32 k) { return Guarded(g.my.toy, k); }

bool ItemHeld(const Game& g, i32 row) { return ItemByte(g, row) == 1; }
bool FigureOwned(const Game& g, i32 k) { return ToyByte(g, k) != 0; }

const std::string* Refusal(const Game& g, const Good& good) {
  const bool poor = g.my.money < good.price;
  const bool held = good.held && good.held(g, good.arg);
  // Only matters when both reasons apply: a held good the hero cannot afford gives heldRefusal
  // here, moneyRefusal otherwise.
  if (good.heldFirst) {
    if (held) return &good.heldRefusal;
    if (poor) return &good.moneyRefusal;
  } else {
    if (poor) return &good.moneyRefusal;
    if (held) return &good.heldRefusal;
  }
  return nullptr;
}

void Buy(Game& g, const Good& good) {
  if (const std::string* why = Refusal(g, good)) {
    PlaySound(g, "off1.wav");
    Say(g, *why);
    return;
  }
  g.my.money -= good.price;
  PlaySound(g, "on1.wav");
  // Called without a null test, so each row must set effect. It runs before compose, whose text
  // can therefore report the result.
  good.effect(g, good.arg);
  const std::string text = good.message.empty() && good.compose ? good.compose(g, good.arg) : good.message;
  if (good.noPause) SayNoPause(g, text);
  else Say(g, text);
  if (good.after) good.after(g, good.arg);
}

void RegisterGoods(Game& g, std::span<const Good> goods) {
  // Captures the row by reference, not a copy.
  for (const Good& good : goods)
    g.Register(std::string(good.button) + "Click", [&good](Game& game, ControlId) { Buy(game, good); });
}

}  // namespace sora
