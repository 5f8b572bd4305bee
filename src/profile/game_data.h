#pragma once
// The one long-lived object of the game state: created on first use, dropped by Reset when the
// start screen restarts the game. Its static slots reach the current profile, the device
// settings store, the preference store and the current user index; the instance holds the
// user data document, the user storage and the launch counter. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/config/list_screen_layout.h"
#include "profile/versus_records.h"
#include "content/rules/text_key.h"
#include "data/segment_rows.h"
#include "foundation/text/app_version.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/setup/fight_setup.h"
#include "profile/countdown_binding.h"
#include "profile/entry_group.h"
#include "profile/loadout_pools.h"
#include "content/rules/reward_totals.h"
#include "core/util/stage_variables.h"
#include "profile/item_record.h"
#include "profile/reload_waiter.h"
#include "profile/user_storage.h"

namespace riposte {

class CounterEntry;
class QuestStage;

class PlayerProfile;
class PreferenceStore;
class SettingsStore;
class MapNode;
using ItemEntry = MapNode;
class ProgressRecord;
class ItemProcess;
class OnlineValues;
class OfferItem;
struct SaleOffer;

class GameData {
 public:
  static GameData& Instance();
  static bool Exists();
  // Unregisters the preference store, the profile and the settings store from the save
  // scheduler, empties their slots, stops the scheduler and drops the instance.
  static void Reset();

  static const std::shared_ptr<PlayerProfile>& Profile();
  static void SetProfile(std::shared_ptr<PlayerProfile> profile);
  static const std::shared_ptr<SettingsStore>& Settings();
  static void SetSettings(std::shared_ptr<SettingsStore> settings);
  // Created from the preference file on first use.
  static PreferenceStore& Prefs();
  static bool HasPrefs();

  static bool IntroVideoEnabled();
  static void SetIntroVideoEnabled(bool enabled);
  static bool MusicMuted();
  static void SetMusicMuted(bool muted);
  static std::int32_t GetUserIndex();
  static void SetUserIndex(std::int32_t index);
  // The user slot number: 0, 1 or 2.
  static std::int32_t MenuChoice();
  static void SetMenuChoice(std::int32_t choice);
  static bool ReloadPending();
  static void SetReloadPending(bool pending);
  static bool RecordsReady();
  static void SetRecordsReady(bool ready);
  // Whole seconds since 1970, stored by the once-a-second tick.
  static std::int64_t GetClock();
  static void SetClock(std::int64_t seconds);

  // The user files, in the user folder.
  static std::string GetUserFilePath();
  static std::string GetBackupFilePath();
  static std::string GetUserStorageFilePath();
  static std::string GetPrefsFilePath();
  static std::string GetThirdFilePath();

  // Developer tools on the saved user files (debug mode only; outside it each logs and does
  // nothing). The whole user data file as text, empty when there is none (or it is larger than
  // a user file can be).
  static std::string ReadUserDataText();
  // Deletes the user data file, its backup and the user storage file with their signatures,
  // then ends the process so the next start loads the new state. False outside debug mode.
  static bool DeleteUserData();
  // Replaces the user files with the text and ends the process. As a document the text is
  // repaired, parsed and checked to be the user document first: a text that is not changes no
  // file, logs the path and returns false. Raw, it is written as it stands, unsigned.
  static bool ImportUserData(std::string text, bool asDocument);

  std::int32_t GetLaunchCount() const { return launch_count_; }
  void SetLaunchCount(std::int32_t count) { launch_count_ = count; }
  UserStorage& GetUserStorage() { return user_storage_; }
  // The login id kept in the user storage (never written to the log).
  std::optional<std::string> GetUserId() { return user_storage_.GetUserId(); }
  // Stores the id and saves the user storage.
  void SetUserId(std::string_view id) { user_storage_.SetUserId(id); }
  // The device's id, else a new lower-case version 4 GUID.
  static std::string NewUserId() { return UserStorage::NewUserId(); }
  bool DataLoaded() const { return data_loaded_; }
  void SetDataLoaded(bool loaded) { data_loaded_ = loaded; }

  // The item-type names and their codes.
  std::vector<std::pair<std::string, std::int32_t>>& ItemTypeNames() { return item_type_names_; }
  pugi::xml_document& UserDocument() { return user_document_; }
  pugi::xml_node CurrentUser() const { return current_user_; }
  void SetCurrentUserElement(pugi::xml_node user) { current_user_ = user; }
  std::set<std::string>& LoadedStageFiles() { return loaded_stage_files_; }

  // The start-up load: never throws; a failure is logged and the steps after it are skipped.
  void LoadAll();
  // Loads the user data document (the backup when the file is damaged, the built-in initial
  // document when neither loads) and chooses or creates the current user. Throws on a
  // document without user list or a missing template.
  void LoadUserData();
  // Writes the index, keeps the element, creates and publishes the profile.
  void SetCurrentUser(pugi::xml_node user);
  // The 22 item-type names and their codes; a name not there is 0.
  void FillTypeNames();
  std::int32_t GetItemTypeCode(std::string_view name) const;

