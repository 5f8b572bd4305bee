#include "services/analytics_payload_builder.h"

#include <string>
#include <vector>

#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "content/rules/side_reward_breakdown.h"
#include "content/items/item_definition.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/result/fight_reward_summary.h"
#include "fight/setup/fight_setup.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "rules/profile_link.h"
#include "services/analytics_keys.h"

namespace riposte {
namespace {

namespace m = analytics_keys::member;
namespace s = analytics_keys::section;
namespace v = journal_names;

// The purchase-type texts: the two special kinds by name, else a marker by the product's kind.
constexpr const char* kPackKind = "pack";
constexpr const char* kPrizeKind = "prize";
constexpr const char* kPackType = "pack";
constexpr const char* kPrizeType = "prize";
constexpr const char* kBuyOutMarker = "buyout_";
constexpr const char* kConsumableMarker = "consumable";
constexpr const char* kItemMarker = "item";
constexpr const char* kVariantLink = "variant";
constexpr const char* kBaseLink = "base";
constexpr int32_t kDefaultFrames = 60;

std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> parts(3);
  std::size_t start = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t bar = key.find('|', start);
    if (bar == std::string::npos) {
      if (start <= key.size()) parts[i] = key.substr(start);
      break;
    }
    parts[i] = key.substr(start, bar - start);
    start = bar + 1;
  }
  return parts;
}

std::string Prefixed(std::string_view prefix, const char* suffix) { return std::string(prefix) + suffix; }

}  // namespace

void AnalyticsPayloadBuilder::AddBalances(JsonObject& event, const PlayerProfile& profile) {
  event.Add(m::kCoins, JsonNode::FromString(engine::FormatInt(profile.GetProtectedLongB())));
  event.Add(m::kBoughtGems, JsonNode::FromLong(profile.GetPaidGems()));
  event.Add(m::kFreeGems, JsonNode::FromLong(profile.GetProtectedLong() - profile.GetPaidGems()));
}

void AnalyticsPayloadBuilder::AddCounters(JsonObject& event, const PlayerProfile& profile) {
  auto counters = std::make_shared<JsonArray>();
  for (const CounterEntry& entry : profile.GetCounters()) {
    auto counter = JsonObject::New();
    counter->Add(m::kCounterName, JsonNode::FromString(entry.GetDefinition().name));
    counter->Add(m::kCounterCount, JsonNode::FromInt(entry.GetCount()));
    counters->Add(counter);
  }
  event.Add(m::kCounters, counters);
}

void AnalyticsPayloadBuilder::AddFightSections(JsonObject& event, const JournalValues& values,
                                               const PlayerProfile& profile) {
  const JournalValue* result = FindJournalValue(values, v::kResult);
  const FightRewardSummary* summary = result ? result->As<FightRewardSummary>() : nullptr;
  const JournalValue* setup = FindJournalValue(values, v::kSetup);
  if (const FightSetup* fight = setup ? setup->As<FightSetup>() : nullptr) {
    AddFightSetup(event, *fight, summary ? summary->setupRating : std::nullopt);
  }
  if (summary) {
    const JournalValue* early = FindJournalValue(values, v::kEndedEarly);
    AddFightResult(event, *summary, early && early->Bool().value_or(false));
  }
  event.Add(s::kRate, JsonNode::FromInt(RateValue(kDefaultFrames, RuleState::GetDoubleSpeed(),
                                                  RuleState::GetDoubleSpeedFrameDivisor())));
  event.Add(s::kVariant, JsonNode::FromInt(profile.IsAlternateMode() ? 1 : 0));
  if (const JournalValue* value = FindJournalValue(values, v::kResultValue); value && value->Float()) {
    event.Add(s::kResultValue, JsonNode::FromFloat(*value->Float()));
  }
  if (const JournalValue* seconds = FindJournalValue(values, v::kSeconds); seconds && seconds->Float()) {
    event.Add(s::kFightSeconds, JsonNode::FromFloat(*seconds->Float()));
  }
}

void AnalyticsPayloadBuilder::AddFightSetup(JsonObject& event, const FightSetup& setup, std::optional<float> rating) {
  const std::vector<std::string> parts = SplitKey(profile_link::KeyText(setup));
  event.Add(s::kKeyFirst, JsonNode::FromString(parts[0]));
  event.Add(s::kKeySecond, JsonNode::FromString(parts[1]));
  event.Add(s::kFightKind, JsonNode::FromInt(setup.GetKind()));
  event.Add(s::kKeyThird, JsonNode::FromString(parts[2]));
  if (rating) event.Add(s::kSetupRating, JsonNode::FromFloat(*rating));
}

