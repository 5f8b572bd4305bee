#pragma once
// The content tables that the content service keeps: season and leagues, clan settings, daily
// quests, loot containers, the item index, the value map, the raid preset and ratio, the name
// set, the perk table and the language tables. ContentTableParsers reads each from the root of
// its table document (the document node) and gives null when the table element is absent or a
// required child is missing. What the readers need from the layers above (the name map, the
// text helpers, the localisation, the counter registry, the raid preset's loadout) comes
// through ContentTableHooks, which answer with the text as it stands until they are installed.
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "generic/pair.h"
#include "platform/engine/color.h"

namespace riposte {

// What the table readers ask of the layers above. Every member may be empty.
struct ContentTableHooks {
  // NameMap.Resolve, its second dictionary, and the icon path of a name.
  std::function<std::string(const std::string&)> resolve;
  std::function<std::string(const std::string&)> resolveSecond;
  std::function<std::string(const std::string&)> iconPath;
  // TextUtils.CapitalizeAfterMarker and TextUtils.ReplaceNameRefs.
  std::function<std::string(const std::string&)> capitalizeAfterMarker;
  std::function<std::string(const std::string&)> replaceNameRefs;
  // The localisation of a key with positional arguments ({0}, {1}, ...).
  std::function<std::string(const std::string& key, const std::vector<std::string>& args)>
      localize;
  // The counter registry's upsert of an item index counter element.
  std::function<void(pugi::xml_node element)> upsertCounter;
  // The raid preset's fighter entry: the loadout read from the preset element on the parsed
  // record of the definition named by the template key (empty: no template). Null: none.
  std::function<std::shared_ptr<void>(pugi::xml_node element, const std::string& templateKey)>
      buildRaidLoadout;

  std::string Resolve(const std::string& text) const;
  std::string ResolveSecond(const std::string& text) const;
  std::string IconPath(const std::string& name) const;
  std::string CapitalizeAfterMarker(const std::string& text) const;
  std::string ReplaceNameRefs(const std::string& text) const;
  // Without a localisation: the key with its {n} placeholders filled.
  std::string Localize(const std::string& key, const std::vector<std::string>& args) const;
};

// A record's attributes, kept for the readers that complete the record.
using AttributeList = std::vector<std::pair<std::string, std::string>>;

struct OnlineSettings {
  static constexpr int kFieldCount = 10;
  // In field order; the defaults stand when the timing element lacks a child.
  int values[kFieldCount] = {15000, 5000, 4, 5000, 4, 10000, 5000, 5000, 120000, 30000};
  static OnlineSettings Read(pugi::xml_node element);