  // The script runtime, through the game services.
  static bool FireTrigger(int kind);
  static void RunPendingScripts();

  // ---- users, the reload path and the script context (game_data_users.cpp, startup_load.cpp)
  // The script runtime's context record; null without a runtime.
  static StageVariablesPtr GetScriptContext();
  // For its life the context's current key is empty; the remembered key goes back at the end.
  // Without a runtime it does nothing.
  class ScriptKeySwap {
   public:
    ScriptKeySwap();
    ~ScriptKeySwap();
    ScriptKeySwap(const ScriptKeySwap&) = delete;
    ScriptKeySwap& operator=(const ScriptKeySwap&) = delete;

   private:
    StageVariablesPtr context_;
    StageVariables::EntryKeyParts saved_;
  };

  // Parses the element's loadout and builds its profile; any failure is logged and gives none
  // (the document is not changed).
  std::shared_ptr<PlayerProfile> CreateProfile(pugi::xml_node user);
  // Removes the last user of the index from the user list and saves at once through the
  // current profile (which stays, also when its user went). Deleting the current user sets the
  // index to -1. False (logged, nothing changes) when no user has the index.
  bool DeleteUser(std::int32_t index);
  // The first user of the index; none when there is none.
  pugi::xml_node GetUserElement(std::int32_t index) const;
  // A progress record of the key among the users of the index (the first user with a match).
  pugi::xml_node FindUserProgressRecord(std::int32_t index, std::string_view key) const;
  // A saved stage of the name of the first user of the index.
  pugi::xml_node FindUserStage(std::int32_t index, std::string_view name) const;
  // True when some user has a record of the slot stage (kSlotStageName).
  bool AnyUserHasStage() const;
  // Drops the elements of deleted users that a live profile held (the start-up load, before a
  // user is chosen).
  void DropRemovedUsers();
  static constexpr const char* kSlotStageName = "tutorial";
  // The stored id of the first active user of the user file, else of its backup; none when
  // neither has one or neither reads.
  static std::optional<std::string> ReadStoredUserId();
  // Copies the price texts (price, priceNumber, currency) of each override child to the store
  // product of its name; a child without a name or product is skipped, a missing attribute
  // keeps the product's text.
  static constexpr const char* kOverrideKind = "store";
  static constexpr const char* kOverridesElement = "ProductOverrides";
  static constexpr const char* kOverridePrice = "price";
  static constexpr const char* kOverridePriceNumber = "priceNumber";
  static constexpr const char* kOverrideCurrency = "currency";
  static void ApplyProductOverrides(pugi::xml_node overrides);

  // The reload request: with the settings switch on and either the notifications on or the
  // platform pending, it waits for the sign-in result first; then RestartLoad.
  void ReloadData();
  // Starts the profile service's load once until ReloadData or StopScripts clears the flag.
  static void RestartLoad();
  static std::function<void()> RestartLoadCallback();
  // Stops and destroys the script runtime, clears the flag and cancels the reload wait.
  void StopScripts();
  // The shop catalog's products from the game data folder.
  void LoadShopCatalog();
  // The list screens' layout, built from the configuration's section after the shop catalogue;
  // none while the configuration has no such section. A fault of the section stops the start-up.
  static const ListScreenLayout* GetListScreenLayout();
  static ListScreenLayout* MutableListScreenLayout();
  void BuildListScreenLayout();
  ReloadWaiter& GetReloadWaiter() { return reload_waiter_; }
  // The reload wait's end: the load starts whatever the sign-in result.
  void OnReloadWaitDone(bool signedIn);

  // Whether the current user's selection (the profile's language) is the fixed one; without a
  // profile the user file is read afresh. False without a user.
  static constexpr const char* kFixedSelection = "en";
  bool HasFixedSelection() const;

  // Shortcuts and countdown sources (game_data_countdowns.cpp).
  // Duration minus elapsed of the timed entries while elapsed is at least 1; never below 0.
  static std::int64_t TimedEntryCountdown();
  // The sources a countdown widget calls: each writes its seconds to the binding's holder; a
  // missing binding (or holder) is logged and nothing is written.
  static void EnergyCountdown(const CountdownBindingPtr& binding);
  static void TimedEntryCountdown(const CountdownBindingPtr& binding);
  static void ItemTimerCountdown(const CountdownBindingPtr& binding);
  static void DeadlineCountdown(const CountdownBindingPtr& binding);
  static void NamedTimeCountdown(const CountdownBindingPtr& binding);
  // The profile service fetches its settings (nothing once its request went out).
  static void ReloadProfileService();
  // Hands the argument to the rules' milestone synchronisation.
  static void ApplyRuleAction(std::int32_t argument);
  // What keeps a reward summary (a fight result, a draw).
  class RewardHolder {
   public:
    virtual ~RewardHolder() = default;
    virtual const RewardSummary* GetRewardSummary() const = 0;
  };
  // ApplyReward of the holder's summary; false for no holder or no summary.
  static bool ApplyRewardOf(const RewardHolder* holder);

  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;
  ~GameData();

