/*
 * Reads a perk scheme from its element and answers which perks an item can get, what its level
 * entry asks for and whether the player can pay. The item's catalogue category leads to a category
 * entry, which gives the perk count and names the track holding the level entries. The level entry
 * is picked by the player's own level, while rules are tested at an item level or at one the
 * caller passes. Candidates gathered from the matching rules feed the checks, the description and
 * the random selection.
 */
#include "content/rules/perk_scheme.h"

#include <algorithm>

#include "content/config/counter_table.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/perk_names.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "core/util/resource_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace pn = perk_names;

namespace {

// Element children only, at most the bound (the rest logged once).
template <class F>
void ForEachElement(pugi::xml_node parent, const char* what, F&& f) {
  size_t count = 0;
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    // Skipped nodes are not counted. The 256th element is still passed on; the 257th logs and ends
    // the walk, so nothing after it is looked at.
    if (count++ >= PerkScheme::kMaxListEntries) {
      Log::ErrorFormat("perk scheme: more than {0} {1}, the rest is ignored", PerkScheme::kMaxListEntries, what);
      return;
    }
    f(child);
  }
}

// The rules' counter definitions, then the currency and counter names of the rewards.
bool IsResourceName(const std::string& name) {
  if (CounterTable::Instance().FindById(name)) return true;
  const auto& currencies = RuleState::CurrencyNames();
  const auto& counters = RuleState::CounterNames();
  return std::find(currencies.begin(), currencies.end(), name) != currencies.end() ||
         std::find(counters.begin(), counters.end(), name) != counters.end();
}

bool OwnHasPerk(const RegistryItem* item, const std::string& id) { return item && item->CarriesPerk(id); }

}  // namespace

SchemeCategory::SchemeCategory(pugi::xml_node element)
    : category(XmlUtils::GetString(element.attribute(pn::kCategory), "")),
      trackName(XmlUtils::GetString(element.attribute(pn::kCategoryTrack), "")),
      perkCount(XmlUtils::GetInt(element.attribute(pn::kCategoryCount), 0)),
      caption(XmlUtils::GetString(element.attribute(pn::kCategoryCaption), "")),
      value1(XmlUtils::GetInt(element.attribute(pn::kCategoryValue1), 0)),
      value2(XmlUtils::GetInt(element.attribute(pn::kCategoryValue2), 0)) {}

PerkLevelEntry::PerkLevelEntry(pugi::xml_node element) {
  // The exact level wins over the other two attributes when both forms are present. level="7"
  // gives the range 7 to 7, while levelMin="7" alone gives 7 to INT_MAX.
  if (pugi::xml_attribute exact = element.attribute(pn::kEntryLevel)) {
    minLevel = maxLevel = XmlUtils::GetInt(exact, 0);
  } else {
    minLevel = XmlUtils::GetInt(element.attribute(pn::kEntryMin), 0);
    maxLevel = XmlUtils::GetInt(element.attribute(pn::kEntryMax), INT_MAX);
  }
  duration = XmlUtils::GetInt(element.attribute(pn::kEntryDuration), 0);
  skipPrice = XmlUtils::GetLong(element.attribute(pn::kEntrySkipPrice), 0);
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string name = attribute.name();
    // The substring search leaves out level, levelMin and levelMax in one test, along with any
    // other name containing "level". What remains is taken as a cost: an attribute gold="5"
    // becomes the resource gold with count 5, whether or not such a resource exists.
    if (name.find(pn::kEntryLevel) != std::string::npos || name == pn::kEntryDuration ||
        name == pn::kEntrySkipPrice) {
      continue;
    }
    if (costs.size() >= PerkScheme::kMaxListEntries) break;
    costs.push_back(Requirement{name, XmlUtils::GetInt(attribute, 0)});
  }
}

std::vector<Requirement> PerkLevelEntry::GetRequirements() const {
  std::vector<Requirement> list;
  for (const Requirement& cost : costs) {
    if (IsResourceName(cost.resource)) list.push_back(cost);
  }
  return list;
}

// The player's level is asked for on each call, so the entry found can change between two calls as
// the player advances.
bool PerkLevelEntry::MatchesPlayerLevel() const { return Matches(RuleHooks::Current().GetLevel()); }

LevelTrack::LevelTrack(pugi::xml_node element) : name(XmlUtils::GetString(element.attribute(pn::kTrackName), "")) {
  ForEachElement(element, "level entries", [&](pugi::xml_node child) { entries.emplace_back(child); });
}

const PerkLevelEntry* LevelTrack::FindEntryForLevel(const RegistryItem* item) const {
  (void)item;
  for (const PerkLevelEntry& entry : entries) {
    // Order settles overlapping ranges: with entries for 1 to 10 and then 5 to 20, level 7 gets
    // the first and level 12 the second.
    if (entry.MatchesPlayerLevel()) return &entry;
  }
  return nullptr;
}

