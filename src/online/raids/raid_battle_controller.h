#pragma once
// Drives one raid battle screen for one battle: fills it from the battle (boss, time left,
// players, result), keeps it current from the raid pushes, opens the round window on the fight
// button and starts a round with what the player confirmed there (one start request at a time),
// turns an accepted start into the boss fight, posts the expiry reminders to the raid chat, asks
// for the battle once after the first reconnection, and leaves the battle on the exit button or
// when the client goes offline. Lives as long as its screen. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/raids/raid_battle_reminders.h"
#include "online/raids/raid_window.h"
#include "online/session/request_result.h"
#include "platform/engine/behaviour.h"
#include "protocol/raid_messages.h"

namespace riposte {

class FightSetup;
class PushRegistry;
class RaidBattleScreen;
class RaidNode;
class ServerTimeScheduler;

namespace protocol {
class Message;
}

// What the round window (window 29) is opened with: the time left for a round, the battle, the
// boss's definition (none without a raid node for the boss).
using RaidRoundWindowArgs = RaidWindowArgs;

// What the controller asks of the round window once it is open: the cool-down bar's range and the
// cool-down's end (the window ignores an end of 0 or less).
class RaidRoundWindowSetup {
 public:
  virtual ~RaidRoundWindowSetup() = default;
  virtual void SetProgressRange(std::int64_t fromMs, std::int64_t toMs) = 0;
  virtual void SetCoolDownEnd(std::int64_t serverMs) = 0;
};

class RaidBattleController {
 public:
  static constexpr int kTriggerBossFell = 38;
  static constexpr int kStartFailedCode = 10696;
  static constexpr int kNotEnoughGemsCode = 10004;
  static constexpr int kServerErrorCode = 1;
  // The round window raises this key with the gems to pay when the player starts a round.
  static constexpr int kStartRoundKey = 1;
  static constexpr int kRoundWindowId = 29;
  static constexpr int kLobbyPage = 2;
  static constexpr int kRaidChatChannel = 2;
  static constexpr int kTutorialDone = 50;
  static constexpr const char* kBossKilledTitle = "raid.battle.killed_title";
  static constexpr const char* kBossKilledText = "raid.battle.killed_unqualified";
  static constexpr const char* kConfirmCaption = "online.close";
  static constexpr const char* kFakePrefix = "Player";
  static constexpr std::int64_t kFakeIdBase = 4611686018427387903LL;

  // Where the controller's requests, pushes, windows and game steps go; an empty part takes the
  // game's own.
  struct Sources {
    // The request id, -1 when nothing was sent.
    std::function<std::int32_t(std::string_view command, const protocol::Message& message, ResultHandler callback)>
        send;
    std::function<PushRegistry*()> pushes;
    std::function<ServerTimeScheduler*()> scheduler;
    std::function<void(int code)> showError;
    std::function<void(int trigger)> fireTrigger;
    std::function<void(const std::string& title, const std::string& text)> showMessageBox;
    // Opens window 29; its start handler is called with the gems the player pays (none: 0).
    // False when the window did not open.
    std::function<bool(RaidRoundWindowArgs args, std::function<void(std::optional<int> gems)> onStart,
                       const std::function<void(RaidRoundWindowSetup&)>& setUp)>
        openRoundWindow;
    // Closes window 29 with no result when it is open.
    std::function<void()> closeRoundWindow;
    // The boss round's set-up for that boss (null without one), the won flag set.
    std::function<std::shared_ptr<FightSetup>(std::int32_t bossId, bool won)> bossFight;
    std::function<std::shared_ptr<const RaidNode>(std::int32_t bossId)> bossDefinition;
    std::function<bool(const std::shared_ptr<FightSetup>& setup)> startFight;
    // The profile holds that many gems; when not, the not-enough dialog shows.
    std::function<bool(int gems)> checkGems;
    std::function<bool()> dataValid;
    std::function<std::string()> roundConsumable;
    std::function<std::int64_t(const std::string& name)> consumableCount;
    std::function<void(int gems)> reportGemSkip;
    // The raid chat's line, marked unread.
    std::function<void(const std::string& text)> postRaidChat;
    std::function<void(bool on)> setBlocking;
    std::function<void()> resetLobby;
    std::function<void(const protocol::RaidBattleInfo& battle)> showLobby;
    std::function<int()> tutorialProgress;
    std::function<void(std::int64_t battleId)> setLastBattleId;
    // The player cache's name card of that player; null when not loaded.
    std::function<std::shared_ptr<const protocol::ShortPlayer>(std::int64_t playerId)> findPlayer;
    // Loads the name cards of the ids and calls back once they are there.
    std::function<void(const std::vector<std::int64_t>& ids, std::function<void()> loaded)> loadPlayers;
  };