 private:
  GameData();

  std::int32_t launch_count_ = -1;
  std::unique_ptr<ListScreenLayout> list_screen_layout_;
  std::set<std::string> loaded_stage_files_;
  UserStorage user_storage_;
  bool data_loaded_ = false;
  std::vector<std::pair<std::string, std::int32_t>> item_type_names_;
  pugi::xml_document user_document_;
  pugi::xml_node current_user_;
  // The chosen user's device options, handed to the settings store.
  pugi::xml_document options_document_;
  // Destroyed with the object: a wait still running then ends without calling back.
  ReloadWaiter reload_waiter_;

 public:
  // definitions, entries and fight set-ups: the loadout records, the definition holders and
  // pools, the three group lists, the entry list and the keyed set-up registry, the stage files.
  // The readers bound what they take from a document (kMaxDepth, kMaxChildren) and log the rest.
  static constexpr int kMaxDepth = 32;
  static constexpr std::size_t kMaxChildren = 4096;
  static constexpr std::size_t kMaxOpponents = 16;
  // Ten to a larger power leaves the 64-bit amounts.
  static constexpr int kMaxRewardScale = 18;
  // Makes GameData the map nodes' host: their fight reader and the set-up registry.
  static void InstallNodeHost();

  // A loadout from an element: a clone of the base (or a new one), then the element's values;
  // with `definition` the items and effects, without it the user element's equipment.
  LoadoutPtr ParseRecord(pugi::xml_node element, const LoadoutPtr& base, bool definition);
  static void MergeLoadout(FighterLoadout& target, const FighterLoadout& source);
  // An opponent element of a set-up or a series: its base definition (logged when unknown,
  // with the owner's id), then its own values, label and order.
  LoadoutPtr ParseOpponent(pugi::xml_node element, std::string_view ownerId);
  // Never empty.
  std::vector<LoadoutPtr> BuildLoadouts(const FighterLoadout& definition, std::int32_t count);
  LoadoutPoolPtr FindLoadoutPool(std::string_view name) const;
  // The game rules' effect records by key (`ProfileHosts::effectLookup`); without one every
  // effect key is unknown (skipped).
  using EffectLookup = std::function<EffectPtr(const std::string& key)>;
  LoadoutPtr GetProfileLoadout() const;

  DefinitionHolderPtr AddDefinition(pugi::xml_node element);
  void ResolveBases();
  DefinitionHolderPtr FindDefinition(std::string_view key) const;
  // The fighter definition of the name, as the online code asks for it.
  DefinitionHolderPtr FindFighterRecord(std::string_view name) const { return FindDefinition(name); }
  void ReadLoadoutPools(pugi::xml_node pools);
  static pugi::xml_node MergeElement(pugi::xml_node target, pugi::xml_node source);
  const std::vector<DefinitionHolderPtr>& Definitions() const { return definitions_.holders; }
  const std::vector<LoadoutPoolPtr>& LoadoutPools() const { return definitions_.pools; }
  // The working document that keeps the merged definition elements.
  pugi::xml_document& ItemGroupDocument() { return definitions_.item_group; }

  std::vector<EntryGroupPtr> ReadEntryGroups(pugi::xml_node element);
  EntryGroupPtr ReadEntryGroup(pugi::xml_node element, bool withSetups);
  std::shared_ptr<ItemEntry> CreateEntry(pugi::xml_node element, const EntryGroupPtr& group,
                                         bool withSetups);
  void LinkEntryRecord(const std::shared_ptr<ItemEntry>& entry);
  void ReadEntrySetups(const std::shared_ptr<ItemEntry>& entry);
  // Fills one set-up from its element; `entry` may be null (level range then 0).
  void ReadFightSetup(FightSetup& setup, pugi::xml_node element, std::int32_t kind,
                      const std::string& default1, const std::string& default2,
                      const std::shared_ptr<ItemEntry>& entry);
  // The set-up's preparations element: its preparation records, or a raid's parameters.
  void ReadSetupPreparations(FightSetup& setup, pugi::xml_node element, std::int32_t kind);
  void RegisterSetup(const FightSetupPtr& setup);
  void UnregisterSetup(const FightSetupPtr& setup);
  void LinkSetupRecord(FightSetup& setup);
  // In registration order; a set-up unregistered meanwhile is gone from it.
  const std::vector<FightSetupPtr>& Setups() {
    CompactSetups();
    return definitions_.setups;
  }
  std::vector<std::shared_ptr<ItemEntry>>& Entries() { return definitions_.entries; }

