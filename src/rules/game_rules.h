#pragma once
// The game rules: the rule state with the operations that reach the game state and the fight:
// the level power of an attacker against a defender, the arguments of the last fight start.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/rules/rule_state.h"
#include "core/util/caption_list.h"
#include "content/rules/side_reward_breakdown.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fight_hosts.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/move_list.h"
#include "fight/setup/fight_setup.h"
#include "profile/game_data.h"
#include "platform/engine/object.h"

namespace riposte {

class FightRewardSummary;
class MapNode;
class ShopItem;
class ItemDefinition;
class ItemRecord;
class CounterEntry;
class ItemProcess;
struct LoadoutSources;
struct ObjectRegistryHooks;
struct PerkLevelEntry;
struct AchievementStage;
struct TrackedCounter;
class ListPositionStore;

class GameRules : public RuleState {
 public:
  using StatEntries = std::vector<std::pair<std::string, float>>;

  // The best level difference before the exponent; the lowest float without stat entries.
  static float ComputeLevelDifference(bool playerAttacks, const LevelPowerSide* attacker,
                                      const LevelPowerSide* defender, const StatEntries& stats,
                                      const std::string& referenceStat);
  // LevelFactor of the difference; a player attack without active rules skips the entry
  // instead of giving infinity.
  static float ComputeLevelPower(bool playerAttacks, const LevelPowerSide* attacker,
                                 const LevelPowerSide* defender, const StatEntries& stats,
                                 const std::string& referenceStat);
  // Takes the amount off the current profile's energy; false (nothing spent) without a profile or
  // when the energy does not cover it.
  static bool SpendEnergy(int64_t amount);
  // Fills the current profile's energy to the cap and asks for a save.
  static void RefillEnergy();

  // --- fight entry ---
  // The arguments of the last StartFight; the extra flag is only kept for ResumeLastFight.
  struct LastFightArgs {
    FightSetupPtr setup;
    bool extraFlag = false;
    std::shared_ptr<MapNode> node;
    bool playSound = false;
    bool announce = false;
  };
  static const LastFightArgs& GetLastFight();
  // Records the fight in the profile, lets the start scripts take over, spends the energy and
  // opens the fight screen. False for no set-up, for the fight already on the fight screen
  // (unless resumed there) and when the energy does not cover the cost.
  static bool StartFight(const FightSetupPtr& setup, bool extraFlag, const std::shared_ptr<MapNode>& node,
                         bool playSound, bool announce, bool resume);
  static bool ResumeLastFight();
  // The fight has left the fight screen: the same set-up may be entered again.
  static void ForgetFightOnScreen();
  // The loadouts of both sides and the controller; null (logged) for no set-up or no opponent.
  static std::unique_ptr<FightController> StartFightController(const FightSetupPtr& setup, PresenterRef presenter);
  static void PrepareFightLoadouts(const FightSetupPtr& setup, LoadoutPtr& player, std::vector<LoadoutPtr>& opponents);
  static std::unique_ptr<FightController> CreateFightController(const FightSetupPtr& setup, LoadoutPtr player,
                                                                std::vector<LoadoutPtr> opponents,
                                                                PresenterRef presenter,
                                                                std::optional<int32_t> seed = std::nullopt);
  // The profile's player loadout with the owned equipped items applied, readied, under input
  // control on the player's side; null without a profile loadout.
  static LoadoutPtr GetPlayerLoadout();
  // Where the list screens left their focus, kept for the process.
  static ListPositionStore& ListPositions();
  static FighterLoadout& PrepareLoadout(FighterLoadout& loadout);
  // Readied copies of the definitions' loadouts, in order.
  static std::vector<LoadoutPtr> GetOpponentLoadouts(const std::vector<LoadoutPtr>& definitions);
  static LoadoutPtr GetFirstOpponentLoadout(const std::vector<LoadoutPtr>& definitions);
  static void PrepareVersusLoadouts(const FightSetupPtr& setup, LoadoutPtr& player,
                                    std::vector<LoadoutPtr>& opponents);
  static double PredictFight(const FightSetupPtr& setup);
  static double PredictFightForPlayer(const FightSetupPtr& setup);
  static FightSetupPtr FindRaidFight(int32_t raidId, bool giveSettingsList);
  static FightSetupPtr GetFightToPlay(const FightSetupPtr& setup);
  static FightSetupPtr FindOpenFight(MapNode& node);
  static FightSetupPtr GetLastFightOfNode(MapNode& node);
  static int64_t EstimateFightReward(const FightSetupPtr& setup, int32_t outcomeIndex);

