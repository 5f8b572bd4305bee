/*
 * Finds a GameObject by a dotted path of names under the registered roots. Register and Unregister
 * maintain one shared list of references; FindByPath picks a root from it by the first name, then
 * goes down one level of children for each further name.
 */
#include "rules/ui_node_path.h"

#include <algorithm>

namespace riposte {

namespace {
// Built on first use, so a registration during static initialisation finds it ready.
std::vector<engine::Ref<engine::GameObject>>& RootList() {
  static std::vector<engine::Ref<engine::GameObject>> roots;
  return roots;
}
}  // namespace

void UiTargetRegistry::Register(const engine::Ref<engine::GameObject>& root) {
  if (!root) return;
  auto& roots = RootList();
  if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
}

void UiTargetRegistry::Unregister(const engine::GameObject* root) {
  auto& roots = RootList();
  // Empty references are dropped as well, whichever root is given.
  roots.erase(std::remove_if(roots.begin(), roots.end(), [root](const auto& r) { return !r || r.get() == root; }),
              roots.end());
}

void UiTargetRegistry::ClearForTests() { RootList().clear(); }

const std::vector<engine::Ref<engine::GameObject>>& UiTargetRegistry::Roots() { return RootList(); }

engine::Ref<engine::GameObject> UiTargetRegistry::FindByPath(std::string_view path) {
  if (path.empty()) return nullptr;
  size_t start = 0;
  size_t dot = path.find('.');
  const std::string_view first = path.substr(0, dot);
  if (first.empty()) return nullptr;
  engine::Ref<engine::GameObject> node;
  for (const auto& root : RootList()) {
    // Of two roots with the same name the one registered first is taken, and the search does not
    // go back to the other.
    if (root && root->name() == first) {
      node = root;
      break;
    }
  }
  while (node && dot != std::string_view::npos) {
    start = dot + 1;
    dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // With a root named Hud, both "Hud..Ok" and "Hud." end here.
    if (part.empty()) return nullptr;
    engine::Ref<engine::Transform> current = node->transform();
    engine::Ref<engine::GameObject> next;
    for (int i = 0; i < current->childCount(); ++i) {
      engine::Ref<engine::Transform> child = current->GetChild(i);
      if (child && child->gameObject()->name() == part) {
        next = child->gameObject();
        break;
      }
    }
    // Without a child of that name node becomes null, which ends the loop and is the result.
    node = next;
  }
  return node;
}

}  // namespace riposte
