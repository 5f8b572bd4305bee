#include "app/tutorial_view.h"

#include "app/rules_fight.h"
#include "content/rules/text_key.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "device/resources.h"
#include "foundation/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/quaternion.h"
#include "platform/ui/canvas.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "rules/game_rules.h"
#include "screens/hub/hub_screen.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"
#include "ui/windows/ui_root.h"

namespace riposte::app {
namespace {

constexpr const char* kWatcherName = "TutorialView";
const engine::Color kShadeColour(0.0f, 0.0f, 0.0f, 0.6f);
const engine::Color kPointerColour(1.0f, 0.86f, 0.2f, 1.0f);
const engine::Color kButtonColour(0.80f, 0.22f, 0.18f, 1.0f);
constexpr const char* kButtonSprite = "ui/buttons/button_red";
// The plate under the pointer's words: dark enough for its gold text over the dimmed hub.
const engine::Color kCaptionPlateColour(0.07f, 0.08f, 0.14f, 0.94f);
constexpr float kCaptionWidth = 420.0f;
constexpr float kCaptionHeight = 56.0f;

void EnterFirstSetup() {
  const std::string key = FirstRulesFightKey();
  FightSetupPtr setup = key.empty() ? nullptr : GameData::FindByKey(TextKey(key));
  if (!setup) {
    Log::Error("Hub: the definitions have no fight set-up to enter");
    return;
  }
  GameRules::StartFight(setup, false, nullptr, true, true, false);
}

engine::Ref<NamedElement> Name(const engine::Ref<engine::GameObject>& go, const char* name) {
  // The name registers when the element wakes, so it is set while the object is inactive.
  const bool active = go->activeSelf();
  go->SetActive(false);
  auto element = go->AddComponent<NamedElement>();
  element->SetName(name);
  go->SetActive(active);
  return element;
}

// The live hub: its instance once it has started; before that (a screen-change callback comes
// first) only a search finds it. A search walks every live object, so the per-frame look asks
// only the instance.
engine::Ref<HubScreen> FindHub(bool search) {
  engine::Ref<HubScreen> hub = HubScreen::Instance();
  if (!hub && search) hub = engine::Object::FindObjectOfType<HubScreen>();
  return hub;
}

void AddTargets(const engine::Ref<HubScreen>& hub) {
  if (hub->GetComponent<NamedElement>()) return;
  engine::Ref<engine::GameObject> root = hub->gameObject();
  Name(root, kHubTargetName);
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Fight", root->transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin({0.5f, 0.0f});
  rect->set_anchorMax({0.5f, 0.0f});
  rect->set_sizeDelta({260.0f, 90.0f});
  rect->set_anchoredPosition({0.0f, 190.0f});
  auto ownCanvas = go->AddComponent<engine::Canvas>();
  ownCanvas->set_overrideSorting(true);
  ownCanvas->set_sortingOrder(kMarkedOrder);
  // The art set's red button; its states tint it as the other buttons' are tinted.
  auto image = go->AddComponent<ResolutionImage>();
  image->SetPrefix("ui/");
  image->SetPath(kButtonSprite);
  image->set_color(image->sprite() ? engine::Color::white() : kButtonColour);
  if (image->sprite()) image->set_type(engine::Image::Type::Sliced);
  auto button = go->AddComponent<UiElement>();
  button->set_targetGraphic(image);
  engine::ColorBlock colours = button->colors();
  colours.pressedColor = engine::Color(0.7f, 0.7f, 0.7f, 1.0f);
  colours.disabledColor = engine::Color(0.45f, 0.45f, 0.45f, 1.0f);
  button->set_colors(colours);
  // Without a set-up to enter the button shows so, greyed, instead of doing nothing.
  button->set_interactable(!FirstRulesFightKey().empty());
  go->AddComponent<MarkerFlag>();
  button->onClick().AddPersistentListener([] { EnterFirstSetup(); }, "EnterFirstSetup");
  auto captionObject = engine::GameObject::CreateWith<engine::RectTransform>("Caption", go->transform());
  auto captionRect = captionObject->GetComponent<engine::RectTransform>();
  captionRect->set_sizeDelta({240.0f, 80.0f});
  auto caption = captionObject->AddComponent<LabelAlias>();
  caption->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  caption->SetBaseFontSize(40);
  caption->set_fontSize(40);
  caption->set_color(engine::Color::white());
  caption->set_alignment(engine::TextAnchor::MiddleCenter);
  caption->set_raycastTarget(false);
  caption->SetAlias(kFightCaption);
  Name(go, kFightTargetName);
}

// The fight button belongs to the home screen: the hub's header and tabs stay over the other
// main screens, but the button would stand over their panels.
void ShowFightOnHomeOnly(const engine::Ref<HubScreen>& hub) {
  engine::Ref<engine::Transform> button = hub->transform()->Find("Fight");
  if (!button) return;
  const bool home = ScreenManager::Instance().GetCurrentScreen() == ScreenIds::kHub;
  if (button->gameObject()->activeSelf() != home) button->gameObject()->SetActive(home);
}

// The window layer of the screen's interface root sorts above the dimming.
void RaiseWindows() {
  UiRoot* root = UiRoot::Existing();
  engine::Ref<engine::GameObject> layer = root ? root->windowLayer : nullptr;
  if (!layer || layer->GetComponent<engine::Canvas>()) return;
  auto canvas = layer->AddComponent<engine::Canvas>();
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(kWindowsOrder);
}

void Look(bool searchHub) {
  if (engine::Ref<HubScreen> hub = FindHub(searchHub)) {
    AddTargets(hub);
    ShowFightOnHomeOnly(hub);
  }
  RaiseWindows();
}

// Looks once a frame: the hub and the interface root are built after their screen opened.
class TutorialViewWatcher : public engine::MonoBehaviour {
 public:
  void Update() override { Look(false); }
};

// The dimming: a full-screen shade on a canvas of its own, shown with the overlay.
void BuildOverlay(engine::GameObject& root) {
  auto canvas = root.AddComponent<engine::Canvas>();
  canvas->set_sortingOrder(kDimmingOrder);
  auto shade = engine::GameObject::CreateWith<engine::RectTransform>("Shade", root.transform());
  auto rect = shade->GetComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
  auto image = shade->AddComponent<engine::Image>();
  image->set_color(kShadeColour);
  // Presses go to what is under the shade; the marker flags decide what takes them.
  image->set_raycastTarget(false);
  shade->SetActive(false);
  root.AddComponent<UiOverlay>()->SetContent(shade);
}

// The pointer: a marker that bobs, drawn on the canvas of what it points at.
void BuildPointer(engine::GameObject& root) {
  root.SetActive(false);
  auto marker = engine::GameObject::CreateWith<engine::RectTransform>("Marker", root.transform());
  auto hand = engine::GameObject::CreateWith<engine::RectTransform>("Hand", marker->transform());
  hand->GetComponent<engine::RectTransform>()->set_sizeDelta({56.0f, 56.0f});
  hand->GetComponent<engine::RectTransform>()->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
  auto image = hand->AddComponent<engine::Image>();
  image->set_color(kPointerColour);
  image->set_raycastTarget(false);
  // The words beside the pointer: right of the marker, bobbing with it; hidden until a step
  // gives them.
  auto caption = engine::GameObject::CreateWith<engine::RectTransform>(PointerOverlay::kCaptionName, marker->transform());
  auto captionRect = caption->GetComponent<engine::RectTransform>();
  captionRect->set_sizeDelta({kCaptionWidth, kCaptionHeight});
  captionRect->set_anchoredPosition({56.0f + kCaptionWidth * 0.5f, 10.0f});
  auto plate = caption->AddComponent<engine::Image>();
  plate->set_color(kCaptionPlateColour);
  plate->set_raycastTarget(false);
  auto words = engine::GameObject::CreateWith<engine::RectTransform>("Words", caption->transform());
  words->GetComponent<engine::RectTransform>()->set_sizeDelta({kCaptionWidth - 24.0f, kCaptionHeight});
  auto label = words->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  label->SetBaseFontSize(26);
  label->set_fontSize(26);
  label->set_color(kPointerColour);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_raycastTarget(false);
  caption->SetActive(false);
  auto overlay = root.AddComponent<PointerOverlay>();
  auto bob = marker->AddComponent<PointerBob>();
  bob->SetTarget(marker->transform());
  overlay->SetMarker(bob);
  marker->SetActive(false);
  root.SetActive(true);
}

}  // namespace

void InstallTutorialView() {
  if (!engine::Prefabs::IsRegistered(UiOverlay::kPrefabPath)) {
    engine::Prefabs::Register(UiOverlay::kPrefabPath, UiOverlay::kObjectName, BuildOverlay);
  }
  if (!engine::Prefabs::IsRegistered(PointerOverlay::kPrefabPath)) {
    engine::Prefabs::Register(PointerOverlay::kPrefabPath, PointerOverlay::kObjectName, BuildPointer);
  }
  // At once when a screen opened (before the scripts waiting for it go on), and once a frame
  // for what is built later.
  static const int owner = 0;
  ScreenManager& screens = ScreenManager::Instance();
  screens.ScreenChanged.RemoveAll(&owner);
  screens.ScreenChanged.Add(&owner, [](int) { Look(true); });
  if (engine::GameObject::Find(kWatcherName)) return;
  auto go = engine::GameObject::Create(kWatcherName);
  go->AddComponent<TutorialViewWatcher>();
  engine::Object::DontDestroyOnLoad(go);
}

}  // namespace riposte::app
