/*
 * Keeps the player's own clan record in step with the server and carries the clan requests.
 * Requests go out through Send; their answers pass Accept, which reports failures, before they
 * change anything. Joins, leaves and logins replace or drop the whole record, while server pushes
 * edit it in place, and changes of the record are announced through NotifyClanChanged or
 * ResetOwnClan. PlayerState holds the clan name, role and raid flag last seen, which the first
 * notification after a login compares with the fresh record. A set member of sources_ takes the
 * place of the game's service.
 */
#include "online/clans/clan_manager.h"
#include "ui/text/server_text.h"

#include <algorithm>
#include <utility>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/log.h"
#include "online/clans/clan_notices.h"
#include "online/clans/clan_permissions.h"
#include "online/clans/clan_texts.h"
#include "online/clans/short_clan_cache.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/session/push_registry.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "quests/feature_hints.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using protocol::Command;

// Looked up on each use, not stored: the hosts can be installed after the manager is made.
const ClanRaidHosts& RaidHosts() { return OnlineHosts::Current().clanRaids; }

int RoleOf(const protocol::ClanMember& member) { return static_cast<int>(member.get_role()); }

// An absent member or name gives an empty string, so feed texts can be filled without a check.
std::string NameOf(const protocol::ClanMember* member) {
  return member && member->get_display_name() ? *member->get_display_name() : std::string();
}

}  // namespace

ClanManager::ClanManager() : ClanManager(Sources{}) {}

ClanManager::ClanManager(Sources sources) : sources_(std::move(sources)) {
  // With no maker installed yet the raid client stays empty here, and SetOwnClan tries again.
  if (RaidHosts().make) raidClient_ = RaidHosts().make(*this);
  OnlineClient::WentOffline().Add(this, &ClanManager::OnWentOffline);
}

// Answers still on their way hold a weak pointer to alive_ and test it before they touch the
// manager; it expires with the member. The offline event holds a plain pointer to this object, so
// it has to be removed by hand, or the event would call a destroyed manager.
ClanManager::~ClanManager() {
  *alive_ = false;
  OnlineClient::WentOffline().RemoveAll(this);
}

std::shared_ptr<ClanManager> ClanManager::Current() { return OnlineServices::Current().Clans(); }

// Binds the handlers to this one manager, unlike RegisterSlotPushes, which looks the manager up
// for each push. The two lists cover the same seven commands, so a new push belongs in both.
void ClanManager::RegisterPushes(PushRegistry& registry) {
  registry.Add(Command::ClanMemberJoined, ResultListener::Of(this, &ClanManager::OnMemberJoined));
  registry.Add(Command::ClanMemberLeft, ResultListener::Of(this, &ClanManager::OnMemberLeft));
  registry.Add(Command::ClanMemberKicked, ResultListener::Of(this, &ClanManager::OnMemberKicked));
  registry.Add(Command::ClanMemberRatingChanged, ResultListener::Of(this, &ClanManager::OnMemberRating));
  registry.Add(Command::ClanProfileChanged, ResultListener::Of(this, &ClanManager::OnProfileChanged));
  registry.Add(Command::ClanLeaderChanged, ResultListener::Of(this, &ClanManager::OnLeaderChanged));
  registry.Add(Command::ClanRoleChanged, ResultListener::Of(this, &ClanManager::OnRoleChanged));
}

// Registers handlers that belong to no single manager: each push finds the current one when it
// arrives. The registration therefore stays valid when the manager is replaced, and a push that
// finds no manager is dropped.
void ClanManager::RegisterSlotPushes(PushRegistry& registry) {
  using Handler = void (ClanManager::*)(const RequestResult&);
  const std::pair<std::string_view, Handler> pushes[] = {
      {Command::ClanMemberJoined, &ClanManager::OnMemberJoined},
      {Command::ClanMemberLeft, &ClanManager::OnMemberLeft},
      {Command::ClanMemberKicked, &ClanManager::OnMemberKicked},
      {Command::ClanMemberRatingChanged, &ClanManager::OnMemberRating},
      {Command::ClanProfileChanged, &ClanManager::OnProfileChanged},
      {Command::ClanLeaderChanged, &ClanManager::OnLeaderChanged},
      {Command::ClanRoleChanged, &ClanManager::OnRoleChanged}};
  for (const auto& push : pushes) {
    // Copied out of the array because the lambda runs long after this function's local table is
    // gone.
    const Handler handler = push.second;
    registry.Add(push.first, [handler](const RequestResult& result) {
      if (const auto clans = Current()) (clans.get()->*handler)(result);
    });
  }
}

// ---- queries ----

std::shared_ptr<protocol::ClanMember> ClanManager::FindMember(std::int64_t playerId) const {
  // Searches the held record only; null means either no clan or no such member, so callers that
  // must tell these apart test ownClan_ first.
  return ownClan_ ? ownClan_->FindMember(playerId) : nullptr;
}

