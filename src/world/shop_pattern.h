#pragma once
// The one way the town sells anything. A refusal plays "off1.wav" and says why; a sale takes the
// money, plays "on1.wav", applies the effect and says what was bought. Each shop is a table of
// Goods; each row keeps its shop's own order of asking "enough money?" and "already held?".
#include <span>
#include <string>

#include "core/text.h"
#include "ui/game.h"

namespace sora {

struct Good {
  const char* button;  // the control; its click runs the sale
  i32 price;           // 円
  i32 arg = 0;         // what the row works on: an item row, a figure, a room
  // Whether the thing is already held; nullptr when it never is.
  bool (*held)(const Game& g, i32 arg) = nullptr;
  bool heldFirst = false;                             // the star shop asks "held?" before "enough money?"
  std::string moneyRefusal = SJ("お金が足りないヨ");  // CP932, said when my.money is below the price
  std::string heldRefusal{};                          // CP932, said when the thing is held
  void (*effect)(Game& g, i32 arg) = nullptr;
  std::string message{};  // CP932, what was bought; when empty, compose makes it
  std::string (*compose)(Game& g, i32 arg) = nullptr;
  void (*after)(Game& g, i32 arg) = nullptr;  // what follows the message: dreams, techniques
  bool noPause = false;                       // the message is followed by no pause
};

// Why the good cannot be bought now (CP932), or nullptr when it can.
const std::string* Refusal(const Game& g, const Good& good);

// One click on the good's button.
void Buy(Game& g, const Good& good);

// Registers button + "Click" for every row. The rows must live as long as the game.
void RegisterGoods(Game& g, std::span<const Good> goods);

// Tests used by several shops.
bool ItemHeld(const Game& g, i32 row);   // my.item[row] = 1
bool FigureOwned(const Game& g, i32 k);  // my.toy[k] <> 0

// my.item[row] and my.toy[k] guarded: a row outside the catalogue reads and writes a spare byte.
u8& ItemByte(Game& g, i32 row);
u8 ItemByte(const Game& g, i32 row);
u8& ToyByte(Game& g, i32 k);
u8 ToyByte(const Game& g, i32 k);

}  // namespace sora
