#pragma once
// The current user's profile over its element of the user data document. Every value lives
// twice, as a member and as an attribute or child element, and a setter writes both at once.
// Its save writes the whole document to the user file and the backup (one text, one signature,
// each pair written crash-safe), then the user storage. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/config/counter_table.h"
#include "content/rules/text_key.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "profile/inventory.h"
#include "profile/profile_record_lists.h"
#include "profile/profile_settings.h"
#include "profile/progress_record.h"
#include "profile/purchase_record_store.h"
#include "profile/stored_profile.h"

namespace riposte {

class FighterLoadout;
class MapNode;
class ProfileDefinitionList;
class ProfileTimers;
class ProgressLists;

// A named counter of the profile: its definition (a copy; entries match by id) and its count.
class CounterEntry {
 public:
  CounterEntry() = default;
  CounterEntry(CounterDef definition, std::int32_t count) : definition_(std::move(definition)), count_(count) {}
  const CounterDef& GetDefinition() const { return definition_; }
  void SetDefinition(CounterDef definition) { definition_ = std::move(definition); }
  std::int32_t GetCount() const { return count_; }
  void SetCount(std::int32_t count) { count_ = count; }

 private:
  CounterDef definition_;
  std::int32_t count_ = 0;
};

// The saved state of a quest stage: its name and stage file.
class StageRecord {
 public:
  explicit StageRecord(pugi::xml_node element);
  pugi::xml_node GetElement() const { return element_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetFile() const { return file_; }

  // stage progress: the entry a queued or running stage keeps (profile/stage_progress.cpp).
  struct Progress {
    int screen = 0;
    int stepIndex = 0;
    std::string text1;
    std::string text2;
    std::string itemKey;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    float number = 0.0f;
  };
  // Creates the entry when missing and writes every field (no save).
  void SaveProgress(const Progress& progress);
  void ClearProgress();
  // The entry, completed first (missing parts are added), or none.
  std::optional<Progress> GetProgress();
  bool HasProgress() const;
  void SetFile(const std::string& file);
  bool IsOrphan() const { return orphan_; }
  void SetOrphan(bool orphan) { orphan_ = orphan; }

 private:
  pugi::xml_node element_;
  std::string name_;
  std::string file_;
  bool orphan_ = false;
};

// A script variable: its name, its text value and its scope (0 saved, 1 session, 2 stage). A
// saved one writes its value attribute.
class ScriptVariable {
 public:
  ScriptVariable(std::string name, std::string value, int scope);
  explicit ScriptVariable(pugi::xml_node element);
  const std::string& GetName() const { return name_; }
  const std::string& GetValue() const { return value_; }
  void SetValue(const std::string& value);
  int GetScope() const { return scope_; }
  void SetScope(int scope) { scope_ = scope; }

 private:
  pugi::xml_node element_;
  std::string name_;
  std::string value_;
  int scope_ = 0;
};
using ScriptVariablePtr = std::shared_ptr<ScriptVariable>;

class PlayerProfile : public StoredProfile {
 public:
  // The profile's tuning from the game rules and the data definitions, read at construction.
  struct Tuning {
    // Experience per level: entry L-1 is what level L needs to reach L+1.
    std::vector<std::int32_t> levelThresholds;
    std::uint32_t experienceCarryLimit = 0xFFFFFFFFu;
    std::int64_t periodLength = 86400;
    std::int64_t deadlineDuration = 0;
    std::string defaultStartChoice;
    // Counter definitions met by name and not in the configured table, in order of first use.
    std::vector<CounterDef> counters;
  };
  static Tuning& GetTuning();

  // Gem change reasons 0..14.
  static constexpr int kReasonNone = 0;
  static constexpr int kReasonStore = 1;
  static constexpr int kReasonReward = 3;
  static constexpr int kReasonCounterBonus = 4;
  static constexpr int kReasonServerGrant = 8;

  explicit PlayerProfile(pugi::xml_node element, std::shared_ptr<FighterLoadout> loadout = nullptr);
  ~PlayerProfile() override;

