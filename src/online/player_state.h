#pragma once
// The logged-in player's server record (`Player`) with the few values of the online player that
// live only on the device: the chosen consumables, the round's potion, the stored clan values,
// the ban's end, the previous season and the league rating. One object, the online services'
// player slot; everybody reaches it through the static calls below, which answer the
// no-player values (gems -1, dan 1, id 0, nothing held) while no record has been applied or
// when the slot is empty. `Apply` replaces the whole record: readers must not keep parts of it
// across an apply. The server variables (so far only the shown feature hints) are mirrored with
// the server, and the tutorial step is reconciled with the profile's. Main thread.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/session/request_result.h"
#include "platform/engine/event.h"
#include "protocol/enums.h"
#include "protocol/player_messages.h"
#include "quests/feature_hints.h"

namespace riposte {

class PlayerState {
 public:
  using Items = std::vector<std::shared_ptr<protocol::CountableItem>>;
  // Sends a command without answer handler unless one is given; the request id, -1 unsent.
  using Sender = std::function<std::int32_t(std::string_view command, const protocol::Message& message,
                                            ResultHandler answer, std::any state)>;

  // The tester permission bit.
  static constexpr std::uint32_t kTesterPermission = 0x40000000u;
  static constexpr std::int32_t kTutorialDone = 50;
  // NOVICE, the role of a player outside any clan.
  static constexpr std::int32_t kNoviceRole = 4;
  // What the hints variable holds before the server answers (mask 0).
  static constexpr std::string_view kHintsDefault = "0";

  // Null sender: the one online client's.
  explicit PlayerState(Sender sender = nullptr);
  ~PlayerState();
  PlayerState(const PlayerState&) = delete;
  PlayerState& operator=(const PlayerState&) = delete;

  // The slot's object; null without one.
  static PlayerState* Current();

  // Raised by applies and merges; the handlers read the state again.
  static engine::Event<>& CurrenciesChanged();
  static engine::Event<const Items&>& ConsumablesChanged();
  // Raised last by Apply.
  static engine::Event<>& PlayerApplied();

  // --- server input ---
  // Takes the record in as it stands (shared with the sender); none does nothing.
  static void Apply(std::shared_ptr<protocol::Player> player);
  // A copy of the record.
  static void Apply(const protocol::Player& player);
  // The login's: the variables asked for, the record applied, the lobby told when the tutorial is done.
  static void ApplyLoggedInPlayer(const protocol::Player& player);
  // The raid result's answer: its player applied, its battle handed to the raid client.
  static void OnRaidPlayerFinished(const RequestResult& result);

  // --- identity and rank ---
  static std::shared_ptr<const protocol::Player> GetRecord();
  static std::shared_ptr<const protocol::PublicPlayer> GetPlayer();
  static std::int64_t GetPlayerId();
  static std::string GetDisplayName();
  // The nickname from its first '#' on; empty when it has none.
  static std::string GetNickname();
  static std::int32_t GetDan();
  static protocol::PlayerStatus GetStatus();
  static void SetStatus(protocol::PlayerStatus status);
  static std::int64_t GetClanId();
  static void ClearClanId();
  static bool IsInClan();
  static std::int64_t GetGems();
  static void SetGems(std::int64_t gems);
  static std::int64_t GetPrevLeagueId();
  static void SetPrevLeagueId(std::int64_t id);
  static std::int32_t GetPrevLeaderboardPlace();
  // -1 when there is none.
  static std::int32_t GetPrevSeasonId();
  static void SetPrevSeasonId(std::int32_t id);
  // The player's rating in the current league (0 until the league view has it).
  static std::int32_t LeagueRating();
  static void SetLeagueRating(std::int32_t rating);
  static std::optional<std::int64_t> GetLastRaidBattleId();
  static void SetLastRaidBattleId(std::int64_t id);
  // The record holds no last battle any more (a battle left).
  static void ClearLastRaidBattleId();
  // Every bit of the mask held (offline: false).
  static bool HasPermission(std::uint32_t mask);
  static bool HasReceivedGift(std::string_view name);
  // The mute of the chat type in milliseconds as received, 0 when none.
  static std::int64_t GetMute(protocol::ChatMessageType type);
  // The ban's end in game-clock seconds; negative: for good; 0: none.
  static std::int64_t BanUntil();
  static void SetBanUntil(std::int64_t seconds);

  // --- currencies ---
  static std::int64_t GetCurrency(std::string_view name);
  // Tracked names to amounts in the order they first appear (a later entry of a name overwrites);
  // offline, the configuration's sample amounts.
  using CurrencyTable = std::vector<std::pair<std::string, std::int32_t>>;
  static CurrencyTable GetCurrencyTable();
  static bool IsTracked(std::string_view name);
  // A consumable's amount when the content knows the name as an item, else a currency's.
  static std::int64_t GetAmount(std::string_view name);
  // The new-currency check of one incoming currency against the held ones.
  static void ApplyCurrency(const protocol::CountableItem& item);
  // The currencies replaced by the list (the raid's GetCurrencies answer).
  static void ApplyCountableItems(const protocol::CountableItems& items);
  // Sets the first currency of the item's name, or appends it.
  static void MergeCurrencies(std::shared_ptr<protocol::CountableItem> item);
  // Offline amounts (the configuration's samples): held beside the record, shown while none is.
  static void SetCurrency(const std::string& name, std::int32_t amount);
  static void ClearCurrencies();
  // Set when a tracked currency first arrives; the currency dropdown clears it when it opens.
  static bool NewCurrencyFlag();
  static void SetNewCurrencyFlag(bool on);

