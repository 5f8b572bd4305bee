/*
 * Runs the clan window in two steps: OpenFromArgs takes the clan, the own-clan flag and the first
 * tab from the record, then Start builds the tabs from them, so the record must be read before
 * Start. A tab choice reaches ShowTab, which hands clan_ to the page; changes from the clan
 * manager replace clan_ and refresh the page on show. Closing and teardown share Unsubscribe,
 * which ends the own-clan subscription and gives the hub back. The base class keeps a separate
 * subscription for member events.
 */
#include "online/clans/clan_window.h"

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "online/clans/clan_card_page.h"
#include "online/clans/clan_list_panels.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_members_page.h"
#include "online/internal/clan_parts.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_hosts.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

constexpr float kTabWidth = 260.0f;
constexpr float kClanWindowTabHeight = 64.0f;
constexpr float kTabY = 300.0f;
constexpr float kPageWidth = 860.0f;
constexpr float kPageHeight = 600.0f;
constexpr float kPageY = -40.0f;

using prefab_kit::Child;

// Callers place the tabs 280 apart; at a width of 260 that leaves gaps of 20 and a row of 2 * 280
// + 260 = 820, within the page width of 860.
engine::Ref<WindowButton> TabButton(const char* name, engine::GameObject& parent, float x, const char* alias) {
  auto button = clan_parts::CaptionButton(name, parent, {kTabWidth, kClanWindowTabHeight},
                                          {x, kTabY}, engine::Color(0.30f, 0.24f, 0.16f, 1.0f), 28);
  button->caption->SetAlias(alias);
  return button;
}

// The clan of the window's record: by pointer or by value.
std::shared_ptr<protocol::Clan> ClanWindowClanOf(const std::any& value) {
  if (const auto* clan = std::any_cast<std::shared_ptr<protocol::Clan>>(&value)) return *clan;
  // std::any matches exact types only, so a pointer to a const clan needs its own branch. It is
  // copied because the window keeps a non-const pointer, while the branch above shares the
  // caller's object.
  if (const auto* clan = std::any_cast<std::shared_ptr<const protocol::Clan>>(&value)) {
    return *clan ? std::make_shared<protocol::Clan>(**clan) : nullptr;
  }
  if (const auto* clan = std::any_cast<protocol::Clan>(&value)) return std::make_shared<protocol::Clan>(*clan);
  return nullptr;
}

// A page's request closes the window with its number, or with none.
WindowResult ResultOf(const std::any& argument) {
  if (const auto* number = std::any_cast<int>(&argument)) return *number;
  return std::nullopt;
}

template <class P>
engine::Ref<P> MakePage(const char* name, const engine::Ref<engine::Transform>& host) {
  auto go = Child(host, name, {kPageWidth, kPageHeight}, {0.0f, 0.0f});
  auto page = go->AddComponent<P>();
  // Page types that have EnsureParts get their parts here, before GetPage calls Init; for the
  // others the call is not compiled.
  if constexpr (requires { page->EnsureParts(); }) page->EnsureParts();
  return page;
}

}  // namespace

void ClanWindow::EnsureParts() {
  engine::GameObject& root = *gameObject();
  if (!membersTabButton) membersTabButton = TabButton("MembersTab", root, -280.0f, kMembersCaption);
  if (!cardTabButton) cardTabButton = TabButton("CardTab", root, 0.0f, kCardCaption);
  if (!listTabButton) listTabButton = TabButton("ListTab", root, 280.0f, kListCaption);
  if (!pageHost) pageHost = Child(root, "Pages", {kPageWidth, kPageHeight}, {0.0f, kPageY})->transform();
}

void ClanWindow::OpenFromArgs(const std::any& args) {
  ownClan_ = false;
  EnsureParts();
  ClanWindowBase::Open("", kConfirmCaption, kCancelCaption, 0);
  // The pages carry the window's buttons; the base's pair would close it on a press.
  for (auto* button : {&firstButton, &secondButton}) {
    if (*button) (*button)->gameObject()->SetActive(false);
  }
  const auto* record = std::any_cast<ClanWindowArgs>(&args);
  if (!record) {
    Log::Error(kNotClanArgs);
    return;
  }
  clan_ = ClanWindowClanOf(record->clan);
  ownClan_ = record->ownClan;
  initialTab_ = record->initialTab;
  // Adding the own clan's list tab shows it again.
  if (listTabButton) listTabButton->gameObject()->SetActive(false);
  clans_ = ClanManager::Current();
  if (clans_) clans_->OwnClanChanged.Add(this, &ClanWindow::OnOwnClanChanged);
  OnlineHost::Current().ShowHubFor(gameObject(), transform()->parent());
  holdsHub_ = true;
  if (RaidLobby* lobby = RaidLobby::Instance()) lobby->Show();
  opened_ = true;
}

void ClanWindow::Start() {
  ClanWindowBase::Start();
  // The first selection is made by code, not by a press, so it must neither play the button sound
  // nor be counted.
  mute_ = true;
  BuildTabs();
  tabs_.Select(initialTab_);
  mute_ = false;
}

