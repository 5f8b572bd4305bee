/*
 * Asks the rule hooks about ownership only for OneOnly items.
 */
#include "content/items/shop_item.h"
#include "content/rules/rule_hooks.h"

namespace riposte {

bool ShopItem::IsOwnedUnique() const { return OneOnly && RuleHooks::Current().OwnsItem(Id); }

}  // namespace riposte
