/*
 * Builds the object trees of the intro banner and the versus panels in code and registers a
 * builder under each prefab name. A builder darkens the root, adds the view component, creates the
 * children and stores references to them in the component's public fields. Those fields are the
 * whole link to the views, which later fill in names, portraits and badges and start the
 * animation. What a view reveals later is built hidden here, either inactive or with zero alpha.
 */
#include "fight_view/intro_prefabs.h"

#include "fight_view/fight_hud_prefabs.h"
#include "fight_view/hud_names.h"
#include "fight_view/intro_views.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;

const engine::Color kIntroPrefabsShadeColour(0.02f, 0.03f, 0.06f, 0.88f);
const engine::Color kPlayerPlateColour(0.16f, 0.34f, 0.70f, 0.95f);
const engine::Color kOpponentPlateColour(0.70f, 0.20f, 0.16f, 0.95f);
const engine::Color kMarkColour(0.98f, 0.82f, 0.30f, 1.0f);
const engine::Color kStripeColour(0.98f, 0.82f, 0.30f, 0.85f);

using prefab_kit::Child;

// The whole canvas, darkened.
void Shade(GameObject& root) {
  FightHudPrefabs::Stretch(root);
  root.AddComponent<engine::Image>()->set_color(kIntroPrefabsShadeColour);
}

// The font size follows the box height: a 110 high box gives 82.5, cut to 82. The label comes back
// without text, so the caller sets a fixed mark or leaves it to the view.
Ref<LabelAlias> IntroText(const Ref<engine::Transform>& parent, const char* name,
                          engine::Vector2 size, engine::Vector2 at, const engine::Color& colour) {
  auto label = Child(parent, name, size, at)->AddComponent<LabelAlias>();
  label->SetBaseFontSize(static_cast<int>(size.y * 0.75f));
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(colour);
  return label;
}

// The alpha sits on a group rather than on the graphic, so one fade covers the object and its
// children, such as the mark's text under the centre object.
Ref<engine::CanvasGroup> Faded(const Ref<GameObject>& go) {
  auto group = go->AddComponent<engine::CanvasGroup>();
  group->set_alpha(0.0f);
  return group;
}

// Both portraits wait off the screen's sides with their names under them; the centre mark
// and the two stripes start clear.
void BuildBanner(GameObject& root) {
  Shade(root);
  auto banner = root.AddComponent<FightIntroBanner>();
  auto t = root.transform();
  // The sides mirror each other: the left portrait travels from -1700 to -560, the right one from
  // 1700 to 560.
  const float start = IntroPrefabs::kPortraitStartX;
  const float target = IntroPrefabs::kPortraitTargetX;
  auto left = Child(t, "LeftPortrait", {520.0f, 520.0f}, {-start, 60.0f});
  auto right = Child(t, "RightPortrait", {520.0f, 520.0f}, {start, 60.0f});
  banner->leftPortrait = left->AddComponent<ResolutionImage>();
  banner->rightPortrait = right->AddComponent<ResolutionImage>();
  // The name is a child of the portrait and slides in with it, so the banner needs no tween for
  // it.
  banner->leftName = IntroText(left->transform(), "Name", {700.0f, 110.0f}, {0.0f, -330.0f},
                               engine::Color::white());
  banner->rightName = IntroText(right->transform(), "Name", {700.0f, 110.0f}, {0.0f, -330.0f},
                                engine::Color::white());
  // Starts at y -200 while its target is y 60, so the mark rises 260 units as it fades in.
  auto centre = Child(t, "Centre", {400.0f, 260.0f}, {0.0f, -200.0f});
  IntroText(centre->transform(), "Mark", {400.0f, 260.0f}, {}, kMarkColour)
      ->SetText(IntroPrefabs::kVersusMarkText);
  banner->centre = Faded(centre);
  auto first = Child(t, "FirstMark", {1800.0f, 16.0f}, {0.0f, 420.0f});
  first->AddComponent<engine::Image>()->set_color(kStripeColour);
  banner->firstMark = Faded(first);
  auto second = Child(t, "SecondMark", {1800.0f, 16.0f}, {0.0f, -420.0f});
  second->AddComponent<engine::Image>()->set_color(kStripeColour);
  banner->secondMark = Faded(second);
  // Replaces the component's default targets. The portraits' y of 60 must match their starting y,
  // or the slide would no longer be level.
  banner->leftTarget = {-target, 60.0f};
  banner->rightTarget = {target, 60.0f};
  banner->centreTarget = {0.0f, 60.0f};
}

