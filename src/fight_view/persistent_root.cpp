/*
 * Shows fighter previews for developers under one root object that outlives scene changes. Create
 * makes the root on first use and adds one more preview per call, doing more of the work the
 * higher the detail level is; ClearPreviews removes them all. The level, list and root live in
 * function statics, so they are shared by all callers.
 */
#include "fight_view/internal/persistent_root.h"

#include "device/build_config.h"
#include "foundation/random/random_utils.h"
#include "generic/object_util.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/screen.h"
#include "rules/game_rules.h"

namespace riposte {

int& PersistentRoot::DetailLevel() {
  static int level = 0;
  return level;
}

std::vector<engine::Ref<FighterShowcase>>& PersistentRoot::PreviewList() {
  // Allocated once and not freed, so the references are not released during static destruction,
  // when the engine may already be gone.
  static auto* previews = new std::vector<engine::Ref<FighterShowcase>>();
  return *previews;
}

engine::Ref<engine::Transform>& PersistentRoot::RootSlot() {
  static auto* root = new engine::Ref<engine::Transform>();
  return *root;
}

void PersistentRoot::RegisterPrefab() {
  if (engine::Prefabs::IsRegistered(kPreviewPrefab)) return;
  engine::Prefabs::Register(kPreviewPrefab, "FighterPreview",
                            [](engine::GameObject& root) { root.AddComponent<FighterShowcase>(); });
}

void PersistentRoot::Create(const LoadoutPtr& profileLoadout) {
  // A player's Create shows nothing: the previews are the developer's.
  if (!BuildConfig::IsDebugMode()) return;
  engine::Ref<engine::Transform>& root = RootSlot();
  if (!root) {
    auto go = engine::GameObject::Create(kRootName);
    root = go->transform();
    engine::Object::DontDestroyOnLoad(go);
  }
  const int level = DetailLevel();
  // At zero or below no preview is made, though the root now exists. Level 1 adds a bare preview,
  // 2 also initialises it with the screen's width, and 3 also shows the loadout, if there is one.
  if (level < 0) return;
  const LoadoutPtr loadout = profileLoadout;
  if (level == 0) return;
  RegisterPrefab();
  auto object = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(kPreviewPrefab), root, false);
  auto preview = object ? object->GetComponent<FighterShowcase>() : engine::Ref<FighterShowcase>();
  if (!preview) return;
  object->transform()->SetAsFirstSibling();
  if (level > 1) preview->Init(static_cast<float>(engine::Screen::width()), 0.0f);
  if (level > 2 && loadout) {
    preview->ShowLoadout(loadout, kPreviewFightState, kPreviewContext);
    // Random place and size keep several previews from covering each other exactly. The factor
    // multiplies the prefab's own scale.
    preview->SetBodyPosition(RandomUtils::RangeFloat(-1000.0f, 1000.0f), RandomUtils::RangeFloat(-300.0f, 300.0f));
    const float scale = RandomUtils::RangeFloat(0.3f, 0.8f);
    const engine::Vector3 local = object->transform()->localScale();
    object->transform()->set_localScale({local.x * scale, local.y * scale, local.z * scale});
    object->transform()->set_position({0.0f, 0.0f, -20.0f});
  }
  PreviewList().push_back(preview);
}

void PersistentRoot::ClearPreviews() {
  for (const auto& preview : PreviewList()) {
    // An entry may have been destroyed by other means, so each is tested first.
    if (preview) ObjectUtil::DestroyAndDeactivate(preview->gameObject());
  }
  PreviewList().clear();
}

void PersistentRoot::ResetForTests() {
  // Only forgets the objects; unlike ClearPreviews it destroys nothing.
  PreviewList().clear();
  RootSlot() = nullptr;
  DetailLevel() = 0;
}

}  // namespace riposte