  // The values by their readers' names (milliseconds unless a count).
  enum Field { kWaitDialogMs, kPingIntervalMs, kPingCycle, kRetryDelayMs, kMaxRetries,
               kRequestTimeoutMs, kRaidTimeMarginMs, kProfileUploadDelayMs, kRaidRoundMs,
               kMatcherWaitMs };
  int GetWaitDialogMs() const { return values[kWaitDialogMs]; }
  int GetPingIntervalMs() const { return values[kPingIntervalMs]; }
  int GetPingCycle() const { return values[kPingCycle]; }
  int GetRetryDelayMs() const { return values[kRetryDelayMs]; }
  int GetMaxRetries() const { return values[kMaxRetries]; }
  int GetRequestTimeoutMs() const { return values[kRequestTimeoutMs]; }
  int GetRaidTimeMarginMs() const { return values[kRaidTimeMarginMs]; }
  int GetProfileUploadDelayMs() const { return values[kProfileUploadDelayMs]; }
  // The raid round time: the last round of a battle starts at least this long before its end.
  int GetRaidRoundMs() const { return values[kRaidRoundMs]; }
  // How long the raid matcher window waits for a battle before it gives up.
  int GetMatcherWaitMs() const { return values[kMatcherWaitMs]; }
  // The names the online client and its ping read: the ping's failure limit is the cycle, the
  // zone-join wait (and the first backoff delay) the retry delay.
  int PingIntervalMs() const { return GetPingIntervalMs(); }
  int PingFailureLimit() const { return GetPingCycle(); }
  int JoinWatchdogMs() const { return GetRetryDelayMs(); }
  int MaxRetries() const { return GetMaxRetries(); }
  int RequestTimeoutMs() const { return GetRequestTimeoutMs(); }
  void SetWaitDialogMs(int v) { values[kWaitDialogMs] = v; }
  void SetPingIntervalMs(int v) { values[kPingIntervalMs] = v; }
  void SetPingCycle(int v) { values[kPingCycle] = v; }
  void SetRetryDelayMs(int v) { values[kRetryDelayMs] = v; }
  void SetMaxRetries(int v) { values[kMaxRetries] = v; }
  void SetRequestTimeoutMs(int v) { values[kRequestTimeoutMs] = v; }
  void SetRaidTimeMarginMs(int v) { values[kRaidTimeMarginMs] = v; }
  void SetProfileUploadDelayMs(int v) { values[kProfileUploadDelayMs] = v; }
  void SetRaidRoundMs(int v) { values[kRaidRoundMs] = v; }
  void SetMatcherWaitMs(int v) { values[kMatcherWaitMs] = v; }
};
using ConnectionSettings = OnlineSettings;

struct ServerList {
  OnlineSettings settings;
  std::vector<std::string> remaining;
  std::vector<std::string> drawn;
};

struct LeagueSpan {
  int value = 3;
};

// ---- Season and leagues ----

// The reward of a standing tier: the badge (image), the second badge, the button (title) and
// the extra sprite (icon), each mapped when read.
struct PlaceReward {
  uint32_t key = 0;  // the largest standing place of the tier
  std::string title, subtitle, description, icon;  // mapped
  std::string image, secondName;                    // mapped
  engine::Color colour;
};
using LeagueTier = PlaceReward;

struct LeagueRewardDef {
  int key = -1;
  std::string text;
  bool flag = false;
  // A zone of the standings: its last place, its content record, its extra marker.
  int MaxPlace() const { return key; }
  const std::string& RecordName() const { return text; }
  bool HasMarker() const { return flag; }
};
using LeagueZone = LeagueRewardDef;

struct LeagueBounds {
  int first = 0;
  int second = 0;
};

struct LeagueExtra {
  bool flag = false;
  int first = 0;
  int second = 0;
};

struct LeagueDef {
  int number = 0;  // the protocol's dan
  int value = 0;
  bool flag = false;
  int promotionBound = 1;  // places strictly below it are in the promotion zone
  std::map<int, LeagueRewardDef> rewards;
  std::optional<LeagueBounds> bounds;
  std::optional<LeagueExtra> extra;
  bool IsInPromotionZone(int place) const { return place < promotionBound; }
  // A rating below it is unranked in the dan's standings.
  int MinRating() const { return promotionBound; }
  // The zones in place order.
  const std::map<int, LeagueRewardDef>& Zones() const { return rewards; }
};
using LeagueRecord = LeagueDef;

struct SeasonTable {
  int season = 0;
  std::string seasonText;
  int refreshInterval = 10000;
  std::vector<LeagueDef> leagues;
  // In document order; a later tier of the same key replaces the value in the earlier place.
  std::vector<PlaceReward> tiers;

  // The first league whose number equals the dan; null when none.
  const LeagueDef* FindLeague(int dan) const;
  // For a place above 0: the first tier whose key is at least the place; else null.
  const PlaceReward* FindTier(int place) const;
  // The first tier's key, 0 without tiers.
  uint32_t FirstTierKey() const { return tiers.empty() ? 0 : tiers.front().key; }
};
using LeagueTable = SeasonTable;

// ---- Clan settings ----

enum class ClanRole { Leader = 1, Officer = 2, Adept = 3, Novice = 4 };

struct ClanLevelDef {
  uint32_t level = 0;
  uint32_t secondValue = 0;
  uint32_t memberLimit = 0;
};
struct ClanRoleDef {
  ClanRole role = ClanRole::Novice;
  std::string text;
  int level = 0;
  uint32_t value = 0;
};
struct ClanPermissionDef {
  std::string name;
  int level = 0;
};
struct ClanCoefficientDef {
  int position = 0;
  float coefficient = 0.0f;
};
struct ColorPair {
  engine::Color first;
  engine::Color second;
};
// The emblem catalogue of the clan settings: the base pictures, the second- and third-layer
// pictures, and the colour pairs that tint the two layers.
struct ClanAppearanceLists {
  std::vector<std::string> first, second, third;
  std::vector<ColorPair> colours;
};
using EmblemCatalog = ClanAppearanceLists;

struct ClanSettings {
  static constexpr uint32_t kDefaultMemberLimit = 20;
  static constexpr int kDefaultFoundingPrice = 50;

