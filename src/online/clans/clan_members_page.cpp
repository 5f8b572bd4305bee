/*
 * Runs the members page of a clan window: a scrolling member list, a row of action buttons under
 * it, and the confirmation boxes that stand between a click and a request to the clan manager.
 * SetData stores the clan, hands it to the list and calls Refresh, which picks the buttons to
 * show, passes the viewer's rights to the list and rebuilds it. Init has to come first, because it
 * readies the list and sets the viewer id that the permission checks use. Requests are answered
 * later through callbacks, which test a shared alive flag before touching the page.
 */
#include "online/clans/clan_members_page.h"
#include "ui/prefab_kit.h"
#include "ui/text/server_text.h"

#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_member_list.h"
#include "online/clans/clan_permissions.h"
#include "online/clans/clan_texts.h"
#include "online/internal/clan_parts.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "ui/lists/layout_container.h"
#include "ui/text/localization.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Button centres lie 280 apart (-280, 0 and 280), so a width of 260 leaves a gap of 20 between
// neighbours; a wider button would soon overlap.
constexpr float kClanMembersPageButtonWidth = 260.0f;
constexpr float kClanMembersPageButtonHeight = 70.0f;
constexpr float kButtonY = -265.0f;
// Taken as centred boxes, the list spans -205 to 255 and the buttons -300 to -230, which leaves 25
// units between them. Change height and position together.
constexpr float kListHeight = 460.0f;
constexpr float kListY = 25.0f;
// The bodies carry names from the server: shown as they stand, no markup read.

using prefab_kit::Child;

// Makes one captioned button on the shared bottom line. It starts hidden, since Refresh is what
// decides which buttons appear.
engine::Ref<WindowButton> Button(const char* name, engine::GameObject& parent, float x, const engine::Color& colour,
                                 const char* alias) {
  auto button = clan_parts::CaptionButton(
      name, parent, {kClanMembersPageButtonWidth, kClanMembersPageButtonHeight}, {x, kButtonY},
      colour, 28);
  button->caption->SetAlias(alias);
  button->gameObject()->SetActive(false);
  return button;
}

const engine::Color kGreen(0.12f, 0.42f, 0.20f, 1.0f);
const engine::Color kRed(0.45f, 0.22f, 0.24f, 1.0f);
const engine::Color kBlue(0.16f, 0.28f, 0.50f, 1.0f);

// A vertical, scrolling list of rows over the page.
engine::Ref<LayoutContainer> MakeList(engine::GameObject& parent) {
  // This object is both the scroll list and its viewport; the rows go under a separate content
  // object that moves inside it.
  auto listObject = Child(parent, "Members", {ClanMemberRowView::kWidth, kListHeight}, {0.0f, kListY});
  auto listRect = engine::RefCast<engine::RectTransform>(listObject->transform());
  auto content = Child(*listObject, "Content", {ClanMemberRowView::kWidth, 0.0f}, {0.0f, 0.0f});
  auto contentRect = engine::RefCast<engine::RectTransform>(content->transform());
  // Anchors and pivot sit at the top centre, so content that grows from its initial zero height
  // extends downwards and the first row stays at the top edge.
  contentRect->set_anchorMin({0.5f, 1.0f});
  contentRect->set_anchorMax({0.5f, 1.0f});
  contentRect->set_pivot({0.5f, 1.0f});
  contentRect->set_anchoredPosition({0.0f, 0.0f});
  prefab_kit::Column(*content, 4.0f);
  // Clips the rows that scroll beyond the list's rectangle; without it they would draw over the
  // buttons below.
  listObject->AddComponent<engine::RectMask2D>();
  auto list = listObject->AddComponent<LayoutContainer>();
  list->set_content(contentRect);
  list->set_viewport(listRect);
  list->set_horizontal(false);
  list->set_vertical(true);
  list->SetViewRect(listRect);
  return list;
}

int ClanMembersPageRoleOf(const ClanMemberEntry& entry) {
  return static_cast<int>(entry.role);
}

// Role numbers run from the leader, the lowest, to the novice, the highest, so a smaller number
// means a higher rank. Both ends are included.
bool IsDefinedRole(int role) { return role >= ClanManager::kRoleLeader && role <= ClanManager::kRoleNovice; }

}  // namespace

