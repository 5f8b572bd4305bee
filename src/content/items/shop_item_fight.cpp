// The values of a catalogue item that a fighter's loadout reads: stats, model resource, perks.
#include <memory>

#include "content/items/item_definition.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {
constexpr const char* kResource = catalog_names::kModel;
constexpr const char* kPerk = catalog_names::kPerk;
}

std::shared_ptr<ShopItem> ShopItem::NewInstance() const { return std::make_shared<ShopItem>(*this); }

StatNameIndex::StatNameIndex(const std::vector<std::string>& names) : names_(&names) {
  places_.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) places_.emplace(names[i], static_cast<int>(i));
}

int StatNameIndex::Find(std::string_view name) const {
  const auto it = places_.find(name);
  return it == places_.end() ? -1 : it->second;
}

void ShopItem::LoadFightValues(pugi::xml_node element, const std::vector<std::string>& statNames) {
  LoadFightValues(element, StatNameIndex(statNames));
}

void ShopItem::LoadFightValues(pugi::xml_node element, const StatNameIndex& statNames) {
  if (!element) return;
  if (pugi::xml_attribute a = element.attribute(kResource); a && *a.value() != '\0') ResourceName = a.value();
  // One walk over the attributes; a name given twice counts once, the first time.
  std::vector<bool> seen(statNames.Names().size(), false);
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    const int place = statNames.Find(a.name());
    if (place < 0 || seen[static_cast<std::size_t>(place)]) continue;
    seen[static_cast<std::size_t>(place)] = true;
    const std::string& name = statNames.Names()[static_cast<std::size_t>(place)];
    int32_t value = 0;
    if (!engine::TryParseInt32(a.value(), engine::NumberStyles::Integer, value)) {
      Log::ErrorFormat("item {0}: stat {1} is not a whole number", Id, name);
      continue;
    }
    Stats.Set(name, value, false);
  }
  for (pugi::xml_node perk : element.children(kPerk)) {
    if (FightDefinitions.size() >= kMaxPerks) {
      Log::ErrorFormat("item {0} has more than {1} perks, the rest is ignored", Id, kMaxPerks);
      break;
    }
    auto definition = std::make_shared<ItemDefinition>();
    definition->Load(perk);
    FightDefinitions.push_back(std::move(definition));
  }
}

}  // namespace riposte
