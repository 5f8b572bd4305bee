#pragma once
// What a developer command applies to, by name: the text lower-cased invariantly against four
// names (1, 2, 4, 8), 0 for any other text.
#include <string>
#include <string_view>

namespace riposte {

class ItemDefinition;
class ItemRecord;
class ShopItem;

class NameFlags {
 public:
  static constexpr const char* kNames[4] = {"fighter", "items", "currency", "quests"};
  static int Parse(std::string_view text);
};

// The content an item view hands to the item detail popup.
struct ItemTooltipContent {
  // The title of a definition's popup.
  static constexpr const char* kDefinitionTitleAlias = "item_tooltip_effect";

  // The item's name and its description.
  static ItemTooltipContent FromItem(const ShopItem& item);
  // The fixed title and the definition's description at the level of the owned item's
  // effective definition; without one (callers pass it) the body stays empty, logged.
  static ItemTooltipContent FromDefinition(const ItemDefinition& definition, const ItemRecord& owned);

  std::string titleAlias;
  std::string bodyAlias;
  float anchorX = 0.0f, anchorY = 0.0f;
  float offsetX = 0.0f, offsetY = 0.0f;
  int titleFontSize = 73;
  int bodyFontSize = 58;
  int bodyAlignment = 4;  // centred both ways
  const void* asker = nullptr;  // a second request of the same asker closes the popup
  bool flag = false;
};

}  // namespace riposte
