/*
 * Runs the waiting room of one clan raid from opening to close. OpenFromArgs unpacks the raid,
 * reads the boss's needs through the raid client, subscribes to raid and clan events and ends in
 * RefreshRoom, which draws from raid_, count_ and needed_. Button presses lead to requests; what
 * follows arrives through OnRaidChanged, OnRaidRemoved, OnOwnClanChanged or a request's callback.
 * Those handlers test get_IsClosed before acting, since an answer can come after the room has
 * closed. Closes go through CloseWithResult, which unsubscribes before the base closes.
 */
#include "online/clans/clan_raid_room_window.h"

#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_permissions.h"
#include "online/clans/clan_raid_client.h"
#include "online/internal/clan_parts.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

constexpr float kBarWidth = 700.0f;
constexpr float kBarHeight = 40.0f;
constexpr float kClanRaidRoomWindowButtonWidth = 300.0f;
constexpr float kClanRaidRoomWindowButtonHeight = 76.0f;
constexpr float kClanRaidRoomWindowListHeight = 7.0f * (RaidMemberRow::kHeight + 4.0f);

using prefab_kit::Child;

engine::Ref<WindowButton> ClanRaidRoomWindowMakeButton(const char* name, engine::GameObject& parent,
                                                       engine::Vector2 at,
                                                       const engine::Color& colour) {
  auto button = clan_parts::CaptionButton(
      name, parent, {kClanRaidRoomWindowButtonWidth, kClanRaidRoomWindowButtonHeight}, at, colour,
      30);
  return button;
}

// The raid of the window's record: a clan raid, by pointer or by value.
std::shared_ptr<const protocol::ClanRaid> RaidOf(const std::any& args) {
  // The pointer form of any_cast returns null on a mismatch and matches only the exact type, so a
  // shared pointer to a const raid needs its own test. A raid held by value is copied, so the room
  // then shows a snapshot until OnRaidChanged replaces raid_.
  const std::any* record = &args;
  if (const auto* wrapped = std::any_cast<ClanRecordArgs>(&args)) record = &wrapped->record;
  if (const auto* raid = std::any_cast<std::shared_ptr<protocol::ClanRaid>>(record)) return *raid;
  if (const auto* raid = std::any_cast<std::shared_ptr<const protocol::ClanRaid>>(record)) return *raid;
  if (const auto* raid = std::any_cast<protocol::ClanRaid>(record)) return std::make_shared<protocol::ClanRaid>(*raid);
  return nullptr;
}

std::string TypeOf(const std::any& args) {
  const std::any* record = &args;
  if (const auto* wrapped = std::any_cast<ClanRecordArgs>(&args)) record = &wrapped->record;
  return record->has_value() ? record->type().name() : "nothing";
}

bool RoomHintOn() {
  const auto& profile = GameData::Profile();
  // Without a profile the hint counts as on.
  return !profile || profile->IsClanHint1();
}

}  // namespace

