/*
 * Assembles the list screen's templates in code, each from a builder that runs against an empty
 * root object. The public functions pass a registry path, an object name and a builder to one
 * helper, which registers the path on first use and afterwards just looks it up. Builders add the
 * components and fill in their references, so an instance arrives wired. Pieces with art from the
 * sprite folder fall back to a flat colour when the sprite is not found.
 */
#include "online/lists/list_prefabs.h"

#include "device/resources.h"
#include "online/lists/item_row_view.h"
#include "online/lists/list_names.h"
#include "online/lists/map_marker.h"
#include "online/lists/node_map_panel.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "ui/lists/padded_list.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_image.h"
#include "ui/images/frame_animator.h"
#include "ui/prefab_kit.h"
#include "ui/text/duration_label.h"
#include "ui/widgets/named_item_view.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

namespace ln = list_names;

namespace {

// Registers only when the path is unknown, so repeated calls share one template. The builder is a
// plain function pointer and can carry no state: what it needs must come from constants or other
// templates.
engine::Ref<engine::GameObject> Template(const char* path, const char* name, void (*builder)(engine::GameObject&)) {
  if (!engine::Prefabs::IsRegistered(path)) engine::Prefabs::Register(path, name, builder);
  return engine::Prefabs::Template(path);
}

void BuildRowButton(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ItemRowView::kItemWidth, ItemRowView::kItemWidth});
  auto image = root.AddComponent<ResolutionImage>();
  image->SetPrefix(ln::kSpriteFolder);
  image->SetPath(ln::kRowButtonSprite);
  // Tested after SetPath, so the colour replaces only a picture that did not load and never tints
  // the real art.
  if (!image->sprite()) image->set_color(engine::Color(0.22f, 0.30f, 0.48f, 1.0f));
  root.AddComponent<UiElement>()->set_targetGraphic(image);
  // The map's own picture inside the frame, filled in when the row learns its maps.
  auto thumb = engine::GameObject::CreateWith<engine::RectTransform>(ItemRowView::kThumbName, root.transform());
  // 68 - 14 = 54, which leaves 7 units of the frame visible on each side.
  thumb->GetComponent<engine::RectTransform>()->set_sizeDelta(
      {ItemRowView::kItemWidth - 14.0f, ItemRowView::kItemWidth - 14.0f});
  auto picture = thumb->AddComponent<engine::Image>();
  // Lets taps through to the frame, which is the button's target graphic.
  picture->set_raycastTarget(false);
  // Off until a picture is set, so an unfilled button shows just its frame.
  picture->set_enabled(false);
}

void BuildRowGlow(engine::GameObject& root) {
  // 68 + 16 = 84, so the glow reaches 8 units past its button on each side. With a pitch of 90,
  // neighbouring glows still keep 6 units between them.
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ItemRowView::kItemWidth + 16.0f,
                                                             ItemRowView::kItemWidth + 16.0f});
  auto image = root.AddComponent<ResolutionImage>();
  image->SetPrefix(ln::kSpriteFolder);
  image->SetPath(ln::kRowGlowSprite);
  if (!image->sprite()) image->set_color(engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
}

void BuildMapView(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ln::kPageWidth, ln::kPageHeight});
  auto background = root.AddComponent<ResolutionImage>();
  auto panel = root.AddComponent<NodeMapPanel>();
  // One image serves as both the map's picture and the graphic the panel reacts on.
  panel->background = background;
  panel->set_targetGraphic(background);
  panel->markerPrefab = MapMarker::Prefab();
}

void BuildListContent(engine::GameObject& root) {
  auto rect = root.AddComponent<engine::RectTransform>();
  // Anchor and pivot both sit at the middle of the left edge, so the content starts at the
  // window's left side and extends to the right as it widens.
  rect->set_anchorMin({0.0f, 0.5f});
  rect->set_anchorMax({0.0f, 0.5f});
  rect->set_pivot({0.0f, 0.5f});
  rect->set_sizeDelta({0.0f, ln::kPageHeight});
  auto layout = prefab_kit::Row(root, 0.0f, engine::TextAnchor::MiddleLeft);
  auto list = root.AddComponent<PaddedList>();
  list->layoutGroup = layout;
}

// A plate with the record's icon, the sparkle's frames at its top right and the countdown along
// its lower edge (or over its top, at the first badge position).
void BuildMenuButton(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ln::kMenuButtonSize, ln::kMenuButtonSize});
  auto plate = root.AddComponent<ResolutionImage>();
  plate->SetPrefix(ln::kSpriteFolder);
  plate->SetPath(ln::kRowButtonSprite);
  if (!plate->sprite()) plate->set_color(engine::Color(0.22f, 0.30f, 0.48f, 1.0f));
  auto view = root.AddComponent<NamedItemView>();
  view->set_targetGraphic(plate);
  // Named by its record when it shows one; a path part must never be empty.
  view->pathNode = root.AddComponent<NamedElement>();
  view->pathNode->SetName(ln::kMenuButton);
  view->icon = prefab_kit::Child(root, ln::kMenuIcon, {64.0f, 64.0f}, {0.0f, 4.0f})->AddComponent<ResolutionImage>();
  view->icon->set_raycastTarget(false);
  // Centred at 30 with a half size of 24, the frames reach 54 and so stick out 6 units past the
  // plate's edge at 48.
  view->animator = prefab_kit::Child(root, ln::kMenuFrames, {48.0f, 48.0f}, {30.0f, 30.0f})->AddComponent<FrameAnimator>();
  const float half = ln::kMenuButtonSize / 2.0f;
  // The two badge positions are empty children used only as places: A is 10 units above the
  // plate's top edge, B is 12 units above its bottom edge. The badge itself is built at B's place.
  view->badgePositionA = prefab_kit::Child(root, "BadgeA", {0.0f, 0.0f}, {0.0f, half + 10.0f})->transform();
  view->badgePositionB = prefab_kit::Child(root, "BadgeB", {0.0f, 0.0f}, {0.0f, 12.0f - half})->transform();
  auto badge = prefab_kit::Child(root, ln::kMenuBadge, {ln::kMenuButtonSize + 20.0f, 22.0f}, {0.0f, 12.0f - half})
                   ->AddComponent<DurationLabel>();
  badge->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  badge->SetBaseFontSize(16);
  badge->set_fontSize(16);
  badge->set_color(engine::Color::white());
  badge->set_alignment(engine::TextAnchor::MiddleCenter);
  badge->set_raycastTarget(false);
  // Hidden at first, so a button without a countdown shows no empty badge.
  badge->gameObject()->SetActive(false);
  view->badge = badge;
}

}  // namespace

// The two names look alike but differ: inside the member function kMenuButton is the registry path
// "lists/MenuButton", while ln::kMenuButton is the object name "MenuButton". The other accessors
// follow the same pattern.
engine::Ref<engine::GameObject> ListPrefabs::MenuButton() {
  return Template(kMenuButton, ln::kMenuButton, BuildMenuButton);
}

engine::Ref<engine::GameObject> ListPrefabs::RowButton() { return Template(kRowButton, ln::kRowButton, BuildRowButton); }
engine::Ref<engine::GameObject> ListPrefabs::RowGlow() { return Template(kRowGlow, ln::kRowGlow, BuildRowGlow); }
engine::Ref<engine::GameObject> ListPrefabs::ListContent() {
  return Template(kListContent, ln::kListContent, BuildListContent);
}
engine::Ref<engine::GameObject> ListPrefabs::MapView() { return Template(kMapView, ln::kMapView, BuildMapView); }

}  // namespace riposte