// Gives an empty list, never null, when there is no clan.
std::shared_ptr<protocol::PlayerIds> ClanManager::GetMemberIdList() const {
  auto ids = std::make_shared<protocol::PlayerIds>();
  if (!ownClan_) return ids;
  for (const auto& member : ownClan_->get_members()) {
    if (member) ids->get_values().push_back(member->get_player_id());
  }
  return ids;
}

// Has the short player records of the members fetched, then runs the callback; the ids themselves
// are not handed over. Without a clan the callback is not called at all. With no player cache it
// runs at once, inside this call, so callers must be ready for both orders.
void ClanManager::GetMemberIds(std::function<void()> callback) {
  if (!ownClan_) return;
  const auto ids = GetMemberIdList();
  std::weak_ptr<bool> alive = alive_;
  auto then = [alive, callback = std::move(callback)] {
    if (alive.lock() && callback) callback();
  };
  if (sources_.fetchPlayers) {
    sources_.fetchPlayers(*ids, std::move(then));
    return;
  }
  const auto players = OnlinePlayers::Current();
  if (!players) {
    then();
    return;
  }
  players->Get(*ids, PlayersCallback([then](std::shared_ptr<const protocol::ShortPlayers>) { then(); }));
}

// The window gets the shared record itself, not a copy, so later pushes change the object it
// holds.
void ClanManager::ShowOwnClanWindow(int tab) {
  if (ownClan_) WindowHelpers::ShowClanWindow37(std::any(ownClan_), tab);
}

void ClanManager::ViewClan(std::int64_t clanId) {
  std::weak_ptr<bool> alive = alive_;
  // The record is fetched afresh even for the own clan. Which window opens is decided when the
  // answer arrives, so a join or leave made while waiting counts.
  RequestClanInfo(clanId, [this, alive](const RequestResult& result) {
    if (!alive.lock()) return;
    const auto clan = result.GetPayload<protocol::Clan>();
    if (!clan) return;
    if (clan->get_clan_id() == ownClanId_) {
      WindowHelpers::ShowClanWindow37(std::any(clan), kViewTab);
    } else {
      WindowHelpers::ShowClanWindow38(std::any(clan), kViewTab);
    }
  });
}

// A host that is not installed counts as not being in a raid.
bool ClanManager::IsInOpenRaid() const {
  return RaidHosts().isInOpenRaid && RaidHosts().isInOpenRaid(*this);
}

bool ClanManager::IsInAnyRaid() const {
  return RaidHosts().isInAnyRaid && RaidHosts().isInAnyRaid(*this);
}

// Without a clan the result is an empty std::any, not one holding a null pointer, so has_value()
// alone tells whether there is a clan.
std::any ClanManager::GetPlayerClan() const {
  if (!ownClan_) return {};
  return std::any(ownClan_);
}

// ---- requests ----

std::int32_t ClanManager::Send(std::string_view command, const protocol::Message& message, ResultHandler answer) {
  // Returns a negative number when nothing was sent. With no client the answer handler is never
  // called, so a caller that must react to this checks the return value, as RereadAfterLostJoin
  // does.
  if (sources_.send) return sources_.send(command, message, std::move(answer));
  if (!OnlineClient::Existing()) return -1;
  // A clan window may wait on the answer: the command's time-out ends it.
  return OnlineClient::SendWithTimeout(command, message, std::move(answer));
}

void ClanManager::ShowError(std::int32_t code) {
  if (sources_.showError) {
    sources_.showError(code);
    return;
  }
  ServerErrorDialog::ShowOnce(code);
}

void ClanManager::Queue(std::shared_ptr<QueuedNotice> notice) {
  if (sources_.queueNotice) {
    sources_.queueNotice(std::move(notice));
    return;
  }
  NoticeQueue::Instance().Enqueue(std::move(notice));
}

// Tells the player that the outcome is unknown. noAnswerShown_ is set before the box opens and
// cleared when it closes, so three requests that time out together give one box, and the first
// one's text is the one shown.
void ClanManager::ShowNoAnswer(const char* text) {
  // One box however many requests went unanswered together.
  if (sources_.showNoAnswer) {
    sources_.showNoAnswer();
    return;
  }
  if (noAnswerShown_) return;
  noAnswerShown_ = true;
  std::weak_ptr<bool> alive = alive_;
  WindowHelpers::ShowMessageBox(Localization::Get(ClanTexts::kNoAnswerTitle), Localization::Get(text),
                                Localization::Get(ClanTexts::kConfirm), std::nullopt,
                                [this, alive](const WindowResult&) {
                                  if (alive.lock()) noAnswerShown_ = false;
                                },
                                1, 0, false, false, {}, 0);
}