  // --- members ---
  Inventory& GetInventory() { return inventory_; }
  pugi::xml_node GetInventoryElement() const { return inventory_element_; }
  ProfileRecordLists& GetRecordLists() { return record_lists_; }
  const std::vector<ProgressRecordPtr>& GetProgressRecords() const { return progress_records_; }
  const std::vector<std::shared_ptr<StageRecord>>& GetStageRecords() const { return stage_records_; }
  const std::vector<std::string>& GetSeenNames() const { return seen_names_; }
  OnlineValues& GetOnlineValues() { return online_values_; }
  const std::shared_ptr<FighterLoadout>& GetLoadout() const { return loadout_; }
  ProfileTimers& GetValueStore() { return *value_store_; }
  static PurchaseRecordStore& GetSharedValues();
  // The loadout's level when the first profile was built; -1 before.
  static std::int32_t LevelAtLoad();
  pugi::xml_attribute GetAttribute(const char* name) const { return element_.attribute(name); }

  // --- plain values ---
  std::uint32_t GetPrefightChoice() const { return prefight_choice_; }
  void SetPrefightChoice(std::uint32_t value);
  bool IsRaidListSwitch() const { return raid_list_switch_; }
  void SetRaidListSwitch(bool value);
  // Raised when the list switch's flag, or the scripts' feature flag that also opens the switch,
  // changes.
  engine::Event<> ListFlagChanged;
  std::int64_t GetVisitTime() const { return visit_time_; }
  void SetVisitTime(std::int64_t value);
  // Moves the visit stamp to the clock once 900 seconds have passed.
  void TouchVisitTime();
  // The last-online mark of the service start-up: the visit stamp.
  void TouchLastOnline() { TouchVisitTime(); }
  std::int64_t GetTimedStart() const { return timed_start_; }
  void SetTimedStart(std::int64_t value);
  std::int64_t GetDeadline() const { return deadline_; }
  void SetDeadline(std::int64_t value);
  bool IsShowUpgrades() const { return show_upgrades_; }
  void SetShowUpgrades(bool value);
  bool IsPanelSwitch() const { return panel_switch_; }
  void SetPanelSwitch(bool value);
  bool IsAlternateMode() const { return alternate_mode_; }
  void SetAlternateMode(bool value);
  bool IsTemplateSwitch() const { return template_switch_; }
  void SetTemplateSwitch(bool value);
  // Kept by the options record, which owns the attribute.
  const std::string& GetLanguage() const { return options_.GetLanguage(); }
  void SetLanguage(const std::string& value);
  const std::string& GetCoinImage() const { return coin_image_; }
  void SetCoinImage(const std::string& value);
  const TwoPartKey& GetFightKey() const { return fight_key_; }
  void SetFightKey(const TwoPartKey& key);
  // Memory only (load).
  void SetFightKeyText(std::string_view text);
  // The fight being played or last started.
  const TwoPartKey& GetCurrentFight() const { return GetFightKey(); }
  void SetCurrentFight(const TwoPartKey& key) { SetFightKey(key); }
  const TwoPartKey& GetPrimaryEntryKey() const { return primary_entry_key_; }
  void SetPrimaryEntryKeyText(std::string_view text);
  void SetPrimaryEntryKey(const TwoPartKey& key);
  const TwoPartKey& GetSecondaryEntryKey();
  void SetSecondaryEntryKeyText(std::string_view text);
  void SetSecondaryEntryKey(const TwoPartKey& key);
  const engine::Color& GetTagColor() const { return tag_color_; }
  void SetTagColor(const engine::Color& colour);
  const std::string& GetStartChoice() const { return start_choice_; }
  void SetStartChoice(const std::string& value) { start_choice_ = value; }
  bool IsSettingsSwitch() const { return settings_switch_; }
  void SetSettingsSwitch(bool value);
  bool IsCurrencySwitch() const { return currency_switch_; }
  void SetCurrencySwitch(bool value);
  bool IsProgressSyncDone() const { return progress_sync_done_; }
  void SetProgressSyncDone(bool value);
  bool ProgressBackedUp() const { return IsProgressSyncDone(); }
  void SetProgressBackedUp(bool value) { SetProgressSyncDone(value); }
  // The service's group number (0 until the start reply gives one); with `save` written at once.
  std::int32_t Group() const { return group_; }
  void SetGroup(std::int32_t group, bool save);
  // On only when the switch is on and no prompt is counted.
  bool GetNotificationsOn() const { return notifications_on_ && notification_prompts_ <= 0; }
  void SetNotificationsOn(bool value);
  std::int32_t GetNotificationPrompts() const { return notification_prompts_; }
  void CountNotificationPrompt();
  void ResetNotificationPromptCount();
  bool GetSeasonView() const;
  void SetSeasonView(bool first);
  void SetSeasonViewText(const std::string& text);
  const std::string& GetSeasonViewText() const { return season_view_; }
  // The last season whose finish reward reached this profile; a second finish of it gives nothing.
  // Any id counts, 0 and below too: until one is stored, none has been rewarded.
  std::int32_t GetRewardedSeason() const { return rewarded_season_; }
  bool HasRewardedSeason() const { return has_rewarded_season_; }
  void SetRewardedSeason(std::int32_t seasonId);
  // Window 27's last tab: the current season (true) or the previous one.
  bool IsSeasonTabCurrent() const { return season_tab_current_; }
  void SetSeasonTabCurrent(bool value);
  bool IsClanHint1() const { return clan_hint1_; }
  void SetClanHint1(bool value);
  bool IsClanHint2() const { return clan_hint2_; }
  void SetClanHint2(bool value);
  bool IsClanHint3() const { return clan_hint3_; }
  void SetClanHint3(bool value);
  // Computed from the entries and records when none is stored.
  std::string GetProgressName();
  void SetProgressName(const std::string& value);
  bool IsPrefightHint() const { return prefight_hint_; }
  void SetPrefightHint(bool value);
  std::int64_t GetSpentCounter() const { return spent_counter_; }
  void SetSpentCounter(std::int64_t value);
  bool IsSpendScreenSwitch() const { return spend_screen_switch_; }
  void SetSpendScreenSwitch(bool value);
  bool HasMarkerItem() const { return has_marker_item_; }
  void SetMarkerItem(bool value) { has_marker_item_ = value; }
  // Puts the owned item on the loadout in its category's slot and writes the slot's attribute;
  // false without a loadout or item. Without apply only a save is asked for.
  bool EquipItem(const ItemRecordPtr& owned, bool apply);
  void UnequipSlot(const ShopItem& definition);
  bool IsItemEquipped(const ShopItem* definition) const;
  // Volumes and mutes of the audio child into the sound facade; nothing without the child.
  void LoadAudioSettings(pugi::xml_node user);
  std::string GetFighterName() const;
  void SetFighterName(const std::string& name);
  static bool FixedFalseFlag() { return false; }
  void SetCompareText(const std::string&) {}

