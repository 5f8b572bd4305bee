// The values of a catalogue item that a fighter's loadout reads: stats, model resource, perks.
#include <algorithm>
#include <cstring>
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

// Goes through the copy constructor, whereas Clone fills a fresh item field by field and makes
// separate sale objects.
std::shared_ptr<ShopItem> ShopItem::NewInstance() const { return std::make_shared<ShopItem>(*this); }

// Keeps a pointer to the caller's vector, which must outlive the index and stay unchanged while it
// is used. For {"b", "a"} the sorted places are 1, 0.
StatNameIndex::StatNameIndex(const std::vector<std::string>& names) : names_(&names) {
  places_.reserve(names.size());
  sorted_.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An existing key is left alone, so a repeated name is found at its first place.
    places_.emplace(names[i], static_cast<int>(i));
    sorted_.push_back(static_cast<int>(i));
  }
  std::stable_sort(sorted_.begin(), sorted_.end(), [&names](int a, int b) {
    return names[static_cast<std::size_t>(a)] < names[static_cast<std::size_t>(b)];
  });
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
  // One walk over the attributes; a name given twice counts once, the first time.
  enum : char { kUnseen, kRefused, kRead };
  const std::size_t count = statNames.Names().size();
  std::vector<char> state(count, kUnseen);
  std::vector<int32_t> found(count, 0);
  pugi::xml_attribute resource;
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    if (!resource && std::strcmp(a.name(), kResource) == 0) resource = a;
    const int place = statNames.Find(a.name());
    if (place < 0) continue;
    const auto at = static_cast<std::size_t>(place);
    // A refused value counts as seen too: a later attribute of the same name does not replace it.
    if (state[at] != kUnseen) continue;
    if (!engine::TryParseInt32(a.value(), engine::NumberStyles::Integer, found[at])) {
      Log::ErrorFormat("item {0}: stat {1} is not a whole number", Id, statNames.Names()[at]);
      state[at] = kRefused;
      continue;
    }
    state[at] = kRead;
  }
  // A missing or empty attribute leaves the earlier resource name standing.
  if (resource && *resource.value() != '\0') ResourceName = resource.value();
  // Taken in the names' sorted order, the table's own.
  std::vector<std::pair<std::string, int32_t>> values;
  values.reserve(count);
  for (const int place : statNames.SortedPlaces()) {
    const auto at = static_cast<std::size_t>(place);
    // Stats that were absent or refused are left out rather than passed on as zero.
    if (state[at] == kRead) values.emplace_back(statNames.Names()[at], found[at]);
  }
  Stats.SetAll(std::move(values));
  for (pugi::xml_node perk : element.children(kPerk)) {
    // Perks are appended without clearing, and the bound covers the whole list, including
    // definitions loaded earlier. A list already at kMaxPerks takes no more.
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
