#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/toast_panel.h"

namespace riposte {
namespace {

const engine::Color kPlate(0.10f, 0.13f, 0.22f, 1.0f);
const engine::Color kButtonPlate(0.12f, 0.42f, 0.20f, 1.0f);

// A child anchored at the point, of the size at the offset.
engine::Ref<engine::GameObject> Part(const char* name, engine::GameObject& parent, engine::Vector2 anchor,
                                     engine::Vector2 size, engine::Vector2 at) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin(anchor);
  rect->set_anchorMax(anchor);
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

engine::Ref<LabelAlias> Label(engine::GameObject& go, int size, engine::TextAnchor anchor) {
  auto label = go.AddComponent<LabelAlias>();
  label->SetBaseFontSize(size);
  label->set_alignment(anchor);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  label->set_raycastTarget(false);
  return label;
}

// On a canvas of its own above the windows: a plate at the top of the screen with the icon on
// the left, the text and the button on the right; a full-screen blocker under it.
void BuildToast(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  auto canvas = root.AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(ToastPanel::kSortingOrder);
  auto toast = root.AddComponent<ToastPanel>();
  auto blocker = engine::GameObject::CreateWith<engine::RectTransform>("TapBlocker", root.transform());
  auto blockerRect = blocker->GetComponent<engine::RectTransform>();
  blockerRect->set_anchorMin({0.0f, 0.0f});
  blockerRect->set_anchorMax({1.0f, 1.0f});
  blockerRect->set_offsetMin({0.0f, 0.0f});
  blockerRect->set_offsetMax({0.0f, 0.0f});
  blocker->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
  const float width = ToastPanel::kWidth;
  const float height = ToastPanel::kHeight;
  auto panel = Part("Panel", root, {0.5f, 1.0f}, {width, height}, {0.0f, -height / 2.0f - 24.0f});
  panel->AddComponent<engine::Image>()->set_color(kPlate);
  auto icon = Part("Icon", *panel, {0.5f, 0.5f}, {120.0f, 120.0f}, {-width / 2.0f + 80.0f, 0.0f})
                  ->AddComponent<ResolutionImage>();
  icon->set_raycastTarget(false);
  auto content = Part("Content", *panel, {0.5f, 0.5f}, {width - 160.0f, height - 20.0f}, {60.0f, 0.0f});
  auto body = Label(*Part("Body", *panel, {0.5f, 0.5f}, {width - 420.0f, height - 24.0f}, {-40.0f, 0.0f}), 30,
                    engine::TextAnchor::MiddleLeft);
  auto buttonObject = Part("Button", *panel, {0.5f, 0.5f}, {220.0f, 90.0f}, {width / 2.0f - 130.0f, 0.0f});
  auto plate = buttonObject->AddComponent<engine::Image>();
  plate->set_color(kButtonPlate);
  auto button = buttonObject->AddComponent<engine::Button>();
  button->set_targetGraphic(plate);
  auto caption = Label(*Part("Caption", *buttonObject, {0.5f, 0.5f}, {210.0f, 84.0f}, {0.0f, 0.0f}), 28,
                       engine::TextAnchor::MiddleCenter);
  toast->SetParts(panel, icon, content, button, blocker);
  toast->SetLabels(body, caption);
}

}  // namespace

void ToastPanel::EnsurePrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, kObjectName, BuildToast);
}

}  // namespace riposte