  int foundingPrice = kDefaultFoundingPrice;
  int shortTextLimit = 20;
  int longTextLimit = 200;
  int fourthLimit = 10;
  std::vector<ClanLevelDef> levels;
  std::map<ClanRole, ClanRoleDef> roles;
  std::map<std::string, ClanPermissionDef, std::less<>> permissions;
  std::map<int, ClanCoefficientDef> coefficients;
  ClanAppearanceLists appearance;

  // The answers for a table that may be absent (null).
  static uint32_t MemberLimit(const ClanSettings* table, uint32_t level);
  // The weight of a 1-based place: the coefficients' keys are the tiers' last places.
  static float Coefficient(const ClanSettings* table, int position);
  static bool HasPermission(const ClanSettings* table, ClanRole role, std::string_view name);
  static int FoundingPrice(const ClanSettings* table);
  // Sum over the values, positions counted from 1, of the integer part of coefficient x value.
  static int64_t WeightedSum(const ClanSettings* table, const std::vector<int64_t>& values);
};

// ---- Daily quests ----

struct DailyQuestGoal {
  int kind = 0;
  std::string target;
  int count = 0;
  pugi::xml_node element;  // inside the definition's source copy
};
struct DailyQuestRewardDef {
  int kind = -1;
  std::string itemId;
  int count = 0;
};
struct DailyQuestDef {
  int id = 0;
  std::string name;
  std::string title;        // mapped
  std::string description;  // the template
  std::vector<DailyQuestRewardDef> rewards;
  DailyQuestGoal goal;
  std::string marker;
  std::shared_ptr<pugi::xml_document> source;  // holds a copy of the quest element (shared)

  // The template localised with the arguments of the goal kind.
  std::string GetDescription() const;
};
using DailyQuest = DailyQuestDef;

struct DailyQuestTable {
  uint32_t RenewIntervalSeconds = 0;
  uint32_t RefreshDelaySeconds = 0;  // the quest lifetime
  uint32_t ForceStepSeconds = 0;
  // Signed: a negative price offers nothing.
  int32_t ForceGemsPerStep = 0;
  std::map<int, DailyQuestDef> quests;
  const DailyQuestDef* Find(int id) const;
};

// ---- Loot containers ----

struct LootItem {
  std::string key;
  int count = 0;
  float weight = 0.0f;
};
struct LootGroup {
  float weight = 0.0f;
  std::string name;
  std::vector<LootGroup> groups;
  std::vector<LootItem> items;
  // Reads the group's children (sub-groups recursively, to the depth bound).
  static LootGroup Read(pugi::xml_node element, int depth = 0);
  static constexpr int kMaxDepth = 16;
};
using ContentGroupEntry = LootItem;

struct LootContainerDef {
  std::string id;
  std::string imageName, smallImagePath, largeImagePath;
  std::string iconName, iconText, iconPath;
  std::string text;
  bool singleItem = false;
  bool grouped = false;
  std::vector<ValueWithInt<std::string>> items;  // key, count
  std::vector<LootGroup> groups;