void AnalyticsPayloadBuilder::AddFightResult(JsonObject& event, const FightRewardSummary& result, bool endedEarly) {
  event.Add(s::kRewardTotal, JsonNode::FromLong(result.totals.money));
  event.Add(s::kSecondRewardTotal, JsonNode::FromLong(result.totals.secondAmount));
  event.Add(s::kOutcome, JsonNode::FromInt(endedEarly ? -1 : (result.outcomeCode == 1 ? 1 : 0)));
  if (!result.firstSide || !result.secondSide) return;
  AddStatTables(event, s::kOpponentStats, *result.secondSide);
  AddStatTables(event, s::kPlayerStats, *result.firstSide);
  AddRewardRule(event, s::kPlayerRule, result.firstSide.get());
  AddRewardRule(event, s::kOpponentRule, result.secondSide.get());
  const std::shared_ptr<const FighterLoadout>& winner = result.outcomeCode == 1 ? result.firstLoadout : result.secondLoadout;
  if (winner) AddLoadout(event, *winner);
}

void AnalyticsPayloadBuilder::AddLoadout(JsonObject& event, const FighterLoadout& loadout) {
  const ShopItemPtr slots[6] = {loadout.slotA, loadout.slotB, loadout.slotC, loadout.slotD, loadout.slotE, loadout.slotF};
  for (int i = 0; i < 6; ++i) {
    if (slots[i]) AddLoadoutItem(event, s::kLoadoutPrefixes[i], *slots[i]);
  }
}

void AnalyticsPayloadBuilder::AddLoadoutItem(JsonObject& event, std::string_view prefix, const ShopItem& item) {
  event.Add(Prefixed(prefix, s::kItemIdSuffix), JsonNode::FromString(item.Id));
  event.Add(Prefixed(prefix, s::kItemGradeSuffix), JsonNode::FromInt(item.ItemLevel));
  const JournalEntryList content = ContentList(item);
  AddItemList(event, &content, Prefixed(prefix, s::kItemContentSuffix));
}

JournalEntryList AnalyticsPayloadBuilder::ContentList(const ShopItem& product) {
  JournalEntryList list;
  for (const std::shared_ptr<ItemDefinition>& perk : GameData::GetItemList(&product, true)) {
    if (perk) list.emplace_back(perk->id.value_or(std::string()), engine::FormatInt(perk->level));
  }
  return list;
}

void AnalyticsPayloadBuilder::AddStatTables(JsonObject& event, std::string_view key, const SideRewardBreakdown& rule) {
  auto tables = JsonObject::New();
  event.Add(key, tables);
  rule.NamedValues.ForEach([&](const std::string& table, const std::string& entry, float sum) {
    JsonNode::Ptr object = tables->Get(table);
    if (!object || !object->IsObject()) {
      object = JsonObject::New();
      tables->Add(table, object);
    }
    object->Add(entry, JsonNode::FromFloat(sum));
  });
}

void AnalyticsPayloadBuilder::AddRewardRule(JsonObject& event, std::string_view prefix, const SideRewardBreakdown* rule) {
  if (!rule) return;
  const int32_t factors[4] = {rule->Factor1, rule->Factor2, rule->Factor3, rule->Factor5};
  for (int i = 0; i < 4; ++i) event.Add(Prefixed(prefix, s::kFactorSuffixes[i]), JsonNode::FromInt(factors[i]));
  event.Add(Prefixed(prefix, s::kKindSuffix), JsonNode::FromString(rule->GetName()));
}

int32_t AnalyticsPayloadBuilder::RateValue(int32_t frames, bool doubleSpeed, int32_t divisor) {
  if (!doubleSpeed) return frames;
  return divisor == 0 ? 0 : frames / divisor;
}

void AnalyticsPayloadBuilder::AddItemList(JsonObject& event, const JournalEntryList* list, std::string_view key) {
  if (!list || list->empty()) return;
  auto entries = std::make_shared<JsonArray>();
  for (const auto& [id, value] : *list) {
    auto entry = JsonObject::New();
    entry->Add(s::kListId, JsonNode::FromString(id));
    entry->Add(s::kListValue, JsonNode::FromString(value));
    entries->Add(entry);
  }
  event.Add(key, entries);
}

