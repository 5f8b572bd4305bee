#pragma once
// A raid battle node (type 21): always open, its fights are raid boss rounds, and it carries the
// raid's settings: ids, limits, display values and a default pack cost for fights without costs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/cost_modifiers.h"
#include "profile/map_node.h"

namespace riposte {

struct RaidSettingsEntry {
  float first = 0.0f;
  float second = 0.0f;
  int32_t third = 0;
  // 2 without the flag attribute, 0 with a non-zero integer, 1 with 0.
  int32_t flag = 2;
};

struct RaidNodeSettings {
  int32_t raidId = -1;
  int32_t secondId = -1;
  int32_t countValue = -1;
  int64_t duration = -1;
  int32_t reservedValue = -1;
  int32_t minimumDan = -1;
  uint32_t firstUnsigned = 0;
  uint32_t secondUnsigned = 0;
  int32_t timerSeconds = -1;
  // A player qualifies for the win with at least this share of the boss fighter's health as damage.
  float qualifyingFactor = 0.0f;
  std::array<float, 4> colour{0.0f, 0.0f, 0.0f, 0.0f};
  std::shared_ptr<PackCostModifier> defaultCost;
  std::vector<RaidSettingsEntry> list;

  // Reads the settings element: absent numbers are 0, an absent colour white; a default cost
  // already set is kept, entries are appended.
  void Load(pugi::xml_node element);
};

class RaidNode : public MapNode {
 public:
  using MapNode::MapNode;

  const RaidNodeSettings& GetSettings() const { return settings_; }
  RaidNodeSettings& GetSettings() { return settings_; }
  int32_t GetRaidId() const { return settings_.raidId; }
  int32_t GetCountValue() const { return settings_.countValue; }
  int64_t GetDuration() const { return settings_.duration; }
  int32_t GetMinimumDan() const { return settings_.minimumDan; }
  int32_t GetTimerSeconds() const { return settings_.timerSeconds; }
  const std::array<float, 4>& GetColour() const { return settings_.colour; }
  const std::vector<RaidSettingsEntry>& GetSettingsList() const { return settings_.list; }
  float GetQualifyingFactor() const { return settings_.qualifyingFactor; }

  // The raid boss's values by the names the raid code reads: the boss id the server knows, the
  // members of a battle, the time limit in seconds, the cool-down between a player's rounds in
  // seconds, and the skip step in seconds with its price in gems.
  int32_t GetBossId() const { return settings_.raidId; }
  int32_t GetMemberCount() const { return settings_.countValue; }
  int32_t GetMinDan() const { return settings_.minimumDan; }
  int64_t GetTimeLimit() const { return settings_.duration; }
  int32_t GetCoolDownSeconds() const { return settings_.timerSeconds; }
  uint32_t GetSkipStepSeconds() const { return settings_.firstUnsigned; }
  uint32_t GetSkipStepGems() const { return settings_.secondUnsigned; }
  // The place rewards, in data order: up to place `first`, rating `second` and `third` gems.
  const std::vector<RaidSettingsEntry>& GetPlaceRewards() const { return settings_.list; }
  // Of the boss round's prep: the share of the boss's health a player must deal to be
  // rewarded, and the loot container of the best places (empty: none).
  static float QualifyingFactorOf(const FightSetup& round);
  static std::string LootContainerOf(const FightSetup& round);

  bool CanEnter(int32_t dan) const { return dan >= settings_.minimumDan; }
  // Every named currency of the fight's costs held at least as much as the costs in it add up to.
  static bool CanPayCosts(const FightSetup* fight);
  // The node element's settings child; a node without one keeps the defaults.
  void LoadSettings(pugi::xml_node nodeElement);
  void LoadAllFights() override;
  // As a map node builds one, but the creation flag goes back to what it was (a raid fight may
  // be built while another fight is being made).
  FightSetupPtr CreateFightFromElement(pugi::xml_node element, int32_t index) override;
  // Fights built so far without costs get a copy of the default cost.
  void AssignDefaultCosts();

 private:
  RaidNodeSettings settings_;
};

// A raid boss definition is its raid node.
using RaidBossDef = RaidNode;

namespace raid_node_names {
inline constexpr const char* kSettings = "raid";
inline constexpr const char* kRaidId = "raidId";
inline constexpr const char* kSecondId = "secondId";
inline constexpr const char* kCount = "count";
inline constexpr const char* kDuration = "duration";
inline constexpr const char* kReserved = "reserved";
inline constexpr const char* kMinimumDan = "minDan";
inline constexpr const char* kFirstUnsigned = "valueA";
inline constexpr const char* kSecondUnsigned = "valueB";
inline constexpr const char* kColour = "colour";
inline constexpr const char* kEntries = "entries";
inline constexpr const char* kEntryFirst = "a";
inline constexpr const char* kEntrySecond = "b";
inline constexpr const char* kEntryThird = "c";
// The variant filter's attribute name.
inline constexpr const char* kEntryFlag = "variant";
inline constexpr const char* kTimer = "timer";
// The boss round's prep record naming the loot container, and its attribute.
inline constexpr const char* kLootRecord = "loot";
inline constexpr const char* kLootContainer = "container";
inline constexpr const char* kQualifyingFactor = "qualify";
}  // namespace raid_node_names

}  // namespace riposte