  static engine::Event<>& AlternateModeChanged();
  static engine::Event<const engine::Color&>& TagColorChanged();

  // --- currencies ---
  std::int64_t GetCoins() const { return coins_; }
  void SetCoins(std::int64_t value);
  std::int64_t GetPaidCoins() const { return paid_coins_; }
  void SetPaidCoins(std::int64_t value);
  std::int32_t GetCoinScale() const { return coin_scale_; }
  void SetCoinScale(std::int32_t value);
  // Brings the balances from the unit of `previous` into the current one (memory only);
  // dividing rounds up.
  void RescaleCoins(std::int32_t previous);
  std::int64_t GetGems() const { return gems_; }
  void SetGems(std::int64_t value, int reason, bool paid = false);
  void AddGems(std::int64_t delta, int reason, bool paid = false);
  std::int64_t GetPaidGems() const { return paid_gems_; }
  void SetPaidGems(std::int64_t value);
  std::int64_t GetFreeGems() const { return gems_ - paid_gems_; }
  static std::string ReasonName(int code);

  // --- level and experience ---
  std::int32_t GetLevel() const;
  std::int32_t GetProtectedInt() const { return GetLevel(); }
  void SetLevel(std::int32_t level);
  // Pins the level (owned-item child records), or releases it.
  void SetLevelOverride(bool on, std::int32_t level);
  std::int32_t GetExperienceToNextLevel() const;
  std::uint32_t GetExperience() const { return experience_; }
  // True when the level rose.
  bool SetExperience(std::uint32_t value);
  bool AddExperience(std::int32_t amount);
  // Runs the level-up check again on the stored experience (after the thresholds changed) and
  // hands the result to the script context's level-up slot ("1" or "0").
  bool ReapplyExperience();
  static constexpr const char* kLevelUpSlot = "levelUp";
  const std::vector<std::int32_t>& GetLevelThresholds() const { return level_thresholds_; }