  LootContainerDef() = default;
  explicit LootContainerDef(pugi::xml_node element);
  std::string GetImagePath(bool large) const;
  std::string ToText() const;
  const std::string& name() const { return id; }
  bool HasContents() const { return !items.empty() || !groups.empty(); }
};
using LootContainer = LootContainerDef;

struct LootContainerTable {
  std::vector<LootContainerDef> containers;
  // Null for an empty name or no match.
  const LootContainerDef* FindByName(std::string_view name) const;
};

// ---- Item index ----

struct ItemIndexEntry {
  std::string id;
  std::string titleText;
  std::string title;  // mapped
  std::string description;
  std::shared_ptr<pugi::xml_document> payload;  // holds payloadRoot (shared by the table)
  pugi::xml_node payloadRoot;
  std::string type;
  float value = 0.0f;
  int number = 0;
  std::string second;
  std::string third;
  uint32_t count = 0;
};
struct ItemIndexCounter {
  std::string id;
  std::string titleText;
  std::string title;  // mapped
  std::string kind;
  std::string description;
};
struct PackDef {
  std::string id;
  std::string title, subtitle;  // mapped; the subtitle is the title when its text is empty
  std::string marker;
  int values[3] = {0, 0, 0};
  int limit = INT_MAX;
  bool firstFlag = false;
  std::string description, shortDescription;
  bool secondFlag = false;
  std::string reference;
  // Seconds since 1970, the date-time taken as local time; 0 without one.
  int64_t startTime = 0;
  int64_t endTime = 0;
  bool thirdFlag = false, fourthFlag = false;
  std::string style;
  std::vector<std::pair<std::string, int>> contents;
  bool lastFlag = false;
  // What the shop shows and charges: the gem price, the loot record whose first entry gives the
  // shown amount (empty: the pack's own first content), the player levels it is offered to,
  // its prices in online currencies (name, amount; the first counts), and whether its purchase
  // shows the contents dialog first and the bought loot after.
  int price = 0;
  std::string record;
  int minLevel = 0;
  int maxLevel = INT_MAX;
  std::vector<std::pair<std::string, int>> currencyPrices;
  bool itemDialog = false;
  bool showLoot = false;
  static constexpr std::size_t kMaxCurrencyPrices = 8;
};
using ShopPackDefinition = PackDef;

// The first match of FindAny: an item entry, else a counter entry.
struct ItemIndexMatch {
  const ItemIndexEntry* item = nullptr;
  const ItemIndexCounter* counter = nullptr;
  explicit operator bool() const { return item || counter; }
};

struct ItemIndexTable {
  std::vector<ItemIndexEntry> items;
  std::vector<ItemIndexCounter> counters;
  std::vector<PackDef> packs;
  const ItemIndexEntry* FindConsumable(std::string_view id) const;
  const ItemIndexCounter* FindCurrency(std::string_view id) const;
  ItemIndexMatch FindAny(std::string_view id) const;
  const PackDef* FindPack(std::string_view id) const;
};
using ItemIndex = ItemIndexTable;

// ---- Value map, name set ----

struct ValueMapEntry {
  std::string id;
  int first = 0;
  int second = 0;
};
struct ValueMapTable {
  std::map<std::string, ValueMapEntry, std::less<>> entries;
  const ValueMapEntry* Find(std::string_view id) const;
};
using AchievementTable = ValueMapTable;

class NameSet {
 public:
  bool Add(const std::string& name) { return names_.insert(name).second; }
  bool IsMissing(std::string_view name) const { return names_.find(name) == names_.end(); }
  std::size_t Size() const { return names_.size(); }

 private:
  std::set<std::string, std::less<>> names_;
};
using ExcludedItemSet = NameSet;

// ---- Raid preset and ratio ----

struct RaidPreset {
  std::map<std::string, int, std::less<>> values;  // the preset's named integers
  std::shared_ptr<void> loadout;                   // the fighter entry (built above data)
  std::string kind;
  int number = 0;
  pugi::xml_node element;
  std::shared_ptr<const pugi::xml_document> document;  // keeps the element alive
  int Value(std::string_view name, int fallback = 0) const;
};
using RaidLoadoutTemplate = RaidPreset;

struct RaidRatioSetting {
  float factor = 0.0f;
  int base = 0;
};
using FightThreshold = RaidRatioSetting;

// The turns of the raid boss panel's time group when little battle time is left: each angle
// (degrees about z) is reached in one step, the whole table repeating. These values stand until
// the content gives its own.
struct RaidHurrySetting {
  static constexpr std::size_t kMaxTurns = 64;
  float step = 0.08f;
  std::vector<float> angles{0.0f, 6.0f, 10.0f, 6.0f, 0.0f, -6.0f, -10.0f, -6.0f};
};

// ---- Language tables ----

struct LanguageTextTable {
  // Downloaded texts reach every screen, so each table is bounded.
  static constexpr std::size_t kMaxEntries = 200000;
  static constexpr std::size_t kMaxKeyBytes = 256;
  static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 10;