// One side: a coloured plate with the fighter's name, the controller badge beside it and the
// description under it (hidden until a fighter has one).
VersusPanel::Side BuildSide(const Ref<engine::Transform>& parent, bool leftSide) {
  const float x = leftSide ? -700.0f : 700.0f;
  VersusPanel::Side side;
  auto holder = Child(parent, leftSide ? IntroPrefabs::kLeftSideObject : IntroPrefabs::kRightSideObject,
                      {1000.0f, 600.0f}, {x, 0.0f});
  auto plate = Child(holder->transform(), "Panel", {900.0f, 200.0f});
  plate->AddComponent<engine::Image>()->set_color(leftSide ? kPlayerPlateColour : kOpponentPlateColour);
  side.panel = plate;
  auto name = Child(plate->transform(), hud_names::kNameObject, {860.0f, 140.0f});
  side.nameObject = name;
  side.nameLabel = name->AddComponent<LabelAlias>();
  side.nameLabel->SetBaseFontSize(105);
  side.nameLabel->set_alignment(engine::TextAnchor::MiddleCenter);
  side.nameLabel->set_color(engine::Color::white());
  // Relative to the holder, the plate's top edge is at y 100 and the badge's lower edge at 180 -
  // 60 = 120, which leaves a gap of 20.
  auto badge = Child(holder->transform(), "Badge", {120.0f, 120.0f}, {leftSide ? -380.0f : 380.0f, 180.0f});
  side.badge = badge->AddComponent<ResolutionImage>();
  // Stays hidden until the panel recognises the controller of a person's fighter.
  badge->SetActive(false);
  side.extraLabel = IntroText(holder->transform(), "Description", {900.0f, 80.0f}, {0.0f, -170.0f},
                              engine::Color::white());
  side.extraLabel->gameObject()->SetActive(false);
  return side;
}

// One layout serves both panel types. The type argument decides which component the root gets, and
// it must have VersusPanel's fields.
template <typename Panel>
void BuildVersus(GameObject& root) {
  Shade(root);
  auto panel = root.AddComponent<Panel>();
  auto t = root.transform();
  panel->left = BuildSide(t, true);
  panel->right = BuildSide(t, false);
  IntroText(t, "Mark", {400.0f, 300.0f}, {}, kMarkColour)->SetText(IntroPrefabs::kVersusMarkText);
  // Placed over the right side, at the same x of 700, because the panel shows this mark for the
  // right fighter alone.
  auto computer = IntroText(t, IntroPrefabs::kComputerMarkObject, {300.0f, 90.0f}, {700.0f, 190.0f},
                            kMarkColour);
  computer->SetText(IntroPrefabs::kComputerMarkText);
  panel->computerMark = computer->gameObject();
  panel->computerMark->SetActive(false);
}

}  // namespace

void IntroPrefabs::Register() {
  engine::Prefabs::Register(kIntroBannerPrefab, "FightIntroBanner", BuildBanner);
  engine::Prefabs::Register(kVersusPanelPrefab, "VersusPanel", BuildVersus<VersusPanel>);
  engine::Prefabs::Register(kFightVersusPanelPrefab, "FightVersusPanel", BuildVersus<FightVersusPanel>);
}

}  // namespace riposte