// Builds the parts that are still missing and keeps those already set, so Init, SetData and
// Refresh can each call it first without making duplicates.
void ClanMembersPage::EnsureParts() {
  engine::GameObject& root = *gameObject();
  if (!memberList) {
    auto layout = MakeList(root);
    memberList = layout->gameObject()->AddComponent<ClanMemberListPanel>();
    layout_ = layout;
  }
  if (!closeButton) closeButton = Button("CloseButton", root, -280.0f, kRed, kCloseCaption);
  // Join, leave and disband share the middle place. Refresh puts at most one of them on show, and
  // that must stay true or they would cover each other.
  if (!joinButton) joinButton = Button("JoinButton", root, 0.0f, kGreen, kJoinCaption);
  if (!leaveButton) leaveButton = Button("LeaveButton", root, 0.0f, kRed, kLeaveCaption);
  if (!disbandButton) disbandButton = Button("DisbandButton", root, 0.0f, kRed, kDisbandCaption);
  if (!newRaidButton) newRaidButton = Button("NewRaidButton", root, 280.0f, kBlue, kNewRaidCaption);
}

// May be called again with another viewer or host: the list is initialised once, while the
// subscriptions and click handlers are replaced each time.
void ClanMembersPage::Init(std::int64_t viewerId, std::any host) {
  EnsureParts();
  viewerId_ = viewerId;
  host_ = std::move(host);
  if (!listReady_) {
    // The list's own row prefabs.
    memberList->Init(layout_, nullptr, nullptr);
    listReady_ = true;
  }
  Subscribe();
  const std::pair<engine::Ref<WindowButton>, void (ClanMembersPage::*)()> clicks[] = {
      {closeButton, &ClanMembersPage::OnClosePressed},     {joinButton, &ClanMembersPage::OnJoinPressed},
      {leaveButton, &ClanMembersPage::OnLeavePressed},     {disbandButton, &ClanMembersPage::OnDisbandPressed},
      {newRaidButton, &ClanMembersPage::OnNewRaidPressed}};
  for (const auto& [button, handler] : clicks) {
    // Clearing first keeps a repeated Init from stacking handlers, which would make one click send
    // its request twice. It also drops listeners added by other code.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(this, handler);
  }
  // The player profile popup is not part of this game yet: the page never opens over it.
  overPopup_ = false;
}

void ClanMembersPage::Subscribe() {
  // Dropping the earlier subscriptions first means each event reaches the page once, however often
  // Init runs.
  Unsubscribe();
  if (memberList) {
    memberList->KickRequested.Add(this, &ClanMembersPage::OnKickRequested);
    memberList->PromoteRequested.Add(this, &ClanMembersPage::OnPromoteRequested);
    memberList->DemoteRequested.Add(this, &ClanMembersPage::OnDemoteRequested);
    memberList->RoleInfoRequested.Add(this, &ClanMembersPage::OnRoleInfoRequested);
  }
  // The manager is kept so that Unsubscribe removes the handler from the very object it was added
  // to, even if Current() returns another one by then.
  clans_ = ClanManager::Current();
  if (clans_) clans_->MemberRoleChanged.Add(this, &ClanMembersPage::OnMemberRoleChanged);
  subscribed_ = true;
}

// The flag makes a second call harmless, as when OnDestroy follows an earlier Unsubscribe.
void ClanMembersPage::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (memberList) {
    memberList->KickRequested.Remove(this, &ClanMembersPage::OnKickRequested);
    memberList->PromoteRequested.Remove(this, &ClanMembersPage::OnPromoteRequested);
    memberList->DemoteRequested.Remove(this, &ClanMembersPage::OnDemoteRequested);
    memberList->RoleInfoRequested.Remove(this, &ClanMembersPage::OnRoleInfoRequested);
  }
  if (clans_) clans_->MemberRoleChanged.Remove(this, &ClanMembersPage::OnMemberRoleChanged);
  clans_.reset();
}