  std::string name;
  std::map<std::string, std::string> entries;
};
using TextTable = LanguageTextTable;

// ---- The readers ----

class ContentTableParsers {
 public:
  // Every table document is bounded before it is read: depth, nodes and entries.
  static constexpr int kMaxDepth = 32;
  static constexpr std::size_t kMaxNodes = 500000;
  static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;
  // False (logged) when the document breaks a bound.
  static bool WithinBounds(const pugi::xml_node& root, std::string_view name);

  static std::shared_ptr<SeasonTable> ParseSeasonTable(pugi::xml_node root);
  static std::optional<LeagueDef> ParseLeague(pugi::xml_node element);
  static std::shared_ptr<ClanSettings> ParseClanTable(pugi::xml_node root);
  static std::shared_ptr<DailyQuestTable> ParseDailyQuestTable(pugi::xml_node root);
  static std::shared_ptr<LootContainerTable> ParseLootContainerTable(pugi::xml_node root);
  static std::shared_ptr<ItemIndexTable> ParseItemIndex(pugi::xml_node root);
  static std::shared_ptr<ValueMapTable> ParseValueMap(pugi::xml_node root);
  static std::shared_ptr<NameSet> ParseNameSet(pugi::xml_node root);
  // Nothing for a null element.
  static std::optional<RaidPreset> ParseRaidPreset(pugi::xml_node element);
  // From the section's ratio child; nothing (logged) when the child is missing.
  static std::optional<RaidRatioSetting> ParseRaidRatio(pugi::xml_node section);
  // The raid section's hurry table; nothing without one. A table that is empty, longer than
  // RaidHurrySetting::kMaxTurns, or whose step is not above 0 is refused whole (logged).
  static std::optional<RaidHurrySetting> ParseRaidHurry(pugi::xml_node section);
  // The entries of a language document; an empty table (logged) without its entry list.
  // Nothing (logged) when the table breaks a bound of LanguageTextTable: it is refused whole.
  static std::optional<LanguageTextTable> ParseLanguageTable(pugi::xml_node root, std::string name);

  // The installed hooks (`DataHosts::contentTables`).
  static const ContentTableHooks& Hooks();
};

// The perk table: by perk name, whether a triggered perk is reported to the server, its perk
// id, a second flag and a text; and an unsigned number by name.
class PerkTable {
 public:
  struct Entry {
    bool reported = false;
    bool flagged = false;
    int perkId = INT_MAX;
    std::string text;
  };
  // Empties the perk entries (the numbered entries stay).
  void Clear() { entries_.clear(); }
  // False without the root section. A later entry of the same name replaces the earlier one.
  bool LoadDocument(const pugi::xml_document& document);
  // Parses the text, then LoadDocument; false when it does not parse.
  bool LoadText(std::string_view text);
  bool IsReported(std::string_view name) const;
  bool IsFlagged(std::string_view name) const;
  // 0 when the name has no entry.
  int GetPerkId(std::string_view name) const;
  std::string GetText(std::string_view name) const;
  uint32_t GetNumber(std::string_view name) const;

  // Forwarding names of the content service's callers.
  void ClearSettings() { Clear(); }
  bool Load(const pugi::xml_document& document) { return LoadDocument(document); }
  bool IsSecondary(std::string_view name) const { return IsFlagged(name); }
  int GetLimit(std::string_view name) const { return GetPerkId(name); }
  uint32_t GetId(std::string_view name) const { return GetNumber(name); }

 private:
  const Entry* Find(std::string_view name) const;
  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::string, uint32_t, std::less<>> numbers_;
};
// The rule settings of the downloadable table: a setting's limit, reported and enabled flags and
// note by id, and the groups' unsigned values.
using RuleSettingsTable = PerkTable;
using RuleSetting = PerkTable::Entry;

}  // namespace riposte
