#pragma once
// The sections of the richest analytics lines: the fight's end (set-up, result, reward rules,
// rate), the level-up (items of the completed level, its fight records) and the shop purchase
// (type, prices), with the balances, named counters and item lists several kinds share.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "content/journal_values.h"
#include "foundation/json/json_node.h"

namespace riposte {

class FightRewardSummary;
class FightSetup;
class FighterLoadout;
class PlayerProfile;
class ShopItem;
class SideRewardBreakdown;

class AnalyticsPayloadBuilder {
 public:
  static void AddBalances(JsonObject& event, const PlayerProfile& profile);
  static void AddCounters(JsonObject& event, const PlayerProfile& profile);

  // The fight set-up, result, rate, variant and the two floats, each part only when present.
  static void AddFightSections(JsonObject& event, const JournalValues& values, const PlayerProfile& profile);
  // The rating only when the fight's result record took one.
  static void AddFightSetup(JsonObject& event, const FightSetup& setup, std::optional<float> rating = std::nullopt);
  static void AddFightResult(JsonObject& event, const FightRewardSummary& result, bool endedEarly);
  static void AddRewardRule(JsonObject& event, std::string_view prefix, const SideRewardBreakdown* rule);
  // One group per equipped slot (an empty slot adds nothing): the item's id, grade and content.
  static void AddLoadout(JsonObject& event, const FighterLoadout& loadout);
  static void AddLoadoutItem(JsonObject& event, std::string_view prefix, const ShopItem& item);
  // A product's content list: each perk of the owned item (else of the product) with its level.
  static JournalEntryList ContentList(const ShopItem& product);
  static void AddStatTables(JsonObject& event, std::string_view key, const SideRewardBreakdown& rule);
  // frames / divisor while double speed is on (a divisor of 0 gives 0), else frames.
  static int32_t RateValue(int32_t frames, bool doubleSpeed, int32_t divisor);
  // An array under the key only when the list has entries.
  static void AddItemList(JsonObject& event, const JournalEntryList* list, std::string_view key);

  static void AddLevelItems(JsonObject& event, const PlayerProfile& profile, int32_t level);
  static void AddLevelFightRecords(JsonObject& event, const PlayerProfile& profile, int32_t level);

  // Only when the values hold a catalogue product.
  static void AddShopPurchase(JsonObject& event, const JournalValues& values);
  // {price, base amount} for currency index 1 (gems) or any other (coins).
  static std::pair<int64_t, int64_t> GetPurchasePrice(const ShopItem& product, int32_t index, bool buyOut);
};

}  // namespace riposte