  // Set-up states and the group lists.
  static EntryGroupPtr FindFlaggedGroup();
  static EntryGroupPtr FindGroupByName(std::string_view name);
  static std::vector<EntryGroupPtr>& GetFirstGroups();
  // Rebuilt first while it is empty.
  static std::vector<EntryGroupPtr>& GetSecondGroups();
  static std::vector<EntryGroupPtr>& GetThirdGroups();
  static std::vector<FightSetupPtr> GetSetupsOfEntry(const ItemEntry* entry);
  // The set-up whose key matches the first two parts (group|entry) and the set-up id.
  static FightSetupPtr FindByKey(const TextKey& key);
  static FightSetupPtr FindByKeyText(std::string_view text);
  void EvaluateSetup(FightSetup& setup);
  void EvaluateAllSetups();
  static bool CheckConditions(const std::vector<SetupCondition>& conditions);
  static bool CheckCondition(const SetupCondition& condition);
  static bool CompareCondition(std::int32_t current, std::int32_t target, std::int32_t comparison);
  void RefreshGroupStates();
  static void RefreshSetupStates();
  // Hands the level (the player's) to every keyed set-up, in list order, which takes its
  // level-dependent values from its last tier list.
  static void NotifyKeyedEntries(std::int32_t level);
  // Marks the set-up's progress record opened or completed, stamps the level, links it.
  static std::shared_ptr<ProgressRecord> MarkSetupRecord(FightSetup& setup, bool opened);
  static std::shared_ptr<ItemEntry> FindEntryForKey(const TextKey& key);
  // The group reader of the second definitions element: the one installed, else the content
  // service's online groups (none: the second list stays empty).
  void RebuildSecondGroups(bool groups, bool extra);
  void SetSecondDefinitions(pugi::xml_node element) { definitions_.second_source = element; }

  // Start-up steps. A definitions text is outside input: refused (logged, false) when it is
  // larger than 16 MB, does not parse, or is deeper than kMaxDepth or larger than 500000 nodes.
  static bool ParseDefinitionsText(std::string_view text, std::string_view name,
                                   pugi::xml_document& document);
  static bool LoadDefinitionsDocument(std::string_view name, pugi::xml_document& document);
  // The item-group element (definitions and pools) and the group elements of a records element.
  void ReadItemGroup(pugi::xml_node itemGroup);
  std::vector<EntryGroupPtr> ReadRecordGroups(pugi::xml_node records);
  void LoadDefinitionsA();
  // The local versus selection's fighters and layout (empty and 0, 0, 0 without them).
  const VersusContent& Versus() const { return definitions_.versus; }
  void SetVersus(VersusContent content) { definitions_.versus = std::move(content); }
  void LoadLinkedRecords();
  void LoadDefinitionsB();
  // Loads one quest-stage file and its includes (bare file names only), each once.
  void LoadStageFile(const std::string& name, const std::string& from);
  void BindTimedEntries();
  // Loaded quest stages by name, in load order (the script runtime takes them later).
  const std::vector<std::pair<std::string, std::string>>& LoadedStages() const {
    return definitions_.stages;
  }

  // Small lookups.
  bool MarkStageFileLoaded(const std::string& name);
  std::string GetItemTypeName(std::int32_t code) const;
  void LogLoadedStageFiles(const std::string& text) const;
  std::int32_t GetStoredUserIndex() const;
  // The version text kept in the user document; the profile saves at once.
  void SetStoredVersionText(const std::string& text);
  // The same with all four components of the version.
  void SetStoredVersion(const AppVersion& version) { SetStoredVersionText(version.ToText(true)); }
  std::string GetStoredVersionText() const;
  // Whether data and save files are signed and checked.
  static bool SignaturesEnabled();
  // The script-stage facade (through the game services): start a stage by name; cancel the
  // queued stages by tags, after which the profile saves later.
  static bool StartStage(const std::string& name, bool sortNow);
  static void CancelStages(const std::vector<std::string>& tags);

  // Drops the definitions state (tests and the rebuild).
  void ClearDefinitions();
  // The profile's records forget the set-ups (before the set-ups go).
  void UnlinkSetupRecords();

 private:
  struct DefinitionState {
    std::vector<DefinitionHolderPtr> holders;
    std::vector<LoadoutPoolPtr> pools;
    pugi::xml_document item_group;
    pugi::xml_document first_document;
    pugi::xml_document second_document;
    pugi::xml_node second_source;
    // The served online groups the second list was read from; its records point into it.
    std::shared_ptr<const pugi::xml_document> served_groups;
    std::vector<EntryGroupPtr> first_groups, second_groups, third_groups;
    std::vector<std::shared_ptr<ItemEntry>> entries;
    std::vector<FightSetupPtr> setups;
    // Lookups beside the two lists above, which keep the order: a definitions set holds
    // thousands of set-ups and each opponent names its definition.
    std::map<std::string, DefinitionHolderPtr, std::less<>> holder_by_key;
    // Where each registered set-up sits in `setups`. Unregistering leaves a hole there (a reload
    // unregisters every set-up, one by one); the holes go in one pass before the list is read.
    std::unordered_map<const FightSetup*, std::size_t> setup_positions;
    std::size_t setup_holes = 0;
    // (stage name, file) of the stages read from stage files.
    std::vector<std::pair<std::string, std::string>> stages;
    VersusContent versus;
  };
  DefinitionState definitions_;
  void CompactSetups();

