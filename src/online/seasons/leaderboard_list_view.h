#pragma once
// The component on a leaderboard list's object: its layout, its loading overlay and spinner
// (shown while the list loads, and only while its panel is shown), scrolling on request, and
// the destroyed flag that lets late player-cache answers fall on the floor. Main thread.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

class LayoutContainer;
class LeaderboardPanel;

class LeaderboardListView : public engine::MonoBehaviour {
 public:
  static constexpr int kScrollEase = 1;

  // The first call only; later ones keep the first references. The owner may be null.
  void Init(const engine::Ref<LeaderboardPanel>& owner, const engine::Ref<engine::GameObject>& loadingOverlay,
            const engine::Ref<engine::GameObject>& spinner, const engine::Ref<LayoutContainer>& container);
  void SetLoading(bool loading) { loading_ = loading; }
  bool IsLoading() const { return loading_; }
  void ScrollTo(int index, float duration);
  bool IsDestroyed() const { return destroyed_; }
  void SetDestroyed(bool destroyed) { destroyed_ = destroyed; }
  bool IsInitialised() const { return initialised_; }
  void SetInitialised(bool initialised) { initialised_ = initialised; }
  const engine::Ref<LayoutContainer>& Container() const { return container_; }
  const engine::Ref<engine::GameObject>& LoadingOverlay() const { return overlay_; }
  const engine::Ref<engine::GameObject>& Spinner() const { return spinner_; }

  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> spinner_;
  engine::Ref<LayoutContainer> container_;
  engine::Ref<engine::GameObject> overlay_;
  bool loading_ = false;
  engine::Ref<LeaderboardPanel> owner_;
  bool hasOwner_ = false;
  bool destroyed_ = false;
  bool initialised_ = false;
};

}  // namespace riposte
