/*
 * Builds the raid matcher's waiting window in code and registers its prefab and its class; each of
 * the two steps checks first, so a repeated call registers nothing twice.
 */
#include "screens/windows/raid_wait_prefab.h"

#include "online/raids/raid_matcher_window.h"
#include "platform/engine/prefabs.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

namespace wp = window_prefab;

void RaidWaitPrefabBuildWindow(engine::GameObject& root) {
  auto window = root.AddComponent<RaidMatcherWindow>();
  // The shared build has to run first: the lines below read the title label and the body from the
  // window.
  window->bodyLabel = wp::Build(root, *window);
  window->label = window->titleLabel;
  // The animation stands in the body's upper half, the text under it.
  auto animation = wp::Child("Animation", *window->body, {192.0f, 192.0f}, {0.0f, 60.0f});
  window->animator = animation->AddComponent<FrameAnimator>();
  animation->SetActive(false);
  auto text = window->bodyLabel->gameObject()->GetComponent<engine::RectTransform>();
  text->set_sizeDelta({wp::kWidth - 120.0f, 90.0f});
  text->set_anchoredPosition({0.0f, -110.0f});
  // The label is 120 narrower than the window, so a longer text breaks into lines inside it.
  window->bodyLabel->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
}

}  // namespace

void RaidWaitPrefab::Register() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, kTypeName, RaidWaitPrefabBuildWindow);
  if (UiRoot::TypeNameOf(typeid(RaidMatcherWindow)).empty()) UiRoot::RegisterWindowPrefab<RaidMatcherWindow>(kTypeName, kPrefabPath);
}

}  // namespace riposte
