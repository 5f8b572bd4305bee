/*
 * Turns clan and raid events into per-channel message lists with unread counts. Server pushes
 * reach the feed in the service slot, while raid events arrive through subscriptions; new lines
 * from either go through AddMessage, which checks the channel, counts unread lines and trims. A
 * raid notice is held twice, in raidNotices_ by raid id and in its channel's list, so adding or
 * removing one has to touch both. SyncClanRaids brings the notices back in line with the clan's
 * raid list after events that were missed or skipped. Functions set in sources_ take the place of
 * the game's own calls.
 */
#include "online/clans/clan_feed_service.h"

#include "online/lists/currency_display.h"

#include <algorithm>
#include <utility>

#include "online/online_services.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_window.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "quests/feature_hints.h"
#include "rules/game_rules.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

// Shared across the process, so a feed created later does not clear the raid chat again for a
// battle already seen.
std::int64_t gLastBattleId = 0;

}  // namespace

std::int64_t ClanFeedService::LastBattleId() { return gLastBattleId; }
void ClanFeedService::ResetShared() { gLastBattleId = 0; }

ClanFeedService::ClanFeedService() : FeedStore(kCapacity) {
  for (int channel = 1; channel <= 4; ++channel) unread_[channel] = 0;
  muteMillis_ = ReadMute();
  NotifyMute(muteMillis_);
  PlayerState::PlayerApplied().Add(this, &ClanFeedService::RefreshMute);
  // The slot's raid client, followed while it lives.
  if (const auto raids = OnlineServices::Current().Raids()) {
    // Kept as a weak pointer, like the clan manager below: the feed does not prolong their lives,
    // and the destructor can tell whether there is still something to unsubscribe from.
    raidSlot_ = raids;
    raids->MatcherJoined.Add(this, &ClanFeedService::OnMatcherChanged);
    raids->MatcherLeft.Add(this, &ClanFeedService::OnMatcherChanged);
    raids->StateChanged.Add(this, &ClanFeedService::OnRaidStateChanged);
  }
  if (const auto clans = OnlineServices::Current().Clans()) {
    clans_ = clans;
    clans->OwnClanChanged.Add(this, &ClanFeedService::OnOwnClanChanged);
    clans->LeftClan.Add(this, &ClanFeedService::OnLeftClan);
    clans->OwnClanSet.Add(this, &ClanFeedService::AttachToManager);
    // The manager's lines on kicks, roles and leaders are the clan channel's system lines; a sink
    // given to the manager before (a test's) stays.
    if (!clans->HasFeedSink()) clans->SetFeedSink([this, alive = std::weak_ptr<bool>(alive_)](const std::string& text, int channel, bool unread) {
      if (alive.lock()) AddSystemMessage(text, channel, unread);
    });
    // Covers a manager that already has its raid client; OwnClanSet and OwnClanChanged cover one
    // that gets it later.
    AttachToManager();
  }
}

void ClanFeedService::AttachToManager() {
  // The manager makes its raid client with its first clan, which may come after this feed.
  if (const auto clans = clans_.lock()) {
    if (ClanRaidClient* client = clans->RaidClient()) Attach(*client);
  }
}

// Undoes the subscriptions of the constructor and Attach, whose events would otherwise call a
// destroyed feed. The text sink stays with the manager, but alive_ goes with the feed's members
// and the sink then does nothing.
ClanFeedService::~ClanFeedService() {
  PlayerState::PlayerApplied().RemoveAll(this);
  if (const auto raids = raidSlot_.lock()) {
    raids->MatcherJoined.RemoveAll(this);
    raids->MatcherLeft.RemoveAll(this);
    raids->StateChanged.RemoveAll(this);
  }
  if (const auto clans = clans_.lock()) {
    clans->OwnClanChanged.RemoveAll(this);
    clans->LeftClan.RemoveAll(this);
    clans->OwnClanSet.RemoveAll(this);
  }
  Detach();
}