  // --- fight result ---
  // Outcome 1 won, 3 survived, -1 abandoned, other values lost. Map, rewards and progress are
  // applied as one change, then one save; a failed save leaves the applied state for the next.
  static void ApplyFightResult(std::shared_ptr<SideRewardBreakdown> playerSide, FightSetupPtr setup, LoadoutPtr player,
                               LoadoutPtr opponent, int32_t outcome, std::shared_ptr<SideRewardBreakdown> opponentSide,
                               int32_t consumablesUsed, int32_t style, float fightValue, float duration);
  static void ScheduleFightCooldownNotice(const FightSetup& setup, bool won);
  // Screen 8 after a local two-player fight, 4 after any other; the fight is no longer the one on
  // the fight screen.
  static void ReturnFromFight(const FightRewardSummary& summary);
  // Listeners of an applied result; each runs in its own guard. The token removes it.
  static int AddFightResultApplied(std::function<void()> listener);
  static void RemoveFightResultApplied(int token);
  // The summary of the last applied result (for the runner's report), null before one.
  static const std::shared_ptr<FightRewardSummary>& GetLastResultSummary();

  // --- shortcuts ---
  static int64_t GetClock();
  // t - clock while the clock is below t, else 0.
  static int64_t TimeLeft(int64_t t);
  // The block end time is not negative and the clock has reached it.
  static bool IsTimeReached(int64_t blockEndTime);
  // The same for the player state's block end time; false without a player state.
  static bool IsTimeReached();
  // Local time text of seconds since 1970: the seconds plus the device's offset from UTC, the
  // time of day through the duration formatter, the separator, the day through the date formatter.
  static std::string FormatLocalTime(int64_t secondsSince1970);
  // The message box of the player state's block against the server time: permanent (t < 0),
  // until FormatLocalTime(t) while not reached, nothing once reached or without a player state.
  // True when a message was shown.
  static bool ShowBlockMessage();
  static void ScheduleReturnReminder();
  // The item's timer notice (kind 16) with the text naming its item, while its timer runs.
  static void ScheduleItemTimerNotice(const std::string& text, const ItemRecord& item);
  static void CancelItemTimerNotice(const ItemRecord& item);
  // The items offered now, in order: available, not locked, their unlock key known.
  static void CollectAvailableItems(const std::vector<std::shared_ptr<ShopItem>>& items,
                                    std::vector<std::shared_ptr<ShopItem>>& result);
  static std::vector<std::shared_ptr<ShopItem>> CollectAvailableItems(
      const std::vector<std::shared_ptr<ShopItem>>& items);
  static void ScheduleRaidCooldownNotice(int64_t cooldownEndMs, int64_t serverNowMs);
  static bool FireScreenChangeTrigger(int fromCode, int toCode);
  // The player's loadout entries of the category, in list order.
  static std::vector<LoadoutMove> GetLoadoutEntries(int category);
  static bool FireScreenThreeTrigger(int screen);
  static bool FireStartupTrigger();
  // Only while the progress sync is not available: trigger 8, and the game object's pending
  // fight check when scripts started. True when scripts started.
  static bool FireBackupTrigger();
  // The settings option the scripts switch; the settings windows show it in their option texts.
  static inline bool OptionSwitch = false;
  static void OpenSupport();
  // The story caption overlay: one text, or captions each held its frames / 60 seconds; the
  // callback runs once when the overlay has finished.
  static void ShowCaption(const std::string& text, std::function<void()> callback);
  static void ShowCaptionSequence(const CaptionList& captions, std::function<void()> callback);
  // Stops the online client, cancels analytics and the script stages, closes the windows, logs
  // the reason, restarts through the loader and then the raid hub.
  static void RestartGame(const std::string& reason);
  // The same with the current profile's stored counts.
  static bool HasRequiredItems(const std::vector<std::pair<std::string, int64_t>>& requirements);
  // The requirement list (name, amount): every named amount, summed per name, is held.
  static bool HasRequiredItems(const std::vector<std::pair<std::string, int64_t>>& requirements,
                               const std::function<int64_t(const std::string&)>& storedCount);
  // The name after the last slash of the first bar-separated part; facing -1 when a later part is
  // the flip word in any letter case, else 1.
  static void ParseIconName(const std::string& text, int& facing, std::string& name);
  static std::string FormatFightLine(const std::string& name, int64_t count, int64_t value);
  // A resource below the data folder of that name can be loaded. Names that leave the folder
  // (absolute, "..", backslashes) never exist.
  static bool ResourceExists(const std::string& name);
  static std::string GetFixedText();
  // A user-interface resource by name, or for an object, under the parent (null: none made).
  static engine::Ref<engine::GameObject> InstantiatePanel(const std::string& name,
                                                         const engine::Ref<engine::Transform>& parent);
  static engine::Ref<engine::GameObject> InstantiatePanelFor(const engine::Ref<engine::Object>& object,
                                                            const engine::Ref<engine::Transform>& parent);
  // One entry per effect name of the player's loadout (its collected effects, in order), with
  // the equipped item that carries it and how often it occurs; at most `limit` entries.
  struct PlayerEffectEntry {
    std::string name;
    std::shared_ptr<ItemDefinition> effect;
    std::shared_ptr<ShopItem> item;
    int count = 0;
  };
  static std::vector<PlayerEffectEntry> GetPlayerEffectSummary(int limit);
  static std::vector<PlayerEffectEntry> SummarizeEffects(const FighterLoadout& loadout, int limit);
  // The entry of that name (ordinal) among the first kEffectLookupLimit.
  static std::optional<PlayerEffectEntry> FindPlayerEffect(const std::string& name);
  static constexpr int kEffectLookupLimit = 10;
  static double GetRewardListConstant() { return 650.0; }
  static void ResetSpeedSwitches();
  static constexpr const char* kFlipWord = "flip";

