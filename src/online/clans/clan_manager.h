#pragma once
// The player's own clan as the server last described it: every clan request of the game, the
// clan pushes applied to the cached clan, the stored clan values kept in step with it, and the
// events the clan windows, pages, feed and lobby listen to. One for the process (the online
// services' slot). Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/session/request_result.h"
#include "platform/engine/event.h"
#include "protocol/clan_messages.h"

namespace riposte {

class ClanRaidClient;
class QueuedNotice;

class ClanManager {
 public:
  // Chat channel of the clan's feed lines.
  static constexpr int kClanChannel = 3;
  static constexpr int kRoleLeader = 1;
  static constexpr int kRoleOfficer = 2;
  static constexpr int kRoleAdept = 3;
  static constexpr int kRoleNovice = 4;
  static constexpr int kTriggerClanChanged = 54;
  static constexpr int kHintClanChanged = 2;
  // The tab value a clan opened by id is shown on.
  static constexpr int kViewTab = 1;

  // The callers' completion: the request's result.
  using Callback = std::function<void(const RequestResult&)>;

  // What the manager reaches outside itself; every member may be empty (the default is the
  // game's: the one online client, the feed of the online services' slot, ...).
  struct Sources {
    std::function<std::int32_t(std::string_view command, const protocol::Message& message, ResultHandler answer)> send;
    // A line of the clan feed (text, channel, counted as unread).
    std::function<void(const std::string& text, int channel, bool unread)> addFeedMessage;
    // The error box of a failed request.
    std::function<void(std::int32_t code)> showError;
    // The box of a clan raid that ended while the player was away.
    std::function<void()> showRaidEndedBox;
    // The box of a request whose answer was lost or could not be read.
    std::function<void()> showNoAnswer;
    // The short player records of the members are at hand (or could not be had): then run.
    std::function<void(const protocol::PlayerIds& ids, std::function<void()> then)> fetchPlayers;
    std::function<void(int hint)> showHint;
    // Fires the quest trigger; true when a stage was queued (pending scripts then run).
    std::function<bool(int trigger)> fireTrigger;
    // Onto the notice queue.
    std::function<void(std::shared_ptr<QueuedNotice>)> queueNotice;
  };


  // Makes its raid client through the online hosts' clan raid part; follows the client going
  // offline.
  ClanManager();
  explicit ClanManager(Sources sources);
  ~ClanManager();
  ClanManager(const ClanManager&) = delete;
  ClanManager& operator=(const ClanManager&) = delete;

  // The online services' manager; null without one.
  static std::shared_ptr<ClanManager> Current();
  void SetSources(Sources sources) { sources_ = std::move(sources); }
  // Where the clan's feed lines go (the clan feed sets itself); the other sources stay.
  void SetFeedSink(std::function<void(const std::string& text, int channel, bool unread)> sink) {
    sources_.addFeedMessage = std::move(sink);
  }
  bool HasFeedSink() const { return static_cast<bool>(sources_.addFeedMessage); }
  // The seven pushes on a registry, to this manager (tests) or to the slot's when each arrives
  // (the online client's registry).
  void RegisterPushes(class PushRegistry& registry);
  static void RegisterSlotPushes(class PushRegistry& registry);

  engine::Event<std::shared_ptr<protocol::Clan>> OwnClanChanged;
  engine::Event<> OwnClanSet;
  engine::Event<> LeftClan;
  engine::Event<std::shared_ptr<protocol::ClanMember>> MemberJoined;
  engine::Event<std::int64_t> MemberLeft;
  engine::Event<std::int64_t> MemberKicked;
  engine::Event<std::shared_ptr<protocol::ClanMember>> MemberRoleChanged;

  // ---- queries ----
  const std::shared_ptr<protocol::Clan>& OwnClan() const { return ownClan_; }
  const std::shared_ptr<protocol::Clan>& get_OwnClan() const { return ownClan_; }
  // -1 without one.
  std::int64_t OwnClanId() const { return ownClanId_; }
  bool IsLoading() const { return loading_; }
  ClanRaidClient* RaidClient() const { return raidClient_.get(); }
  ClanRaidClient* get_RaidClient() const { return raidClient_.get(); }
  std::shared_ptr<protocol::ClanMember> FindMember(std::int64_t playerId) const;
  std::shared_ptr<protocol::PlayerIds> GetMemberIdList() const;
  // The members' short records through the player cache, then the callback; nothing without a clan.
  void GetMemberIds(std::function<void()> callback);
  // Window 37 on the tab; nothing without an own clan.
  void ShowOwnClanWindow(int tab);
  // Asks for the clan and opens window 37 (the own) or 38 with it.
  void ViewClan(std::int64_t clanId);
  bool IsInOpenRaid() const;
  bool IsInAnyRaid() const;