  // --- energy ---
  std::int32_t GetEnergy() const { return energy_; }
  std::int32_t GetCappedValue() const { return energy_; }
  std::int32_t GetMaxEnergy() const { return max_energy_; }
  std::int32_t GetEnergyInterval() const { return energy_interval_; }
  // A change that would go below 0 is refused (false, nothing changes); one above the
  // maximum stops there.
  bool AddEnergy(std::int64_t delta);
  // The same against a maximum the caller gives (the rules' current one).
  bool AddEnergy(std::int64_t delta, std::int64_t cap);
  void SetEnergy(std::int32_t value);
  void RefillEnergy() { SetEnergy(max_energy_); }
  std::int32_t RegenerateEnergy(std::int64_t now);
  std::int32_t UpdateNextEnergyTime(std::int64_t now);
  std::int64_t GetNextEnergyTime() const { return next_energy_time_; }
  std::int64_t GetEnergyTime() const { return energy_time_; }
  void SetEnergyClock(std::int64_t time);

  // --- keys ---
  bool AddKey(const std::string& name, bool write);
  bool RemoveKey(const std::string& name);
  bool ContainsKey(const std::string& name) const;
  bool IsEmptyOrKnown(const std::string& name) const;
  bool IsUnknownKey(const std::string& name) const;

  // --- named values ---
  bool HasNamedValue(const std::string& name) const;
  // Empty when absent.
  std::string GetNamedValue(const std::string& name) const;
  void SetNamedValue(const std::string& name, const std::string& text);
  void SetNamedInt(const std::string& name, std::int32_t value);
  void SetNamedLong(const std::string& name, std::int64_t value);
  std::int32_t GetPeriodCount() const { return period_count_; }
  std::int64_t GetPeriodStart() const { return period_start_; }
  std::int32_t GetPeriodLimit() const { return period_limit_; }
  void SetPeriodCount(std::int32_t value, bool saveNow);
  void SetPeriodStart(std::int64_t value, bool saveNow);
  void SetPeriodLimit(std::int32_t value, bool saveNow);
  void CheckPeriod();
  void ResetPeriod();
  bool GetHubTabFlag();
  void SetHubTabFlag(std::int32_t value);
  bool IsNamedFlagSet() { return GetHubTabFlag(); }
  bool GetLoadoutFlag();
  void SetLoadoutFlag(std::int32_t value);
  std::string GetFightTag() const;
  void SetFightTag(const std::string& text);
  void SetLastSequentialFight(const std::string& keyText);
  std::string GetLastSequentialFight() const;