 public:
  // Balances, rewards and the once-a-second tick of the current profile.
  // Applies what a fight or a draw awarded, in order: experience, coins and gems above 0,
  // counters, named currencies, items; then one deferred save. True when the level rose. Needs
  // a current profile (false and nothing changes without one).
  static bool ApplyReward(const RewardSummary& summary);
  static bool ApplyRewardTotals(const RewardSummary& summary) { return ApplyReward(summary); }
  // Each refuses a change that would leave the balance below 0 (false, nothing written) and
  // answers false without a profile. Sums that would wrap are refused too.
  static bool AddExperience(std::int32_t amount);
  static bool AddCoins(std::int64_t delta);
  static bool SetCoins(std::int64_t value);
  static bool AddGems(std::int64_t delta, int reason, bool paid);
  static bool SetGems(std::int64_t value, int reason, bool paid);
  static bool AddEnergy(std::int32_t delta);
  // One owned item more of the catalogue item (a new record when none is owned); none for an id
  // the catalogue does not have, or without a profile.
  static ItemRecordPtr GiveItem(const std::string& itemId, std::int32_t count);
  static void StartDeadline();
  static void ClearDeadline();
  static void MarkNotificationPrompt();
  // One more tally on every progress record a set-up is linked to, then a deferred save.
  static void AfterFight();
  // Entries whose completion waits until the fight is left: kept once each, completed in
  // order by the flush (the run count of each entry's state goes up by one), then forgotten.
  static void AddPendingEntry(const std::shared_ptr<MapNode>& entry);
  static void FlushPendingEntries();
  static std::size_t PendingEntryCount();
  // Forgets them uncompleted: their nodes go with the definitions (Reset).
  static void DropPendingEntries();

  // Seconds left, for the countdown widgets (never below 0).
  static std::int64_t EnergyCountdown();
  static std::int64_t DeadlineCountdown();
  static std::int64_t ItemTimerCountdown(const ItemRecord* item);
  static std::int64_t NamedTimeCountdown(const std::string* name);
  static std::int64_t TimeLeft(std::int64_t time);

  // The tick handler: stores the hub clock, ticks the groups, regenerates energy, ends the
  // owned items' timers and jobs (when the rules' timed-item switch is on, off the loader
  // screen, and during a fight only when its set-up kind is 0) and expires the value store's
  // due values.
  static void OnClockTick();
  // Every entry of every group of the first, second and third list, in list order.
  static void TickGroups(std::int64_t now);
  static void TickProfile(std::int64_t now);
  // The kind whose due timer puts the upgraded item in place; any other kind's due timer runs
  // the purchase flow with kTimerEndPriceKind.
  static constexpr const char* kUpgradeKind = "upgrade";
  static constexpr int kTimerEndPriceKind = 12;
  static constexpr int kJobEndPriceKind = 16;
  // The owned items whose timer end is at or before now, then one refresh of the list screen.
  static void ExpireItemTimers(std::int64_t now);
  // The running jobs whose end time is at or before now.
  static void ExpireItemJobs(std::int64_t now);
  // The pack shop's purchases (false, logged, without one); the currency is the pack's own.
  static bool RequestPackPurchase(const std::string& packId, const std::string& currency);
  static bool RequestContentPackPurchase(const std::string& packId, const std::string& currency);
  // Subscribed once per instance by the start-up load; Reset takes it off the hub.
  static void SubscribeClockTick();
  static void UnsubscribeClockTick();
  static bool IsClockTickSubscribed();
  // The rules' timed-item switch (off: no item timer ends on the tick).
  static bool TimedItemsEnabled();
  static void SetTimedItemsEnabled(bool enabled);

