#pragma once
// The own clan's raids, worked on in place in the clan record the clan manager hands in, and the
// only sender of the clan raid requests (create, join, leave, remove a member, start, disband).
// It applies their answers and the clan raid pushes, raises one event per kind of change, keeps
// the player state's was-in-clan-raid flag current, shows a toast when another member opens a
// raid, and feeds the raid room's reminder (notice group 2). One per clan manager. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/online_hosts.h"
#include "online/session/request_result.h"
#include "platform/engine/event.h"
#include "profile/raid_node.h"
#include "protocol/clan_messages.h"
#include "rules/notice_queue.h"
#include "ui/windows/window_manager.h"

namespace riposte {

class PushRegistry;

class ClanRaidClient {
 public:
  using RaidPtr = std::shared_ptr<protocol::ClanRaid>;
  using RaidList = std::vector<RaidPtr>;
  using RaidCallback = std::function<void(const RaidPtr&)>;
  using StartCallback = std::function<void()>;
  using DisbandCallback = std::function<void(std::int64_t)>;

  static constexpr int kReminderGroup = 2;
  // The lobby page the go-to-raid answer brings up: the clan chat with the raid's notice.
  static constexpr int kLobbyClanPage = 3;
  static constexpr int kListScreen = 4;
  static constexpr int kRoomWindow = 34;
  static constexpr int kLobbyRaidPage = 3;
  static constexpr int kToastFontSize = 45;
  static constexpr int kToastEmblemSize = 3;
  static constexpr const char* kExistsTitle = "clan.raid.exists.title";
  static constexpr const char* kExistsBody = "clan.raid.exists.text";
  static constexpr const char* kGoToRaid = "clan.raid.go_to";
  static constexpr const char* kSecondCaption = "online.close";
  static constexpr const char* kToastPrefix = "clan.raid.toast.prefix";
  static constexpr const char* kToastSuffix = "clan.raid.toast.suffix";
  // Names a blocking raid's leader who is no longer in the clan.
  static constexpr const char* kUnknownLeader = "clan.raid.unknown_leader";

  // Where the client's requests, player and screens go; an empty part takes the game's own.
  struct Sources {
    // Sends with a time-out of 0 and the caller's callback as user state; the request id or -1.
    std::function<std::int32_t(std::string_view command, const protocol::Message& message, ResultHandler answer,
                               std::any userState)>
        send;
    std::function<std::int64_t()> localPlayerId;
    std::function<bool()> inClan;
    std::function<std::int32_t()> dan;
    std::function<void(bool flag)> setWasInClanRaid;
    // In the raid matcher or in a raid battle that is not over.
    std::function<bool()> busyInRaid;
    // A fight of a kind other than 0 is running.
    std::function<bool()> fightRunning;
    std::function<std::shared_ptr<const RaidBossDef>(std::int32_t bossId)> bossDef;
    // The member's display name; empty when the clan does not hold the member.
    std::function<std::optional<std::string>(std::int64_t playerId)> memberName;
    // The invitation toast: its one line, the clan's emblem and the go-to-raid result.
    std::function<void(const std::string& line, const std::string& emblem, std::function<void(int)> result)>
        showToast;
    // The raid-exists box: title alias, literal body, the result (1 go to the raid, 0 not).
    std::function<void(const std::string& body, std::function<void(int)> result)> showExistsBox;
    std::function<void(std::int32_t code)> showError;
    // The raid lobby brought up on its raid page.
    std::function<void()> openLobbyRaidPage;
    // The raid room reminder's test parts and its show step.
    std::function<int()> currentScreen;
    std::function<bool()> windowsOpen;
    std::function<bool()> raidsOnline;
    std::function<void(const RaidPtr& raid)> openRoom;
    std::function<NoticeQueue*()> notices;
  };

  ClanRaidClient();
  ~ClanRaidClient();
  ClanRaidClient(const ClanRaidClient&) = delete;
  ClanRaidClient& operator=(const ClanRaidClient&) = delete;

  // The clan manager's client; null without a clan manager.
  static ClanRaidClient* Current();
  // How the clan manager makes this client and tells it of each own clan (`OnlineHosts::clanRaids`).
  static ClanRaidHosts MakeHosts();
  // The clan raid pushes, dispatched to the current client when they arrive.
  static void RegisterPushes(PushRegistry& registry);

  void SetSources(Sources sources) { sources_ = std::move(sources); }
  // Expires when the client is gone, for listeners that may outlive it.
  std::weak_ptr<bool> AliveToken() const { return alive_; }

