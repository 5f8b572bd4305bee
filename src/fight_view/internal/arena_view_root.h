#pragma once
// The root record of the arena view: its own root object, the fighter group (with a root of its
// own) and one view slot for each side, empty until the view fills them from the arena data.
// The arena bounds make a fresh one each time they rebuild their view.
#include <array>
#include <memory>

#include "fight_view/fighter_display.h"
#include "platform/engine/game_object.h"

namespace riposte {

class ArenaViewRoot {
 public:
  ArenaViewRoot();
  ~ArenaViewRoot();
  ArenaViewRoot(const ArenaViewRoot&) = delete;
  ArenaViewRoot& operator=(const ArenaViewRoot&) = delete;

  const engine::Ref<engine::GameObject>& Root() const { return root_; }
  FighterGroup& GetFighterGroup() { return *fighterGroup_; }
  const FighterGroup& GetFighterGroup() const { return *fighterGroup_; }
  // Side 0 the player's, 1 the opponent's.
  const engine::Ref<engine::GameObject>& SideView(int side) const { return sideViews_[side == 0 ? 0 : 1]; }
  void SetSideView(int side, engine::Ref<engine::GameObject> view) { sideViews_[side == 0 ? 0 : 1] = std::move(view); }

 private:
  engine::Ref<engine::GameObject> root_;
  std::unique_ptr<FighterGroup> fighterGroup_;
  std::array<engine::Ref<engine::GameObject>, 2> sideViews_;
};

}  // namespace riposte