  // Player segment (game_data_segments.cpp). Three values, -1 until the service settings'
  // answer sets them; the second is the player's segment number.
  struct SegmentRecord {
    std::int32_t values[3] = {-1, -1, -1};
    std::int32_t Number() const { return values[1]; }
  };
  static SegmentRecord& Segment();
  // True for the empty text; else one of its comma-separated integers (a part that is not one
  // counts as 0) equals the segment number.
  static bool MatchesSegment(std::string_view text);
  static bool IsInPlayerGroup(std::string_view text) { return MatchesSegment(text); }
  // The store rows of the player's segment change the catalogue's products: their store texts
  // and amounts, then the prices of the store group's products. A row whose product is not in
  // the catalogue, or whose store key names no store type (logged), is skipped.
  static constexpr const char* kStoreGroup = "store";
  static constexpr const char* kFirstAmountKind = "gems";
  static constexpr const char* kSecondAmountKind = "coins";
  static void ApplyStoreSettings(const std::vector<SegmentRow>& rows);
  static void ApplyStoreSettings();
  // Offer pricing: both sale slots of each store-group product are cleared, then its price
  // slot gets the price record of the last row matching its store id and store variant in the
  // player's segment; a row with neither a positive price nor a store id is skipped.
  static void ApplySegmentPrices(const std::vector<SegmentRow>& rows);
  static void ApplySegmentPrices();
  static void ApplyOfferPrices() { ApplySegmentPrices(); }
  // The price record of one row: store id, name, end, amount, shown price, the row, its flag,
  // not shown, third flag set.
  static std::shared_ptr<SaleOffer> MakeOfferPrice(const SegmentRow& row);
  // Sets the first restart switch, then the segment prices.
  static void ApplySegmentSettings();
  static bool RestartSwitch();
  // The catalogue's list of the name; when it has none or an empty one, the products whose
  // category is the name.
  static std::vector<ShopItemPtr> GetProductGroup(const std::string& name);

  // Application pause (game_data_pause.cpp). What the pause handler reads of the layers above;
  // each member may be empty (no fight shown, no overlay, no reception time, interval 0).
  struct PauseHooks {
    std::function<bool()> fightHudAlive;
    std::function<void()> showBusy;
    std::function<void()> hideBusy;
    // The service settings' reception time and the local now, in seconds since 1970.
    std::function<std::optional<std::int64_t>()> receptionTime;
    std::function<std::int64_t()> localNow;
    std::function<std::int64_t()> refreshInterval;
  };
  static bool& PauseFlag();
  // Back in the foreground with old service data: the busy overlay shows and the profile
  // service reloads once; when the service has already been started no request goes out and
  // the overlay is hidden again at once.
  static void OnApplicationPause(bool paused);
  static void OnServiceDataLoaded();
  // script stages: the runtime reached through the game services (game_data_scripts.cpp).
  // The stage gate: the user slot number (0 lets every stage start).
  static int GetStageGate();
  static void SetStageGate(int gate);
  // True when the item key names a definition of the game data.
  static bool KnowsItemKey(const std::string& key);
  static QuestStage* FindStage(const std::string& name);
  static bool EnqueueStage(QuestStage* stage, bool sortNow);
  static bool RestoreStages(const std::vector<QuestStage*>& stages);
  // Queues again the stages whose records hold saved progress (after the profile load).
  static void RestoreRunningStages();

  // store purchases (game_data_store.cpp): the catalogue product of a store purchase and its
  // credit. The first catalogue product with the store id whose unlock key is empty or known to
  // the profile; none without a profile or a match.
  static ShopItemPtr FindStoreItem(const std::string& storeId);
  // A real-money purchase the store confirmed: spend total and purchase count, the paid parts
  // (when the product counts into them), coins and gems, the item, then a save at once. False
  // (nothing changes) without a profile or product.
  static bool ApplyStorePurchase(const ShopItemPtr& item);

  // owned items (item_queries.cpp). The child definitions of the product's owned item (with
  // fromOwned, when one is owned), else the product's own; empty for no product.
  static std::vector<std::shared_ptr<ItemDefinition>> GetItemList(const ShopItem* product, bool fromOwned);
  // Scripted grants and the fighter report a given item; nothing follows.
  static void NoteItemGiven(const ShopItem* product) { (void)product; }
  // Puts the rules' default item of the product's equipment slot on; a product outside the
  // equipment slots empties its slot. True when a default item was put on.
  static bool EquipSlotDefault(const ShopItemPtr& product);

