/*
 * Keeps the raid lobby's stack of views in step with the online client, and binds clan, season and
 * player buttons to the records they act on. The back of views_ is the view on show, and pushing a
 * view hides those already held. Refresh makes sure of a root first, then either marks the top
 * view busy or idle, or settles the root by whether the player is in a clan. The buttons keep what
 * their data setter gave them and act on it at the click, asking OnlineFeatureHost or
 * WindowHelpers.
 */
#include "online/lobby_views.h"

#include "platform/engine/number_format.h"
#include "ui/widgets/feature_panels.h"
#include "ui/text/server_text.h"
#include "ui/widgets/ui_button.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using Kind = OnlineFeatureHost::LobbyViewKind;

// Null objects are skipped, and an object already in the wanted state gets no second SetActive
// call.
void LobbyViewsSetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

}  // namespace

// --- LobbyView ---

void LobbyView::ShowBusy(bool busy) {
  LobbyViewsSetActive(firstState, !busy);
  LobbyViewsSetActive(secondState, busy);
}

// --- LobbyViewStack ---

engine::Ref<engine::GameObject> LobbyViewStack::Top() const {
  return views_.empty() ? engine::Ref<engine::GameObject>() : views_.back();
}

void LobbyViewStack::Push(const engine::Ref<engine::GameObject>& view, bool atBottom) {
  if (!view) return;
  view->transform()->SetParent(transform(), false);
  // Runs before the insert, so the new view keeps its own active state while the older ones are
  // hidden.
  for (const auto& held : views_) LobbyViewsSetActive(held, false);
  if (atBottom) {
    views_.insert(views_.begin(), view);
  } else {
    views_.push_back(view);
  }
}

void LobbyViewStack::Pop() {
  // The last view stays: with views A and B, B is destroyed and A shown; with A alone nothing
  // happens.
  if (views_.size() <= 1) return;
  engine::Ref<engine::GameObject> last = views_.back();
  views_.pop_back();
  if (last) engine::Object::Destroy(last);
  // Push had hidden this view when the other was laid over it, so it must be switched on again.
  if (engine::Ref<engine::GameObject> top = Top()) LobbyViewsSetActive(top, true);
}

void LobbyViewStack::PopToRoot() {
  while (views_.size() > 1) Pop();
}

// Shows no other view in its place; Refresh pushes the replacement right after calling this.
void LobbyViewStack::RemoveBottom() {
  if (views_.empty()) return;
  engine::Ref<engine::GameObject> first = views_.front();
  views_.erase(views_.begin());
  if (first) engine::Object::Destroy(first);
}

void LobbyViewStack::EnsureRoot() {
  // A destroyed view tests as null here even while its entry is still in the vector.
  if (Top()) return;
  // A view destroyed from outside leaves a dead entry; it is no root.
  views_.clear();
  Push(OnlineFeatureHost::Current()->CreateLobbyView(Kind::Default, transform()), false);
}

void LobbyViewStack::SetTopMarker(bool visible) {
  engine::Ref<engine::GameObject> top = Top();
  if (auto panel = top ? top->GetComponent<RowListPanel>() : nullptr) panel->SetMarkerVisible(visible);
}

void LobbyViewStack::Refresh() {
  EnsureRoot();
  const std::shared_ptr<OnlineFeatureHost> host = OnlineFeatureHost::Current();
  const bool connecting = host->IsConnecting();
  auto topView = [this] {
    engine::Ref<engine::GameObject> top = Top();
    return top ? top->GetComponent<LobbyView>() : nullptr;
  };
  if (connecting || host->NotifierFlag()) {
    if (auto view = topView()) view->ShowBusy(true);
    return;
  }
  if (host->IsConnected()) {
    // Views opened above the root go first, so that replacing the root below leaves a single view.
    PopToRoot();
    const bool inClan = host->PlayerInClan();
    const engine::Ref<engine::GameObject> root = views_.empty() ? nullptr : views_.front();
    const auto rootView = root ? root->GetComponent<LobbyView>() : nullptr;
    // The kind that does not fit the player. In a clan it is NonMember: such a root is swapped for
    // a Member view, while a Member root is kept with its state.
    const Kind other = inClan ? Kind::NonMember : Kind::Member;
    if (!root || (rootView && rootView->kind == other)) {
      RemoveBottom();
      Push(host->CreateLobbyView(inClan ? Kind::Member : Kind::NonMember, transform()), true);
    }
    return;
  }
  if (auto view = topView()) view->ShowBusy(false);
}

