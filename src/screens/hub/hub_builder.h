#pragma once
// Builds the hub by code: a canvas of its own (with an event system when the scene has none)
// holding the header with the level, stamina and currency panels, the tab bar with its badges,
// the pull-down menu with its backdrop, the item counters, the promo and offer templates, the
// toggle and quick-start buttons and the input blocker. Names: hub_names.h.
#include "platform/engine/game_object.h"
#include "screens/hub/hub_screen.h"

namespace riposte {

class HubBuilder {
 public:
  static constexpr float kWidth = 1280.0f;
  static constexpr float kHeight = 720.0f;
  static constexpr float kHeaderHeight = 96.0f;
  static constexpr float kTabHeight = 84.0f;
  static constexpr float kPullDownWidth = 320.0f;
  static constexpr float kPullDownOpen = 480.0f;
  // The menu's handle hangs under the menu's lower edge, its centre this far down.
  static constexpr float kHandleHeight = 48.0f;
  static constexpr float kHandleDrop = 28.0f;
  static constexpr float kPromoSize = 96.0f;
  static constexpr float kClanHeight = 64.0f;

  // The hub under the parent; its Start runs with the scene's first frame.
  static engine::Ref<HubScreen> Build(const engine::Ref<engine::Transform>& parent);
  // A canvas root carrying a hub, for a screen scene.
  static engine::Ref<HubScreen> BuildCanvas();
};

}  // namespace riposte
