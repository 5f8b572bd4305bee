// The values of a catalogue item that a fighter's loadout reads: stats and model resource.
#include <memory>

#include "content/items/shop_item.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {
constexpr const char* kResource = "model";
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
}

}  // namespace riposte
