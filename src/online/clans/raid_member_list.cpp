/*
 * Shows the members of a clan raid as rows and lets a permitted player kick others. SetRaid
 * requests the members' short records, OnPlayersLoaded gathers them in the raid's order, and
 * Rebuild replaces the rows. Init stores the kick callback and the permission that rows receive
 * when they are built, so it has to run before SetRaid. It also hooks a push that repeats SetRaid
 * when a member's record changes, and OnDestroy removes that hook. A row's kick asks for
 * confirmation first unless the profile has turned the question off.
 */
#include "online/clans/raid_member_list.h"
#include "ui/prefab_kit.h"
#include "ui/text/server_text.h"

#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "online/clans/clan_texts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/profile_sync.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/command_table.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using prefab_kit::Child;

engine::Ref<LabelAlias> RaidMemberListLabel(engine::GameObject& go, int size,
                                            engine::TextAnchor anchor) {
  auto label = go.AddComponent<LabelAlias>();
  label->SetBaseFontSize(size);
  label->set_alignment(anchor);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  // Labels do not catch the pointer, so a tap on a name or a caption reaches the button beneath
  // it.
  label->set_raycastTarget(false);
  return label;
}

// The kick confirmation lives in the profile; without one it counts as on.
bool KickConfirmationOn() {
  const auto& profile = GameData::Profile();
  return !profile || profile->IsClanHint2();
}

// Without a profile the choice is not kept, and the question goes on being asked.
void SetKickConfirmation(bool on) {
  if (const auto& profile = GameData::Profile()) profile->SetClanHint2(on);
}

// Takes the first badge of the player's pair, or the default badge while there is no season
// service.
std::string RaidMemberListBadgeOf(std::int64_t playerId) {
  if (const auto seasons = OnlineServices::Current().Seasons()) return seasons->GetTierBadgePair(playerId)[0];
  return SeasonService::kDefaultBadge;
}

}  // namespace

// ---- row ----

