#pragma once
// The content tables that the content registry keeps, with the fields its lookups need.
// Each Read takes a table document and gives null when the document lacks its root element;
// a null document is a caller error (std::invalid_argument). The meta-game definitions
// complete the records with the fields their screens read.
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// A record's attributes, kept for the readers that complete the record.
using AttributeList = std::vector<std::pair<std::string, std::string>>;

struct OnlineSettings {
  // In field order; the defaults stand when the timing element lacks a child.
  int values[8] = {15000, 5000, 4, 5000, 4, 10000, 5000, 5000};
  static OnlineSettings Read(pugi::xml_node element);
};

struct ServerList {
  OnlineSettings settings;
  std::vector<std::string> remaining;
  std::vector<std::string> drawn;
};

struct LeagueSpan {
  int value = 3;
};

struct RaidLoadoutTemplate {
  int first = 0;
  int second = 0;
  std::string baseTemplate;  // looked up by name in the game data
  AttributeList attributes;
  // Nothing for a null element.
  static std::optional<RaidLoadoutTemplate> Read(pugi::xml_node element);
};

struct FightThreshold {
  float factor = 0.0f;
  int base = 0;
  // From the section's threshold child; throws std::invalid_argument without a section.
  static FightThreshold Read(pugi::xml_node section);
};

struct AchievementRecord {
  std::string name;
  int id = 0;
  int value = 0;
};
struct AchievementTable {
  std::map<std::string, AchievementRecord, std::less<>> records;
  static std::shared_ptr<AchievementTable> Read(const pugi::xml_document* document);
};

struct LeagueRecord {
  uint32_t id = 0;
  std::string name;
  int min = 0, max = 0;
};
struct LeagueTable {
  int season = 0;
  std::string title;
  int pointsLimit = 10000;
  std::map<uint32_t, LeagueRecord> leagues;
  std::vector<AttributeList> rewards;
  static std::shared_ptr<LeagueTable> Read(const pugi::xml_document* document);
};

struct LootContainer {
  std::string name;
  std::vector<std::string> entries;  // names of its contents, in order
  bool HasContents() const { return !entries.empty(); }
};
struct LootContainerTable {
  std::vector<LootContainer> containers;
  // Null for an empty name or no match.
  const LootContainer* FindByName(std::string_view name) const;
  static std::shared_ptr<LootContainerTable> Read(const pugi::xml_document* document);
};

struct ItemIndexEntry {
  std::string name;
  float value = 0.0f;
  AttributeList attributes;
};
struct ShopPackDefinition {
  std::string name;
  int priority = 0;
  int64_t endTime = 0;
  AttributeList attributes;
};
struct ItemIndex {
  std::vector<ItemIndexEntry> consumables;
  std::vector<ItemIndexEntry> currencies;
  std::vector<ShopPackDefinition> packs;
  const ItemIndexEntry* FindConsumable(std::string_view name) const;
  const ItemIndexEntry* FindCurrency(std::string_view name) const;
  const ItemIndexEntry* FindAny(std::string_view name) const;
  const ShopPackDefinition* FindPack(std::string_view name) const;
  static std::shared_ptr<ItemIndex> Read(const pugi::xml_document* document);
};

struct DailyQuest {
  int id = 0;
  AttributeList attributes;
};
struct DailyQuestTable {
  uint32_t settings[4] = {0, 0, 0, 0};
  std::map<int, DailyQuest> quests;
  static std::shared_ptr<DailyQuestTable> Read(const pugi::xml_document* document);
};

struct ExcludedItemSet {
  std::set<std::string, std::less<>> names;
  static std::shared_ptr<ExcludedItemSet> Read(const pugi::xml_document* document);
};

struct ClanSettings {
  int limits[4] = {50, 20, 200, 10};
  static std::shared_ptr<ClanSettings> Read(const pugi::xml_document* document);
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

struct TextTable {
  std::string name;
  std::map<std::string, std::string> entries;
};

}  // namespace riposte
