#pragma once
// The raid battle the player is part of, as the server last described it, and the player's raid
// flags: the raid state (0 no battle screen, 1 the battle screen shows a battle, 2 a round is
// fought), whether the player waits in the matcher, whether online raids are on. It applies the
// raid pushes, asks for and leaves battles, keeps the battle-end and cool-down entries of the
// online client's scheduler, and decides where the player goes when a battle starts or ends.
// Service slot 4; lives for the process. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/session/request_result.h"
#include "platform/engine/event.h"
#include "protocol/raid_messages.h"

namespace riposte {

class ServerTimeScheduler;
class WindowResult;

namespace protocol {
class Message;
}

class RaidClient {
 public:
  using BattlePtr = std::shared_ptr<const protocol::RaidBattleInfo>;
  using PlayerPtr = std::shared_ptr<const protocol::RaidBattlePlayer>;
  using PlayerList = std::vector<std::shared_ptr<protocol::RaidBattlePlayer>>;

  static constexpr int kStateNone = 0;
  static constexpr int kStateShown = 1;
  static constexpr int kStateRound = 2;
  static constexpr int kListScreen = 4;
  static constexpr int kFightScreen = 5;
  static constexpr int kStartScreen = 1;
  static constexpr int kTriggerBattleStarted = 36;
  static constexpr int kTriggerBattleLeft = 37;

  // Where the client's requests, screens and clock go; an empty part takes the game's own.
  struct Sources {
    // Sends with a time-out of 0; the request id, -1 when nothing was sent.
    std::function<std::int32_t(std::string_view command, const protocol::Message& message, ResultHandler callback)>
        send;
    std::function<ServerTimeScheduler*()> scheduler;
    std::function<int()> currentScreen;
    // Opens the raid battle screen on the held battle.
    std::function<void()> openBattleScreen;
    std::function<void(int trigger)> fireTrigger;
    // Shows the battle-over dialog (its text alias given).
    std::function<void(const std::string& textAlias)> showBattleOverDialog;
    // Shows a toast with a title alias and a text alias; the tap takes the player to the battle.
    std::function<void(const std::string& title, const std::string& text)> showToast;
    // A fight of a kind other than 0 is running.
    std::function<bool()> fightRunning;
    // Ends the fight of the fight screen as lost, when one runs and has not finished.
    std::function<void()> endFightAsLost;
    // The id of the battle left last (kept across restarts); empty: the user storage's.
    std::function<std::int64_t()> lastLeftBattleId;
    std::function<void(std::int64_t)> setLastLeftBattleId;
    // The game has a fight for that boss id.
    std::function<bool(std::int32_t bossId)> bossFight;
    // The key text of that boss's fight set-up ("first|second|third"); empty without one.
    std::function<std::string(std::int32_t bossId)> bossFightKey;
  };
  // What a left battle tells the scripts as the fight's result: the own entry had a reward or not.
  static constexpr const char* kLeftWithReward = "raid_rewarded";
  static constexpr const char* kLeftWithoutReward = "raid_unrewarded";

  RaidClient();
  ~RaidClient();
  RaidClient(const RaidClient&) = delete;
  RaidClient& operator=(const RaidClient&) = delete;

  // The slot's client; made on first use.
  static RaidClient& Instance();
  // The newest live client without making one; null before any was made.
  static RaidClient* Existing();
  void SetSources(Sources sources) { sources_ = std::move(sources); }
  const Sources& GetSources() const { return sources_; }

  engine::Event<int> StateChanged;
  engine::Event<> MatcherJoined;
  engine::Event<> MatcherLeft;
  engine::Event<> OnlineChanged;

  const BattlePtr& Battle() const { return battle_; }
  int State() const { return state_; }
  bool IsOnline() const { return isOnline_; }
  bool InMatcher() const { return inMatcher_; }
  bool ShowBattleOnNextScreen() const { return showOnNextScreen_; }
  void SetShowBattleOnNextScreen(bool show) { showOnNextScreen_ = show; }
  const std::optional<std::int64_t>& PendingCoolDownEnd() const { return pendingCoolDownEnd_; }
  std::int32_t ListPosition() const { return listPosition_; }
  void SetListPosition(std::int32_t position) { listPosition_ = position; }

  // Raises StateChanged on every call, also with the same state.
  void SetState(int state);
  // Raises OnlineChanged only on a change.
  void SetOnline(bool online);
  void SetBoss(std::shared_ptr<protocol::RaidBoss> boss);
  bool IsInRaid() const;
  bool CanJoinMatcher() const;