// Sorts a reply into four cases: success gives true, a request ended by the session is only
// logged, a time-out shows the shared box, and any other code shows the server's error. On false
// the player has been told where needed and the caller just returns, so callbacks of the
// pass-through requests hear successes only.
bool ClanManager::Accept(const RequestResult& result, const char* what) {
  if (result.IsOk()) return true;
  // The session's lost-connection dialog speaks for a request it ended.
  if (result.IsCode102()) {
    Log::Warning(std::string("Clan: ") + what + " ended with the session (" + result.GetCodeText() + ")");
    return false;
  }
  // No answer in time while the connection stays: the request may have been applied.
  if (result.IsTimeout()) {
    Log::Warning(std::string("Clan: ") + what + " had no answer in time");
    ShowNoAnswer();
    return false;
  }
  Log::Error(std::string("Clan: ") + what + " failed with " + result.GetCodeText());
  ShowError(result.GetCode());
  return false;
}

// Runs a caller's completion so that a std::exception from it is logged and goes no further. The
// steps after it, such as OwnClanSet in OnJoinReply or EndMembership in OnPlayerReply, then still
// happen. Exceptions of other types pass through.
void ClanManager::Call(const Callback& callback, const RequestResult& result) {
  if (!callback) return;
  try {
    callback(result);
  } catch (const std::exception& e) {
    Log::Error(std::string("Clan: a completion failed: ") + e.what());
  }
}

// Every pass-through reply hands the caller its result.
#define RIPOSTE_CLAN_PASS(what)                                                  \
  [this, alive = std::weak_ptr<bool>(alive_), callback](const RequestResult& r) { \
    if (!alive.lock() || !Accept(r, what)) return;                               \
    Call(callback, r);                                                           \
  }

std::int32_t ClanManager::RequestClanInfo(std::int64_t clanId, Callback callback) {
  protocol::Int64 request;
  request.set_value(clanId);
  return Send(Command::GetClan, request, RIPOSTE_CLAN_PASS("the clan"));
}

void ClanManager::TryRequestClanInfo(std::int64_t clanId, Callback callback) {
  // Clan ids start at 1; 0 and the -1 that ResetOwnClan stores mean no clan. Such an id sends
  // nothing and the callback is not called.
  if (clanId < 1) return;
  RequestClanInfo(clanId, std::move(callback));
}

// Creating a clan also makes the player a member, so its answer takes the same path as a join, the
// handling of lost answers included.
std::int32_t ClanManager::CreateClan(const protocol::ClanCreateRequest& request, Callback callback) {
  std::weak_ptr<bool> alive = alive_;
  return Send(Command::CreateClan, request, [this, alive, callback](const RequestResult& r) {
    if (alive.lock()) OnJoinReply(r, callback);
  });
}

std::int32_t ClanManager::JoinClan(std::int64_t clanId, Callback callback) {
  protocol::Int64 request;
  request.set_value(clanId);
  std::weak_ptr<bool> alive = alive_;
  return Send(Command::JoinClan, request, [this, alive, callback](const RequestResult& r) {
    if (alive.lock()) OnJoinReply(r, callback);
  });
}

std::int32_t ClanManager::LeaveClan(Callback callback) {
  std::weak_ptr<bool> alive = alive_;
  return Send(Command::LeaveClan, protocol::NullDTO(), [this, alive, callback](const RequestResult& r) {
    if (alive.lock()) OnPlayerReply(r, callback);
  });
}

// Ends membership just as leaving does, so both share OnPlayerReply.
std::int32_t ClanManager::DisbandClan(Callback callback) {
  std::weak_ptr<bool> alive = alive_;
  return Send(Command::DisbandClan, protocol::NullDTO(), [this, alive, callback](const RequestResult& r) {
    if (alive.lock()) OnPlayerReply(r, callback);
  });
}

// The answer does not touch the member list; the record changes when the server's push reaches
// OnMemberKicked. Role, leader and profile changes work the same way.
std::int32_t ClanManager::KickMember(std::int64_t playerId, Callback callback) {
  protocol::Int64 request;
  request.set_value(playerId);
  return Send(Command::KickClanMember, request, RIPOSTE_CLAN_PASS("the kick"));
}

std::int32_t ClanManager::TransferLeadership(std::int64_t playerId, Callback callback) {
  protocol::Int64 request;
  request.set_value(playerId);
  return Send(Command::TransferClanLeadership, request, RIPOSTE_CLAN_PASS("the hand-over"));
}

std::int32_t ClanManager::ChangeRole(const protocol::ClanChangeRoleRequest& request, Callback callback) {
  return Send(Command::ChangeClanRole, request, RIPOSTE_CLAN_PASS("the role change"));
}

std::int32_t ClanManager::UpdateProfile(const protocol::ClanProfile& profile, Callback callback) {
  return Send(Command::UpdateClanProfile, profile, RIPOSTE_CLAN_PASS("the profile"));
}

