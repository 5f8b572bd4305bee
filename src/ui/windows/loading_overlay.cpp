/*
 * Keeps at most one current overlay in a shared reference, building it from its prefab at the
 * first Instance call and dropping it in Destroy. Two coroutines can end its life: one waits and
 * then runs a callback, the other fills the bar by elapsed time. Both finish through the static
 * Destroy, which acts on whichever overlay is current. The accessors tolerate a prefab without a
 * label or a bar.
 */
#include "ui/windows/loading_overlay.h"

#include "ui/prefab_kit.h"
#include "foundation/log.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// The reference is allocated once and never deleted, so no static destructor touches the engine
// object at program exit.
engine::Ref<LoadingOverlay>& OverlayInstance() {
  static auto* ref = new engine::Ref<LoadingOverlay>();
  return *ref;
}

engine::Routine DismissRoutine(std::function<void()> callback, float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  // The callback runs while the overlay still exists, so Exists is true inside it; the overlay
  // goes only afterwards.
  if (callback) callback();
  LoadingOverlay::Destroy();
}

// Progress follows measured time, not the number of ticks, so a late tick makes the bar jump but
// does not lengthen the run. With a duration of 2 seconds, 0.5 seconds elapsed gives 0.25.
engine::Routine ProgressRoutine(engine::Ref<LoadingOverlay> overlay, float duration) {
  float total = 0.0f;
  float last = engine::Time::time();
  for (;;) {
    co_yield engine::WaitForSeconds{1.0f / 60.0f};
    // The overlay may have been destroyed during the wait, so it is checked after each one before
    // use.
    if (!overlay) co_return;
    const float now = engine::Time::time();
    total += now - last;
    last = now;
    // A duration of zero or less shows a full bar instead of dividing by it.
    overlay->SetValue(duration > 0.0f ? total / duration : 1.0f);
    if (total > duration) {
      LoadingOverlay::Destroy();
      co_return;
    }
  }
}

}  // namespace

namespace {

using prefab_kit::Stretched;

}  // namespace

void LoadingOverlay::EnsurePrefab() {
  // A prefab already registered under this path wins, and the built-in one is then not made.
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, kObjectName, [](engine::GameObject& root) {
    // Over every screen and window: a dimmed screen, the status text and the bar beneath it.
    root.AddComponent<engine::RectTransform>();
    auto canvas = root.AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->set_sortingOrder(kSortingOrder);
    auto overlay = root.AddComponent<LoadingOverlay>();
    auto backdrop = Stretched("Backdrop", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
    auto label = Stretched("Status", root, {0.1f, 0.5f}, {0.9f, 0.62f});
    overlay->statusLabel = label->AddComponent<LabelAlias>();
    overlay->statusLabel->SetBaseFontSize(40);
    overlay->statusLabel->set_alignment(engine::TextAnchor::MiddleCenter);
    overlay->statusLabel->set_color(engine::Color(0.95f, 0.95f, 0.95f, 1.0f));
    overlay->statusLabel->set_raycastTarget(false);
    auto bar = Stretched("Progress", root, {0.25f, 0.42f}, {0.75f, 0.47f});
    bar->AddComponent<engine::Image>()->set_color(engine::Color(0.06f, 0.07f, 0.12f, 1.0f));
    auto fill = Stretched("Fill", *bar, {0.0f, 0.0f}, {1.0f, 1.0f});
    fill->AddComponent<engine::Image>()->set_color(engine::Color(0.3f, 0.75f, 0.35f, 1.0f));
    overlay->progressBar = bar->AddComponent<engine::Slider>();
    overlay->progressBar->set_fillRect(engine::RefCast<engine::RectTransform>(fill->transform()));
    // The bar only displays progress; the player cannot drag it.
    overlay->progressBar->set_interactable(false);
  });
}

LoadingOverlay& LoadingOverlay::Instance() {
  auto& ref = OverlayInstance();
  // An empty reference, at first use or after Destroy, leads to a new copy; otherwise the current
  // overlay is returned with its status and value as they were.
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
  // The shared reference is emptied before the teardown, so Exists turns false at once and a later
  // Instance builds a new overlay. The local reference keeps the old one reachable for the
  // remaining steps.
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
  // A dismissal still waiting is stopped, so its callback never runs; only the latest one counts.
  if (dismissRoutine_ && !dismissRoutine_.done()) StopCoroutine(dismissRoutine_);
  dismissRoutine_ = StartCoroutine(DismissRoutine(std::move(callback), seconds));
}

void LoadingOverlay::RunTimedProgress(const std::string& statusAlias, float duration) {
  // Bar and status are set before the coroutine starts, because its first update comes only after
  // a wait.
  SetValue(0.0f);
  SetStatusAlias(statusAlias);
  StartCoroutine(ProgressRoutine(engine::Ref<LoadingOverlay>(this), duration));
}

std::string LoadingOverlay::DumpState() const {
  return "loading status=\"" + GetStatusText() + "\" value=" + engine::FormatFloat(GetValue());
}

}  // namespace riposte
