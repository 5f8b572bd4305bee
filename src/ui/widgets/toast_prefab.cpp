/*
 * Builds the toast's object tree in code and registers the builder under the path that
 * ToastPanel::Instance loads. BuildToast creates the component first, then the blocker, the plate
 * and its children, and finally hands the finished parts to the component.
 */
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "ui/prefab_kit.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/toast_panel.h"

namespace riposte {
namespace {

const engine::Color kPlate(0.10f, 0.13f, 0.22f, 1.0f);
const engine::Color kButtonPlate(0.12f, 0.42f, 0.20f, 1.0f);

// On a canvas of its own above the windows: a plate at the top of the screen with the icon on
// the left, the text and the button on the right; a full-screen blocker under it.
void BuildToast(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  auto canvas = root.AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(ToastPanel::kSortingOrder);
  auto toast = root.AddComponent<ToastPanel>();
  // Created before the panel, since later siblings draw on top: the plate must stay above the
  // blocker's dimming.
  auto blocker = engine::GameObject::CreateWith<engine::RectTransform>("TapBlocker", root.transform());
  auto blockerRect = blocker->GetComponent<engine::RectTransform>();
  // Anchors in opposite corners with zero offsets stretch the blocker over the whole root,
  // whatever its size.
  blockerRect->set_anchorMin({0.0f, 0.0f});
  blockerRect->set_anchorMax({1.0f, 1.0f});
  blockerRect->set_offsetMin({0.0f, 0.0f});
  blockerRect->set_offsetMax({0.0f, 0.0f});
  blocker->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
  const float width = ToastPanel::kWidth;
  const float height = ToastPanel::kHeight;
  // Anchored to the middle of the top edge: y is -80 - 24 = -104, the same place ApplyCover gives
  // an uncovered toast.
  auto panel = prefab_kit::Child(root.transform(), "Panel", {width, height},
                                 {0.0f, -height / 2.0f - ToastPanel::kTopMargin}, {0.5f, 1.0f});
  panel->AddComponent<engine::Image>()->set_color(kPlate);
  // Centred at -450 + 80 = -370, so it spans -430 to -310 and leaves 20 units to the plate's left
  // edge.
  auto icon = prefab_kit::Child(panel->transform(), "Icon", {120.0f, 120.0f}, {-width / 2.0f + 80.0f, 0.0f})
                  ->AddComponent<ResolutionImage>();
  // Keeps the icon out of the tap areas that SetUp gathers; the plate behind it takes the tap.
  icon->set_raycastTarget(false);
  auto content = prefab_kit::Child(panel->transform(), "Content", {width - 160.0f, height - 20.0f}, {60.0f, 0.0f});
  // 480 wide around -40, so it spans -280 to 200, between the icon's end at -310 and the button's
  // start at 210.
  auto body = prefab_kit::Label(panel->transform(), "Body", {width - 420.0f, height - 24.0f}, {-40.0f, 0.0f}, 30,
                                 engine::Color::white(), engine::TextAnchor::MiddleLeft);
  auto buttonObject = prefab_kit::Child(panel->transform(), "Button", {220.0f, 90.0f}, {width / 2.0f - 130.0f, 0.0f});
  auto plate = buttonObject->AddComponent<engine::Image>();
  plate->set_color(kButtonPlate);
  auto button = buttonObject->AddComponent<engine::Button>();
  button->set_targetGraphic(plate);
  auto caption = prefab_kit::Label(buttonObject->transform(), "Caption", {210.0f, 84.0f}, {0.0f, 0.0f}, 28,
                                    engine::Color::white());
  toast->SetParts(panel, icon, content, button, blocker);
  toast->SetLabels(body, caption);
}

}  // namespace

void ToastPanel::EnsurePrefab() {
  // Instance comes here whenever no toast exists, so a second registration has to be avoided.
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, kObjectName, BuildToast);
}

}  // namespace riposte