std::int32_t ClanManager::FindClans(const std::string& name, bool required, Callback callback) {
  protocol::ClanFindRequest request;
  request.set_name(name);
  request.set_required(required);
  return Send(Command::FindClans, request, RIPOSTE_CLAN_PASS("the search"));
}

#undef RIPOSTE_CLAN_PASS

// Separates a refused join from one whose outcome is unknown. A refusal goes to Accept. A session
// that ended parks the caller in lostJoin_ for the next login, and a time-out or an unreadable
// success reads the player again. Only a readable success is applied directly.
void ClanManager::OnJoinReply(const RequestResult& result, const Callback& callback) {
  const auto info = result.IsOk() ? result.GetPayload<protocol::ClanJoinInfo>() : nullptr;
  if (result.IsOk() && !info) Log::Error("Clan: a join answer without its information");
  // A join whose answer was lost or unreadable may have been applied: the player's record says
  // whether it was, before the player is offered to join again.
  if (result.IsCode102()) {
    // The connection ended with the join unanswered: the next login's record tells whether it
    // was taken (LoadOwnClan).
    Log::Warning("Clan: the join ended with the connection; the next login tells whether it was taken");
    // An empty callback is replaced by one that does nothing, because a non-empty lostJoin_ is
    // also the mark that a join is unresolved. Stored empty, LoadOwnClan could not tell it from no
    // join at all.
    lostJoin_ = callback ? callback : Callback([](const RequestResult&) {});
    return;
  }
  if (!info && (result.IsOk() || result.IsTimeout())) {
    Log::Warning("Clan: the join had no readable answer; reading the player again");
    RereadAfterLostJoin(callback);
    return;
  }
  // Past this line info is not null: a success without it has already left through the reread
  // above, and Accept stops every failure.
  if (!Accept(result, "the join")) return;
  ApplyJoinInfo(*info);
  Call(callback, result);
  // SetOwnClan has raised this event already, but before the player's record, clan name and role
  // were stored. Listeners called here see them in place.
  OwnClanSet.Invoke();
}

// Finds out whether a join took effect in two steps: the player's record gives the clan id, then
// that clan is fetched and applied as a join. For example, id 0 means the join was not taken and
// may be tried again, while id 42 leads to a request for clan 42. When a step fails, the player is
// told there was no answer and the callback is not run.
void ClanManager::RereadAfterLostJoin(const Callback& callback) {
  std::weak_ptr<bool> alive = alive_;
  const std::int32_t sent =
      Send(Command::GetPlayer, protocol::NullDTO(), [this, alive, callback](const RequestResult& read) {
        if (!alive.lock()) return;
        const auto players = read.IsOk() ? read.GetPayload<protocol::ExtendedPlayer>() : nullptr;
        const auto player = players ? players->get_primary_player() : nullptr;
        if (!player) {
          ShowNoAnswer();
          return;
        }
        const auto pub = player->get_public_player();
        const auto shortPlayer = pub ? pub->get_short_player() : nullptr;
        // A record missing at either level counts as clan 0, the same as a player without a clan.
        const std::int64_t clanId = shortPlayer ? shortPlayer->get_clan_id() : 0;
        if (clanId <= 0) {
          // Not taken: the join can be tried again.
          PlayerState::Apply(player);
          ShowNoAnswer(ClanTexts::kJoinNotTaken);
          return;
        }
        PlayerState::Apply(player);
        const std::int32_t asked = Send(Command::GetClan, [clanId] {
          protocol::Int64 request;
          request.set_value(clanId);
          return request;
        }(), [this, alive, callback](const RequestResult& got) {
          if (!alive.lock()) return;
          const auto clan = got.IsOk() ? got.GetPayload<protocol::Clan>() : nullptr;
          if (!clan) {
            ShowNoAnswer();
            return;
          }
          Log::Info("Clan: the lost join had been applied");
          // Built without a player, since the record read in the first step was applied just
          // before; ApplyJoinInfo skips the missing part.
          protocol::ClanJoinInfo info;
          info.set_clan(clan);
          ApplyJoinInfo(info);
          // The result passed on here carries a protocol::Clan, not the ClanJoinInfo of a direct
          // join answer, so a callback must not count on the payload's type.
          Call(callback, got);
          OwnClanSet.Invoke();
        });
        if (asked < 0) ShowNoAnswer();
      });
  // A negative number means the request was not sent and its handler will not run, so the box has
  // to be shown from here.
  if (sent < 0) ShowNoAnswer();
}

// Serves both leaving and disbanding. A success without the player's record still ends the
// membership, because EndMembership clears the clan fields itself. The callback runs before that,
// while the clan is still held.
void ClanManager::OnPlayerReply(const RequestResult& result, const Callback& callback) {
  if (!Accept(result, "the leave")) return;
  if (const auto player = result.GetPayload<protocol::Player>()) {
    PlayerState::Apply(player);
  } else {
    Log::Error("Clan: a leave answer without the player");
  }
  Call(callback, result);
  EndMembership(false);
}