  // set-ups and job refunds (game_data_entries.cpp, game_data_refunds.cpp)
  // A new set-up for an entry of the type: raid boss rounds for raid entries.
  static FightSetupPtr MakeSetup(std::int32_t entryType);
  // Gives back the cost of the job selected on the list screen (the inventory-by-id step):
  // false, and nothing changes, when there is no profile or no such selection.
  static bool RefundJobCost();
  // Gives back each counter of the cost, then saves (deferred) and refreshes the screens.
  // False without a profile.
  static bool RefundJobCost(const std::vector<CounterEntry>& cost);
 public:
  // item jobs and milestones (game_data_item_jobs.cpp), through the installed ItemJobHost.
  // The price kind of a bought job.
  static constexpr int kJobPriceKind = 15;
  // Makes the job of the registry entry for the owned item and runs the rules' purchase flow
  // for one of it: 1 bought, 0 refused or no job (nothing changes).
  static int BuyItemJob(const ItemRecordPtr& item, const std::string& entry);
  // Applies a bought job; true only when it changed something.
  static bool ApplyItemJob(const std::shared_ptr<ItemProcess>& job);
  // Each collection entry the rules report reached that has no flag record yet gets one (off,
  // not saved) and an id record; nothing without the rules' table or a profile.
  static void GrantMilestones();
  // Every entry of the rules' collection table that the profile's record lists do not hold yet
  // gets its flag record (off, saved with the next save); nothing without a profile.
  static void SyncRecordLists();
 public:
  // the pending fight at game entry (game_data_pending_fight.cpp)
  // The profile's fight tag is cleared; when it named a set-up of kind 9 on a sequential entry,
  // that entry goes back to its first fight, the set-ups are evaluated again and trigger 32
  // runs its scripts.
  static void ResumePendingFight();
  // purchases and price checks (game_data_purchases.cpp). The price kinds a caller gives with an
  // item: 1, 8 coins (price times count); 2, 9, 18 gems (price times count); 10, 11, 17 gems, the
  // skip price once; 15 free when the rules find the item available; 19 the online currency of
  // the item's first currency price; 3 a real-money store product; 13 nothing. Any other kind is
  // logged and free.
  struct PriceCheck {
    // 0 can pay, 1 level too low, 2 coins short, 3 gems short, 4 offline (kinds 3 and 13), 5 not
    // available (kind 15), 6 online currency short.
    std::int32_t status = 0;
    // The balance after paying; -1 with every refusal, and with status 0 for a negative cost.
    std::int64_t difference = -1;
    // Status 0 alone is not enough: a negative cost answers 0 with difference -1.
    bool CanPay() const { return status == 0 && difference >= 0; }
  };
  // What the purchases reach above the profile, made by the rules; each member may be
  // empty: online, nothing available for kind 15, no online balance, no store panel, no pack
  // shop, no sound, no hub, no pack contents, no refreshes.
  struct PurchaseHooks {
    std::function<bool()> isOnline;
    std::function<bool(const ShopItem& item)> isAvailable;
    std::function<std::int64_t(const std::string& currency)> onlineBalance;
    std::function<bool(const std::string& productId)> openStoreProduct;
    // (item id, target, through the online pack service) -> bought
    std::function<bool(const std::string& itemId, const std::string& target, bool online)> buyPack;
    std::function<void(int kind, const std::string& sound)> playSound;
    std::function<void()> refreshHub;
    // The kind-17 pack's contents into the inventory and the pack to the registry.
    std::function<void(const ShopItemPtr& pack)> grantPackContents;
    // The rules' refreshes after a marker item, and the profile's sub-model of a kind.
    std::function<void()> markerRefresh;
    std::function<void(const std::string& kind)> refreshKind;
    // the tick and the pack shortcuts: the rules' purchase flow for a product with the price
    // kind (confirm on, no extra), 1 when done; the pack shop's purchase of a pack for gems or,
    // with content, of a content pack for its currency, true when it was sent.
    std::function<int(const ShopItemPtr& product, const ItemRecordPtr& owned, int kind)> purchaseFlow;
    std::function<bool(const std::string& packId, bool content)> requestPack;
  };
  // The installed ones (`ProfileHosts::purchases`).
  static const PurchaseHooks& GetPurchaseHooks();
  // The kind texts the purchases treat apart, and the two sounds.
  static constexpr const char* kPackKind = "pack";
  static constexpr const char* kMarkerKind = "marker";
  static constexpr const char* kRefreshKind = "fighter";
  static constexpr const char* kCounterKind = "counter";
  static constexpr const char* kNeverEquippedKinds[] = {"pack", "counter"};
  static constexpr const char* kPurchaseSound = "purchase";
  static constexpr const char* kCoinSound = "coins";
  static constexpr int kTriggerItemGranted = 10;
  static constexpr int kReasonGemPrice = 10;
  static constexpr int kReasonSkipPrice = 11;

  // Never refuses without a reason: a count below 1 or a price times count that leaves the
  // 64-bit range cannot be paid (status 2, 3 or 6).
  static PriceCheck CheckPrice(const ShopItem& item, int kind, int count);
  // Carries out a purchase whose check could pay; the new balance is the check's difference. A
  // paying kind with a negative new balance is refused (false, nothing changes). Kind 10 buys as
  // 11, kind 15 is free. The item is granted as many times as it was paid for. Empty item: true.
  // Refused before any charge (false, logged): a count that would pass the largest count, a
  // one-only item owned already, a skip with no wait running, a pack without its contents
  // grant, a counter the amount would overflow.
  static bool Buy(const ShopItemPtr& item, int kind, std::int64_t newBalance, int count,
                  const std::string& target);
  // Adds the item to the inventory or updates the record that holds it; none without a profile.
  static ItemRecordPtr GiveItem(const ShopItemPtr& item, std::int32_t count, std::int64_t timerEnd, bool equip,
                                bool addDefaults);
  // Adds the item, sets its equipped state and fires the item trigger.
  static bool GrantItem(const ShopItemPtr& item, std::int64_t timerEnd, std::int32_t count);
  static void GrantScriptedPack(const ShopItemPtr& item);
  // A counter item adds its amount once per unit.
  static bool GrantGemPurchase(const ShopItemPtr& item, std::int64_t newGems, std::int32_t units = 1);
  static bool OpenStoreProduct(const ShopItemPtr& item);
  // The paid-part bookkeeping of a purchase of `count` units: the share of the cost that came
  // from bought currency is kept on the item.
  static void TakePaidCoins(ShopItem& item, std::int32_t count = 1);
  static void TakePaidGems(ShopItem& item, bool alternative, std::int32_t count = 1);
  static void PlayPurchaseSound(int kind);
  static bool BuyPack(const ShopItemPtr& item, const std::string& target);
  static bool BuyOnlinePack(const ShopItemPtr& item, const std::string& target);
  // The first catalogue product of the id whose unlock key is empty or known; none without a
  // profile. The variant key finds nothing more while the catalogue keeps no keyed variants.
  static ShopItemPtr FindProductForItem(const std::string& id, const std::string& variantKey);