  // --- counters ---
  const std::vector<CounterEntry>& GetCounters() const { return counters_; }
  const CounterEntry* FindCounterEntry(const CounterDef& definition) const;
  const CounterEntry* FindCounter(const std::string& name) const;
  bool HasCounter(const std::string& name) const { return FindCounter(name) != nullptr; }
  std::int32_t GetCounter(const std::string& name) const;
  std::int32_t GetStoredCount(const std::string& name) const { return GetCounter(name); }
  std::int32_t GetCounterOf(const CounterDef& definition) const;
  // Below 0 stores 0.
  void SetCounter(const CounterDef& definition, std::int32_t value);
  void AddCounter(const CounterDef& definition, std::int32_t delta);
  // An unknown name registers a new definition (id and title the name) first.
  void SetCounterByName(const std::string& name, std::int32_t value);
  void AddCounterByName(const std::string& name, std::int32_t delta);
  // The counter definition of a name: the counter table's, else the tuning's, else a new one
  // (kept in the tuning, so the name keeps one definition).
  static CounterDef CounterDefinitionByName(const std::string& name);
  void AddNamedCurrency(const std::string& name, std::int32_t delta) { AddCounterByName(name, delta); }
  using CostList = std::vector<std::pair<CounterDef, std::int32_t>>;
  void PayCounters(const CostList* costs);
  // A cost for a counter without an entry does not block.
  bool HasCounters(const CostList* costs) const;
  engine::Event<const CounterEntry&> CounterChanged;

  // --- progress records ---
  void AddProgressRecordToList(const ProgressRecordPtr& record, bool unique);
  ProgressRecordPtr AddChildRecord(const TwoPartKey& key);
  ProgressRecordPtr FindRecordByKey(const TwoPartKey& key) const;
  // The key must have a record.
  void MarkRecordOpened(const TwoPartKey& key);
  ProgressRecordPtr MarkRecordCompleted(const TwoPartKey& key);
  std::vector<ProgressRecordPtr> GetRecordsAtLevel(std::int32_t level) const;

  // --- entry states ---
  using ProfileEntryMap = std::map<std::string, EntryStatePtr>;
  const ProfileEntryMap& GetEntries() const { return entries_; }
  // A key already in the map is logged and the state not added.
  bool AddEntry(const EntryStatePtr& state);
  bool HasEntry(const TwoPartKey& key) const;
  EntryStatePtr FindEntry(const TwoPartKey& key) const;
  EntryStatePtr CreateEntryElement(const TwoPartKey& key);
  pugi::xml_node EnsureEntryElement(const TwoPartKey& key);
  void SetEntry(const TwoPartKey* key, bool reuse, bool present, bool locked, bool marked, std::int32_t runCount);
  void RemoveEntries(const TwoPartKey& key);
  void RemoveEntry(const EntryStatePtr& state);
  std::vector<EntryStatePtr> GetEntriesOfGroup(const std::string& first) const;

  // --- stage states ---
  std::shared_ptr<StageRecord> AddStageRecord(pugi::xml_node element);
  std::shared_ptr<StageRecord> SaveStageRecord(const std::string& name, const std::string& file);
  std::shared_ptr<StageRecord> FindStageRecord(const std::string& name) const;

  // --- script variables ---
  static constexpr const char* kVariablePrefix = "var.";
  ScriptVariablePtr GetVariable(const std::string& key, int scope);
  ScriptVariablePtr GetVariableOrLocal(const std::string& key);
  void SetVariable(const std::string& name, const std::string& value, int scope);

  // --- seen names ---
  void AddSeenName(const std::string& name, bool write);
  bool RemoveSeenName(const std::string& name, bool save);

  // Throws when the user file could not be written (the old files stay; the scheduler keeps
  // the profile dirty and tries again).
  void Save() override;
  // Writes the lists and the backup only; the save state stays.
  void SaveBackup();
  std::string SaveLabel() const override;

  // The signed save of the game object's whole user document: user file, backup, user storage.
  static void SaveUserDocument();

  // store products: the store's state of each real-money product (price text, numeric price,
  // currency) under the products element, then a deferred save.
  void WriteProductStates();

 private:
  // The constructor's readers, one group of the user element each.
  void ReadIdentity(pugi::xml_node user);
  void ReadCoinImage(pugi::xml_node user);
  void ReadBalancesAndEnergy(pugi::xml_node user);
  void ReadKeysAndOptions(pugi::xml_node user);
  void ReadTagColour(pugi::xml_node user);
  void ReadStartAndPeriods(pugi::xml_node user);
  void ReadInventory(pugi::xml_node user);
  void ReadLists(pugi::xml_node user);
  void ReadStores(pugi::xml_node user);
  void ReadHintsAndSwitches(pugi::xml_node user);
  void LoadCounters();
  void LoadVariable(pugi::xml_node element);
  void WriteListsForSave();
  pugi::xml_node ChildOrAppend(const char* name);
  pugi::xml_node EntriesElement();
  std::string ComputeProgressName() const;