  // --- item actions ---
  // Action types: 1, 8 buy for coins; 2, 9, 18 buy for gems; 3 a real-money store product; 11,
  // 17 skip for the skip price in gems; 13 a free grant; 19 an offer; 5 equip; 6 take off; 7 sell
  // one; 12 give and equip; 14 nothing (result 1); 15, 16 start and finish an item process.
  // Check statuses: 0 can pay, 1 level too low, 2 coins short, 3 gems short, 4 offline, 5 the
  // process is not affordable, 6 the offer's currency is short.
  struct ItemActionCheck {
    int status = 0;
    // The balance after paying; -1 when refused.
    int64_t balanceLeft = -1;
    bool Allowed() const { return balanceLeft >= 0; }
  };
  static constexpr int kReasonPackForGems = 10;
  static constexpr int kReasonSkipForGems = 11;
  static constexpr int kTriggerNotEnough = 20;
  static constexpr int kTriggerProcessRefused = 28;
  static constexpr int kOfferwallNotEnough = 4;
  // The script slots the notices fill.
  static constexpr const char* kNoticeTextSlot = "notice";
  static constexpr const char* kShopItemSlot = "shopItem";
  static constexpr const char* kItemTimerText = "notification_item_ready";
  // Price times count; a product that leaves the 64-bit range refuses (status 2 or 3).
  static ItemActionCheck CheckItemAction(const ShopItem& item, int type, int count);
  // Charges the balance the check left and grants the item as one change, then one save; the
  // balance is checked again first, and a grant that fails puts the charge back. 1 done, 0 not.
  static int ExecuteItemAction(const std::shared_ptr<ShopItem>& item, int type, int64_t balanceLeft, int count,
                               const std::string& extra);
  // 0 refused or nothing done. A refusal changes nothing and opens the not-enough notice.
  static int PerformItemAction(const std::shared_ptr<ShopItem>& item, std::shared_ptr<ItemRecord> owned, int type,
                               int count, const std::string& extra);
  static int PerformItemActionForRecord(const std::shared_ptr<ShopItem>& item, int type, int count,
                                        const std::string& extra);
  // The profile's price kind an action type is checked and bought with (0: none).
  static int PriceKindOf(int type);
  // Why a sale (type 7) of the owned item is refused: never leaving its category bare.
  enum class SaleRefusal { None, IsDefault, NoDefault };
  static SaleRefusal RefusedSale(const ShopItem& item, const ItemRecord* owned);
  // The message's language keys of a refusal (empty for none).
  static const char* SaleRefusalText(SaleRefusal refusal);
  static constexpr const char* kSaleRefusedTitle = "shop_sale_refused";
  // What the profile's purchases reach through the rules: online state, the process
  // availability of kind 15, the store panel, the purchase sound and the hub
  // (`ProfileHosts::purchases`).
  static GameData::PurchaseHooks ProfilePurchaseHooks();
  // Fills the notice text of reasons 2, 3, 4 and 6, fires trigger 20 and the offer wall.
  static void ShowNotEnough(const std::shared_ptr<ShopItem>& item, int reason);
  static void ShowProcessRefusal(const std::shared_ptr<ShopItem>& item);
  // The notice texts by reason (empty for the others).
  static const char* NotEnoughText(int reason);
  // Around a process finish (types 16 and 17): the counters of the process group for the
  // profile's mode (type 0 in the reward-variant mode, else 1) count one more, and afterwards
  // their run count goes back to 0.
  static void CountCounterGroup();
  static void ClearCounterGroup();
  static constexpr const char* kCounterGroup = "process";

