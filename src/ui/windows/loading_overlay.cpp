#include "ui/windows/loading_overlay.h"

#include "foundation/log.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

engine::Ref<LoadingOverlay>& OverlayInstance() {
  static auto* ref = new engine::Ref<LoadingOverlay>();
  return *ref;
}

engine::Routine DismissRoutine(std::function<void()> callback, float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  if (callback) callback();
  LoadingOverlay::Destroy();
}

engine::Routine ProgressRoutine(engine::Ref<LoadingOverlay> overlay, float duration) {
  float total = 0.0f;
  float last = engine::Time::time();
  for (;;) {
    co_yield engine::WaitForSeconds{1.0f / 60.0f};
    if (!overlay) co_return;
    const float now = engine::Time::time();
    total += now - last;
    last = now;
    overlay->SetValue(duration > 0.0f ? total / duration : 1.0f);
    if (total > duration) {
      LoadingOverlay::Destroy();
      co_return;
    }
  }
}

}  // namespace

void LoadingOverlay::EnsurePrefab() {
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, kObjectName, [](engine::GameObject& root) {
    auto overlay = root.AddComponent<LoadingOverlay>();
    auto label = engine::GameObject::CreateWith<engine::RectTransform>("Status", root.transform());
    overlay->statusLabel = label->AddComponent<LabelAlias>();
    auto bar = engine::GameObject::CreateWith<engine::RectTransform>("Progress", root.transform());
    overlay->progressBar = bar->AddComponent<engine::Slider>();
  });
}

LoadingOverlay& LoadingOverlay::Instance() {
  auto& ref = OverlayInstance();
  if (!ref) {
    EnsurePrefab();
    auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
    auto copy = engine::Object::Instantiate(prefab);
    copy->set_name(kObjectName);
    ref = copy->GetComponent<LoadingOverlay>();
    engine::Object::DontDestroyOnLoad(copy);
  }
  return *ref;
}

bool LoadingOverlay::Exists() { return static_cast<bool>(OverlayInstance()); }

void LoadingOverlay::Destroy() {
  auto& ref = OverlayInstance();
  if (!ref) return;
  engine::Ref<LoadingOverlay> overlay = ref;
  ref = nullptr;
  overlay->StopAllCoroutines();
  auto go = overlay->gameObject();
  engine::Object::Destroy(go);
  go->SetActive(false);
}

std::string LoadingOverlay::GetStatusAlias() const { return statusLabel ? statusLabel->get_Alias() : std::string(); }
void LoadingOverlay::SetStatusAlias(const std::string& alias) {
  if (statusLabel) statusLabel->SetAlias(alias);
}
std::string LoadingOverlay::GetStatusText() const { return statusLabel ? statusLabel->GetText() : std::string(); }
void LoadingOverlay::SetStatusText(const std::string& text) {
  if (statusLabel) statusLabel->SetText(text);
}
float LoadingOverlay::GetValue() const { return progressBar ? progressBar->value() : 0.0f; }
void LoadingOverlay::SetValue(float value) {
  if (progressBar) progressBar->set_value(value);
}
bool LoadingOverlay::IsBarShown() const { return progressBar && progressBar->gameObject()->activeSelf(); }
void LoadingOverlay::SetBarShown(bool shown) {
  if (progressBar) progressBar->gameObject()->SetActive(shown);
}

void LoadingOverlay::DismissAfter(std::function<void()> callback, float seconds) {
  if (dismissRoutine_ && !dismissRoutine_.done()) StopCoroutine(dismissRoutine_);
  dismissRoutine_ = StartCoroutine(DismissRoutine(std::move(callback), seconds));
}

void LoadingOverlay::RunTimedProgress(const std::string& statusAlias, float duration) {
  SetValue(0.0f);
  SetStatusAlias(statusAlias);
  StartCoroutine(ProgressRoutine(engine::Ref<LoadingOverlay>(this), duration));
}

std::string LoadingOverlay::DumpState() const {
  return "loading status=\"" + GetStatusText() + "\" value=" + engine::FormatFloat(GetValue());
}

}  // namespace riposte