void ClanRaidRoomWindow::EnsureParts() {
  engine::GameObject& parent = *gameObject();
  if (!progressFill) {
    auto bar = Child(parent, "Progress", {kBarWidth, kBarHeight}, {0.0f, 215.0f});
    bar->AddComponent<engine::Image>()->set_color(engine::Color(0.08f, 0.09f, 0.14f, 1.0f));
    auto fill = Child(*bar, "Fill", {kBarWidth, kBarHeight}, {0.0f, 0.0f});
    progressFill = fill->AddComponent<engine::Image>();
    progressFill->set_color(engine::Color(0.12f, 0.42f, 0.20f, 1.0f));
    progressFill->set_type(engine::Image::Type::Filled);
    progressFill->set_fillMethod(engine::Image::FillMethod::Horizontal);
    progressFill->set_fillAmount(0.0f);
    countLabel = Child(*bar, "Count", {kBarWidth, kBarHeight}, {0.0f, 0.0f})->AddComponent<LabelAlias>();
    countLabel->SetBaseFontSize(28);
    countLabel->set_alignment(engine::TextAnchor::MiddleCenter);
    countLabel->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    countLabel->set_raycastTarget(false);
  }
  if (!memberList) {
    auto list = Child(parent, "Members", {RaidMemberRow::kWidth, kClanRaidRoomWindowListHeight},
                      {0.0f, -30.0f});
    memberList = list->AddComponent<RaidMemberListPanel>();
    memberList->content = list->transform();
  }
  // Cancel and leave share one place because RefreshRoom shows just one of them. With a width of
  // 300, that place covers x from -320 to -20 and the start button 20 to 320, a gap of 40.
  const float y = -335.0f;
  if (!leaderButton)
    leaderButton = ClanRaidRoomWindowMakeButton("CancelButton", parent, {-170.0f, y},
                                                engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
  if (!leaveButton)
    leaveButton = ClanRaidRoomWindowMakeButton("LeaveButton", parent, {-170.0f, y},
                                               engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
  if (!startButton)
    startButton = ClanRaidRoomWindowMakeButton("StartButton", parent, {170.0f, y},
                                               engine::Color(0.12f, 0.42f, 0.20f, 1.0f));
}

void ClanRaidRoomWindow::OpenFromArgs(const std::any& args) {
  raid_ = RaidOf(args);
  if (!raid_) {
    Log::Error("Clan raid room: opened without a clan raid but with " + TypeOf(args));
    CloseWithResult(std::nullopt);
    return;
  }
  EnsureParts();
  // Stays 0 when there is no raid client or no boss definition; RefreshRoom then shows a full bar
  // and IsFull holds for any count.
  needed_ = 0;
  count_ = static_cast<int>(raid_->get_members().size());
  leaving_ = false;
  const std::int64_t own = PlayerState::GetPlayerId();
  // The first entry of the member list is taken as the leader. The empty test must come first,
  // because front() on an empty list is undefined.
  isLeader_ = !raid_->get_members().empty() && raid_->get_members().front() == own;
  clans_ = ClanManager::Current();
  raids_ = clans_ ? clans_->get_RaidClient() : nullptr;
  std::string titleAlias = kFallbackTitle;
  if (raids_) {
    if (const auto boss = raids_->GetBossDef(raid_.get())) {
      needed_ = boss->GetMemberCount();
      if (!boss->GetCaptionAlias().empty()) titleAlias = boss->GetCaptionAlias();
    }
  }
  ClanWindowBase::Open(titleAlias, kConfirmCaption, kCancelCaption, 0);
  // Needs clans_ and raids_ set above, since both adding and removing listeners go through them.
  Subscribe();
  memberList->Init(raid_, raids_ && raids_->IsLeader(raid_.get()),
                   [self = engine::Ref<ClanRaidRoomWindow>(this)](std::int64_t playerId) {
                     if (self) self->KickMember(playerId);
                   });
  leaderButton->caption->SetAlias(kCancelCaption);
  leaveButton->caption->SetAlias(kLeaveCaption);
  startButton->caption->SetAlias(kStartCaption);
  // Clearing first keeps a repeated open from stacking a second listener, which would handle each
  // press twice.
  leaderButton->onClick().RemoveAllListeners();
  leaderButton->onClick().AddListener(this, &ClanRaidRoomWindow::LeaveOrDisband);
  leaveButton->onClick().RemoveAllListeners();
  leaveButton->onClick().AddListener(this, &ClanRaidRoomWindow::LeaveOrDisband);
  startButton->onClick().RemoveAllListeners();
  startButton->onClick().AddListener(this, &ClanRaidRoomWindow::StartBattle);
  // The room's buttons are its own; the base's pair would close it on a press.
  for (auto* button : {&firstButton, &secondButton}) {
    if (*button) (*button)->gameObject()->SetActive(false);
  }
  RefreshRoom();
}

void ClanRaidRoomWindow::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

void ClanRaidRoomWindow::RefreshRoom() {
  if (!raid_) return;
  if (memberList) memberList->SetRaid(raid_);
  if (leaveButton) leaveButton->gameObject()->SetActive(!isLeader_);
  if (leaderButton) leaderButton->gameObject()->SetActive(isLeader_);
  if (startButton) startButton->gameObject()->SetActive(isLeader_);
  count_ = static_cast<int>(raid_->get_members().size());
  if (countLabel) {
    countLabel->SetText(Localization::Get(kCountPrefix) + engine::FormatInt(count_) + Localization::Get(kCountSeparator) +
                        engine::FormatInt(needed_));
  }
  // A boss that needs nobody is a full room, not a bar filled past its end.
  progress_ = needed_ > 0 ? static_cast<float>(count_) / static_cast<float>(needed_) : 1.0f;
  // Surplus members are cut to a full bar: 3 of 5 gives 0.6, while 6 of 5 gives 1.2 and becomes 1.
  if (progress_ > 1.0f) progress_ = 1.0f;
  if (progressFill) progressFill->set_fillAmount(progress_);
  if (startButton) startButton->set_interactable(IsFull());
}

void ClanRaidRoomWindow::Subscribe() {
  // Leaves one registration per handler however often the room is opened. On the first open
  // nothing has been added yet, so this relies on Remove accepting a listener that is not
  // registered.
  Unsubscribe();
  if (raids_) {
    raids_->RaidChanged.Add(this, &ClanRaidRoomWindow::OnRaidChanged);
    raids_->RaidRemoved.Add(this, &ClanRaidRoomWindow::OnRaidRemoved);
    removedHooked_ = true;
  }
  if (clans_) clans_->OwnClanChanged.Add(this, &ClanRaidRoomWindow::OnOwnClanChanged);
}

void ClanRaidRoomWindow::Unsubscribe() {
  if (raids_) {
    raids_->RaidChanged.Remove(this, &ClanRaidRoomWindow::OnRaidChanged);
    raids_->RaidRemoved.Remove(this, &ClanRaidRoomWindow::OnRaidRemoved);
  }
  removedHooked_ = false;
  if (clans_) clans_->OwnClanChanged.Remove(this, &ClanRaidRoomWindow::OnOwnClanChanged);
}

void ClanRaidRoomWindow::ResubscribeRemoved() {
  if (!raids_) return;
  // Puts back the handler that a disband request took off; removing before adding avoids a double
  // registration when it was still there.
  raids_->RaidRemoved.Remove(this, &ClanRaidRoomWindow::OnRaidRemoved);
  raids_->RaidRemoved.Add(this, &ClanRaidRoomWindow::OnRaidRemoved);
  removedHooked_ = true;
}

void ClanRaidRoomWindow::OnRaidChanged(const std::shared_ptr<protocol::ClanRaid>& raid) {
  // While a leave is under way, a changed raid without the player would show the not-in-raid box
  // and close with no result, before the leave's callback could close with kLeftResult.
  if (get_IsClosed() || !raid || leaving_ || !raid_) return;
  if (raid->get_id() != raid_->get_id()) return;
  raid_ = raid;
  // Membership is tested before the battle flag: a player who is out of a raid that has just
  // started gets the message, not the result 0 of a battle start. Without a raid client the player
  // counts as out.
  if (!raids_ || !raids_->IsMember(raid.get())) {
    WindowHelpers::ShowMessageBox(kBoxTitle, kNotInRaid, kConfirmCaption, std::nullopt, nullptr, 1, 0);
    CloseWithResult(std::nullopt);
    return;
  }
  if (raid->get_in_battle()) {
    CloseWithResult(0);
    return;
  }
  RefreshRoom();
}

void ClanRaidRoomWindow::RemovedOrDisbanded(std::int64_t raidId, const char* text) {
  if (get_IsClosed()) return;
  // Closes only for this raid and only out of battle. In the room of raid 7, an id of 9 goes on to
  // ResubscribeRemoved, so the room keeps listening for its own removal.
  if (raid_ && raidId == raid_->get_id() && !raid_->get_in_battle()) {
    WindowHelpers::ShowMessageBox(WindowHelpers::kMessageTitle, text, kConfirmCaption, std::nullopt, nullptr, 1, 0);
    CloseWithResult(std::nullopt);
    return;
  }
  ResubscribeRemoved();
}

void ClanRaidRoomWindow::OnRaidRemoved(std::int64_t raidId) { RemovedOrDisbanded(raidId, kRemoved); }

void ClanRaidRoomWindow::OnRaidDisbanded(std::int64_t raidId) { RemovedOrDisbanded(raidId, kDisbanded); }

void ClanRaidRoomWindow::OnOwnClanChanged(std::shared_ptr<protocol::Clan> clan) {
  if (!clan || get_IsClosed() || !raid_) return;
  for (const auto& raid : clan->get_raids()) {
    // The new clan record may hold another object for the same raid, so the match is by id, and
    // the raid then passes the same checks as a raid event.
    if (raid && raid->get_id() == raid_->get_id()) {
      OnRaidChanged(raid);
      return;
    }
  }
  CloseWithResult(0);
}

void ClanRaidRoomWindow::OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) {
  if (get_IsClosed() || !raid_ || raid_->get_members().empty() || !member) return;
  const std::int64_t own = PlayerState::GetPlayerId();
  if (member->get_player_id() != own || raid_->get_members().front() != own) return;
  const protocol::Clan* clan = clans_ ? clans_->get_OwnClan().get() : nullptr;
  if (ClanPermissions::Has(clan, ClanPermissions::kRaids, own)) return;
  if (!raids_) return;
  // A leader who may no longer lead raids disbands this one.
  raids_->RaidRemoved.Remove(this, &ClanRaidRoomWindow::OnRaidRemoved);
  removedHooked_ = false;
  // The RaidRemoved handler is off while this runs, so the callback alone reports the end, with
  // the disbanded text instead of the removed one. If the id does not match, RemovedOrDisbanded
  // hooks the handler up again.
  raids_->DisbandRaid([self = engine::Ref<ClanRaidRoomWindow>(this)](std::int64_t raidId) {
    if (self) self->OnRaidDisbanded(raidId);
  });
}

void ClanRaidRoomWindow::StartBattle() {
  if (get_IsClosed() || !raids_) return;
  // The room closes when the raid comes back in battle.
  raids_->StartBattle(nullptr);
}

void ClanRaidRoomWindow::LeaveOrDisband() {
  if (get_IsClosed() || !raids_) return;
  engine::Ref<ClanRaidRoomWindow> self(this);
  // A leader is asked first and nothing is sent until OnDisbandConfirm sees the answer; a member's
  // leave goes out at once.
  if (isLeader_) {
    WindowHelpers::ShowMessageBox(WindowHelpers::kMessageTitle, kDisbandQuestion, kConfirmCaption, kCancelCaption,
                                  [self](const WindowResult& result) {
                                    if (self) self->OnDisbandConfirm(result);
                                  },
                                  1, 0);
    return;
  }
  // Set before the request, so OnRaidChanged already ignores the raid if the client raises it
  // ahead of the callback.
  leaving_ = true;
  raids_->LeaveRaid([self](const std::shared_ptr<protocol::ClanRaid>& raid) {
    if (!self || self->get_IsClosed()) return;
    self->CloseWithResult(WindowResult(kLeftResult, raid));
  });
}

void ClanRaidRoomWindow::OnDisbandConfirm(const WindowResult& result) {
  // Only the answer 1 disbands; an empty result or another number leaves the room open.
  if (!result || *result != 1 || !raids_) return;
  raids_->RaidRemoved.Remove(this, &ClanRaidRoomWindow::OnRaidRemoved);
  removedHooked_ = false;
  raids_->DisbandRaid([self = engine::Ref<ClanRaidRoomWindow>(this)](std::int64_t raidId) {
    if (self) self->OnRaidRemoved(raidId);
  });
}

void ClanRaidRoomWindow::CloseWithHint() {
  if (get_IsClosed()) return;
  if (RoomHintOn()) {
    // The box outlives the room: its answer goes to the profile alone.
    WindowHelpers::ShowMessageBox(
        kBoxTitle, kHint, kConfirmCaption, kCancelCaption,
        [](const WindowResult& result) {
          // Result 3 turns the hint off for later closes; other answers keep it. The profile is
          // looked up again here because the answer comes later than the test in RoomHintOn.
          if (result && *result == 3) {
            if (const auto& profile = GameData::Profile()) profile->SetClanHint1(false);
          }
        },
        1, 0, true, false, RaidMemberRow::kCheckboxLabel);
  }
  CloseWithResult(0);
}

void ClanRaidRoomWindow::KickMember(std::int64_t playerId) {
  if (raids_) raids_->KickMember(playerId, nullptr);
}

void ClanRaidRoomWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  // After this no raid or clan event reaches the closing window, and the test above makes a second
  // close do nothing.
  Unsubscribe();
  ClanWindowBase::CloseWithResult(result);
}

void ClanRaidRoomWindow::TearDown() {
  Unsubscribe();
  ClanWindowBase::TearDown();
}

std::string ClanRaidRoomWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  if (!raid_) return out;
  // A leader with 3 of 5 members in raid 12 reads raid=12 members=3/5 leader wait; start replaces
  // wait once the room is full.
  out += " raid=" + engine::FormatInt(raid_->get_id()) + " members=" + engine::FormatInt(count_) + "/" +
         engine::FormatInt(needed_);
  out += isLeader_ ? " leader" : " member";
  if (isLeader_) out += IsFull() ? " start" : " wait";
  if (leaving_) out += " leaving";
  return out;
}

}  // namespace riposte