void ClanFeedService::Detach() {
  // raids_ is a bare pointer, so it may be used only while the client's token is alive; with an
  // expired token it is just forgotten.
  if (raids_ && !raidsAlive_.expired()) {
    raids_->RaidAdded.RemoveAll(this);
    raids_->RaidChanged.RemoveAll(this);
    raids_->RaidRemoved.RemoveAll(this);
  }
  raids_ = nullptr;
  raidsAlive_.reset();
}

std::shared_ptr<ClanFeedService> ClanFeedService::Current() { return OnlineServices::Current().ClanFeed(); }

// The handlers look up the feed at each push instead of capturing one, so registration may come
// before a feed exists and still holds after it is replaced. With no feed the push is dropped.
void ClanFeedService::RegisterPushes(PushRegistry& registry) {
  registry.Add(protocol::Command::ChatMessage, [](const RequestResult& r) {
    if (const auto feed = Current()) feed->OnChatEvent(r);
  });
  registry.Add(protocol::Command::PlayerMuted, [](const RequestResult& r) {
    if (const auto feed = Current()) feed->OnMute(r);
  });
}

void ClanFeedService::SetSources(Sources sources) {
  sources_ = std::move(sources);
  RefreshMute();
}

void ClanFeedService::Attach(ClanRaidClient& raids) {
  // Attaching the same live client again does nothing, which keeps each event subscribed once. The
  // token counts too: a new client may sit at a dead one's address and still needs its
  // subscriptions.
  if (raids_ == &raids && !raidsAlive_.expired()) return;
  Detach();
  raids_ = &raids;
  raidsAlive_ = raids.AliveToken();
  raids.RaidAdded.Add(this, &ClanFeedService::OnNewClanRaid);
  raids.RaidChanged.Add(this, &ClanFeedService::OnRaidChanged);
  raids.RaidRemoved.Add(this, &ClanFeedService::OnRaidRemoved);
}

// ---- sources ----

std::int64_t ClanFeedService::LocalPlayerId() const {
  return sources_.localPlayerId ? sources_.localPlayerId() : PlayerState::GetPlayerId();
}

std::int64_t ClanFeedService::ReadMute() const {
  const auto type = protocol::ChatMessageType::RAID_BATTLE;
  return sources_.mute ? sources_.mute(type) : PlayerState::GetMute(type);
}

std::shared_ptr<protocol::Clan> ClanFeedService::OwnClan() const {
  if (sources_.ownClan) return sources_.ownClan();
  // Prefers the attached client; when that is absent or dead, the current one is asked, and
  // without either the clan is null.
  const ClanRaidClient* client = raids_ && !raidsAlive_.expired() ? raids_ : ClanRaidClient::Current();
  return client ? client->GetClan() : nullptr;
}

bool ClanFeedService::BusyInRaid() const {
  return sources_.busyInRaid ? sources_.busyInRaid() : RaidClient::Instance().IsInRaid();
}

// ---- screens ----

int ClanFeedService::GetUnread(int channel) const {
  const auto it = unread_.find(channel);
  return it == unread_.end() ? 0 : it->second;
}

// Clears the flag of each line as well as the counter. With a flag left set, a later RemoveMessage
// of that line would take one off the count of newer lines.
void ClanFeedService::ResetUnread(int channel) {
  if (!IsValidChannel(channel)) return;
  unread_[channel] = 0;
  if (auto* list = GetChannel(channel)) {
    for (const auto& message : *list) {
      if (message) message->unread = false;
    }
  }
}

void ClanFeedService::ClearChannel(int channel) {
  if (!IsValidChannel(channel)) return;
  ResetUnread(channel);
  Clear(channel);
}

void ClanFeedService::AddSystemMessage(const std::string& text, int channel, bool unread) {
  const std::int64_t now = sources_.serverNow ? sources_.serverNow() : OnlineClient::ServerNowMs();
  AddMessage(std::make_shared<SystemMessage>(text, now, static_cast<protocol::ChatMessageType>(channel), unread));
}

