// The profile's options record, the online content choices, the bought products, the hub's
// badge counts and the counter shortcuts.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "data/xml_utils.h"
#include "fight/loadout/fight_content_list.h"
#include "foundation/log.h"
#include "profile/entry_group.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/profile_value_names.h"

namespace riposte {

namespace v = profile_value_names;

namespace {

// Reads and writes smaller parts of the profile, many of them straight on the user element's
// attributes. Bought products take a longer path: loading turns the saved ids into marks on the
// shared catalogue, and writing collects the marks again. Ids the catalogue does not know wait in
// unknown_bought_ in between, so they survive a load and a write. Load a user's list before
// writing it, because the marks are not kept per profile.
constexpr const char* kContentChoiceNames[3] = {v::kSelectedContent1, v::kSelectedContent2, v::kSelectedContent3};
// A damaged list never makes more marks than the catalogue could hold.
constexpr std::size_t kMaxBoughtIds = 4096;

}  // namespace

void PlayerProfile::StoreContentChoices() {
  const std::array<std::string, 3> choices = GameServices::Current().GetContentChoices();
  for (int i = 0; i < 3; ++i) WriteAttribute(kContentChoiceNames[i], choices[static_cast<std::size_t>(i)], false);
}

std::string PlayerProfile::GetContentChoice(int slot) const {
  // Slots count from 1, so slot 3 reads index 2 of the names; any other number gives empty text.
  if (slot < 1 || slot > 3) return {};
  return element_.attribute(kContentChoiceNames[slot - 1]).value();
}

std::int32_t PlayerProfile::CountMarkedEntries() const { return FightContentList::CountMarked(); }

std::int64_t PlayerProfile::CountOwnedOfKind() const {
  std::int64_t sum = 0;
  for (const ItemRecordPtr& item : inventory_.GetItems()) {
    const ShopItemPtr& definition = item->Definition();
    // Items without a definition, of another category or with no copies left are passed over. What
    // is summed is the definition's bought count, not the number of copies.
    if (!definition || definition->Category != kBadgeKind || item->Count() <= 0) continue;
    sum += definition->GetBoughtCount();
  }
  return sum;
}

void PlayerProfile::LoadBoughtItems() {
  unknown_bought_.clear();
  // The marks belong to this user: another user's must not be written into its list.
  for (const ShopItemPtr& product : ShopCatalog::Instance().Products()) {
    if (product) product->SetBoughtCount(0);
  }
  const pugi::xml_node list = element_.child(v::kBought).child(v::kBoughtItems);
  std::size_t read = 0;
  for (pugi::xml_node item : list.children()) {
    if (item.type() != pugi::node_element) continue;
    // Every element counts toward the limit, even one with an empty name. The 4097th stops the
    // loop, and the items read before it stay marked.
    if (++read > kMaxBoughtIds) {
      Log::Error("The bought list holds more items than are read; the rest is ignored");
      break;
    }
    const std::string id = item.attribute(v::kName).value();
    if (id.empty()) continue;
    if (const ShopItemPtr product = ShopCatalog::Instance().FindById(id)) {
      product->SetBoughtCount(1);
    } else if (std::find(unknown_bought_.begin(), unknown_bought_.end(), id) == unknown_bought_.end()) {
      // Kept once each, so that WriteBoughtItems can put back a product this catalogue lacks.
      unknown_bought_.push_back(id);
    }
  }
}

void PlayerProfile::WriteBoughtItems() {
  std::vector<std::string> ids;
  for (const ShopItemPtr& product : ShopCatalog::Instance().Products()) {
    if (product && product->GetBoughtCount() != 0) ids.push_back(product->Id);
  }
  for (const std::string& id : unknown_bought_) {
    // A product the catalogue has now was marked (or cleared) through it.
    if (!ShopCatalog::Instance().FindById(id)) ids.push_back(id);
  }
  // The old list is dropped and rebuilt from the collected ids. With no ids the element is left
  // out altogether, which LoadBoughtItems reads as an empty list.
  element_.remove_child(v::kBought);
  if (ids.empty()) return;
  pugi::xml_node items = element_.append_child(v::kBought).append_child(v::kBoughtItems);
  for (const std::string& id : ids) {
    items.append_child(v::kBoughtItem).append_attribute(v::kName).set_value(id.c_str());
  }
}

void PlayerProfile::SetEntryFor(const MapNode& entry, bool reuse, bool present, bool locked, bool marked,
                                std::int32_t runCount) {
  const EntryGroup* group = entry.GetGroup();
  // A node without a group gets an empty first part. The third part is empty, as in the keys that
  // entry elements carry.
  const TwoPartKey key(group ? group->GetName() : std::string(), entry.GetId(), std::string());
  SetEntry(&key, reuse, present, locked, marked, runCount);
}

void PlayerProfile::BuildLevelThresholds() { level_thresholds_ = GetTuning().levelThresholds; }

void PlayerProfile::AddToValue(const std::string& name, std::int32_t amount) {
  const std::int64_t current =
      HasNamedValue(name) ? XmlUtils::GetInt(element_.child(v::kValues).child(name.c_str()).attribute(v::kValue), 0) : 0;
  // Added in 64 bits and then limited to the 32-bit range: 2147483640 plus 10 stores 2147483647. A
  // missing value starts from 0.
  const std::int64_t sum = std::clamp<std::int64_t>(current + amount, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
  SetNamedInt(name, static_cast<std::int32_t>(sum));
  RequestSave(false);
}

bool PlayerProfile::GetFeatureFlag() const { return XmlUtils::ParseBool(element_.attribute(v::kFeatureFlag), false); }
void PlayerProfile::SetFeatureFlag(bool on) {
  // Compared before the write, since afterwards the stored flag would equal the new one and
  // listeners would never be told.
  const bool changed = GetFeatureFlag() != on;
  SetBool(v::kFeatureFlag, on);
  if (changed) ListFlagChanged.Invoke();
}

// One value shared by all profiles, returned by reference so that callers can change it. It counts
// only until a profile stores its own choice.
bool& PlayerProfile::LargeControlsDefault() {
  static bool large = false;
  return large;
}
bool PlayerProfile::IsLargeControls() const {
  if (!HasNamedValue(v::kFullScale)) return LargeControlsDefault();
  const std::string text = GetNamedValue(v::kFullScale);
  // Only these two exact texts mean on; any other stored text, including empty, means off and does
  // not fall back to the default.
  return text == "true" || text == "1";
}
void PlayerProfile::SetLargeControls(bool on) {
  SetNamedValue(v::kFullScale, on ? "true" : "false");
  RequestSave(false);
}

std::string PlayerProfile::GetTextA() const { return element_.attribute(v::kTextA).value(); }
void PlayerProfile::SetTextA(const std::string& text) { WriteAttribute(v::kTextA, text, false); }
std::string PlayerProfile::GetResourceName() const { return element_.attribute(v::kResourceName).value(); }
void PlayerProfile::SetResourceName(const std::string& name) { WriteAttribute(v::kResourceName, name, false); }
bool PlayerProfile::GetFlagB() const { return XmlUtils::ParseBool(element_.attribute(v::kFlagB), false); }
void PlayerProfile::SetFlagB(bool on) { SetBool(v::kFlagB, on); }
std::int64_t PlayerProfile::GetTimeA() const { return XmlUtils::GetLong(element_.attribute(v::kTimeA), 0); }
void PlayerProfile::SetTimeA(std::int64_t time) { SetLong(v::kTimeA, time); }

}  // namespace riposte