  Inventory inventory_;
  pugi::xml_node inventory_element_;
  ProfileRecordLists record_lists_;
  ProfileEntryMap entries_;
  std::vector<ProgressRecordPtr> progress_records_;
  std::vector<std::shared_ptr<StageRecord>> stage_records_;
  std::vector<std::string> seen_names_;
  std::set<std::string> keys_;
  std::vector<CounterEntry> counters_;
  std::set<std::string> warned_variables_;
  OnlineValues online_values_;
  std::int64_t coins_ = 0;
  std::int64_t gems_ = 0;
  std::int64_t paid_coins_ = 0;
  std::int64_t paid_gems_ = 0;
  std::uint32_t prefight_choice_ = 0;
  std::uint32_t experience_ = 0;
  bool raid_list_switch_ = false;
  std::int32_t energy_ = 0;
  std::int32_t max_energy_ = 0;
  std::int32_t energy_interval_ = 0;
  std::int64_t energy_time_ = 0;
  std::int64_t next_energy_time_ = -1;
  bool has_marker_item_ = false;
  std::int64_t visit_time_ = 0;
  std::int64_t timed_start_ = 0;
  bool show_upgrades_ = false;
  bool panel_switch_ = false;
  bool alternate_mode_ = false;
  std::int32_t period_count_ = 0;
  std::int32_t period_limit_ = -1;
  std::int64_t period_start_ = 0;
  std::int32_t coin_scale_ = 0;
  TwoPartKey fight_key_;
  engine::Color tag_color_{1.0f, 1.0f, 1.0f, 1.0f};
  bool level_override_on_ = false;
  std::int32_t level_override_ = 0;
  std::shared_ptr<FighterLoadout> loadout_;
  std::string coin_image_;
  TwoPartKey primary_entry_key_;
  TwoPartKey secondary_entry_key_;
  bool template_switch_ = false;
  std::int64_t deadline_ = 0;
  std::unique_ptr<ProfileTimers> value_store_;
  std::string start_choice_;
  std::map<std::string, ScriptVariablePtr> saved_variables_;
  std::map<std::string, ScriptVariablePtr> session_variables_;
  bool settings_switch_ = true;
  bool currency_switch_ = false;
  bool progress_sync_done_ = false;
  std::int32_t group_ = 0;
  bool notifications_on_ = false;
  std::string season_view_;
  bool clan_hint1_ = true;
  std::int32_t rewarded_season_ = 0;
  bool has_rewarded_season_ = false;
  bool season_tab_current_ = true;
  bool clan_hint2_ = true;
  std::vector<std::int32_t> level_thresholds_;
  std::int32_t notification_prompts_ = 0;
  std::string progress_name_;
  bool prefight_hint_ = true;
  std::int64_t spent_counter_ = 0;
  bool spend_screen_switch_ = false;
  bool clan_hint3_ = true;

 public:
  // own definitions: the definitions the player owns apart from items, made and loaded with the
  // profile (profile/player_profile_definitions.cpp)
  ProfileDefinitionList& GetDefinitionList();

 private:
  std::shared_ptr<ProfileDefinitionList> definition_list_;
 public:
  // progress lists: bound to the user element on first use, their additions ask for a deferred
  // save (profile/player_profile_progress_lists.cpp)
  ProgressLists& GetProgressLists();

 private:
  std::shared_ptr<ProgressLists> progress_lists_;

