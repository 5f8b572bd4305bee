/*
 * Builds the small widgets the season views share out of the prefab kit's objects. Button makes
 * its caption with Text under a fixed child name, and CaptionOf finds it again by that name.
 * TipPrefab registers a builder once per path and hands out the template, while the others add
 * their object to the parent straight away.
 */
#include "online/seasons/season_parts.h"

#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "ui/lists/layout_container.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/selectors.h"

namespace riposte::season_parts {

engine::Ref<LabelAlias> Text(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at,
                             int fontSize, const engine::Color& colour) {
  auto label = prefab_kit::LanguageLabel(parent, name, size, at, fontSize, colour);
  label->set_fontSize(fontSize);
  return label;
}

engine::Ref<engine::Button> Button(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                   engine::Vector2 at, const engine::Color& colour, const std::string& alias) {
  auto go = prefab_kit::Child(parent, name, size, at);
  auto image = prefab_kit::Plain(go, colour);
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  // The text is inset by 5 at the sides and 3 above and below: a 200 by 60 button gets a 190 by 54
  // caption. CaptionOf depends on this name.
  auto caption = Text("Caption", *go, {size.x - 10.0f, size.y - 6.0f}, {0.0f, 0.0f}, 26);
  if (!alias.empty()) caption->SetAlias(alias);
  return button;
}

engine::Ref<LabelAlias> CaptionOf(const engine::Ref<engine::Button>& button) {
  // Null comes back for a null button, a missing child or a child without a label, so callers have
  // to check.
  if (!button) return nullptr;
  auto child = button->transform()->Find("Caption");
  return child ? child->GetComponent<LabelAlias>() : nullptr;
}

engine::Ref<LayoutContainer> List(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                  engine::Vector2 at) {
  auto view = prefab_kit::Child(parent, name, size, at);
  prefab_kit::Plain(view, engine::Color(0.93f, 0.90f, 0.82f, 1.0f));
  // Rows scrolled past the view's edges are cut there, not drawn over the window.
  view->AddComponent<engine::RectMask2D>();
  auto content = prefab_kit::Child(*view, "Content", {size.x, 0.0f}, {0.0f, 0.0f});
  auto contentRect = content->GetComponent<engine::RectTransform>();
  // With anchors and pivot at the top centre, the content grows downwards from the view's upper
  // edge as rows are added.
  contentRect->set_anchorMin({0.5f, 1.0f});
  contentRect->set_anchorMax({0.5f, 1.0f});
  contentRect->set_pivot({0.5f, 1.0f});
  prefab_kit::Column(*content, 4.0f);
  auto list = view->AddComponent<LayoutContainer>();
  list->set_content(contentRect);
  list->set_viewport(view->GetComponent<engine::RectTransform>());
  list->set_horizontal(false);
  list->set_vertical(true);
  list->set_inertia(false);
  list->SetViewRect(view->GetComponent<engine::RectTransform>());
  return list;
}

engine::Ref<engine::GameObject> TipPrefab(const char* path, const char* typeName, int fontSize) {
  if (!engine::Prefabs::IsRegistered(path)) {
    // The font size is captured by value, so the builder does not depend on this call's arguments.
    // The first registration of a path decides: a later call asking for 30 still gets a template
    // made with 24.
    engine::Prefabs::Register(path, typeName, [fontSize](engine::GameObject& root) {
      auto rect = root.AddComponent<engine::RectTransform>();
      rect->set_sizeDelta({420.0f, 70.0f});
      auto backdrop = root.AddComponent<engine::Image>();
      backdrop->set_color(engine::Color(0.08f, 0.10f, 0.16f, 0.94f));
      backdrop->set_raycastTarget(false);
      auto popup = root.AddComponent<PopupLabel>();
      popup->rect = rect;
      popup->body = Text("Body", root, {400.0f, 60.0f}, {0.0f, 0.0f}, fontSize);
    });
  }
  return engine::Prefabs::Template(path);
}

}  // namespace riposte::season_parts
