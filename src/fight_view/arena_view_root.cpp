/*
 * Creates the view's root game object and its fighter group together, so both exist from
 * construction on.
 */
#include "fight_view/internal/arena_view_root.h"

#include "fight_view/internal/scene_names.h"

namespace riposte {

ArenaViewRoot::ArenaViewRoot()
    : root_(engine::GameObject::Create(scene_names::kArenaViewRoot)), fighterGroup_(std::make_unique<FighterGroup>()) {}

ArenaViewRoot::~ArenaViewRoot() = default;

}  // namespace riposte
