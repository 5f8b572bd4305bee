/*
 * Keeps an owned item's values in memory and in its save element at the same time. The
 * constructors gather values from an element or from their arguments and hand them to Init, whose
 * setters update a field and then pass its text to Write. The grade, the definition and a player
 * level feed a lazily computed set of variants, which CurrentVariants caches and the variant
 * getters read. Grade and definition setters only mark that cache stale, so the work happens at
 * the next read. Init has to run before the record is used, because it sets the element and the
 * persistent flag that Write depends on.
 */
#include "profile/item_record.h"

#include <string_view>

#include "content/items/shop_catalog.h"
#include "data/xml_utils.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/inventory_names.h"
#include "profile/player_profile.h"

namespace riposte {

namespace in = inventory_names;

// All attributes are read into locals first, because Init writes every one of them back and would
// otherwise overwrite values not yet read. A missing grade or target grade becomes -1, a missing
// count or timer 0.
ItemRecord::ItemRecord(pugi::xml_node element, int32_t playerLevel) : load_level_(playerLevel) {
  const std::string id = XmlUtils::GetString(element.attribute(in::kItemIdAttribute));
  const int32_t count = XmlUtils::GetInt(element.attribute(in::kItemCountAttribute), 0);
  const int32_t grade = XmlUtils::GetInt(element.attribute(in::kItemLevelAttribute), -1);
  const bool equipped = XmlUtils::ParseBool(element.attribute(in::kItemEquippedAttribute), false);
  int64_t timerEnd = XmlUtils::GetLong(element.attribute(in::kItemTimerEndAttribute), 0);
  const int32_t targetGrade = XmlUtils::GetInt(element.attribute(in::kItemTargetLevelAttribute), -1);
  const std::string plain = element ? element.name() : kElementName;
  std::string kind = XmlUtils::GetString(element.attribute(kKindAttribute), plain);
  // The developer switch shortens every running timer to the override.
  if (timerEnd > 0 && ShopItem::DurationOverride() > 0) timerEnd = ShopItem::DurationOverride();
  // The old boolean wins over any kind attribute: true gives the upgraded kind, false the
  // element's own name. Removing it makes the conversion happen once, since Init then saves the
  // result as the kind.
  if (pugi::xml_attribute legacy = element.attribute(kLegacyUpgradedAttribute)) {
    const bool upgraded = XmlUtils::ParseBool(legacy, false);
    element.remove_attribute(legacy);
    kind = upgraded ? std::string(kUpgradedKind) : plain;
  }
  // Assigned directly and not through SetStateText, so a default state is not written into the
  // element.
  state_text_ = XmlUtils::GetString(element.attribute(in::kItemStateAttribute), in::kItemStateDefault);
  Init(element, id, equipped, count, grade, timerEnd, targetGrade, true, kind);
}

ItemRecord::ItemRecord(int32_t playerLevel, pugi::xml_node parent, const std::string& id, bool equipped,
                       int32_t count, int32_t grade, int64_t timerEnd, int32_t targetGrade, bool persistent,
                       const std::string& kindText)
    : load_level_(playerLevel) {
  // A null parent leaves the element null, and Init then makes the record non-persistent whatever
  // the caller asked for.
  pugi::xml_node element = parent ? parent.append_child(kElementName) : pugi::xml_node();
  Init(element, id, equipped, count, grade, timerEnd, targetGrade, persistent, kindText);
}

namespace {

// Tries the profile's own inventory element, then an existing list child, and appends a list only
// when both are absent, so a second list is not created beside the first.
pugi::xml_node ProfileInventoryElement() {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  if (!profile) return {};
  pugi::xml_node list = profile->GetInventoryElement();
  if (!list) list = profile->element().child(in::kItemList);
  if (!list && profile->element()) list = profile->element().append_child(in::kItemList);
  return list;
}

}  // namespace

// Only the product's id is passed on. Init looks the definition up in the catalogue by that id, so
// a null product gives an empty id.
ItemRecord::ItemRecord(int32_t playerLevel, const ShopItemPtr& product, bool equipped, int32_t count,
                       int32_t grade, int64_t timerEnd, int32_t targetGrade, bool persistent,
                       const std::string& kindText)
    : ItemRecord(playerLevel, ProfileInventoryElement(), product ? product->Id : std::string(), equipped, count,
                 grade, timerEnd, targetGrade, persistent, kindText) {}

void ItemRecord::Init(pugi::xml_node element, const std::string& id, bool equipped, int32_t count, int32_t grade,
                      int64_t timerEnd, int32_t targetGrade, bool persistent, const std::string& kindText) {
  element_ = element;
  // Must be set before the setters below, since Write tests it on each call.
  persistent_ = persistent && element;
  plain_kind_ = element ? element.name() : kElementName;
  definition_.reset();
  job_.reset();
  job_read_ = false;
  variants_ = Variants{};
  variants_stale_ = true;
  SetId(id);
  SetEquipped(equipped);
  SetCount(count);
  SetGrade(grade);
  SetTimerEnd(timerEnd);
  SetTargetGrade(targetGrade);
  SetKindText(kindText);
  // Needs the id set above and must come before the child list, whose selection rules read the
  // definition. Assigning the field directly skips SetDefinition, so loading a record neither
  // marks the product available nor changes the saved grade.
  definition_ = ShopCatalog::Instance().FindById(id_);
  if (pugi::xml_node list = element_.child(kPerkListElement)) LoadChildRecords(list);
}

// On a record that is not persistent this does nothing, so setters there change memory only.
void ItemRecord::Write(const char* attribute, const std::string& text) {
  if (!persistent_) return;
  pugi::xml_attribute target = element_.attribute(attribute);
  if (!target) target = element_.append_attribute(attribute);
  target.set_value(text.c_str());
}

void ItemRecord::SetId(const std::string& value) {
  id_ = value;
  Write(in::kItemIdAttribute, value);
}

void ItemRecord::SetEquipped(bool value) {
  equipped_ = value;
  Write(in::kItemEquippedAttribute, value ? "1" : "0");
}

void ItemRecord::SetCount(int32_t value) {
  count_ = value;
  Write(in::kItemCountAttribute, engine::FormatInt(value));
}

void ItemRecord::SetGrade(int32_t value) {
  grade_ = value;
  MarkVariantsStale();
  Write(in::kItemLevelAttribute, engine::FormatInt(value));
}

void ItemRecord::SetTimerEnd(int64_t value) {
  timer_end_ = value;
  Write(in::kItemTimerEndAttribute, engine::FormatInt(value));
}

void ItemRecord::SetTargetGrade(int32_t value) {
  target_grade_ = value;
  Write(in::kItemTargetLevelAttribute, engine::FormatInt(value));
}

void ItemRecord::SetKindText(const std::string& value) {
  kind_ = value;
  Write(kKindAttribute, value);
}

void ItemRecord::SetUpgraded(bool upgraded) { SetKindText(upgraded ? std::string(kUpgradedKind) : plain_kind_); }

bool ItemRecord::IsUpgraded() const { return kind_ == kUpgradedKind; }

void ItemRecord::SetStateText(const std::string& value) {
  state_text_ = value;
  Write(in::kItemStateAttribute, value);
}

// With grade -1 and a product ItemLevel of 3 the record becomes grade 3; a record already at 5
// stays at 5. A null product leaves the grade alone. Available is set on the shared product
// object, so other holders of it see the change.
void ItemRecord::SetDefinition(ShopItemPtr product) {
  definition_ = std::move(product);
  MarkVariantsStale();
  if (!definition_) return;
  if (!definition_->Consumable) definition_->Available = true;
  SetGrade(grade_ != -1 ? grade_ : definition_->ItemLevel);
}

// From here on the given level stays in use for later recomputations, until the next refresh.
void ItemRecord::RefreshVariants(int32_t playerLevel) {
  variants_level_ = playerLevel;
  variants_level_known_ = true;
  variants_stale_ = true;
  (void)CurrentVariants();
}

const ItemRecord::Variants& ItemRecord::CurrentVariants() const {
  if (!variants_stale_) return variants_;
  // Never refreshed: the profile's level now (not kept), or every step without a profile.
  variants_stale_ = !variants_level_known_;
  // Clearing first means that a record without a definition answers null and false to every
  // variant question.
  variants_ = Variants{};
  if (!definition_) return variants_;
  if (!variants_level_known_) {
    const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
    variants_level_ = profile ? profile->GetLevel() : INT32_MAX;
  }
  definition_->FindUpgrade(variants_level_, grade_, variants_.current, variants_.next);
  variants_.hasGradeSteps = !definition_->GetLevels(false, INT32_MAX).empty();
  // The two flags stay false for an item without grade steps, so IsAtLastGrade can be false while
  // HasNextVariant is false too. The two are not opposites.
  if (variants_.hasGradeSteps) {
    variants_.hasCurrent = variants_.current != nullptr;
    variants_.atLastGrade = variants_.next == nullptr;
  }
  variants_.hasNext = variants_.next != nullptr;
  return variants_;
}

ShopItemPtr ItemRecord::GetCurrentVariant() const { return CurrentVariants().current; }
ShopItemPtr ItemRecord::GetNextVariant() const { return CurrentVariants().next; }
bool ItemRecord::HasGradeSteps() const { return CurrentVariants().hasGradeSteps; }
bool ItemRecord::HasCurrentVariant() const { return CurrentVariants().hasCurrent; }
bool ItemRecord::IsAtLastGrade() const { return CurrentVariants().atLastGrade; }
bool ItemRecord::HasNextVariant() const { return CurrentVariants().hasNext; }

ShopItemPtr ItemRecord::GetDisplayDefinition() const {
  const Variants& v = CurrentVariants();
  return v.current ? v.current : definition_;
}

// The checks run in order of priority. With useNext, a count of 1 and a next variant, the next one
// is returned; with count 0 the same item falls through to its current variant if upgraded,
// otherwise to the definition.
ShopItemPtr ItemRecord::GetEffectiveDefinition(bool useNext) const {
  const Variants& v = CurrentVariants();
  if (useNext && v.hasGradeSteps && count_ > 0 && v.next) return v.next;
  if (IsUpgraded() && v.current) return v.current;
  return definition_;
}

ShopItemPtr ItemRecord::GetShownDefinition() const {
  // Both -1 and 0 mean no target. A target of 2 asks for the variant of level 2, and a null answer
  // is returned as it is, with no fallback to the effective definition.
  if (target_grade_ > 0) return definition_ ? definition_->GetVariantByLevel(target_grade_) : nullptr;
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  return GetEffectiveDefinition(profile && profile->IsShowUpgrades());
}

}  // namespace riposte
