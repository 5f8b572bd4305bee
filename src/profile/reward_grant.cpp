/*
 * Takes a reward grant from JSON, reports it and credits it to the profile once the answer
 * confirms it. Parse stores the amounts and items and sets pending; Report hands the reporter a
 * callback that leads to OnResponse, and a confirmed answer there leads to Apply. The pending flag
 * links these steps: without it Report sends nothing and Apply credits nothing, and only a
 * completed Apply clears it.
 */
#include "profile/reward_grant.h"

#include "data/xml_utils.h"
#include "foundation/json/json.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"

namespace riposte {
namespace {

// Key names and status texts of the grant.
constexpr char kStatus[] = "status";
constexpr char kRewardGrantData[] = "data";
constexpr char kReward[] = "reward";
constexpr char kGems[] = "gems";
constexpr char kCoins[] = "coins";
constexpr char kItems[] = "items";
constexpr char kTag[] = "tag";
constexpr char kGrade[] = "grade";
constexpr char kCount[] = "count";
constexpr char kEquip[] = "equip";
constexpr char kGrantedStatus[] = "granted";
constexpr char kConfirmedStatus[] = "confirmed";
constexpr int kGrantTrigger = 15;
constexpr int kGrantGemReason = 8;

const std::function<void()>& HubRefresh() {
  return ProfileHosts::Current().hubRefresh;
}

// Accepts a null or non-object node and answers null, so lookups can be nested without a check at
// each level.
JsonNode::Ptr Member(const JsonNode::Ptr& node, const char* key) {
  if (!node || !node->IsObject()) return nullptr;
  return node->Get(key);
}

std::string TextOf(const JsonNode::Ptr& node) { return node ? node->Value() : std::string(); }

// The text up to a separator, parsed; the default when that fails.
int64_t LongOf(const JsonNode::Ptr& node, int64_t fallback) {
  if (!node) return fallback;
  const std::string text = node->Value();
  int64_t value = 0;
  return engine::TryParseInt64(XmlUtils::CutAtSeparator(text), engine::NumberStyles::Integer,
                               value)
             ? value
             : fallback;
}

int32_t IntOf(const JsonNode::Ptr& node, int32_t fallback) {
  const int64_t value = LongOf(node, fallback);
  // A number outside 32 bits is replaced by the fallback, not clamped: an item count of 3000000000
  // becomes 1, the fallback used for counts.
  return value < INT32_MIN || value > INT32_MAX ? fallback : static_cast<int32_t>(value);
}

bool StatusIs(const JsonNode::Ptr& object, const char* status) {
  const JsonNode::Ptr node = Member(object, kStatus);
  return node && node->Value() == status;
}

// Sum that neither wraps nor goes below 0.
int64_t Credited(int64_t balance, int64_t delta) {
  int64_t sum = 0;
  // On overflow the sign of the delta tells which end was passed. Without overflow a negative sum
  // is raised to 0: a balance of 100 with a delta of -250 gives 0, not -150.
  if (__builtin_add_overflow(balance, delta, &sum)) return delta > 0 ? INT64_MAX : 0;
  return sum < 0 ? 0 : sum;
}

}  // namespace

void RewardGrant::Parse(const std::shared_ptr<JsonNode>& data) {
  if (!StatusIs(data, kGrantedStatus)) return;
  const JsonNode::Ptr reward = Member(Member(data, kRewardGrantData), kReward);
  // Up to here nothing has been changed, so data without a granted status or with an empty reward
  // leaves an earlier grant and its pending flag as they were.
  if (!reward || !reward->IsObject() || reward->Count() == 0) return;
  gems = LongOf(Member(reward, kGems), 0);
  coins = LongOf(Member(reward, kCoins), 0);
  // A second parse replaces the first, items as well as amounts: the same grant read again
  // must not list its items twice.
  items.clear();
  const JsonNode::Ptr list = Member(reward, kItems);
  if (list && list->IsArray()) {
    for (const JsonNode::Ptr& entry : list->Children()) {
      if (items.size() >= kMaxItems) {
        Log::Error("Reward grant: more items than allowed; the rest are dropped");
        break;
      }
      ProfileListEntry item;
      item.name = TextOf(Member(entry, kTag));
      item.amount = IntOf(Member(entry, kGrade), 0);
      item.count = IntOf(Member(entry, kCount), 1);
      item.flag = IntOf(Member(entry, kEquip), 0) > 0;
      // An entry without a name or with a count of 0 or less is skipped and takes no place under
      // kMaxItems. A missing count means 1.
      if (item.name.empty() || item.count <= 0) continue;
      items.push_back(std::move(item));
    }
  }
  pending = true;
}

void RewardGrant::ParseText(std::string_view text) {
  if (text.size() > kMaxTextBytes) {
    Log::Error("Reward grant: the profile data is larger than allowed");
    return;
  }
  try {
    Parse(Json::Parse(text));
  } catch (const std::exception& e) {
    Log::Error(std::string("Reward grant: the profile data does not parse: ") + e.what());
  }
}

void RewardGrant::Report() {
  hasContent = false;
  if (!pending || !reporter) return;
  // The callback holds this object, so the grant must still exist when the answer arrives.
  reporter([this](bool success, const std::string& text) { OnResponse(success, text); });
}

void RewardGrant::OnResponse(bool success, const std::string& text) {
  // A failed, oversized, unreadable or unconfirmed answer leaves pending set, so a later Report
  // can send the same grant again.
  if (!success || text.size() > kMaxTextBytes) return;
  JsonNode::Ptr answer;
  try {
    answer = Json::Parse(text);
  } catch (const std::exception& e) {
    Log::Error(std::string("Reward grant: the answer does not parse: ") + e.what());
    return;
  }
  if (!StatusIs(answer, kConfirmedStatus)) return;
  Log::Info("Reward grant confirmed");
  Apply();
}

void RewardGrant::Apply() {
  // A second confirmation of the same grant must not credit it again.
  if (!pending) return;
  // Without a profile the grant stays pending, and a later confirmation can still credit it.
  const auto& profile = GameData::Profile();
  if (!profile) {
    Log::Error("Reward grant: no profile to credit");
    return;
  }
  if (coins != 0) GameData::SetCoins(Credited(profile->GetCoins(), coins));
  if (gems != 0) GameData::SetGems(Credited(profile->GetGems(), gems), kGrantGemReason, false);
  // Runs once after both balances are set, so the refresh does not see one new amount beside one
  // old.
  if ((coins != 0 || gems != 0) && HubRefresh()) HubRefresh()();
  for (const ProfileListEntry& item : items) {
    ItemRecordPtr record = GameData::GiveItem(item.name, item.count);
    if (!record) continue;
    if (item.flag && record->Definition()) profile->GetInventory().Equip(record->Definition(), true);
    // A grade below 1, which includes a missing one, leaves the level as GiveItem set it.
    if (item.amount >= 1) record->SetLevel(item.amount);
  }
  // Cleared before the save request, the trigger and the scripts, so a confirmation that arrives
  // while those run finds nothing to credit. The trigger and scripts come last and see the new
  // balances and items.
  pending = false;
  hasContent = coins != 0 || gems != 0 || !items.empty();
  profile->RequestSave(false);
  GameData::FireTrigger(kGrantTrigger);
  GameData::RunPendingScripts();
}

}  // namespace riposte
