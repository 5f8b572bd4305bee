#include "profile/item_record.h"

#include <string_view>

#include "data/xml_utils.h"
#include "platform/engine/number_format.h"
#include "profile/inventory_names.h"

namespace riposte {

namespace {

void Write(pugi::xml_node element, const char* name, const std::string& text) {
  if (!element) return;
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) attribute = element.append_attribute(name);
  attribute.set_value(text.c_str());
}

}  // namespace

ItemRecord::ItemRecord(pugi::xml_node element) : element_(element) {
  id_ = XmlUtils::GetString(element.attribute(inventory_names::kItemIdAttribute));
  equipped_ = XmlUtils::ParseBool(element.attribute(inventory_names::kItemEquippedAttribute), false);
  count_ = XmlUtils::GetInt(element.attribute(inventory_names::kItemCountAttribute), 0);
  timer_end_ = XmlUtils::GetLong(element.attribute(inventory_names::kItemTimerEndAttribute), 0);
  target_level_ = XmlUtils::GetInt(element.attribute(inventory_names::kItemTargetLevelAttribute), -1);
  stored_level_ = XmlUtils::GetInt(element.attribute(inventory_names::kItemLevelAttribute), -1);
  level_ = stored_level_;
  state_text_ = XmlUtils::GetString(element.attribute(inventory_names::kItemStateAttribute), inventory_names::kItemStateDefault);
  LoadPerks();
}

void ItemRecord::SetDefinition(ShopItemPtr item) {
  definition_ = std::move(item);
  variant_ = definition_;
  if (!definition_) return;
  if (!definition_->Consumable) definition_->Available = true;
  SetLevel(stored_level_ != -1 ? stored_level_ : definition_->ItemLevel);
}

void ItemRecord::SetEquipped(bool value) {
  equipped_ = value;
  Write(element_, inventory_names::kItemEquippedAttribute, value ? "true" : "false");
}

void ItemRecord::SetCount(int32_t value) {
  count_ = value;
  Write(element_, inventory_names::kItemCountAttribute, engine::FormatInt(value));
}

void ItemRecord::SetTimerEnd(int64_t value) {
  timer_end_ = value;
  Write(element_, inventory_names::kItemTimerEndAttribute, engine::FormatInt(value));
}

void ItemRecord::SetTargetLevel(int32_t value) {
  target_level_ = value;
  Write(element_, inventory_names::kItemTargetLevelAttribute, engine::FormatInt(value));
}

void ItemRecord::SetLevel(int32_t value) {
  level_ = value;
  stored_level_ = value;
  Write(element_, inventory_names::kItemLevelAttribute, engine::FormatInt(value));
}

void ItemRecord::SetStateText(const std::string& value) {
  state_text_ = value;
  Write(element_, inventory_names::kItemStateAttribute, value);
}

void ItemRecord::RecomputeVariant(int32_t playerLevel) {
  (void)playerLevel;
  variant_ = definition_;
}

}  // namespace riposte

namespace riposte {

bool ItemRecord::IsUpgraded() const {
  return element_ && std::string_view(element_.attribute(kKindAttribute).value()) == kUpgradedKind;
}

void ItemRecord::SetUpgraded(bool upgraded) {
  Write(element_, kKindAttribute, upgraded ? kUpgradedKind : element_.name());
}

bool ItemRecord::HasGradeSteps() const { return definition_ && !definition_->GetLevels().empty(); }

bool ItemRecord::IsAtLastGrade() const {
  if (!HasGradeSteps()) return false;
  for (const auto& level : definition_->GetLevels()) {
    if (level.Values.ItemLevel > level_) return false;
  }
  return true;
}

}  // namespace riposte