PerkRule::PerkRule(pugi::xml_node element) {
  if (pugi::xml_node conditions = element.child(pn::kRuleConditions)) {
    ForEachElement(conditions, "conditions", [&](pugi::xml_node child) {
      if (std::unique_ptr<PerkCondition> condition = PerkConditionFactory::Create(child)) {
        // The factory's unique pointer becomes a shared one here. That keeps rules copyable, and
        // copies of a rule share the same condition objects.
        conditions_.push_back(std::move(condition));
      }
    });
  }
  if (pugi::xml_node references = element.child(pn::kRuleReferences)) {
    ForEachElement(references, "references", [&](pugi::xml_node child) { references_.emplace_back(child); });
  }
}

bool PerkRule::Matches(const RegistryItem* item, int level) const {
  for (const auto& condition : conditions_) {
    if (!condition->Test(item, level)) return false;
  }
  return true;
}

PerkScheme::PerkScheme(pugi::xml_node element) {
  name = XmlUtils::GetString(element.attribute(pn::kSchemeId), "");
  // The parameter hides the member, hence this->. A pugixml node is only a handle into its
  // document, so a kept one is usable only while that document lives.
  this->element = element;
  caption_ = XmlUtils::GetString(element.attribute(pn::kSchemeCaption), "");
  // A missing child gives a null node, which has no children, so the list simply stays empty. The
  // same goes for tracks and rules below.
  ForEachElement(element.child(pn::kCategories), "categories",
                 [&](pugi::xml_node child) { categories_.emplace_back(child); });
  ForEachElement(element.child(pn::kTracks), "tracks", [&](pugi::xml_node child) { tracks_.emplace_back(child); });
  ForEachElement(element.child(pn::kRules), "rules", [&](pugi::xml_node child) { rules_.emplace_back(child); });
}

int PerkScheme::GetPerkCount(const RegistryItem* item) const {
  const std::shared_ptr<ShopItem> shop = item ? item->GetShopItem() : nullptr;
  if (!shop) return 0;
  for (const SchemeCategory& entry : categories_) {
    if (entry.category == shop->Category) return entry.perkCount;
  }
  return 0;
}

bool PerkScheme::AppliesToCategory(const std::string& category) const {
  return std::any_of(categories_.begin(), categories_.end(),
                     [&](const SchemeCategory& entry) { return entry.category == category; });
}

bool PerkScheme::AppliesTo(const RegistryItem* item) const {
  const std::shared_ptr<ShopItem> shop = item ? item->GetShopItem() : nullptr;
  if (!shop || !AppliesToCategory(shop->Category)) return false;
  const std::shared_ptr<ShopItem> effective = item->GetEffectiveItem();
  // The category comes from the catalogue item, but the level comes from the effective item when
  // there is one, so the two can differ in level for the same owned item.
  const int level = effective ? effective->PlayerLevel : shop->PlayerLevel;
  return std::any_of(rules_.begin(), rules_.end(), [&](const PerkRule& rule) { return rule.Matches(item, level); });
}

bool PerkScheme::HasMatchingRule(const RegistryItem* item, int level) const {
  // An item that is due no perks gets false even if a rule would match. AppliesTo does not look at
  // the count.
  if (GetPerkCount(item) <= 0) return false;
  return std::any_of(rules_.begin(), rules_.end(), [&](const PerkRule& rule) { return rule.Matches(item, level); });
}

const PerkLevelEntry* PerkScheme::GetLevelEntry(const RegistryItem* item) const {
  if (disabled_) return nullptr;
  const std::shared_ptr<ShopItem> shop = item ? item->GetShopItem() : nullptr;
  if (!shop) return nullptr;
  const SchemeCategory* category = nullptr;
  // The first entry of the category decides, and below it the first track of that name. If that
  // track has no entry for the player's level the result is null; later categories or tracks are
  // not tried.
  for (const SchemeCategory& entry : categories_) {
    if (entry.category == shop->Category) {
      category = &entry;
      break;
    }
  }
  if (!category) return nullptr;
  for (const LevelTrack& track : tracks_) {
    if (track.name == category->trackName) return track.FindEntryForLevel(item);
  }
  return nullptr;
}

bool SumRequirements(const std::vector<Requirement>& requirements, std::map<std::string, int64_t>& sums) {
  sums.clear();
  for (const Requirement& requirement : requirements) {
    // Stops at the first negative count, leaving the sums gathered so far in the map, so the map
    // is meaningful only when the result is true.
    if (requirement.count < 0) return false;
    // 32-bit counts summed in 64 bits cannot wrap within any list a document can hold.
    sums[requirement.resource] += requirement.count;
  }
  return true;
}

bool PerkScheme::CanAfford(const RegistryItem* item) const {
  const PerkLevelEntry* entry = GetLevelEntry(item);
  // A disabled scheme or an item without a category entry also ends up here, so true does not mean
  // that the scheme applies to the item.
  if (!entry) return true;
  std::map<std::string, int64_t> sums;
  if (!SumRequirements(entry->GetRequirements(), sums)) return false;
  for (const auto& [resource, count] : sums) {
    // Comparing sums matters when a resource repeats: costs of 5 and 7 need 12, and a stored 10
    // would cover either one alone but fails here.
    if (RuleHooks::Current().GetStoredCount(resource) < count) return false;
  }
  return true;
}

