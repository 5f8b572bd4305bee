/*
 * Keeps each page's panels on a stack and picks the top one from the player's clan and raid state.
 * Init supplies the lobby and the stack, and the base Refresh does nothing without them. Show runs
 * Refresh, which first puts a chat panel on an empty stack and then pushes or pops a special panel
 * over it. Each special panel is remembered when pushed, and comparing it with the top of the
 * stack tells whether it is showing.
 */
#include "online/lobby/lobby_page.h"

#include "online/lobby/lobby_sources.h"
#include "online/lobby/raid_lobby.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"

namespace riposte {

// The badge depends on the number of digits: 0 hides both, 9 shows the small one and 10 the large
// one. Only the badge being shown gets its text updated.
void LobbyTabButton::SetCount(int count) {
  count_->Set(count);
  const bool small = count > 0 && count < 10;
  const bool large = count >= 10;
  if (smallBadge) smallBadge->SetActive(small);
  if (largeBadge) largeBadge->SetActive(large);
  if (small && smallCount) smallCount->set_text(engine::FormatInt(count));
  if (large && largeCount) largeCount->set_text(engine::FormatInt(count));
}

// ---- the page family ----

void LobbyPage::Init(RaidLobby* lobby, int type) {
  lobby_ = lobby;
  type_ = type;
  // Uses a stack already on the object and adds one only when there is none, so a second Init
  // keeps the panels.
  if (!stack_) stack_ = gameObject()->GetComponent<LobbyViewStack>();
  if (!stack_) stack_ = gameObject()->AddComponent<LobbyViewStack>();
}

void LobbyPage::EnsureChat() {
  // Any panel on the stack means there is nothing to do, so the chat goes in only as the bottom
  // one.
  if (!lobby_ || !stack_ || CurrentPanel()) return;
  if (auto chat = lobby_->CreateSubPanel(1, this)) PushPanel(chat);
}

void LobbyPage::Refresh() {
  if (!lobby_ || !stack_) return;
  EnsureChat();
  if (type_ != RaidLobby::kClanPage) return;
  const bool inClan = LobbySources::HasClan();
  // True only while the panel is on top, so the pop below cannot take away a different one.
  const bool shown = noClanPanel_ && CurrentPanel() == noClanPanel_;
  if (!inClan && !shown) {
    if (auto panel = lobby_->CreateSubPanel(2, this)) {
      PushPanel(panel);
      noClanPanel_ = panel;
    }
  } else if (inClan && shown) {
    PopPanel();
    noClanPanel_ = nullptr;
  }
}

void LobbyPage::PushPanel(const engine::Ref<engine::GameObject>& panel) {
  if (!panel || !stack_) return;
  stack_->Push(panel, false);
  panel->SetActive(true);
}

void LobbyPage::PopPanel() {
  if (stack_) stack_->Pop();
}

engine::Ref<engine::GameObject> LobbyPage::CurrentPanel() const { return stack_ ? stack_->Top() : nullptr; }

void LobbyPage::Show() {
  TabPage::Show();
  // The tab of the shown page takes no clicks; Hide gives them back.
  if (tabButton) tabButton->set_interactable(false);
  Refresh();
}

void LobbyPage::Hide() {
  TabPage::Hide();
  if (tabButton) tabButton->set_interactable(true);
}

std::string LobbyPage::DumpState() const {
  return engine::Format("type={0} panels={1}", type_, static_cast<int>(PanelCount()));
}

// ---- the raid page ----

void LobbyRaidPage::Init(RaidLobby* lobby, int type) {
  (void)type;
  // The type passed in is ignored: this page is the raid page whatever the caller says.
  LobbyPage::Init(lobby, RaidLobby::kRaidPage);
  if (tabButton) tabButton->SetCount(0);
}

bool LobbyRaidPage::ShowsCreatePanel() const { return createPanel_ && CurrentPanel() == createPanel_; }

void LobbyRaidPage::Refresh() {
  LobbyPage::Refresh();
  // Any one of the three is enough to block creating a raid.
  const bool blocked = LobbySources::InRaid() || LobbySources::InAnyClanRaid() || !LobbySources::CanJoinMatcher();
  if (blocked) {
    // The create panel goes; the chat is on top again.
    while (PanelCount() > 1) PopPanel();
    createPanel_ = nullptr;
    return;
  }
  const bool mayCreate = LobbySources::HasClan() && LobbySources::MayCreateRaid();
  // The ShowsCreatePanel test keeps repeated refreshes from stacking a second create panel.
  if (mayCreate && !ShowsCreatePanel() && lobby_) {
    if (auto panel = lobby_->CreateSubPanel(3, this)) {
      PushPanel(panel);
      createPanel_ = panel;
    }
  }
}

bool LobbyRaidPage::IsAvailable() {
  // Comes before the InRaid test, so a clan raid or a lost connection makes the page unavailable
  // even to a player in a raid.
  if (LobbySources::InAnyClanRaid() || !LobbySources::Connected()) return false;
  if (LobbySources::InRaid()) return true;
  // When the matcher cannot be joined the page is available even without the right to create a
  // raid; otherwise both a clan and that right are needed.
  return !LobbySources::CanJoinMatcher() || (LobbySources::HasClan() && LobbySources::MayCreateRaid());
}

void LobbyRaidPage::OpenCreateRaidWindow() {
  // The lobby is closed before the window is opened.
  if (lobby_) lobby_->Close();
  LobbySources::OpenCreateRaidWindow();
}

}  // namespace riposte