void ClanFeedService::SendChat(const std::string& text, int channel) {
  if (text.empty() || !IsValidChannel(channel)) {
    Log::ErrorFormat("Clan chat: nothing is sent without a text or on channel {0}", channel);
    return;
  }
  const auto type = static_cast<protocol::ChatMessageType>(channel);
  ResultHandler answer = [this](const RequestResult& r) { OnChatSent(r); };
  if (sources_.sendChat) {
    sources_.sendChat(text, type, std::move(answer));
    return;
  }
  const auto client = OnlineClient::Existing();
  if (!client) {
    Log::Error("Clan chat: no online client to send the line");
    return;
  }
  client->SendChat(text, type, std::move(answer));
}

void ClanFeedService::AddMuteListener(const std::shared_ptr<MuteListener>& listener) {
  if (listener) muteListeners_.push_back(listener);
}

void ClanFeedService::RemoveMuteListener(const MuteListener* listener) {
  auto it = std::find_if(muteListeners_.begin(), muteListeners_.end(),
                         [&](const std::weak_ptr<MuteListener>& held) { return held.lock().get() == listener; });
  if (it != muteListeners_.end()) muteListeners_.erase(it);
}

void ClanFeedService::NotifyMute(std::int64_t millis) {
  // A listener may leave while it is told: go over a copy.
  const auto listeners = muteListeners_;
  for (const auto& weak : listeners) {
    if (const auto listener = weak.lock()) listener->OnMuteChanged(millis);
  }
  muteListeners_.erase(std::remove_if(muteListeners_.begin(), muteListeners_.end(),
                                      [](const std::weak_ptr<MuteListener>& held) { return held.expired(); }),
                       muteListeners_.end());
}

void ClanFeedService::OnBattleInfo(const protocol::RaidBattleInfo* info) {
  // Each new battle clears the raid chat once: ids 12, 12, 13 in a row clear it twice. As the
  // stored id starts at 0, a first information with id 0 counts as seen.
  if (!info || info->get_battle_id() == gLastBattleId) return;
  ClearChannel(kRaidBattle);
  gLastBattleId = info->get_battle_id();
  const auto clan = OwnClan();
  SyncClanRaids(clan.get());
}

// ---- messages ----

void ClanFeedService::AddMessage(const FeedMessagePtr& message) {
  if (!message) return;
  const int channel = message->GetChannel();
  if (!IsValidChannel(channel)) {
    Log::ErrorFormat("Clan feed: no channel {0} for a line", channel);
    return;
  }
  if (message->unread) ++unread_[channel];
  Add(message);
  // The server's lines are outside input: a channel keeps the newest lines up to the capacity.
  // Raid notices stay while their raid is open (the server bounds the raids).
  auto* list = GetChannel(channel);
  // With the capacity of 100, the 101st line pushes out the first entry that is no raid notice,
  // and RemoveMessage lowers the unread count if that entry was unread. If the list holds nothing
  // but notices, the loop stops and the channel stays over its capacity.
  while (list && static_cast<int>(list->size()) > GetCapacity()) {
    auto oldest = std::find_if(list->begin(), list->end(),
                               [](const FeedMessagePtr& m) { return !dynamic_cast<const RaidNotice*>(m.get()); });
    if (oldest == list->end()) break;
    RemoveMessage(*oldest);
  }
}

void ClanFeedService::RemoveMessage(const FeedMessagePtr& message) {
  if (!message) return;
  const int channel = message->GetChannel();
  if (!IsValidChannel(channel)) return;
  auto* list = GetChannel(channel);
  // A line that is not in the list is turned away before the count is touched, so removing an
  // unread line twice lowers the count once.
  if (!list || std::find(list->begin(), list->end(), message) == list->end()) return;
  if (message->unread && unread_[channel] > 0) --unread_[channel];
  Remove(message);
}

// ---- pushes ----

void ClanFeedService::OnChatEvent(const RequestResult& result) {
  const auto event = result.GetPayload<protocol::ChatEvent>();
  if (!event) {
    Log::Error("Clan chat: a chat line came without its event");
    return;
  }
  AddMessage(MakeFeedEntry(*event));
}

