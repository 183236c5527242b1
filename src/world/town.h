#pragma once
// What the town's files share among themselves: each part's handlers, the dreams of a good night,
// the card and sword exchange as UseItem runs it, and messages typed without the pause after them.
#include <optional>
#include <string>

#include "ui/game.h"

namespace sora {

void RegisterShopHandlers(Game& g);
void RegisterToyHandlers(Game& g);
void RegisterHomeHandlers(Game& g);
void RegisterExchangeHandlers(Game& g);
void RegisterItemHandlers(Game& g);
void RegisterPetHandlers(Game& g);

// One of the twelve dreams of a good sleep (the star room draws among the first six):
// its messages first, then what it changes. A draw outside 0..11 dreams nothing.
void Dream(Game& g, i32 t);

// The exchange of a card or a sword, as UseItem runs it.
bool IsSword(i32 kind);
bool IsCard(i32 kind);
// The checks before an exchange: the fee and the Yes/No question. False stops the exchange.
bool ExchangeAgreed(Game& g, const titem& item);
// Releases the sword of that row; returns the final message.
std::string ReleaseSword(Game& g, i32 row);
// Exchanges the card of that row; returns the final message, or nullopt when the card is
// handed back (it stays, and no fee is taken).
std::optional<std::string> ExchangeCard(Game& g, i32 row);

// The message window's text while an item's effect is reported: a yellow dark enough to read on
// the window's white (the toolkit's yellow reads 1.07 : 1 there, this one 4.9 : 1).
constexpr Color kItemReportColor = cl::Rgb(153, 102, 0);
// Back to the message window's own text colour once the report is over.
void EndItemReportColor(Game& g);

// The item catalogue row the list entry now selected stands for: the highest row with its name,
// 0 when no entry is selected or no row has that name.
i32 SelectedItemRow(Game& g);

}  // namespace sora