void ClanMembersPage::SetData(const std::any& data) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The value must
  // hold exactly shared_ptr<protocol::Clan>, not a pointer to const; anything else, or an empty
  // pointer, leaves the page on its previous clan.
  const auto* clan = std::any_cast<std::shared_ptr<protocol::Clan>>(&data);
  if (!clan || !*clan) return;
  EnsureParts();
  clan_ = *clan;
  memberList->SetClan(clan_);
  Refresh();
}

// Hides what the last pass showed, collects the new set in shown_ and activates it at the end. A
// button shown without being put in shown_ would not be hidden by the next pass.
void ClanMembersPage::Refresh() {
  EnsureParts();
  for (const auto& button : shown_) {
    if (button) button->gameObject()->SetActive(false);
  }
  shown_.clear();
  shown_.push_back(closeButton);
  const protocol::Clan* clan = clan_.get();
  const auto clans = ClanManager::Current();
  // Three cases: a viewer without a clan may join, a viewer in this clan gets the member actions,
  // and a viewer who belongs to another clan is left with the close button alone.
  if (!PlayerState::IsInClan()) {
    shown_.push_back(joinButton);
  } else if (ClanPermissions::IsOwnClan(clan)) {
    const bool inRaid = clans && clans->IsInAnyRaid();
    // The count comes from the manager's own clan, not from the clan given to the page, and is 0
    // when there is none, which rules out disbanding.
    const std::size_t count = clans && clans->get_OwnClan() ? clans->get_OwnClan()->get_members().size() : 0;
    // Disbanding is offered to a sole member who holds that right. With two members, or without
    // the right, the choice falls through to leaving.
    if (count == 1 && ClanPermissions::Has(clan, ClanPermissions::kDisband, viewerId_)) {
      shown_.push_back(disbandButton);
    } else if (ClanPermissions::Has(clan, ClanPermissions::kLeave, viewerId_)) {
      shown_.push_back(leaveButton);
      // During a raid the leave button stays visible but cannot be pressed. It is set on each
      // pass, so it recovers once the raid is over.
      leaveButton->set_interactable(!inRaid);
    }
    const RaidClient& raids = RaidClient::Instance();
    // The manager, the player status and the raid client each have a say here, and any one of them
    // reporting a raid hides the button.
    if (ClanPermissions::Has(clan, ClanPermissions::kRaids, viewerId_) &&
        PlayerState::GetStatus() != protocol::PlayerStatus::IN_RAID_BATTLE && !inRaid && raids.State() == 0 &&
        !raids.IsInRaid()) {
      shown_.push_back(newRaidButton);
    }
  }
  const bool canKick = ClanPermissions::Has(clan, ClanPermissions::kKick, viewerId_);
  const bool canChangeRoles = ClanPermissions::Has(clan, ClanPermissions::kPromote, viewerId_);
  // The novice is the lowest rank, so it serves as the default for a viewer who is not in the
  // shown clan or whose member record is not found.
  int viewerRole = ClanManager::kRoleNovice;
  if (clan && clan->HasMember(viewerId_) && clans) {
    if (const auto own = clans->FindMember(viewerId_)) viewerRole = static_cast<int>(own->get_role());
  }
  // Rights and role go in before Rebuild so that the new rows can be made from them.
  memberList->SetRoleFlags(canChangeRoles, viewerRole);
  memberList->SetKickFlags(canKick, viewerRole);
  memberList->Rebuild();
  for (const auto& button : shown_) button->gameObject()->SetActive(true);
}

void ClanMembersPage::OnClosePressed() { RaiseCallback(); }

void ClanMembersPage::OnJoinPressed() {
  const auto clans = ClanManager::Current();
  if (!clans || !clan_) return;
  // The copied alive flag outlives the page, so a reply that arrives after OnDestroy is dropped
  // before self is used.
  clans->JoinClan(clan_->get_clan_id(), [alive = alive_, self = engine::Ref<ClanMembersPage>(this)](const RequestResult&) {
    if (*alive && self) self->OnJoinReply();
  });
}