void AnalyticsPayloadBuilder::AddLevelItems(JsonObject& event, const PlayerProfile& profile, int32_t level) {
  // The item the completed level brought; of several, the last one's values stay.
  for (const ItemRecordPtr& item : const_cast<PlayerProfile&>(profile).GetInventory().GetItems()) {
    if (!item) continue;
    const ShopItemPtr& definition = item->GetDefinition();
    int32_t itemLevel = 0;
    if (definition) {
      itemLevel = definition->PlayerLevel;
    } else {
      Log::Info("Analytics: an item without a definition counts as level 0: " + item->GetId());
    }
    if (level != itemLevel + 1) continue;
    JsonNode::Ptr object = event.Get(s::kLevelUpItem);
    if (!object || !object->IsObject()) object = JsonObject::New();
    object->Set(m::kItemId, JsonNode::FromString(item->GetId()));
    object->Set(m::kGrade, JsonNode::FromInt(item->GetGrade()));
    object->Set(m::kItemKind, JsonNode::FromString(definition ? definition->Category : std::string()));
    // An earlier item's content must not stay with a later item that has none.
    object->Remove(s::kContent);
    if (auto* target = dynamic_cast<JsonObject*>(object.get()); target && definition) {
      const JournalEntryList content = ContentList(*definition);
      AddItemList(*target, &content, s::kContent);
    }
    event.Set(s::kLevelUpItem, object);
  }
}

void AnalyticsPayloadBuilder::AddLevelFightRecords(JsonObject& event, const PlayerProfile& profile, int32_t level) {
  struct Group {
    std::string name;
    int32_t sums[4] = {0, 0, 0, 0};
  };
  std::vector<Group> groups;
  for (const auto& record : profile.GetRecordsAtLevel(level)) {
    if (!record) continue;
    const std::string name = record->GetKeySecond();
    Group* group = nullptr;
    for (Group& g : groups) {
      if (g.name == name) group = &g;
    }
    if (!group) group = &groups.emplace_back(Group{name});
    group->sums[0] += record->GetOpenCount();
    group->sums[1] += record->GetCompleteCount();
    group->sums[2] += record->GetModeOpenCount();
    group->sums[3] += record->GetModeCompleteCount();
  }
  // Of several groups the last one's object stays.
  for (const Group& group : groups) {
    auto object = JsonObject::New();
    object->Add(s::kGroup, JsonNode::FromString(group.name));
    for (int i = 0; i < 4; ++i) object->Add(s::kRecordCounters[i], JsonNode::FromInt(group.sums[i]));
    event.Set(s::kFightRecords, object);
  }
}

std::pair<int64_t, int64_t> AnalyticsPayloadBuilder::GetPurchasePrice(const ShopItem& product, int32_t index,
                                                                     bool buyOut) {
  if (index == 1) return {buyOut ? product.SkipPrice : product.GetPrice(), product.GemAmount};
  return {buyOut ? product.SkipPrice : product.GetCoinPrice(), product.CoinAmount};
}

void AnalyticsPayloadBuilder::AddShopPurchase(JsonObject& event, const JournalValues& values) {
  const JournalValue* entry = FindJournalValue(values, v::kProduct);
  const ShopItem* product = entry ? entry->As<ShopItem>() : nullptr;
  if (!product) return;
  const JournalValue* currency = FindJournalValue(values, v::kCurrency);
  const int32_t index = currency && currency->Integer() ? static_cast<int32_t>(*currency->Integer()) : 0;
  const JournalValue* buyOutValue = FindJournalValue(values, v::kBuyOut);
  const bool buyOut = buyOutValue && buyOutValue->Bool().value_or(false);
  const auto [price, base] = GetPurchasePrice(*product, index, buyOut);
  std::string type;
  if (product->Category == kPackKind) {
    type = kPackType;
  } else if (product->Category == kPrizeKind) {
    type = kPrizeType;
  } else {
    type = std::string(buyOut ? kBuyOutMarker : "") + (product->Consumable ? kConsumableMarker : kItemMarker);
  }
  event.Add(s::kPurchaseType, JsonNode::FromString(type));
  event.Add(s::kProduct, JsonNode::FromString(product->Id));
  event.Add(s::kProductKind, JsonNode::FromString(product->Category));
  event.Add(m::kGrade, JsonNode::FromInt(product->ItemLevel));
  event.Add(s::kCoinPrice, JsonNode::FromLong(index != 1 ? price : 0));
  event.Add(s::kGemPrice, JsonNode::FromLong(index == 1 ? price - base : 0));
  event.Add(s::kGemBase, JsonNode::FromLong(index == 1 ? base : 0));
  event.Add(s::kLink, JsonNode::FromString(product->BaseItem ? kVariantLink : kBaseLink));
  event.Add(s::kProductText, JsonNode::FromString(product->SubCategory));
}

}  // namespace riposte