// ---- life cycle ----

void ClanManager::LoadOwnClan(std::int64_t clanId) {
  // Marks the coming record as a login's, so that the first NotifyClanChanged compares it with the
  // stored name, role and raid flag.
  loading_ = true;
  // Taken out at once, so a lost join is settled by one login and cannot be reported again by the
  // next.
  Callback lostJoin = std::exchange(lostJoin_, nullptr);
  if (lostJoin && clanId <= 0) ShowNoAnswer(ClanTexts::kJoinNotTaken);
  if (clanId > 0) {
    // Another clan's record is not kept under this id while the answer is awaited.
    if (ownClan_ && ownClan_->get_clan_id() != clanId) ResetOwnClan();
    // Set before the answer arrives, so ViewClan already recognises the own clan. It must follow
    // the reset above, which puts -1 here.
    ownClanId_ = clanId;
    std::weak_ptr<bool> alive = alive_;
    RequestClanInfo(clanId, [this, alive, lostJoin](const RequestResult& result) {
      if (!alive.lock()) return;
      const auto clan = result.GetPayload<protocol::Clan>();
      if (!clan) {
        Log::Error("Clan: the own clan's answer holds no clan");
        return;
      }
      // A join lost with the last connection had been taken: stored as a join's answer stores
      // it (no role notice follows), and its caller hears it.
      if (lostJoin) {
        Log::Info("Clan: the join lost with the connection had been taken");
        PlayerState::SetClanName(clan->get_name().value_or(""), true);
        for (const auto& member : clan->get_members()) {
          if (member && member->get_player_id() == PlayerState::GetPlayerId()) {
            PlayerState::SetClanRole(RoleOf(*member), true);
          }
        }
      }
      SetOwnClan(clan);
      if (lostJoin) Call(lostJoin, result);
    });
    return;
  }
  // ResetOwnClan raises OwnClanChanged itself and does not go through NotifyClanChanged, so
  // loading_ is cleared by hand. Left set, it would make a later join run the login checks.
  ResetOwnClan();
  loading_ = false;
}

// The id is cleared even when no record has arrived yet, as during a login. Listeners are told
// only if a record was really dropped, so repeated calls stay silent.
void ClanManager::ResetOwnClan() {
  ownClanId_ = -1;
  if (!ownClan_) return;
  ownClan_ = nullptr;
  OwnClanChanged.Invoke(nullptr);
}

namespace {

// The server's list is outside input: a player listed twice keeps the first entry.
void DropRepeatedMembers(protocol::Clan& clan) {
  // Builds a new list in the server's order, leaving out null entries too: ids 7, 9, 7 become 7,
  // 9. An entry is moved only after the search has compared its id, since the move leaves the old
  // pointer empty.
  auto& members = clan.get_members();
  std::vector<std::shared_ptr<protocol::ClanMember>> kept;
  kept.reserve(members.size());
  for (auto& member : members) {
    if (!member) continue;
    const bool known = std::any_of(kept.begin(), kept.end(),
                                   [&](const auto& m) { return m->get_player_id() == member->get_player_id(); });
    if (!known) kept.push_back(std::move(member));
  }
  members = std::move(kept);
}

}  // namespace

// Replaces the whole record; a null clan is ignored and the old one stays. OwnClanChanged waits
// until the members' player records have been asked for and answered, while OwnClanSet is raised
// before this returns, so listeners must not rely on the order of the two.
void ClanManager::SetOwnClan(std::shared_ptr<protocol::Clan> clan) {
  if (!clan) return;
  DropRepeatedMembers(*clan);
  ownClanId_ = clan->get_clan_id();
  ownClan_ = std::move(clan);
  // The game's manager is made before the hosts are installed: its raid client comes with the first clan.
  if (!raidClient_ && RaidHosts().make) raidClient_ = RaidHosts().make(*this);
  if (RaidHosts().setClan) RaidHosts().setClan(*this, ownClan_);
  GetMemberIds([this] { NotifyClanChanged(); });
  OwnClanSet.Invoke();
}

void ClanManager::ApplyJoinInfo(const protocol::ClanJoinInfo& info) {
  // Comes first because the role below is looked up with FindMember, which reads the record stored
  // here.
  SetOwnClan(info.get_clan());
  if (info.get_player()) PlayerState::Apply(info.get_player());
  if (!info.get_clan()) return;
  PlayerState::SetClanName(info.get_clan()->get_name().value_or(""), true);
  // Stored without a notice: the player has just joined and needs no message about a changed role.
  if (const auto own = FindMember(PlayerState::GetPlayerId())) PlayerState::SetClanRole(RoleOf(*own), true);
}

