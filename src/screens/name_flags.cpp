/*
 * Turns a command's target name into a bit, and fills the popup content for items. A shop item
 * supplies its own title and details. An owned item takes the shared definition title, plus a
 * description worked out at the level of its effective definition.
 */
#include "screens/internal/name_flags.h"

#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"
#include "profile/item_definition_texts.h"
#include "profile/item_record.h"
#include "ui/text/item_names.h"

namespace riposte {

int NameFlags::Parse(std::string_view text) {
  std::string lower;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    // Lower-cases one code point at a time; DecodeAt reports how many bytes it read, so a
    // multi-byte character is stepped over whole.
    engine::unicode::Append(lower, engine::unicode::ToLower(engine::unicode::DecodeAt(text, i, &length)));
    i += length;
  }
  if (lower.empty()) return 0;
  for (int i = 0; i < 4; ++i) {
    // The bit follows the position in kNames: "Items" becomes "items", matches index 1 and gives 1
    // << 1 = 2. Reordering the names changes the results.
    if (lower == kNames[i]) return 1 << i;
  }
  return 0;
}

ItemTooltipContent ItemTooltipContent::FromItem(const ShopItem& item) {
  ItemTooltipContent content;
  content.titleAlias = ItemNameAlias(item.Id, item.Title);
  content.bodyAlias = item.Details;
  return content;
}

ItemTooltipContent ItemTooltipContent::FromDefinition(const ItemDefinition& definition, const ItemRecord& owned) {
  ItemTooltipContent content;
  content.titleAlias = kDefinitionTitleAlias;
  const ShopItemPtr effective = owned.GetEffectiveDefinition(false);
  if (!effective) {
    // Without an effective definition there is no level to read, so the popup keeps its title and
    // an empty body.
    Log::Error("Item popup: the owned item " + owned.Id() + " has no effective definition");
    return content;
  }
  // The definition's values at the owned item's level: its level variable set to that level.
  std::shared_ptr<ItemDefinition> leveled;
  if (definition.levelVariable && !definition.levelVariable->empty()) {
    leveled = definition.ApplyTemplateValues({{*definition.levelVariable, engine::FormatInt(effective->ItemLevel)}},
                                             pugi::xml_node());
  }
  // `leveled` owns the substituted copy and must outlive `shown`, which merely refers to it; with
  // no level variable the definition is used as it stands.
  const ItemDefinition& shown = leveled ? *leveled : definition;
  content.bodyAlias = ItemDefinitionTexts::GetDescription(shown, std::string(), shown.text3.value_or(std::string()));
  return content;
}

}  // namespace riposte
