/*
 * Creates, times, saves and restores the application of a perk scheme to an owned item. A process
 * starts either from a scheme and its level entry or from its saved element, and WriteTo produces
 * the element the second constructor reads. Whether it is running follows from the stored end time
 * and the rule hooks' clock, with no ticking state of its own. The item is held weakly, so the
 * record can own its process without a cycle.
 */
#include "profile/item_process.h"

#include <string_view>

#include "content/rules/perk_names.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "profile/inventory_names.h"
#include "profile/item_record.h"

namespace riposte {

namespace {
// The rules and the item record each declare these save names. If one side is changed alone, the
// build stops here rather than the two drifting apart.
static_assert(std::string_view(perk_names::kReferenceId) == ItemRecord::kPerkIdAttribute);
static_assert(std::string_view(perk_names::kSavedPerk) == ItemRecord::kPerkElement);
static_assert(std::string_view(perk_names::kReferenceParameters) == ItemRecord::kPerkParameters);

constexpr const char* kSchemeAttribute = inventory_names::kItemIdAttribute;
constexpr const char* kEndAttribute = inventory_names::kItemTimerEndAttribute;
constexpr const char* kDescribeFormat = "{0}|{1} ({2} s left)";

int64_t Now() { return RuleHooks::Current().GetGameTime(); }

}  // namespace

ItemProcess::ItemProcess(std::shared_ptr<PerkScheme> scheme, const std::shared_ptr<ItemRecord>& item,
                         const PerkLevelEntry* entry)
    : scheme_(std::move(scheme)), item_(item) {
  Category = kCategory;
  if (entry) {
    entry_ = *entry;
    has_entry_ = true;
  }
  if (item) {
    // The variant's level takes precedence over the definition's; with neither, the level is 0.
    const ShopItemPtr& effective = item->Variant() ? item->Variant() : item->Definition();
    item_player_level_ = effective ? effective->PlayerLevel : 0;
  }
  player_level_ = RuleHooks::Current().GetLevel();
  // Without an entry or with a duration of 0 or less, the end time stays 0 and the skip price is
  // left alone.
  if (entry && entry->duration > 0) {
    int64_t end = 0;
    // A sum too large for 64 bits is pinned to the maximum, as a wrapped, negative end would count
    // as already over.
    if (__builtin_add_overflow(Now(), static_cast<int64_t>(entry->duration), &end)) end = INT64_MAX;
    end_time_ = end;
    SkipPrice = entry->skipPrice;
  }
  if (item) Id = item->Id() + "|" + (scheme_ ? scheme_->GetId() : std::string());
}

// The level entry is not part of the saved form, so GetLevelEntry answers null and the skip price
// is not restored. The id is built from the saved scheme text, so it stays the same even when the
// registry no longer has the scheme.
ItemProcess::ItemProcess(pugi::xml_node element, const std::shared_ptr<ItemRecord>& item) : item_(item) {
  Category = kCategory;
  const std::string schemeId = XmlUtils::GetString(element.attribute(kSchemeAttribute), "");
  scheme_ = ObjectRegistry::Instance().FindScheme(schemeId);
  item_player_level_ = XmlUtils::GetInt(element.attribute(kItemLevelAttribute), 0);
  player_level_ = XmlUtils::GetInt(element.attribute(kPlayerLevelAttribute), 0);
  end_time_ = XmlUtils::GetLong(element.attribute(kEndAttribute), 0);
  if (item) Id = item->Id() + "|" + schemeId;
}

int64_t ItemProcess::GetRemaining() const {
  const int64_t now = Now();
  // With an end of 100, a clock at 40 leaves 60, and a clock at 100 or later leaves 0.
  if (now >= end_time_) return 0;
  int64_t left = 0;
  return __builtin_sub_overflow(end_time_, now, &left) ? INT64_MAX : left;
}

std::string ItemProcess::Describe() const {
  const std::shared_ptr<ItemRecord> item = GetItem();
  return engine::Format(kDescribeFormat, item ? item->Id() : std::string(),
                        scheme_ ? scheme_->GetId() : std::string(), GetRemaining());
}

void ItemProcess::WriteTo(pugi::xml_node itemElement) const {
  if (!itemElement) return;
  // The earlier element is removed first, so repeated saves do not pile up processes under one
  // item.
  if (pugi::xml_node old = itemElement.child(kElement)) itemElement.remove_child(old);
  pugi::xml_node element = itemElement.append_child(kElement);
  element.append_attribute(kSchemeAttribute).set_value(scheme_ ? scheme_->GetId().c_str() : "");
  element.append_attribute(kItemLevelAttribute).set_value(engine::FormatInt(item_player_level_).c_str());
  element.append_attribute(kPlayerLevelAttribute).set_value(engine::FormatInt(player_level_).c_str());
  element.append_attribute(kEndAttribute).set_value(engine::FormatInt(end_time_).c_str());
}

// The lock ends with the statement, so the raw pointer does not keep the record alive. It is null
// once the record is gone.
RegistryItem* ItemProcess::GetRegistryItem() const {
  // The inventory holds the record while its process is looked at.
  return item_.lock().get();
}

}  // namespace riposte