  engine::Event<const RaidList&> RaidsReset;
  engine::Event<const RaidPtr&> RaidChanged;
  engine::Event<const RaidPtr&> RaidAdded;
  engine::Event<std::int64_t> RaidRemoved;

  // None keeps the previous clan and raises nothing.
  void SetClan(std::shared_ptr<protocol::Clan> clan);
  const std::shared_ptr<protocol::Clan>& GetClan() const { return clan_; }
  // A new list of the clan's raids; empty without a clan.
  RaidList CopyRaids() const;

  // Requests; no time-out, so an unanswered one never calls back.
  void Request(std::int32_t bossId, RaidCallback callback);
  void JoinRaid(std::int64_t raidId, RaidCallback callback);
  void LeaveRaid(RaidCallback callback);
  void KickMember(std::int64_t playerId, RaidCallback callback);
  void StartBattle(StartCallback callback);
  void DisbandRaid(DisbandCallback callback);

  // Queries over the stored clan: false or null without one.
  RaidPtr FindRaid(std::int64_t raidId) const;
  RaidPtr FindRaidByBoss(std::int32_t bossId) const;
  bool IsLeader(const protocol::ClanRaid* raid) const;
  bool IsMember(const protocol::ClanRaid* raid) const;
  bool IsInAnyRaid() const;
  RaidPtr GetOwnRaid() const;
  bool IsInOpenRaid() const;
  std::shared_ptr<const RaidBossDef> GetBossDef(const protocol::ClanRaid* raid) const;

  // RaidChanged once for every raid, in list order.
  void RefreshAllRaids();

  // List changes. A raid is held once per id: adding one whose id is held replaces it.
  void AddRaid(const RaidPtr& raid);
  void UpdateRaid(const RaidPtr& raid);
  void RemoveRaid(std::int64_t raidId);

  // Answers.
  void OnCreateReply(const RequestResult& result);
  void OnRaidReply(const RequestResult& result);
  void OnStartReply(const RequestResult& result);
  void OnDisbandReply(const RequestResult& result);
  // Pushes.
  void OnRaidCreatedPush(const RequestResult& result);
  void OnRaidChangedPush(const RequestResult& result);
  void OnRaidRemovedPush(const RequestResult& result);

  // Not 0: the raid lobby on its raid page.
  void OnGoToRaidResult(int result);

  // The raid room's reminder: queued unless one of group 2 is parked.
  void RemindRaidRoom();
  // Screen change: queue again, then retry; window close: only retry.
  void RemindAndRetry();
  void RetryReminder();

 private:
  std::int32_t Send(std::string_view command, const protocol::Message& message, ResultHandler answer,
                    std::any userState);
  std::int64_t LocalPlayerId() const;
  bool InClan() const;
  void SetWasInClanRaid(bool flag);
  void ShowError(std::int32_t code);
  NoticeQueue* Notices();
  void ReplaceRaid(const RaidPtr& raid);
  RaidPtr HeldOr(const RaidPtr& raid) const;
  bool ToastBlocked(const protocol::ClanRaid& raid) const;
  void ShowInvitation(const protocol::ClanRaid& raid);
  void HookScreens();
  void OnScreenChanged(int screen);
  void OnWindowClosed(const WindowRef& window);

  Sources sources_;
  std::shared_ptr<protocol::Clan> clan_;
  bool hooked_ = false;
  // Reminders still queued after the client is gone find no raid.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The raid room's reminder: shows on the list screen with no window open while raids are
// online; shown, it opens the raid room for the own raid when that is not in battle.
class RaidRoomNotice : public QueuedNotice {
 public:
  static constexpr int kGroup = ClanRaidClient::kReminderGroup;
  static constexpr int kListScreen = ClanRaidClient::kListScreen;
  static constexpr int kRaidWindow = ClanRaidClient::kRoomWindow;
  // The current screen, whether a window is open, whether raids are online and the room's
  // opening; an empty part takes the game's own.
  struct Sources {
    std::function<int()> currentScreen;
    std::function<bool()> raidAvailable;
    std::function<bool()> windowsOpen;
    std::function<ClanRaidClient::RaidPtr()> ownRaid;
    std::function<void(const ClanRaidClient::RaidPtr&)> openRoom;
  };
  explicit RaidRoomNotice(Sources sources = {}) : QueuedNotice(kGroup, 0), sources_(std::move(sources)) {}
  bool CanShow() override;
  void Show() override;

 private:
  Sources sources_;
};
using ClanRaidNotice = RaidRoomNotice;

}  // namespace riposte