// Announces the record, which may be null, to the listeners. On the first call after LoadOwnClan
// it also reports what changed while the player was away: a different role queues a notice, and a
// raid that ended shows a box. Later calls stop at the loading_ test.
void ClanManager::NotifyClanChanged() {
  OwnClanChanged.Invoke(ownClan_);
  if (!loading_) return;
  // Cleared before the early returns below, so the checks are tried once per login even when the
  // player is not found in the list.
  loading_ = false;
  if (PlayerState::GetClanId() == 0) return;
  const auto own = FindMember(PlayerState::GetPlayerId());
  if (!own) return;
  const int role = RoleOf(*own);
  const int stored = PlayerState::GetStoredClanRole();
  const bool inRaidBattle = PlayerState::GetStatus() == protocol::PlayerStatus::IN_RAID_BATTLE;
  const bool inOpenRaid = IsInOpenRaid();
  const bool wasInRaid = PlayerState::GetStoredRaidFlag();
  // The clan as last seen, also when it was joined elsewhere: a kick while away is told by it.
  const std::string name = ownClan_->get_name().value_or("");
  if (PlayerState::GetStoredClanName() != name) PlayerState::SetClanName(name, true);
  if (stored != role) {
    PlayerState::SetClanRole(role, true);
    if (role == kRoleLeader) {
      Queue(std::make_shared<ClanLeaderNotice>());
    } else {
      Queue(std::make_shared<ClanRoleNotice>(role, stored));
    }
  }
  // Needs all three: the stored flag says the player was in a raid, no raid is open now, and the
  // player is not in a raid battle at this moment. With the flag set and a raid still open,
  // nothing is shown and the flag stays set below.
  if (!inRaidBattle && wasInRaid && !inOpenRaid) {
    if (sources_.showRaidEndedBox) {
      sources_.showRaidEndedBox();
    } else {
      WindowHelpers::ShowMessageBox(Localization::Get(ClanTexts::kRaidEndedTitle), Localization::Get(ClanTexts::kRaidEnded),
                                    Localization::Get(ClanTexts::kConfirm), std::nullopt, nullptr, 1, 0, false, false,
                                    {}, 0);
    }
  }
  PlayerState::SetWasInClanRaid(inOpenRaid, true);
}

// Clears the record first and the player's clan fields next, then raises the events, so listeners
// of MemberKicked, MemberLeft and LeftClan find the player already without a clan. Only the
// OwnClanChanged raised by the reset comes before the fields are cleared.
void ClanManager::EndMembership(bool kicked) {
  const std::int64_t self = PlayerState::GetPlayerId();
  ResetOwnClan();
  PlayerState::ClearClanId();
  PlayerState::ResetClanInfo();
  if (kicked) {
    MemberKicked.Invoke(self);
  } else {
    MemberLeft.Invoke(self);
  }
  LeftClan.Invoke();
}

void ClanManager::OnClanChanged() {
  // The hint and the trigger are meant for one role only, judged by the role stored in PlayerState
  // and not by the clan record.
  if (PlayerState::GetStoredClanRole() != kRoleAdept) return;
  if (sources_.showHint) {
    sources_.showHint(kHintClanChanged);
  } else {
    FeatureHints::ShowOnce(kHintClanChanged);
  }
  const bool queued = sources_.fireTrigger ? sources_.fireTrigger(kTriggerClanChanged)
                                           : GameData::FireTrigger(kTriggerClanChanged);
  // Pending scripts run at once only when the game's own trigger queued something; a replaced
  // trigger leaves them alone.
  if (queued && !sources_.fireTrigger) GameData::RunPendingScripts();
}

// Sums the members' ratings, each multiplied by the weight of its position in ascending order.
// Ratings 300, 100 and 200 are sorted to 100, 200, 300, so position 1 weighs the 100 and position
// 3 the 300. No members gives 0.
std::int32_t ClanManager::WeightedRating(const std::vector<std::shared_ptr<protocol::ClanMember>>& members) {
  // Members of equal rating add the same whatever their order, so the ratings alone are sorted.
  std::vector<std::int32_t> ratings;
  ratings.reserve(members.size());
  for (const auto& member : members) {
    if (member) ratings.push_back(RatingKey(*member));
  }
  std::sort(ratings.begin(), ratings.end());
  const auto content = GameContent::Service();
  const ClanSettings* settings = content ? content->GetClanSettings().get() : nullptr;
  // Positions past the last weighted one add nothing.
  std::size_t positions = ratings.size();
  if (settings) {
    // The highest key is the last weighted position: with keys up to 10 and 25 members, 10 are
    // summed. An empty table gives 0 positions, and max keeps a negative key from turning into a
    // huge unsigned count.
    const int last = settings->coefficients.empty() ? 0 : std::max(0, settings->coefficients.rbegin()->first);
    positions = std::min(positions, static_cast<std::size_t>(last));
  }
  std::int32_t sum = 0;
  for (std::size_t i = 0; i < positions; ++i) {
    // Positions in the table count from 1, the index from 0.
    const float weight = ClanSettings::Coefficient(settings, static_cast<int>(i + 1));
    if (weight == 0.0f) continue;
    const float term = weight * static_cast<float>(ratings[i]);
    // A term beyond the 32-bit range has no integer value to add.
    if (!(term > -2147483648.0f && term < 2147483648.0f)) continue;
    // The fraction is dropped from each term, not from the sum: a weight of 0.5 on ratings 101 and
    // 103 adds 50 and 51, giving 101 and not 102. The range test above is negated so that a NaN
    // term, which fails every comparison, is skipped as well.
    sum += static_cast<std::int32_t>(term);
  }
  return sum;
}