void ClanWindow::BuildTabs() {
  if (tabsBuilt_) return;
  tabsBuilt_ = true;
  tabs_.Init(this);
  // The order of adding gives each tab the index its constant names: members 0, card 1, and list
  // 2, which exists only in the own clan's window.
  tabs_.AddTab(membersTabButton, GetPage(kMembersTab));
  tabs_.AddTab(cardTabButton, GetPage(kCardTab));
  if (ownClan_) tabs_.AddTab(listTabButton, GetPage(kListTab));
}

void ClanWindow::Adopt(const engine::Ref<TabPage>& page) {
  if (!page) return;
  page->callback = [self = engine::Ref<ClanWindow>(this)](const std::any& argument) {
    if (self && !self->get_IsClosed()) self->CloseWithResult(ResultOf(argument));
  };
  if (pageHost && page->transform()->parent().get() != pageHost.get()) page->transform()->SetParent(pageHost, false);
}

// A page is made once and kept, but each call for it runs its Init and Adopt again. EnsureParts
// comes first because new pages are placed under pageHost.
engine::Ref<TabPage> ClanWindow::GetPage(int type) {
  EnsureParts();
  const std::int64_t viewer = PlayerState::GetPlayerId();
  engine::Ref<TabPage> page;
  switch (type) {
    case kMembersTab:
      if (!membersPage_) membersPage_ = MakePage<ClanMembersPage>("MembersPage", pageHost);
      membersPage_->Init(viewer, std::any(pageHost));
      page = membersPage_;
      break;
    case kCardTab:
      if (!cardPage_) cardPage_ = MakePage<ClanCardPage>("CardPage", pageHost);
      cardPage_->Init(viewer);
      page = cardPage_;
      break;
    case kListTab: {
      if (!listPage_) listPage_ = MakePage<ClanListPage>("ListPage", pageHost);
      if (auto list = engine::RefCast<ClanListPage>(listPage_)) list->Init();
      page = listPage_;
      break;
    }
    default:
      return nullptr;
  }
  Adopt(page);
  return page;
}

void ClanWindow::OnTabSelected(int32_t index) {
  ShowTab(index);
  if (mute_) return;
  SoundCues::PlayButton(1.0f);
  ++clickSounds_;
}

void ClanWindow::ShowTab(int index) {
  if (auto page = engine::RefCast<TabPage>(tabs_.GetPage(index))) page->SetData(std::any(clan_));
  // The selected tab's button is locked. The old button is freed before the new one is locked, so
  // choosing the same tab twice still ends with it locked.
  if (selectedButton_) selectedButton_->set_interactable(true);
  selectedButton_ = engine::RefCast<WindowButton>(tabs_.GetButton(index));
  if (selectedButton_) selectedButton_->set_interactable(false);
}

// Only the page on show is refreshed; the others get the current clan_ from ShowTab when they are
// chosen. Before the tabs exist nothing is lost, as the selection in Start delivers clan_.
void ClanWindow::RefreshPage() {
  if (!tabsBuilt_) return;
  if (auto page = engine::RefCast<TabPage>(tabs_.CurrentPage())) page->SetData(std::any(clan_));
}

void ClanWindow::OnOwnClanChanged(std::shared_ptr<protocol::Clan> clan) {
  // A null clan changes nothing here; when the local player leaves or is kicked, the base class
  // closes the window.
  if (get_IsClosed() || !clan || !clan_) return;
  // Another clan's window never takes the own clan's data.
  if (clan->get_clan_id() != clan_->get_clan_id()) return;
  clan_ = std::move(clan);
  RefreshPage();
}

void ClanWindow::OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) {
  if (get_IsClosed() || !member || !clan_) return;
  const auto& members = clan_->get_members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!members[i] || members[i]->get_player_id() != member->get_player_id()) continue;
    // The window's copy changes, never a record another view holds.
    auto copy = std::make_shared<protocol::Clan>(*clan_);
    // The clan holds its members by pointer, so the member is copied too; setting the role in
    // place would show in any record that shares it.
    auto changed = std::make_shared<protocol::ClanMember>(*members[i]);
    changed->set_role(member->get_role());
    copy->get_members()[i] = changed;
    // The reference members points into the clan that is replaced here, so the loop must not go on
    // after this.
    clan_ = std::move(copy);
    RefreshPage();
    return;
  }
}

// Both CloseWithResult and TearDown come here, so a second run must do nothing: the reset pointer
// and the cleared flag see to that.
void ClanWindow::Unsubscribe() {
  if (clans_) clans_->OwnClanChanged.Remove(this, &ClanWindow::OnOwnClanChanged);
  clans_.reset();
  if (holdsHub_) {
    holdsHub_ = false;
    OnlineHost::Current().ReleaseHubFrom(gameObject());
  }
}

void ClanWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  Unsubscribe();
  ClanWindowBase::CloseWithResult(result);
}

void ClanWindow::TearDown() {
  Unsubscribe();
  ClanWindowBase::TearDown();
}

std::string ClanWindow::DumpState() const {
  std::string out = ClanWindowBase::DumpState();
  // With the own clan of id 7 on its first tab, " own clan=7 tabs=3 tab=0" is added to the base's
  // text.
  out += ownClan_ ? " own" : " other";
  if (clan_) out += " clan=" + engine::FormatInt(clan_->get_clan_id());
  if (tabsBuilt_) {
    out += " tabs=" + engine::FormatInt(tabs_.Count()) + " tab=" + engine::FormatInt(tabs_.CurrentIndex());
  }
  return out;
}

}  // namespace riposte
