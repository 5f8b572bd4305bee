#include "online/lists/list_prefabs.h"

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
#include "ui/widgets/ui_element.h"

namespace riposte {

namespace ln = list_names;

namespace {

engine::Ref<engine::GameObject> Template(const char* path, const char* name, void (*builder)(engine::GameObject&)) {
  if (!engine::Prefabs::IsRegistered(path)) engine::Prefabs::Register(path, name, builder);
  return engine::Prefabs::Template(path);
}

void BuildRowButton(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ItemRowView::kItemWidth, ItemRowView::kItemWidth});
  auto image = root.AddComponent<ResolutionImage>();
  image->SetPrefix(ln::kSpriteFolder);
  image->SetPath(ln::kRowButtonSprite);
  if (!image->sprite()) image->set_color(engine::Color(0.22f, 0.30f, 0.48f, 1.0f));
  root.AddComponent<UiElement>()->set_targetGraphic(image);
}

void BuildRowGlow(engine::GameObject& root) {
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
  panel->background = background;
  panel->set_targetGraphic(background);
  panel->markerPrefab = MapMarker::Prefab();
}

void BuildListContent(engine::GameObject& root) {
  auto rect = root.AddComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.5f});
  rect->set_anchorMax({0.0f, 0.5f});
  rect->set_pivot({0.0f, 0.5f});
  rect->set_sizeDelta({0.0f, ln::kPageHeight});
  auto layout = root.AddComponent<engine::HorizontalLayoutGroup>();
  layout->set_childControlWidth(false);
  layout->set_childControlHeight(false);
  layout->set_childForceExpandWidth(false);
  layout->set_childForceExpandHeight(false);
  layout->set_childAlignment(engine::TextAnchor::MiddleLeft);
  auto list = root.AddComponent<PaddedList>();
  list->layoutGroup = layout;
}

}  // namespace

engine::Ref<engine::GameObject> ListPrefabs::RowButton() { return Template(kRowButton, ln::kRowButton, BuildRowButton); }
engine::Ref<engine::GameObject> ListPrefabs::RowGlow() { return Template(kRowGlow, ln::kRowGlow, BuildRowGlow); }
engine::Ref<engine::GameObject> ListPrefabs::ListContent() {
  return Template(kListContent, ln::kListContent, BuildListContent);
}
engine::Ref<engine::GameObject> ListPrefabs::MapView() { return Template(kMapView, ln::kMapView, BuildMapView); }

}  // namespace riposte