void ClanMembersPage::OnLeavePressed() {
  const auto clans = ClanManager::Current();
  // Without a manager or a member record the leader check is passed over and the question is still
  // asked; the manager is looked up again on confirmation.
  const auto own = clans ? clans->FindMember(viewerId_) : nullptr;
  if (own && static_cast<int>(own->get_role()) == ClanManager::kRoleLeader) {
    // A leader hands the leadership over first; nothing is sent.
    const std::string body = Localization::Get(kLeaderLeaves, {ClanRoles::GetRoleText(ClanManager::kRoleOfficer),
                                                               ClanRoles::GetRoleText(ClanManager::kRoleLeader)});
    WindowHelpers::ShowMessageBox(WindowHelpers::kMessageTitle, body, ClanTexts::kConfirm, std::nullopt, nullptr, 1, 0,
                                  false, false, {}, ServerText::BoxFlags());
    return;
  }
  engine::Ref<ClanMembersPage> self(this);
  WindowHelpers::ShowMessageBox(WindowHelpers::kMessageTitle, kLeaveQuestion, WindowBase::kConfirmCaption,
                                WindowBase::kCancelCaption, [self, alive = alive_](const WindowResult& result) {
                                  // An empty result means no choice was made; like any answer
                                  // other than 1, it sends nothing.
                                  if (!result || *result != 1) return;
                                  const auto manager = ClanManager::Current();
                                  if (!manager) return;
                                  // The request does not need the page, so it goes out even if the
                                  // page has gone while the box was open. The reply does need it
                                  // and checks.
                                  manager->LeaveClan([self, alive](const RequestResult&) {
                                    if (*alive && self) self->OnLeftReply();
                                  });
                                });
}

void ClanMembersPage::OnDisbandPressed() {
  engine::Ref<ClanMembersPage> self(this);
  WindowHelpers::ShowMessageBox(WindowHelpers::kMessageTitle, kDisbandQuestion, kDisbandCaption, ClanTexts::kConfirm,
                                [self, alive = alive_](const WindowResult& result) {
                                  if (!result || *result != 1) return;
                                  const auto manager = ClanManager::Current();
                                  if (!manager) return;
                                  manager->DisbandClan([self, alive](const RequestResult&) {
                                    if (*alive && self) self->OnDisbandedReply();
                                  });
                                });
}

void ClanMembersPage::OnNewRaidPressed() { WindowHelpers::ShowClanWindow35(); }

// The common path of kick, promote and demote: it asks a question carrying the member's name and
// runs the action on answer 1. A null entry asks nothing.
void ClanMembersPage::AskAboutMember(const std::shared_ptr<ClanMemberEntry>& entry, const char* alias,
                                     const char* caption, std::function<void(const ClanMemberEntry&)> action) {
  if (!entry) return;
  selected_ = entry;
  // The name goes in as it stands.
  const std::string body = ServerText::Fill(alias, {entry->displayName});
  engine::Ref<ClanMembersPage> self(this);
  WindowHelpers::ShowMessageBox(WindowHelpers::kMessageTitle, body, caption, WindowBase::kCancelCaption,
                                [self, entry, action = std::move(action)](const WindowResult& result) {
                                  if (!self) return;
                                  if (result && *result == 1) action(*entry);
                                  // Another question may have replaced the selection by now, so it
                                  // is cleared only while it is still this member.
                                  if (self->selected_ == entry) self->selected_.reset();
                                },
                                1, 0, false, false, {}, ServerText::BoxFlags());
}

void ClanMembersPage::SendRole(const ClanMemberEntry& entry, int role) {
  // Past the leader or below the novice there is no role to send.
  if (!IsDefinedRole(role)) return;
  const auto clans = ClanManager::Current();
  if (!clans) return;
  protocol::ClanChangeRoleRequest request;
  request.set_target(entry.playerId);
  // The cast relies on the range check above, which keeps undefined values out of the request.
  request.set_target_role(static_cast<protocol::ClanRole>(role));
  clans->ChangeRole(request);
}

void ClanMembersPage::OnKickRequested(std::shared_ptr<ClanMemberEntry> entry) {
  AskAboutMember(entry, kKickQuestion, WindowBase::kConfirmCaption, [](const ClanMemberEntry& member) {
    if (const auto clans = ClanManager::Current()) clans->KickMember(member.playerId);
  });
}