std::vector<PerkReference> PerkScheme::CollectCandidates(const RegistryItem* item, int level,
                                                         bool requireCount) const {
  std::vector<PerkReference> list;
  if (requireCount && GetPerkCount(item) <= 0) return list;
  for (const PerkRule& rule : rules_) {
    if (!rule.Matches(item, level)) continue;
    const auto& references = rule.GetPerkReferences();
    // The references are copied out, so callers can shuffle or resolve them without touching the
    // rule's own list.
    list.insert(list.end(), references.begin(), references.end());
  }
  return list;
}

bool PerkScheme::IsAvailable(const PerkReference& reference) {
  const ItemDefinitionPtr perk = RecordList::Instance().FindById(reference.GetId());
  if (!perk) return false;
  // Plain perks are settled before the set lookup, since they need no set. An id without a
  // definition has already been refused.
  if (perk->plainPerk) return true;
  const std::string setName = perk->setName.value_or(std::string());
  const ItemSet* set = ShopCatalog::Instance().GetItemSets().FindByName(setName);
  return set && set->IsOwned();
}

bool PerkScheme::HasSetPerkCandidate(const RegistryItem* item, int level) const {
  for (const PerkReference& reference : CollectCandidates(item, level, true)) {
    const ItemDefinitionPtr perk = RecordList::Instance().FindById(reference.GetId());
    // Ownership is not asked: one candidate that isn't plain is enough, even while its set is
    // locked.
    if (perk && !perk->plainPerk) return true;
  }
  return false;
}

int PerkScheme::CountUnlockedCandidates(const RegistryItem* item, int level) const {
  int count = 0;
  const ItemSetList& sets = ShopCatalog::Instance().GetItemSets();
  for (const PerkReference& reference : CollectCandidates(item, level, true)) {
    const ItemDefinitionPtr perk = RecordList::Instance().FindById(reference.GetId());
    if (!perk) continue;
    // Counts references, not different perks: a perk offered by two matching rules adds two.
    if (perk->plainPerk || sets.IsPerkUnlocked(*perk)) ++count;
  }
  return count;
}

std::string PerkScheme::DescribeCandidates(const RegistryItem* item, int level) const {
  std::string text;
  for (const PerkReference& reference : CollectCandidates(item, level, true)) {
    const ItemDefinitionPtr perk = RecordList::Instance().FindById(reference.GetId());
    // Perks the item already carries are left out, as are ids without a definition, so the text
    // can be empty although candidates exist.
    if (!perk || OwnHasPerk(item, perk->GetId())) continue;
    const std::string display =
        ResourceNames::GetDisplayName(perk->text1.value_or(perk->GetId()), perk->GetId());
    text += engine::Format(pn::kDescribeFormat, display, 60.0f,
                           IsAvailable(reference) ? kAvailableMark : kLockedMark, perk->text3.value_or(""));
  }
  return text;
}

std::vector<PerkReference> PerkScheme::SelectPerks(const RegistryItem* item, int level) const {
  std::vector<PerkReference> result;
  if (!item || !item->GetShopItem()) return result;
  // Checked before anything is drawn, so an item due no perks leaves the shared generator's
  // sequence untouched. It is also why the candidates are then collected without the count test.
  const int n = GetPerkCount(item);
  if (n <= 0) return result;
  std::vector<PerkReference> candidates = CollectCandidates(item, level, false);
  // Fisher-Yates over the shared generator, from the back.
  for (size_t i = candidates.size(); i > 1; --i) {
    const int32_t bound = static_cast<int32_t>(i);
    int32_t j = RandomUtils::Range(0, bound);
    // Keeps the index valid whatever the generator returns. With i = 5 the usable values are 0 to
    // 4; a 5 or a negative value becomes 4, which swaps the last element with itself.
    if (j < 0 || j >= bound) j = bound - 1;
    std::swap(candidates[i - 1], candidates[static_cast<size_t>(j)]);
  }
  // Filtering follows the shuffle, so the first usable references in shuffled order win. With a
  // count of 2 and the order A, A, B, C, D, where the item already carries B, the second A and B
  // are skipped and the result is A and C.
  for (const PerkReference& candidate : candidates) {
    const bool taken = std::any_of(result.begin(), result.end(), [&](const PerkReference& chosen) {
      return chosen.GetId() == candidate.GetId();
    });
    if (taken || !IsAvailable(candidate) || OwnHasPerk(item, candidate.GetId())) continue;
    result.push_back(candidate);
    // The count is above 0 here, so stopping after a push is enough. When candidates run out
    // first, the result is shorter than the count, possibly empty.
    if (static_cast<int>(result.size()) >= n) break;
  }
  return result;
}

}  // namespace riposte