void RaidMemberRow::EnsureParts() {
  // Each part is created only if it is still null, so the call can be repeated. Offsets count from
  // the row's centre: the row button, 400 wide at -10, covers -210 to 190, and the kick button,
  // 150 wide at 295, covers 220 to 370, so their touch areas do not overlap.
  engine::GameObject& root = *gameObject();
  if (auto rect = gameObject()->GetComponent<engine::RectTransform>()) rect->set_sizeDelta({kWidth, kHeight});
  if (!gameObject()->GetComponent<engine::Image>()) {
    gameObject()->AddComponent<engine::Image>()->set_color(engine::Color(0.20f, 0.24f, 0.36f, 1.0f));
  }
  if (!statusIcon) {
    statusIcon = Child(root, "Status", {26.0f, 26.0f}, {-355.0f, 0.0f})->AddComponent<ResolutionImage>();
    statusIcon->SetPath(kOfflineIcon);
  }
  if (!badgeImage) {
    badgeImage = Child(root, "Badge", {46.0f, 46.0f}, {-305.0f, 0.0f})->AddComponent<ResolutionImage>();
  }
  if (!danLabel)
    danLabel = RaidMemberListLabel(*Child(root, "Dan", {60.0f, 50.0f}, {-245.0f, 0.0f}), 26,
                                   engine::TextAnchor::MiddleCenter);
  if (!rowButton) {
    auto go = Child(root, "RowButton", {400.0f, kHeight}, {-10.0f, 0.0f});
    // An invisible target: the row's own picture stays the background.
    auto target = go->AddComponent<engine::Image>();
    target->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    rowButton = go->AddComponent<engine::Button>();
    rowButton->set_targetGraphic(target);
    nameLabel = RaidMemberListLabel(*Child(*go, "Name", {390.0f, 50.0f}, {0.0f, 0.0f}), 26,
                                    engine::TextAnchor::MiddleLeft);
  }
  if (!kickButton) {
    auto go = Child(root, "KickButton", {150.0f, 46.0f}, {295.0f, 0.0f});
    auto image = go->AddComponent<engine::Image>();
    image->set_color(engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
    kickButton = go->AddComponent<WindowButton>();
    kickButton->set_targetGraphic(image);
    kickButton->caption = RaidMemberListLabel(*Child(*go, "Caption", {140.0f, 42.0f}, {0.0f, 0.0f}),
                                              22, engine::TextAnchor::MiddleCenter);
    kickButton->caption->SetAlias(kKickCaption);
  }
}

// A null player makes an empty row with all its parts hidden. For a real player the kick button
// comes out visible and enabled, so SetKickVisible has to be called after this, not before.
void RaidMemberRow::SetData(std::shared_ptr<const protocol::ShortPlayer> player) {
  EnsureParts();
  player_ = std::move(player);
  const bool shown = player_ != nullptr;
  for (engine::Component* part : std::initializer_list<engine::Component*>{
           statusIcon.get(), badgeImage.get(), danLabel.get(), rowButton.get(), nameLabel.get(), kickButton.get()}) {
    if (part) part->gameObject()->SetActive(shown);
  }
  if (!shown) return;
  // Old listeners go first; otherwise a row given data twice would answer one tap twice.
  rowButton->onClick().RemoveAllListeners();
  rowButton->onClick().AddListener(this, &RaidMemberRow::OnRowClicked);
  kickButton->onClick().RemoveAllListeners();
  kickButton->onClick().AddListener(this, &RaidMemberRow::OnKickClicked);
  kickButton->set_interactable(true);
  // The server's name as it stands: no alias, template or markup, in the language's font.
  ServerText::Show(*nameLabel, player_->get_display_name().value_or(""));
  danLabel->SetText(engine::FormatInt(player_->get_dan()));
  badgeImage->SetPath(RaidMemberListBadgeOf(player_->get_player_id()));
  // A player in a raid battle counts as online. Any other status leaves the icon as it was, which
  // on a new row is the offline one.
  switch (player_->get_status()) {
    case protocol::PlayerStatus::ONLINE:
    case protocol::PlayerStatus::IN_RAID_BATTLE:
      statusIcon->SetPath(kOnlineIcon);
      break;
    case protocol::PlayerStatus::OFFLINE:
      statusIcon->SetPath(kOfflineIcon);
      break;
    default:
      break;
  }
}

void RaidMemberRow::SetKickVisible(bool visible) {
  // An empty row ignores the call, so its kick button stays hidden.
  if (!player_ || !kickButton) return;
  kickButton->gameObject()->SetActive(visible);
  kickButton->set_interactable(visible);
}

void RaidMemberRow::OnRowClicked() {
  if (!player_) return;
  // Only starts loading the public profile. Without a sync service the tap just plays its sound.
  if (const auto sync = OnlineServices::Current().Sync()) sync->LoadPublicPlayer(player_->get_player_id());
  SoundCues::Play1(1.0f);
}

void RaidMemberRow::OnKickClicked() {
  if (!player_) return;
  // With the question turned off, the tap itself is the decision and the kick goes out at once.
  if (!KickConfirmationOn()) {
    if (kick) kick(player_->get_player_id());
    SoundCues::Play1(1.0f);
    return;
  }
  // The name goes in as it stands and the box shows it so: never read as a reference, template
  // or markup.
  const std::string body = ServerText::Fill(kKickQuestion, {player_->get_display_name().value_or("")});
  engine::Ref<RaidMemberRow> self(this);
  // The box may outlive the row: it acts only while the row stands.
  WindowHelpers::ShowMessageBox(
      WindowHelpers::kMessageTitle, body, WindowBase::kConfirmCaption, WindowBase::kCancelCaption,
      [self](const WindowResult& result) {
        if (self) self->OnKickConfirm(result);
      },
      kKickFirstStyle, kKickSecondStyle, true, false, kCheckboxLabel,
      ServerText::BoxFlags());
  SoundCues::Play1(1.0f);
}

// Only result 1 kicks. Results 3 and 4 just store whether the question is asked next time, 3
// turning it off and 4 turning it on. An empty result, or a row without a player, does nothing.
void RaidMemberRow::OnKickConfirm(const WindowResult& result) {
  if (!result || !player_) return;
  switch (*result) {
    case 3:
      SetKickConfirmation(false);
      break;
    case 4:
      SetKickConfirmation(true);
      break;
    case 1:
      if (kick) kick(player_->get_player_id());
      break;
    default:
      break;
  }
}

std::string RaidMemberRow::DumpState() const {
  if (!player_) return "member empty";
  std::string out = "member " + engine::FormatInt(player_->get_player_id());
  if (kickButton && kickButton->gameObject()->activeSelf()) out += " kick";
  return out;
}

// ---- list ----

void RaidMemberListPanel::Init(std::shared_ptr<const protocol::ClanRaid> raid, bool canKick,
                               std::function<void(std::int64_t)> kick) {
  raid_ = std::move(raid);
  canKick_ = canKick;
  kick_ = std::move(kick);
  // Without a content object of its own, the panel holds the rows directly.
  if (!content) content = transform();
  // The push is hooked once, however often Init runs. If no client exists yet the flag stays
  // false, so a later Init tries again.
  if (pushHooked_) return;
  if (const auto client = OnlineClient::Existing()) {
    client->PushHandlers().Add(protocol::Command::ShortPlayerUpdated,
                               ResultListener::Of(this, &RaidMemberListPanel::OnShortPlayerPush));
    pushHooked_ = true;
  }
}

void RaidMemberListPanel::SetRaid(std::shared_ptr<const protocol::ClanRaid> raid) {
  raid_ = std::move(raid);
  if (!raid_) return;
  protocol::PlayerIds ids;
  for (const std::int64_t id : raid_->get_members()) ids.get_values().push_back(id);
  if (ids.get_values().empty()) return;
  // Each request takes a new number, and only the answer carrying the latest one is used. If
  // request 5 starts before request 4 has answered, the late answer 4 no longer matches and is
  // dropped.
  const int generation = ++generation_;
  engine::Ref<RaidMemberListPanel> self(this);
  auto done = [self, generation](std::shared_ptr<const protocol::ShortPlayers> result) {
    if (self && self->generation_ == generation) self->OnPlayersLoaded(std::move(result));
  };
  // A supplied source takes the place of the shared player cache.
  if (sources.players) {
    sources.players(ids, done);
    return;
  }
  if (const auto cache = OnlinePlayers::Current()) cache->Get(ids, PlayersCallback(this, done));
}

// The result serves only as the signal that loading succeeded. The records themselves are looked
// up by id, which keeps the rows in the raid's member order.
void RaidMemberListPanel::OnPlayersLoaded(std::shared_ptr<const protocol::ShortPlayers> result) {
  if (!result || !raid_) return;
  entries_.clear();
  for (const std::int64_t id : raid_->get_members()) {
    std::shared_ptr<const protocol::ShortPlayer> player;
    if (sources.find) {
      player = sources.find(id);
    } else if (const auto cache = OnlinePlayers::Current()) {
      player = cache->Find(id);
    }
    // A member the cache cannot name gets no row.
    if (player) entries_.push_back(std::move(player));
  }
  // The null entry becomes an empty row at the end. Three members of whom one is unknown give two
  // filled rows and this one.
  entries_.push_back(nullptr);
  Rebuild();
}

void RaidMemberListPanel::Rebuild() {
  // An inactive panel builds nothing, but the entries are kept for a later Rebuild.
  if (!gameObject()->activeInHierarchy()) return;
  for (auto& row : rows_) {
    if (!row) continue;
    // Hidden first, so an old row does not show among the new ones if its destruction waits for
    // the end of the frame.
    row->gameObject()->SetActive(false);
    engine::Object::Destroy(row->gameObject());
  }
  rows_.clear();
  const std::int64_t own = PlayerState::GetPlayerId();
  float top = 0.0f;
  if (auto rect = engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(content))) {
    top = rect->sizeDelta().y / 2.0f;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Rows are placed from the content's centre, downwards from its top edge. A content 400 high
    // has its top at 200; the first row's centre lies half a row step below that and the second
    // one and a half, a step being the row height plus 4.
    const float y = top - (static_cast<float>(i) + 0.5f) * (RaidMemberRow::kHeight + 4.0f);
    auto row = Child(*content->gameObject(), "MemberRow", {RaidMemberRow::kWidth, RaidMemberRow::kHeight}, {0.0f, y})
                   ->AddComponent<RaidMemberRow>();
    // The callback and the data are set before the kick button is decided, since SetData would
    // show it again. Players never get a kick button on their own row.
    row->kick = kick_;
    row->SetData(entries_[i]);
    if (entries_[i]) row->SetKickVisible(canKick_ && entries_[i]->get_player_id() != own);
    rows_.push_back(row);
  }
}

// Updates for players outside this raid are ignored. A match reloads the whole list, and the
// return after it keeps an id listed twice from loading it twice.
void RaidMemberListPanel::OnShortPlayerPush(const RequestResult& result) {
  const auto player = result.GetPayload<protocol::ShortPlayer>();
  if (!player || !raid_) return;
  for (const std::int64_t id : raid_->get_members()) {
    if (id != player->get_player_id()) continue;
    SetRaid(raid_);
    return;
  }
}

void RaidMemberListPanel::OnDestroy() {
  if (!pushHooked_) return;
  // The handler was registered for this panel, so it is removed before the panel goes. If the
  // client is already gone there is nothing to remove.
  if (const auto client = OnlineClient::Existing()) client->PushHandlers().RemoveHandlersOf(this);
  pushHooked_ = false;
}

}  // namespace riposte