void ClanMembersPage::OnPromoteRequested(std::shared_ptr<ClanMemberEntry> entry) {
  // The role is read before AskAboutMember makes its own null check, so this method needs one too.
  if (!entry) return;
  if (ClanMembersPageRoleOf(*entry) == ClanManager::kRoleOfficer) {
    // An officer's promotion is the leadership hand-over.
    AskAboutMember(entry, kLeadershipQuestion, kLeadershipCaption, [](const ClanMemberEntry& member) {
      if (const auto clans = ClanManager::Current()) clans->TransferLeadership(member.playerId);
    });
    return;
  }
  AskAboutMember(entry, kRoleQuestion, WindowBase::kConfirmCaption,
                 [self = engine::Ref<ClanMembersPage>(this)](const ClanMemberEntry& member) {
                   // One less is one rank up. Officers were dealt with above, so this path does
                   // not normally reach the leader's number.
                   if (self) self->SendRole(member, ClanMembersPageRoleOf(member) - 1);
                 });
}

void ClanMembersPage::OnDemoteRequested(std::shared_ptr<ClanMemberEntry> entry) {
  AskAboutMember(entry, kRoleQuestion, WindowBase::kConfirmCaption,
                 [self = engine::Ref<ClanMembersPage>(this)](const ClanMemberEntry& member) {
                   // One more is one rank down. For a novice this gives kRoleNovice + 1, which
                   // SendRole rejects, so nothing is sent.
                   if (self) self->SendRole(member, ClanMembersPageRoleOf(member) + 1);
                 });
}

void ClanMembersPage::OnRoleInfoRequested(engine::Ref<engine::Transform> anchor, std::string alias) {
  if (!anchor) return;
  // The position is read once and passed as numbers, so the hint does not follow the anchor if the
  // list scrolls.
  const engine::Vector3 at = anchor->position();
  if (auto label = PopupLabel::Spawn(nullptr, transform(), at.x, at.y, at.z, kHintSeconds, 300.0f, 80.0f)) {
    label->SetAlias(alias);
  }
}

// Reacts when the viewer becomes leader; changes to other members, or to another role, do not
// refresh the page here.
void ClanMembersPage::OnMemberRoleChanged(std::shared_ptr<protocol::ClanMember> member) {
  if (!*alive_ || !member || member->get_player_id() != viewerId_) return;
  // The manager's queued notice tells the new leader; the page offers what a leader may do.
  if (static_cast<int>(member->get_role()) == ClanManager::kRoleLeader && clan_) Refresh();
}

void ClanMembersPage::OnJoinReply() {
  // Closing comes first, or it could take the clan window opened below with it.
  WindowManager::Instance().CloseUntilPinned();
  if (const auto clans = ClanManager::Current()) {
    clans->ShowOwnClanWindow(0);
    clans->OnClanChanged();
  }
}

void ClanMembersPage::OnLeftReply() {
  // The name is copied before the windows close, so the message does not depend on the page or its
  // clan outliving that step.
  const std::string name = clan_ ? clan_->get_name().value_or("") : std::string();
  WindowManager::Instance().CloseUntilPinned();
  WindowHelpers::ShowClanWindow36();
  WindowHelpers::ShowMessageBox(kInfoTitle, ServerText::Fill(kLeftClan, {name}), WindowBase::kConfirmCaption,
                                std::nullopt, nullptr, 1, 0, false, false, {}, ServerText::BoxFlags());
}

void ClanMembersPage::OnDisbandedReply() {
  WindowManager::Instance().CloseUntilPinned();
  WindowHelpers::ShowWindow39();
}

// Lists the shown buttons by object name and marks the disabled ones. A member of clan 12 who is
// in a raid and may leave gives "members clan=12 buttons=CloseButton,LeaveButton(off)".
std::string ClanMembersPage::DumpState() const {
  std::string out = "members";
  if (clan_) out += " clan=" + engine::FormatInt(clan_->get_clan_id());
  out += " buttons=";
  bool first = true;
  for (const auto& button : shown_) {
    if (!button) continue;
    out += (first ? "" : ",") + button->gameObject()->name();
    if (!button->interactable()) out += "(off)";
    first = false;
  }
  return out;
}

// Lowering the flag makes replies still under way drop out, since their callbacks share this same
// bool.
void ClanMembersPage::OnDestroy() {
  *alive_ = false;
  Unsubscribe();
}

}  // namespace riposte