  // --- achievements ---
  // The counter's track advanced by the amount from the profile's count of the counter's name:
  // the last stage newly reached, or none.
  static std::shared_ptr<AchievementStage> AdvanceAchievement(const TrackedCounter& counter,
                                                                     int64_t amount);
  // Stages of deferred counters reached in the running fight, marked when it ends.
  static std::vector<std::shared_ptr<AchievementStage>>& PendingAchievementStages();
  static void ConfirmPendingAchievements();
  // The stage of the id marked reached; a stage not yet completed gives its counter a run count
  // of at least 1, then the profile's counters are flushed. None for an unknown id.
  static std::shared_ptr<AchievementStage> MarkStageCompleted(const std::string& stageId);
  // One record per (stage, count); reached stages are completed in the profile. Sent to the
  // platform when the reporting switch is on, the game online and the player signed in.
  static void ReportAchievements(const std::vector<std::pair<std::shared_ptr<AchievementStage>, int64_t>>& stages);
  // A completion record for every completed stage that exists, sent as above.
  static void ReportCompletedStages();
  static bool IsStageCompleted(const std::string& stageId);
  // The profile's completed stage ids in the order they were completed.
  static std::vector<std::string> CompletedStages();
  // For every entry id and every counter whose track has a stage of that id: the counter's
  // progress against the stage. True when the records were sent (the entries are processed).
  static bool ReportCounterStages(const std::vector<std::string>& entryIds);

  // Forgets the last fight, the listeners and the sources (tests).
  static void ResetEntryForTests();