  // The older names the hub's button reads.
  bool HasPlayerClan() const { return ownClan_ != nullptr; }
  std::any GetPlayerClan() const;

  // ---- requests: the request id, or -1 ----
  std::int32_t RequestClanInfo(std::int64_t clanId, Callback callback = nullptr);
  // Ids below 1 send nothing.
  void TryRequestClanInfo(std::int64_t clanId, Callback callback = nullptr);
  std::int32_t CreateClan(const protocol::ClanCreateRequest& request, Callback callback = nullptr);
  std::int32_t JoinClan(std::int64_t clanId, Callback callback = nullptr);
  std::int32_t LeaveClan(Callback callback = nullptr);
  std::int32_t DisbandClan(Callback callback = nullptr);
  std::int32_t KickMember(std::int64_t playerId, Callback callback = nullptr);
  std::int32_t TransferLeadership(std::int64_t playerId, Callback callback = nullptr);
  std::int32_t ChangeRole(const protocol::ClanChangeRoleRequest& request, Callback callback = nullptr);
  std::int32_t UpdateProfile(const protocol::ClanProfile& profile, Callback callback = nullptr);
  std::int32_t FindClans(const std::string& name, bool required, Callback callback = nullptr);

  // ---- life cycle ----
  // After each login, with the player record's clan id (0: none).
  void LoadOwnClan(std::int64_t clanId);
  void ResetOwnClan();
  void SetOwnClan(std::shared_ptr<protocol::Clan> clan);
  void ApplyJoinInfo(const protocol::ClanJoinInfo& info);
  // The clan quest trigger for an adept.
  void OnClanChanged();
  void RecalculateRating();
  void NotifyClanChanged();
  void EndMembership(bool kicked);

  // ---- pushes ----
  void OnMemberJoined(const RequestResult& result);
  void OnMemberLeft(const RequestResult& result);
  void OnMemberKicked(const RequestResult& result);
  void OnMemberRating(const RequestResult& result);
  void OnProfileChanged(const RequestResult& result);
  void OnLeaderChanged(const RequestResult& result);
  void OnRoleChanged(const RequestResult& result);

  // Queues the notice that the player is no longer in the stored clan.
  static void QueueClanLeftNotice(std::int64_t playerId, const std::string& clanName);
  // The key by which the clan rating orders the members before it weights their ratings.
  static std::int32_t RatingKey(const protocol::ClanMember& member);
  // The weighted clan rating of the members: ordered by rating (stable), each position's weight
  // times the rating, truncated term by term.
  static std::int32_t WeightedRating(const std::vector<std::shared_ptr<protocol::ClanMember>>& members);

 private:
  std::int32_t Send(std::string_view command, const protocol::Message& message, ResultHandler answer);
  // The result ends here unless it is a success: a failure shows its error (none for a request
  // the session ended) and the caller hears nothing.
  bool Accept(const RequestResult& result, const char* what);
  void AddFeed(const std::string& text, bool unread);
  void AddMember(std::shared_ptr<protocol::ClanMember> member);
  void RemoveMember(std::int64_t playerId);
  void ShowError(std::int32_t code);
  // A request whose answer did not come in time or could not be read: it may still have been
  // applied, so the player reads that, never a refusal.
  void ShowNoAnswer(const char* text = "clan.no_answer");
  void Queue(std::shared_ptr<QueuedNotice> notice);
  void OnJoinReply(const RequestResult& result, const Callback& callback);
  // After a join or creation whose answer was lost: in a clan now, it is loaded and the caller
  // told as by the answer; else the no-answer box.
  void RereadAfterLostJoin(const Callback& callback);
  void OnPlayerReply(const RequestResult& result, const Callback& callback);
  static void Call(const Callback& callback, const RequestResult& result);
  void OnWentOffline() { ResetOwnClan(); }

  Sources sources_;
  std::int64_t ownClanId_ = -1;
  bool noAnswerShown_ = false;
  // The caller of a join the connection's end left unanswered, until the next login's record.
  Callback lostJoin_;
  std::shared_ptr<protocol::Clan> ownClan_;
  std::shared_ptr<ClanRaidClient> raidClient_;
  bool loading_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
