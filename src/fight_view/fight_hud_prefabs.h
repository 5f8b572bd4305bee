#pragma once
// The fight screen's templates, built by code and registered as prefabs: the round timer with
// both side panels, the banner, the pause and result panels, the notice, the hit message item,
// the score counter and the floating text.
#include "fight_view/fight_screen_presenter.h"

namespace riposte {

struct FightHudPrefabs {
  // Registers every template (a second call replaces them).
  static void Register();
  // The registered templates (null for any not registered).
  static FightScreenTemplates Templates();
  // A clone of a built template keeps the anchored positions it was laid out with in its new
  // parent: every rect of the tree is placed again from its anchors, parents first.
  static void Reanchor(engine::Transform& root);
  // A root that covers its parent (the canvas), so its children anchor to the screen's edges.
  static void Stretch(engine::GameObject& root);
};

}  // namespace riposte
