#pragma once
#include <string>

namespace riposte {

class ShopItem;

// The price every store row and button shows: its number in the invariant form with two
// decimals and the currency's code ("3.99 USD"), whichever source gave it (the platform store,
// a sale's row of the service settings, the content's "$3.99"). The price text as it stands
// when no number can be read from it.
std::string ShownStorePrice(const ShopItem& item);

}  // namespace riposte