// Writes the new total into the clan before listeners are told, then into the cached short record
// if there is one, so that clan lists show the same number.
void ClanManager::RecalculateRating() {
  if (!ownClan_) return;
  const std::int32_t rating = WeightedRating(ownClan_->get_members());
  ownClan_->set_clan_rating(rating);
  NotifyClanChanged();
  if (const auto cache = ShortClanCache::Current()) {
    if (const auto entry = cache->Get(ownClanId_)) entry->set_rating(rating);
  }
}

void ClanManager::AddFeed(const std::string& text, bool unread) {
  // There is no other route to the feed here: with the member unset the text is dropped.
  if (sources_.addFeedMessage) sources_.addFeedMessage(text, kClanChannel, unread);
}

// The caller must have checked that there is a clan and that the member is not in it. The member
// is listed at once, but listeners hear of it after the player's short record was asked for, so a
// row can be drawn with its data.
void ClanManager::AddMember(std::shared_ptr<protocol::ClanMember> member) {
  ownClan_->get_members().push_back(member);
  std::weak_ptr<bool> alive = alive_;
  auto then = [this, alive] {
    if (alive.lock()) NotifyClanChanged();
  };
  if (sources_.fetchPlayers) {
    protocol::PlayerIds ids;
    ids.get_values().push_back(member->get_player_id());
    sources_.fetchPlayers(ids, then);
    return;
  }
  const auto players = OnlinePlayers::Current();
  if (!players) {
    then();
    return;
  }
  // The cache calls back once, also when the request could not be sent.
  players->RequestOne(member->get_player_id(),
                      PlayersCallback([then](std::shared_ptr<const protocol::ShortPlayers>) { then(); }));
}

// The total is rebuilt even if the player was not listed. Without a clan the listeners are still
// notified, with a null record.
void ClanManager::RemoveMember(std::int64_t playerId) {
  if (ownClan_) {
    auto& members = ownClan_->get_members();
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const auto& m) { return m && m->get_player_id() == playerId; });
    if (it != members.end()) members.erase(it);
    RecalculateRating();
  }
  NotifyClanChanged();
}

// ---- pushes ----

void ClanManager::OnMemberJoined(const RequestResult& result) {
  const auto member = result.GetPayload<protocol::ClanMember>();
  Log::Info("Clan: a member joined");
  if (!member || !ownClan_) return;
  // A member the clan holds already is not listed twice.
  if (FindMember(member->get_player_id())) return;
  AddMember(member);
  AddFeed(ServerText::Fill(ClanTexts::kMemberJoined, {NameOf(member.get())}), true);
  // Looked up again rather than taken from the push, because AddMember may already have run
  // listeners, and these can change the record.
  MemberJoined.Invoke(FindMember(member->get_player_id()));
}

void ClanManager::OnMemberLeft(const RequestResult& result) {
  const auto member = result.GetPayload<protocol::ClanMember>();
  Log::Info("Clan: a member left");
  // After the player's own leave was answered the record is gone, so a push about the same leave
  // that comes later stops here and does not end the membership twice.
  if (!member || !ownClan_) return;
  AddFeed(ServerText::Fill(ClanTexts::kMemberLeft, {NameOf(member.get())}), true);
  if (member->get_player_id() == PlayerState::GetPlayerId()) {
    EndMembership(false);
    return;
  }
  // Raised before the removal, so a listener can still find the member in the clan.
  MemberLeft.Invoke(member->get_player_id());
  RemoveMember(member->get_player_id());
}

void ClanManager::OnMemberKicked(const RequestResult& result) {
  const auto kick = result.GetPayload<protocol::ClanMemberKickEvent>();
  Log::Info("Clan: a member was kicked");
  if (!kick || !ownClan_) return;
  const std::int64_t target = kick->get_target();
  if (target == PlayerState::GetPlayerId()) {
    // Queued before EndMembership because the clan's name is read from the record which that call
    // drops.
    Queue(
        std::make_shared<KickedFromClanNotice>(target, ownClan_->get_name().value_or("")));
    EndMembership(true);
    return;
  }
  // A target the clan does not list gets no feed line, as there is no name to show, but the event
  // and the removal still follow.
  if (const auto member = FindMember(target)) {
    AddFeed(ServerText::Fill(ClanTexts::kMemberKicked, {NameOf(member.get())}), true);
  }
  MemberKicked.Invoke(target);
  RemoveMember(target);
}