  // The soft-cap mode text that marks a record as the player's.
  static constexpr const char* kPlayerSoftCapMode = "player";
 public:
  // item processes: starting, finishing and completing the application of a perk scheme
  // A process of the scheme for the owned item (its level entry now); none without either.
  static std::shared_ptr<ItemProcess> CreateItemProcess(const std::shared_ptr<ItemRecord>& item,
                                                        const std::string& schemeId);
  // After the purchase: no wait applies the scheme at once and pays the requirements when that
  // worked; a wait pays them and stores the process in the item while the scheme still has a
  // rule for it. Trigger 27 either way. 1 when something changed.
  static int StartItemProcess(const std::shared_ptr<ItemProcess>& process);
  // Finishing early: trigger 10, the process leaves the item, then the scheme is applied.
  static int FinishItemProcess(const std::shared_ptr<ItemProcess>& process);
  // The periodic check: every running process whose end time has come is applied and kept
  // among the completed ones (trigger 13). The inventory's timer check runs it
  // (`ProfileHosts::processCompletion`).
  static void CompleteDueProcesses();
  // Pays an entry's requirements from the profile's counters; false (nothing paid) when one is
  // short or a count would leave the range.
  static bool PayRequirements(const PerkLevelEntry* entry);
  static void ScheduleItemProcessNotice(const ItemProcess& process);
  static void CancelItemProcessNotice(const ItemProcess& process);
  // What the player's loadout reads of the profile's inventory, the catalogue and the rules:
  // owned items and their perks, the response curve, linked fighters (`FightGameHosts::loadout`).
  static LoadoutSources ItemLoadoutSources();
  // The registry's calls: items found in, saves and journal entries made through the profile
  // (`ContentHosts::objectRegistry`).
  static ObjectRegistryHooks ItemProcessRegistryHooks();
  static constexpr int kNoticeItemProcess = 32;
  static constexpr const char* kProcessSlot = "process";
  static constexpr const char* kProcessNoticeText = "notification_item_perks";

 public:
  // hub shortcuts (game_rules_hub.cpp): each does nothing while there is no hub screen.
  // The first panel refreshes, then shows the profile's hub tab value on the hub (screen 2),
  // else 0.
  static void RefreshHubProfilePanel();
  // On while the hub or the fight screen shows (2 or 5), else off.
  static void RefreshHubOnlineBadge();
  // Shown when a featured pack exists and the game is online: the hub or the fight screen with
  // the server session connected.
  static void RefreshHubPackBadge();
  // The screen manager's input block: on (its overlay in the variant look) and off.
  static void BlockInput(bool variant);
  static void UnblockInput();
  // Screen 6 with no argument.
  static void ShowScreenSix();
 public:
  // job costs: what a job of the registry entry (a perk scheme) on the owned item charges, as
  // the counter entries its purchase pays (the level entry's requirements, in order); empty
  // when the item, the scheme or a level entry for the item is missing.
  static std::vector<CounterEntry> JobCost(const std::string& entry, const std::shared_ptr<ItemRecord>& item);

 public:
  // round values (game_rules_round_values.cpp): each side record that exists takes over the
  // named values of its fighter; a missing fighter leaves its record as it is. The fight
  // controller calls it when a round ends.
  static void StoreRoundValues(const Fighter* fighterA, const Fighter* fighterB, SideRewardBreakdown* sideA,
                               SideRewardBreakdown* sideB);

 public:
  // start-up flags, the busy blocker, cost texts, the season reminder, the fight generator
  // (game_rules_shortcuts.cpp)
  // Set by the start-up when it failed and when a restart was asked for.
  static inline bool StartupFailed = false;
  static inline bool RestartRequested = false;
  // The screen manager's busy blocker (its plain look) on and off.
  static void ShowBusy();
  static void HideBusy();
  // The currency's inline icon at the scale, then the amount.
  static std::string FormatCost(const std::string& currency, int64_t amount, float scale);
  // The developer's instant win of one fight (the armed offer under the fight's key text:
  // title, entry id, subtitle). Outside the developer mode it never reads as armed and arming
  // does nothing.
  static bool AutoWinArmed();
  static const std::string& AutoWinKey() { return GetOfferKey(); }
  static void ArmAutoWin(const std::string& keyText);
  static void DisarmAutoWin() { SetOfferPending(false); }
  // The local notification of a season's end: cancelled, then scheduled again for the whole
  // seconds to the end when that lies at least a second after the server clock.
  static constexpr int kNoticeSeasonEnd = 128;
  static void RescheduleSeasonEndReminder(int64_t seasonEndMs);
  // The random fight generator's three values a, b, d.
  static const float (&GetFightGenerator())[3];

 public:
  // prize roll prices: what the rolls after the free first one cost in gems, by roll count.
  static std::vector<int32_t>& RollPrices() {
    static std::vector<int32_t> prices;
    return prices;
  }
};

}  // namespace riposte