 public:
  // options, content choices, bought products, badge counts and counter shortcuts
  // (profile/player_profile_members.cpp)
  ProfileSettings& GetOptions() { return options_; }
  const ProfileSettings& GetOptions() const { return options_; }
  // The online player state's three content choices into selectedContent1..3 (deferred).
  void StoreContentChoices();
  // The stored choice of slot 1, 2 or 3; empty for none or another slot.
  std::string GetContentChoice(int slot) const;
  // The fight content entries whose marked flag is set.
  std::int32_t CountMarkedEntries() const;
  // Over the owned items of kBadgeKind with a count above 0, their definitions' bought counts.
  std::int64_t CountOwnedOfKind() const;
  static constexpr const char* kBadgeKind = "pack";
  // Clears every catalogue product's bought count, then marks the products the bought list names
  // (count 1); ids the catalogue does not know are kept and written back after the known ones,
  // so no purchase is forgotten.
  void LoadBoughtItems();
  // The bought list from the catalogue's bought counts (catalogue order); none: no element.
  // Asks for no save.
  void WriteBoughtItems();
  const std::vector<std::string>& GetUnknownBoughtIds() const { return unknown_bought_; }
  // The three counters of fixed names the developer commands use.
  static constexpr const char* kCounterA = "counterA";
  static constexpr const char* kCounterB = "counterB";
  static constexpr const char* kCounterC = "counterC";
  std::int32_t GetCounterA() const { return GetCounter(kCounterA); }
  std::int32_t GetCounterB() const { return GetCounter(kCounterB); }
  std::int32_t GetCounterC() const { return GetCounter(kCounterC); }
  void SetCounterA(std::int32_t value) { SetCounterByName(kCounterA, value); }
  void SetCounterB(std::int32_t value) { SetCounterByName(kCounterB, value); }
  void SetCounterC(std::int32_t value) { SetCounterByName(kCounterC, value); }
  // SetEntry with the key group name|entry id|; an entry without a group has the empty first part.
  void SetEntryFor(const MapNode& entry, bool reuse, bool present, bool locked, bool marked,
                   std::int32_t runCount);
  // The experience per level, copied from the rules' level table (the tuning).
  void BuildLevelThresholds();

 private:
  ProfileSettings options_;
  std::vector<std::string> unknown_bought_;

 public:
  // names other folders use (player_profile_members.cpp). The balances under their older names.
  std::int64_t GetProtectedLong() const { return GetGems(); }
  void SetProtectedLong(std::int64_t value, int reason, bool paid = false) { SetGems(value, reason, paid); }
  std::int64_t GetProtectedLongB() const { return GetCoins(); }
  void SetProtectedLongB(std::int64_t value) { SetCoins(value); }
  // The two entry keys, the template switch and the deadline under the template table's names.
  const TwoPartKey& GetKeyA() const { return GetPrimaryEntryKey(); }
  const TwoPartKey& GetKeyB() { return GetSecondaryEntryKey(); }
  bool GetFlagA() const { return IsTemplateSwitch(); }
  std::int64_t GetEndTime() const { return GetDeadline(); }
  // The pre-fight item panel's switch.
  bool IsOfferEnabled() const { return IsPrefightHint(); }
  // Adds to the named value's integer (0 when missing or not a number), kept in the 32-bit
  // range; asks for a deferred save.
  void AddToValue(const std::string& name, std::int32_t amount);
  // Values of their own attribute, each written with a deferred save.
  bool GetFeatureFlag() const;
  void SetFeatureFlag(bool on);
  // The full-scale controls (a named value: its text "true" or "1" is on, any other off); the
  // device's default while the player chose nothing (PlayerSettings keeps it).
  bool IsLargeControls() const;
  void SetLargeControls(bool on);
  static bool& LargeControlsDefault();
  std::string GetTextA() const;
  void SetTextA(const std::string& text);
  // The name of a data-folder resource a script chose.
  std::string GetResourceName() const;
  void SetResourceName(const std::string& name);
  bool GetFlagB() const;
  void SetFlagB(bool on);
  std::int64_t GetTimeA() const;
  void SetTimeA(std::int64_t time);

 public:
  // equipping: the record's level variant (its item while it has none) goes on the loadout and
  // its id is stored under its category; nothing for a record without item or category
  // (profile/player_profile_equip.cpp)
  void ApplyEquipped(const ItemRecordPtr& record);
};

}  // namespace riposte