void ClanManager::OnMemberRating(const RequestResult& result) {
  const auto rating = result.GetPayload<protocol::ClanMemberRatingEvent>();
  if (!rating || !ownClan_) return;
  const auto member = FindMember(rating->get_member_id());
  if (!member) return;
  // Changes the listed member in place; the clan's total depends on the order of all ratings, so
  // it is summed anew and not adjusted by the difference.
  member->set_rating(rating->get_new_rating());
  RecalculateRating();
}

void ClanManager::OnProfileChanged(const RequestResult& result) {
  const auto profile = result.GetPayload<protocol::ClanProfile>();
  Log::Info("Clan: the profile changed");
  if (!profile || !ownClan_) return;
  ownClan_->set_profile(profile);
  NotifyClanChanged();
}

void ClanManager::OnRoleChanged(const RequestResult& result) {
  const auto change = result.GetPayload<protocol::ClanChangeRoleEvent>();
  Log::Info("Clan: a role changed");
  if (!change || !ownClan_) return;
  const auto member = FindMember(change->get_target());
  if (!member) return;
  // Read before the new role is stored below, so that the notice can name both the old and the new
  // one.
  const int stored = PlayerState::GetStoredClanRole();
  const int role = static_cast<int>(change->get_target_role());
  member->set_role(change->get_target_role());
  AddFeed(ServerText::Fill(ClanTexts::kRoleChanged, {NameOf(member.get()), ClanRoles::GetRoleText(role)}), true);
  if (member->get_player_id() == PlayerState::GetPlayerId()) {
    PlayerState::SetClanRole(role, true);
    Queue(std::make_shared<ClanRoleNotice>(role, stored));
  }
  MemberRoleChanged.Invoke(member);
}

void ClanManager::OnLeaderChanged(const RequestResult& result) {
  const auto change = result.GetPayload<protocol::ClanChangeLeaderEvent>();
  Log::Info("Clan: the leader changed");
  if (!change || !ownClan_) return;
  const auto leader = FindMember(change->get_new_leader());
  const auto former = FindMember(change->get_prev_leader());
  // Both roles are written into the record first, because the player's own role is read back from
  // it further down. A side that is not listed is skipped, and its event below then carries null.
  if (leader) leader->set_role(protocol::ClanRole::LEADER);
  if (former) former->set_role(protocol::ClanRole::OFFICER);
  const auto players = OnlinePlayers::Current();
  // Picks the name from the player cache, then from the clan's member entry, then the fixed
  // fallback, so the feed line has a name even for someone the clan does not list.
  const auto nameOf = [&](std::int64_t id, const std::shared_ptr<protocol::ClanMember>& member) {
    if (players) {
      if (auto name = players->GetDisplayName(id, false)) return *name;
    }
    if (member && member->get_display_name()) return *member->get_display_name();
    return std::string(OnlinePlayers::kFallbackName);
  };
  const std::string leaderText = ServerText::Fill(
      ClanTexts::kRoleChanged, {nameOf(change->get_new_leader(), leader), ClanRoles::GetRoleText(kRoleLeader)});
  const std::string formerText = ServerText::Fill(
      ClanTexts::kRoleChanged, {nameOf(change->get_prev_leader(), former), ClanRoles::GetRoleText(kRoleOfficer)});
  // Of the two lines only the second is marked unread, so one change of leader counts as one new
  // message.
  AddFeed(formerText, false);
  AddFeed(leaderText, true);
  const std::int64_t self = PlayerState::GetPlayerId();
  if (const auto own = FindMember(self)) PlayerState::SetClanRole(RoleOf(*own), true);
  if (change->get_new_leader() == self) Queue(std::make_shared<ClanLeaderNotice>());
  MemberRoleChanged.Invoke(leader);
  MemberRoleChanged.Invoke(former);
}

std::int32_t ClanManager::RatingKey(const protocol::ClanMember& member) { return member.get_rating(); }

// Works without a manager as well: the notice then goes straight to the queue. With one it passes
// through Queue, so a replaced notice sink receives it too.
void ClanManager::QueueClanLeftNotice(std::int64_t playerId, const std::string& clanName) {
  auto notice = std::make_shared<KickedFromClanNotice>(playerId, clanName);
  if (const auto clans = Current()) {
    clans->Queue(std::move(notice));
    return;
  }
  NoticeQueue::Instance().Enqueue(std::move(notice));
}

}  // namespace riposte