void ClanFeedService::OnMute(const RequestResult& result) {
  const auto mute = result.GetPayload<protocol::PlayerMute>();
  if (!mute) {
    Log::Error("Clan chat: a mute came without its record");
    return;
  }
  // muteMillis_ holds the raid battle mute alone; a mute of another chat type changes nothing and
  // tells nobody.
  if (mute->get_type() != protocol::ChatMessageType::RAID_BATTLE) return;
  muteMillis_ = mute->get_millis();
  NotifyMute(muteMillis_);
}

// Runs when player data is applied and when the sources are replaced, since either can change what
// ReadMute returns. The listeners are told even if the value stays the same.
void ClanFeedService::RefreshMute() {
  muteMillis_ = ReadMute();
  NotifyMute(muteMillis_);
}

// Success adds no line here; the server's chat lines enter through OnChatEvent.
void ClanFeedService::OnChatSent(const RequestResult& result) {
  if (result.IsOk()) return;
  Log::ErrorFormat("Clan chat: the line was not sent (code {0})", result.GetCode());
}

// ---- raid notices ----

namespace {

std::string BossFighterName(std::int32_t bossId) {
  const FightSetupPtr fight = GameRules::FindRaidFight(bossId, false);
  if (!fight || fight->opponents.empty() || !fight->opponents.front()) return std::string();
  return fight->opponents.front()->auxText;
}

}  // namespace

std::shared_ptr<RaidNotice> ClanFeedService::MakeRaidNotice(const protocol::ClanRaid& raid, int channel) const {
  auto notice = std::make_shared<RaidNotice>();
  notice->message = Localization::Get(kRaidNoticeAlias);
  notice->SetChannel(channel);
  // The first member is taken as the leader. For a raid without members -1 remains, which keeps
  // the own-raid check at the end from matching.
  std::int64_t leader = -1;
  if (!raid.get_members().empty()) {
    leader = raid.get_members().front();
    std::optional<std::string> name;
    // A leader missing from the cache leaves sender, senderId and time at their defaults. A cached
    // player without a display name still counts as found, with an empty sender.
    if (sources_.cachedName) {
      name = sources_.cachedName(leader);
    } else if (const auto cache = OnlinePlayers::Current()) {
      if (const auto player = cache->Find(leader)) name = player->get_display_name().value_or(std::string());
    }
    if (name) {
      // The server's display name, shown as it stands.
      notice->sender = *name;
      notice->senderId = leader;
      notice->time = -1;
    }
  }
  notice->memberCount = static_cast<std::int32_t>(raid.get_members().size());
  // Stands when no boss definition is found; title, fighter, dan and price then keep their
  // defaults too.
  notice->membersNeeded = 1;
  notice->raidId = raid.get_id();
  notice->bossId = raid.get_boss_id();
  const auto boss = sources_.bossDef ? sources_.bossDef(raid.get_boss_id()) : RaidWindow::FindBossDef(raid.get_boss_id());
  if (boss) {
    notice->membersNeeded = boss->GetMemberCount();
    notice->bossTitle = boss->GetCaptionAlias();
    notice->bossFighter = sources_.bossFighter ? sources_.bossFighter(raid.get_boss_id()) : BossFighterName(raid.get_boss_id());
    notice->minimumDan = boss->GetMinDan();
    if (const auto& cost = boss->GetSettings().defaultCost) {
      notice->priceCurrency = cost->GetCurrency();
      notice->priceText = CurrencyDisplay::TextAlias(notice->priceCurrency).value_or(std::string());
      notice->priceAmount = cost->GetAmount();
    }
  }
  if (leader >= 0 && leader == LocalPlayerId()) notice->message = Localization::Get(kOwnRaidNoticeAlias);
  return notice;
}

std::shared_ptr<RaidNotice> ClanFeedService::FindRaidNotice(std::int64_t raidId) const {
  const auto it = raidNotices_.find(raidId);
  return it == raidNotices_.end() ? nullptr : it->second;
}

void ClanFeedService::AddRaidNotice(const std::shared_ptr<RaidNotice>& notice) {
  if (!notice) return;
  // One line per raid: a notice of a held id takes the old one's place.
  if (const auto held = FindRaidNotice(notice->raidId)) RemoveMessage(held);
  // Entered in the map before the line is added, so code that runs during AddMessage can already
  // find the notice by its raid id.
  raidNotices_[notice->raidId] = notice;
  AddMessage(notice);
}

