#include "world/town.h"

namespace sora {

// The shops, the card and sword exchange, the toy shop, the home, the item panel and the pet.
void RegisterTownHandlers(Game& g) {
  RegisterShopHandlers(g);
  RegisterToyHandlers(g);
  RegisterExchangeHandlers(g);
  RegisterHomeHandlers(g);
  RegisterItemHandlers(g);
  RegisterPetHandlers(g);
}

}  // namespace sora