// --- clan buttons ---

void ClanWindowPanel::OpenClanWindow36() {
  if (owner) owner();
  WindowHelpers::ShowClanWindow36();
}

void ClanWindowPanel::OpenClanWindow32() {
  if (owner) owner();
  WindowHelpers::ShowClanWindow32();
}

void ClanViewPanel::Act() {
  if (owner) owner();
  OnlineFeatureHost::Current()->ResetClanViewState();
  WindowHelpers::ShowClanWindow35();
}

void ClanWindowButton::SetData(const std::any& record) {
  record_ = record;
  // Both targets are cleared first, so a button bound to a new record does not keep the panel of
  // the old one.
  windowTarget_ = nullptr;
  viewTarget_ = nullptr;
  // The pointer form of any_cast gives null for another type instead of throwing.
  if (const auto* panel = std::any_cast<std::shared_ptr<ClanWindowPanel>>(&record_)) windowTarget_ = *panel;
  if (const auto* panel = std::any_cast<std::shared_ptr<ClanViewPanel>>(&record_)) viewTarget_ = *panel;
}

void ClanWindowButton::OnClickWindow36() {
  if (windowTarget_) windowTarget_->OpenClanWindow36();
}

void ClanWindowButton::OnClickWindow32() {
  if (windowTarget_) windowTarget_->OpenClanWindow32();
}

void ClanWindowButton::OnClickView() {
  if (viewTarget_) viewTarget_->Act();
}

// --- SeasonEventButton ---

std::string SeasonEventButton::GetSeasonValue(int index) { return OnlineFeatureHost::Current()->SeasonValue(index); }

void SeasonEventButton::OnEnable() {
  PanelBase::OnEnable();
  host_ = OnlineFeatureHost::Current();
  for (int i = 0; i < OnlineFeatureHost::kSeasonEventCount; ++i) {
    host_->SeasonEvent(i).Add(this, &SeasonEventButton::OnSeasonChanged);
  }
}

void SeasonEventButton::OnDisable() {
  if (host_) {
    for (int i = 0; i < OnlineFeatureHost::kSeasonEventCount; ++i) {
      host_->SeasonEvent(i).Remove(this, &SeasonEventButton::OnSeasonChanged);
    }
  }
  host_ = nullptr;
  PanelBase::OnDisable();
}

void SeasonEventButton::OnSeasonChanged() {
  ++refreshes_;
  if (label) label->SetText(GetSeasonValue(kShownIndex));
}

// --- PlayerRowButton ---

void PlayerRowButton::SetData(const std::any& record) {
  const auto* row = std::any_cast<PlayerRowRecord>(&record);
  if (!row) return;
  playerId_ = row->playerId;
  if (nameLabel) ServerText::Show(*nameLabel, row->name);
  engine::Button* clicked = button ? button.get() : this;
  // A row can be given data again; without this, one click would run OnClick once for each time it
  // was filled.
  clicked->onClick().RemoveAllListeners();
  clicked->onClick().AddListener(this, &PlayerRowButton::OnClick);
  const std::shared_ptr<OnlineFeatureHost> host = OnlineFeatureHost::Current();
  if (numberLabel) {
    if (const auto number = host->CachedPlayerNumber(playerId_)) {
      numberLabel->SetText(kNumberPrefix + engine::FormatInt(*number));
    }
  }
  if (image) {
    if (const auto path = host->SeasonSpritePath(playerId_)) {
      image->SetPrefix(kSpriteFolder);
      image->SetPath(*path);
    }
  }
}

void PlayerRowButton::OnClick() {
  // The id is read at the click, so the profile is that of the record set last.
  OnlineFeatureHost::Current()->RequestPublicProfile(playerId_);
  UiButton::PlayClickSound();
}

}  // namespace riposte