 public:
  // owned items (game_data_items.cpp): equip, use, sell and remove on the current profile.
  // The kind whose items refill the energy when used.
  static constexpr const char* kEnergyRefillKind = "energy";
  static ItemRecordPtr FindInventoryItem(const std::string& id);
  static bool SetEquipped(const ItemRecordPtr& record, bool equip, bool apply);
  // Refuses (false, nothing changes) a count below 1 and an item of another kind.
  static bool UseItem(const ItemRecordPtr& record, std::int32_t count);
  static void EquipDefaultOfKind(const ShopItemPtr& definition);
  static void UnequipItem(const ShopItemPtr& definition);
  static void UnequipOthersOfKind(const ShopItemPtr& definition);
  static bool GiveItemAndSave(const ShopItemPtr& definition, std::int32_t count);
  static bool ResetItemTimer(const ShopItemPtr& definition);
  // Sells up to `count` owned units for the sell price each; false (nothing changes) when none
  // is owned, the count is below 1 or the coins would wrap.
  static bool SellItems(const ShopItemPtr& definition, std::int32_t count);
  // Removes up to `count` units (a count below 1 removes none); the last equipped unit gone, the
  // kind's default item goes on. Asks for a deferred save when the count changed.
  static void RemoveItems(const ItemRecordPtr& record, std::int32_t count);

 public:
  // statistic trees (game_data_statistics.cpp): the load resets every statistic definition's
  // test tree right after the type names are filled; the rules' reset is the hosts'
  // `statisticTreeReset`.
  static void ResetStatisticTrees();
  // names other folders use (game_data_profile.cpp): the entry list, and one shop item (kind
  // kPackKind) per pack of the content service's item index, in its order; empty without one.
  std::vector<std::shared_ptr<ItemEntry>>& GetEntries() { return Entries(); }
  static std::vector<ShopItemPtr> GetOnlinePacks();

 public:
  // the fight loadouts' hooks (game_data_loadouts.cpp). The current raid battle's data onto a
  // player loadout of a raid fight, through the online layer's hook (`ProfileHosts::raidData`);
  // false (nothing changes) without a hook or without a raid battle.
  using RaidDataHook = std::function<bool(FighterLoadout& loadout)>;
  static bool ApplyRaidData(FighterLoadout& loadout);
  // The entries of type 7, in entry order; a won kind-7 fight hands each the record's time.
  static constexpr std::int32_t kTimedFightType = 7;
  std::vector<std::shared_ptr<ItemEntry>> GetKindSevenNodes();
  void ApplyToKindSevenNodes(std::int64_t time);
  // The place name of the fight being started (the rules set it as the controller is made).
  static std::string& FightLabel();
  // small members (game_data_small.cpp).
  // The script runtime asks before it starts a queued stage of the group: true while the user
  // slot number is 0 (every group) or equals the group.
  static bool IsStageGroupAllowed(std::int32_t group);
  // The device's input option (0 to 3); a new value is saved later with the settings store.
  // False (nothing changes) for a value outside 0..3.
  static std::int32_t GetInputOption();
  static bool SetInputOption(std::int32_t option);
  // The social sign-in's user record reaches the profile's online values (saved at once);
  // nothing without a profile.
  static void OnSocialUserRecord(const OnlineValues* record);

 public:
  // the offer list (game_data_offers.cpp): one offer item per pack of the content service's
  // item index, in its order. Each dated pack within its window at the local time shows unless
  // hidden, and the item of its store product id (when it names one) shows only while the pack
  // is not available. Empty without the service or its index.
  static std::vector<std::shared_ptr<OfferItem>> BuildOfferItems(std::int64_t localNow);
  static std::vector<std::shared_ptr<OfferItem>> BuildOfferItems();
  // The game's offer items as last built; RefreshOfferItems builds them again.
  static std::vector<std::shared_ptr<OfferItem>>& OfferItems();
  static void RefreshOfferItems();
};

}  // namespace riposte
