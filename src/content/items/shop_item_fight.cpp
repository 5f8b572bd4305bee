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

void ShopItem::LoadFightValues(pugi::xml_node element, const std::vector<std::string>& statNames) {
  if (!element) return;
  if (pugi::xml_attribute a = element.attribute(kResource); a && *a.value() != '\0') ResourceName = a.value();
  for (const std::string& name : statNames) {
    pugi::xml_attribute a = element.attribute(name.c_str());
    if (!a) continue;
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