  // The first entry of the own player; without one a fresh entry (not put into the list).
  static PlayerPtr FindOwnPlayer(const PlayerList& players);
  // The stored entry of the same player is replaced unless the new one did less damage; an
  // unknown player is not added.
  static void MergePlayer(protocol::RaidBattleInfo* battle, const PlayerPtr& entry);
  void MergePlayerIntoBattle(const PlayerPtr& entry);
  // Equal damage shares a place and the next place skips the shared ones; -1 when absent.
  static std::int32_t GetPlace(const PlayerList& players, std::int64_t playerId);
  // The place of every entry, in list order, from one sort (the same places as GetPlace).
  static std::vector<std::int32_t> GetPlaces(const PlayerList& players);

  std::int32_t JoinMatcher(std::int32_t raidId, ResultHandler callback);
  void LeaveMatcher(bool send);

  void RequestBattleInfo(std::optional<std::int64_t> battleId);
  void ApplyBattleInfo(BattlePtr info, std::optional<std::int64_t> coolDownEnd);
  // Takes the battle's id as left once (kept across restarts); trigger 37 when asked.
  void LeaveBattle(bool fireTrigger);
  void ClearBattle();
  void CheckBattleOver(bool silent);
  void RefreshItemsBeforeFirstRound(const protocol::RaidBattleInfo& battle);
  void RequestPlayerNames();

  void SetCoolDownTimer(std::int64_t finishMs);
  void ClearCoolDownTimer();
  // The pending cool-down end once, to whoever shows it next.
  std::optional<std::int64_t> TakePendingCoolDownEnd();

  // Handlers: the answers and pushes.
  void OnBattleInfo(const RequestResult& result);
  void OnBattleStarted(const RequestResult& result);
  void OnBattleFinished(const RequestResult& result);
  void OnFinishRoundEvent(const RequestResult& result);
  void OnPlayerChanged(const RequestResult& result);
  void OnCountableItems(const RequestResult& result);
  // Gone offline in a round on screen 2 or 5, the window then up opens the battle screen when
  // it closes with 1.
  void OnWentOffline();
  void OnWindowResult(WindowResult result);
  void OnScreenChanged(int screen);
  void OnScreenChangedOnce(int screen);
  void OnBattleEndTimer();
  void OnCoolDownOver();
  // The number of cool-down cues played (the sound itself is the game's).
  int CoolDownCues() const { return coolDownCues_; }
  // The chat line that a player left; the server's name stays literal text.
  static std::string PlayerLeftText(const std::string& displayName);
  // Battle-over texts: the alias prefix followed by 1 to 5.
  static std::string BattleOverTextAlias(int variant);

  // The pushes of the raid battle, for the online client's registry.
  static void RegisterPushes(class PushRegistry& registry);

  // The names the callers already use.
  static bool IsAvailable() { return Instance().IsOnline(); }
  static void SetRaidAvailable(bool available) { Instance().SetOnline(available); }
  static engine::Event<>& AvailabilityChanged() { return Instance().OnlineChanged; }
  static BattlePtr BattleInfo() { return Instance().Battle(); }
  static void SetResultPending(bool pending) { Instance().SetShowBattleOnNextScreen(pending); }
  static bool IsResultPending() { return Instance().ShowBattleOnNextScreen(); }
  static int GetState() { return Instance().State(); }
  static std::optional<std::int64_t> TimeOf(const std::shared_ptr<const protocol::Timestamp>& stamp);

 private:
  std::int32_t Send(std::string_view command, const protocol::Message& message, ResultHandler callback);
  ServerTimeScheduler* Scheduler();
  int CurrentScreen();
  void OpenBattleScreen();
  // The battle toast's tap: the windows down to the pinned one closed, then the held battle's
  // screen over screen 4.
  static void GoToBattle();
  void FireTrigger(int trigger);
  std::string BossFightKey(std::int32_t bossId) const;
  // The quest scripts' context names the boss's fight and the given result text.
  void FillScriptContext(std::int32_t bossId, const std::string& resultText) const;
  bool FightRunning();
  // Not while a fight runs.
  void ShowBattleToast(const std::string& title, const std::string& text);
  // The end's toast, shown over a running fight too.
  void ShowBattleOverToast();
  void ShowToastNow(const std::string& title, const std::string& text);
  void EndFightAsLost();
  void ScheduleBattleEnd(const protocol::RaidBattleInfo& info);
  bool HasBossFight(std::int32_t bossId) const;
  std::int64_t LastLeftBattleId();
  void SetLastLeftBattleId(std::int64_t id);

  Sources sources_;
  BattlePtr battle_;
  int state_ = kStateNone;
  bool isOnline_ = false;
  bool showOnNextScreen_ = false;
  bool inMatcher_ = false;
  std::int32_t listPosition_ = 0;
  std::optional<std::int64_t> pendingCoolDownEnd_;
  int coolDownCues_ = 0;
  bool screenOnceArmed_ = false;
  engine::Delegate<void()> battleEndAction_;
  engine::Delegate<void()> coolDownAction_;
};

}  // namespace riposte