  // --- consumables ---
  static std::int64_t GetConsumable(std::string_view name);
  static std::int32_t GetConsumableCount();
  static Items GetConsumables();
  static void SetConsumable(std::shared_ptr<protocol::CountableItem> item);
  // The first consumable of the first kind with an amount above 0.
  static std::shared_ptr<const protocol::CountableItem> FindUsablePotion();
  static void ClearConsumables();
  // The three chosen consumables (one per kind); with persist the profile stores all three.
  static const std::string& GetChosenConsumable(int slot);
  static void SetChosenConsumable(int slot, std::string name, bool persist);
  static const std::string& GetChosenConsumable1() { return GetChosenConsumable(0); }
  static const std::string& GetChosenConsumable2() { return GetChosenConsumable(1); }
  static const std::string& GetChosenConsumable3() { return GetChosenConsumable(2); }
  static void SetChosenConsumable1(std::string name, bool persist) { SetChosenConsumable(0, std::move(name), persist); }
  static void SetChosenConsumable2(std::string name, bool persist) { SetChosenConsumable(1, std::move(name), persist); }
  static void SetChosenConsumable3(std::string name, bool persist) { SetChosenConsumable(2, std::move(name), persist); }
  static void StoreChosenConsumables();
  // The profile's hand-over and store of the three.
  static std::array<std::string, 3> GetSelections();
  static void SetSelections(const std::array<std::string, 3>& selections);
  static void SetFirstSelection(std::string text, bool save) { SetChosenConsumable1(std::move(text), save); }
  static const std::string& GetRoundPotion();
  static void SetRoundPotion(std::string name);

  // --- tutorial and server variables ---
  // A record held at step 50 with feature hint 1 shown, or any record once the tutorial was skipped.
  static bool IsTutorialDone();
  // Reconciles the profile's step with the server's (force: the local one is sent whatever the server holds).
  static void SendTutorial(bool force);
  static void RefreshAfterTutorial();
  static void RequestServerVars();
  static void OnServerVar(const RequestResult& result);
  // The request id, or 0 when nothing was sent (no record, the same value, a key the table lacks).
  static std::int32_t SetVar(const std::string& key, const std::string& value);
  static std::optional<std::string> GetVar(std::string_view key);
  // The variable read as an invariant float; false when missing or not a number.
  static bool TryGetVarFloat(std::string_view key, float& value);
  // The profile's rules asked again (the gems changed).
  static void RequestRulesRefresh();

  // --- stored clan values (user storage) ---
  static std::string GetStoredClanName();
  static void SetStoredClanName(std::string name, bool persist = true);
  static std::int32_t GetStoredClanRole();
  static void SetStoredClanRole(std::int32_t role, bool persist = true);
  static bool GetStoredRaidFlag();
  static void SetStoredRaidFlag(bool flag, bool persist = true);
  // Name empty and role NOVICE, both stored.
  static void ResetStoredClan();
  // The clan manager's names for the same values.
  static void SetClanName(std::string name, bool persist = true) { SetStoredClanName(std::move(name), persist); }
  static void SetClanRole(std::int32_t role, bool persist = true) { SetStoredClanRole(role, persist); }
  static std::int32_t StoredClanRole() { return GetStoredClanRole(); }
  static void SetWasInClanRaid(bool flag, bool persist = true) { SetStoredRaidFlag(flag, persist); }
  static void ResetClanInfo() { ResetStoredClan(); }

 private:
  struct StoredClan {
    bool loaded = false;
    std::string name;
    std::int32_t role = kNoviceRole;
    bool raidFlag = false;
  };

  protocol::ShortPlayer* Short() const;
  // The current state's short player (none without a state or a record).
  static const protocol::ShortPlayer* CurrentShort();
  StoredClan& Clan();
  std::int32_t Send(std::string_view command, const protocol::Message& message, ResultHandler answer = nullptr,
                    std::any state = {});
  void DetectNewCurrency(const protocol::CountableItem& item, const CurrencyTable& held);
  // This run's flag and the profile's.
  void MarkNewCurrency();

  Sender sender_;
  std::int32_t prevSeasonId_ = -1;
  std::int64_t banUntil_ = 0;
  std::int32_t leagueRating_ = 0;
  std::shared_ptr<protocol::Player> player_;
  std::map<std::string, std::string, std::less<>> serverVars_;
  std::array<std::string, 3> chosen_;
  std::string roundPotion_;
  StoredClan clan_;
  CurrencyTable offline_;
  bool newCurrency_ = false;
};

// The feature hints over the profile's mask and tutorial step and this state's hints variable
// (installed as `QuestHosts::featureHints`).
class PlayerStateHints : public FeatureHints::Hooks {
 public:
  int GetTutorialState() override;
  void SendPlayerVariable(const std::string& key, std::int32_t value) override;
  void RunTutorialCheck() override { PlayerState::RefreshAfterTutorial(); }
};

}  // namespace riposte