  using BattlePtr = std::shared_ptr<const protocol::RaidBattleInfo>;

  RaidBattleController(RaidBattleScreen* screen, BattlePtr battle, Sources sources = {});
  ~RaidBattleController();
  RaidBattleController(const RaidBattleController&) = delete;
  RaidBattleController& operator=(const RaidBattleController&) = delete;

  void SetBattle(BattlePtr battle);
  void StartRound(std::optional<int> gems);
  // By value: the boss may be the shown battle's own, which the update replaces.
  void UpdateBoss(protocol::RaidBoss boss);
  void ShowCoolDown(std::int64_t serverMs);
  // Opens the round window for the battle (the fight button).
  void OnFightPressed(RaidBattleScreen* screen);
  void OnExitPressed(RaidBattleScreen* screen);
  // The client went offline.
  void OnLeave();
  // The client is online again with its player applied: the battle is asked for once.
  void OnReady();
  void Close();
  void Dispose();
  // The developer console's made-up players and the list's scroll.
  void AddFakePlayers(int count, bool withDamage);
  void ScrollPlayerList(int row, float seconds);

  // The answers and pushes.
  void OnBattleInfoAnswer(const RequestResult& result);
  void OnRoundStarted(const RequestResult& result);
  void OnRoundStartedWithGems(const RequestResult& result);
  void OnFinishRoundEvent(const RequestResult& result);
  void OnShortPlayer(const RequestResult& result);
  void OnPlayerChanged(const RequestResult& result);
  void OnBattleInfo(const RequestResult& result);
  void OnAllPlayersOut(const RequestResult& result);

  const BattlePtr& Battle() const { return battle_; }
  std::int32_t BossId() const { return bossId_; }
  bool RoundRequestPending() const { return roundRequestPending_; }
  bool IsDisposed() const { return disposed_; }
  const RaidBattleReminders* Reminders() const { return reminders_.get(); }
  const std::vector<std::int64_t>& FakePlayerIds() const { return fakePlayerIds_; }
  // The time left shown, refreshed each second by the screen.
  void RefreshTimer();
  // The boss's health at the last update, shared by every controller of the process, and the
  // hint's arming; put back for tests.
  static float LastBossHp();
  static void ResetShared();

 private:
  // The raid lobby with the battle's chat page in front.
  void ShowLobby();
  std::int32_t Send(std::string_view command, const protocol::Message& message, ResultHandler callback);
  void RefreshResult(const protocol::RaidBattleInfo& battle);
  void RefreshPlayers();
  void RefreshPlayer(const protocol::RaidBattlePlayer& entry);
  void RefreshMerged(const std::shared_ptr<const protocol::RaidBattlePlayer>& entry);
  void RequestPlayerNames();
  void ScheduleReminders();
  void PostReminder(const std::string& alias, const std::vector<std::string>& arguments);
  std::shared_ptr<FightSetup> BuildFightSetup();
  bool ScreenGone() const;
  PushRegistry* Pushes();
  ServerTimeScheduler* Scheduler();

  RaidBattleScreen* screen_;
  BattlePtr battle_;
  Sources sources_;
  std::int32_t bossId_ = 0;
  bool roundRequestPending_ = false;
  bool readyHooked_ = false;
  bool disposed_ = false;
  bool closing_ = false;
  std::unique_ptr<RaidBattleReminders> reminders_;
  std::vector<std::int64_t> fakePlayerIds_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