void ClanFeedService::RemoveRaidNotice(std::int64_t raidId) {
  const auto it = raidNotices_.find(raidId);
  if (it == raidNotices_.end()) {
    Log::ErrorFormat("Clan feed: no notice of raid {0}", raidId);
    return;
  }
  const auto notice = it->second;
  raidNotices_.erase(it);
  RemoveMessage(notice);
}

void ClanFeedService::OnNewClanRaid(const std::shared_ptr<protocol::ClanRaid>& raid) {
  if (!raid) return;
  // Announced later, at the next matcher or state change of the raid client.
  if (BusyInRaid()) return;
  AddRaidNotice(MakeRaidNotice(*raid, kClan));
  const bool started = sources_.fireTrigger ? sources_.fireTrigger(kNewRaidTrigger) : GameData::FireTrigger(kNewRaidTrigger);
  if (started && !sources_.fireTrigger) GameData::RunPendingScripts();
  // The hint is for members other than the leader; a raid without members gives none.
  if (!raid->get_members().empty() && raid->get_members().front() != LocalPlayerId()) {
    if (sources_.showHint) {
      sources_.showHint(kNewRaidHint);
    } else {
      FeatureHints::ShowOnce(kNewRaidHint);
    }
  }
}

void ClanFeedService::OnRaidChanged(const std::shared_ptr<protocol::ClanRaid>& raid) {
  if (!raid) return;
  const auto notice = FindRaidNotice(raid->get_id());
  // A raid without a notice is handled as new, which picks up one that was skipped while the
  // player was busy.
  if (!notice) {
    OnNewClanRaid(raid);
    return;
  }
  Update(notice, raid.get(), false);
}

void ClanFeedService::OnRaidRemoved(std::int64_t raidId) {
  if (raidId == 0) {
    Log::Error("Clan feed: a removed raid without an id");
    return;
  }
  RemoveRaidNotice(raidId);
}

void ClanFeedService::SyncClanRaids(const protocol::Clan* clan) {
  if (!clan) return;
  // The ids are collected first because RemoveRaidNotice erases from the map this loop walks. With
  // notices for raids 4 and 7 and a clan list of 7 and 9, notice 4 is removed, 7 is updated and 9
  // is announced, unless the player is busy in a raid.
  std::vector<std::int64_t> gone;
  for (const auto& [id, notice] : raidNotices_) {
    const bool held = std::any_of(clan->get_raids().begin(), clan->get_raids().end(),
                                  [id = id](const auto& raid) { return raid && raid->get_id() == id; });
    if (!held) gone.push_back(id);
  }
  for (const std::int64_t id : gone) RemoveRaidNotice(id);
  // A copy: announcing a raid runs scripts, which may change the clan's list.
  const auto raids = clan->get_raids();
  for (const auto& raid : raids) {
    if (!raid) continue;
    if (FindRaidNotice(raid->get_id())) {
      OnRaidChanged(raid);
    } else {
      OnNewClanRaid(raid);
    }
  }
}

void ClanFeedService::OnOwnClanChanged(std::shared_ptr<protocol::Clan> clan) {
  AttachToManager();
  // A null clan leaves the notices as they are; OnLeftClan is what clears them.
  if (clan) SyncClanRaids(clan.get());
}

void ClanFeedService::OnLeftClan() {
  // The lines and the map are emptied together. Entries left in the map would have no line, and
  // SyncClanRaids would take their raids for announced ones.
  ClearChannel(kClan);
  raidNotices_.clear();
}

// Catches up on raids that OnNewClanRaid skipped. The busy check is made again there, so a change
// that leaves the player busy announces nothing yet.
void ClanFeedService::OnMatcherChanged() {
  const auto clan = OwnClan();
  SyncClanRaids(clan.get());
}

void ClanFeedService::OnRaidStateChanged(int) { OnMatcherChanged(); }

}  // namespace riposte
