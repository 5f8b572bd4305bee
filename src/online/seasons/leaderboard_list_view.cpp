/*
 * Ties a list's loading flag to its overlay and spinner: SetLoading only stores the flag, and
 * Update carries it over to the objects while the owning panel is shown. Init has to come first,
 * since it supplies every object used here.
 */
#include "online/seasons/leaderboard_list_view.h"

#include "generic/object_util.h"
#include "online/online_players.h"
#include "online/seasons/leaderboard_panel.h"
#include "ui/lists/layout_container.h"

namespace riposte {

void LeaderboardListView::Init(const engine::Ref<LeaderboardPanel>& owner,
                               const engine::Ref<engine::GameObject>& loadingOverlay,
                               const engine::Ref<engine::GameObject>& spinner,
                               const engine::Ref<LayoutContainer>& container) {
  if (initialised_) return;
  initialised_ = true;
  owner_ = owner;
  // Remembers whether there was an owner at all: a view made without one always updates, while a
  // view whose owner has since gone stops.
  hasOwner_ = static_cast<bool>(owner);
  overlay_ = loadingOverlay;
  spinner_ = spinner;
  container_ = container;
}

void LeaderboardListView::ScrollTo(int index, float duration) {
  if (container_) container_->MoveToIndex(index, kScrollEase, duration);
}

void LeaderboardListView::Update() {
  // A hidden panel keeps its overlay as it was until it is shown again.
  if (hasOwner_ && (!owner_ || !LeaderboardPanel::IsShown(owner_.get()))) return;
  if (overlay_) ObjectUtil::SetActiveIfChanged(overlay_, loading_);
  if (spinner_) ObjectUtil::SetActiveIfChanged(spinner_, loading_);
}

void LeaderboardListView::OnDestroy() {
  // Removed by address, so the player cache does not keep a pointer to a destroyed view.
  if (const auto players = OnlinePlayers::Current()) players->RemoveListener(this);
  destroyed_ = true;
}

}  // namespace riposte
