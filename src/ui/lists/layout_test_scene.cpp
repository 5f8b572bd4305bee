/*
 * Turns the scene's XML text into a ready test panel in two stages. The first reads and checks the
 * containers into plain layout records, and any error there returns before an open scene is
 * touched. The second removes the old scene, registers the item prefab and assembles canvas,
 * containers and buttons under an inactive root, which is activated last. Open only locates and
 * reads the file, then hands its text to Build.
 */
#include "ui/lists/layout_test_scene.h"

#include <algorithm>
#include <vector>

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "storage/file_util.h"
#include "ui/prefab_kit.h"

namespace riposte {
namespace {

using engine::Color;
using engine::Ref;
using engine::Vector2;
using N = LayoutTestSceneNames;

const Color kBack(0.08f, 0.09f, 0.14f, 0.92f);
const Color kViewBack(0.16f, 0.2f, 0.3f, 1.0f);
const Color kButtonBack(0.2f, 0.3f, 0.5f, 1.0f);
const Color kItemBack(0.85f, 0.6f, 0.2f, 1.0f);
constexpr float kItemSide = 70.0f;

// One container element after parsing. Holding these as plain values lets the whole text be
// checked before any scene object is created.
struct ContainerLayout {
  std::string name;
  bool horizontal = true;
  Vector2 size{600.0f, 100.0f};
  float spacing = 8.0f;
  bool loop = false;
  bool snap = false;
};

// The fallback passes through the same clamp as a value from the file: 0 becomes 1 and 5000
// becomes 2000.
float Extent(const pugi::xml_node& node, const char* name, float fallback) {
  return std::clamp(XmlExt::GetFloat(node, name, fallback), 1.0f, LayoutTestScene::kMaxExtent);
}

void RegisterItemPrefab(float side) {
  if (engine::Prefabs::IsRegistered(LayoutTestScene::kItemPrefab)) return;
  // The lambda holds its own copy of side, because it can run after this function has returned.
  engine::Prefabs::Register(LayoutTestScene::kItemPrefab, "Item", [side](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->set_sizeDelta({side, side});
    prefab_kit::Plain(Ref<engine::GameObject>(&root), kItemBack);
    auto panel = root.AddComponent<PanelBase>();
    panel->SetSize(side, side);
    // The panel numbers the text of the object with its marker name.
    auto label = prefab_kit::Child(root.transform(), "Label", {side, side}, {0.0f, 0.0f});
    auto text = label->AddComponent<engine::Text>();
    text->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
    text->set_fontSize(16);
    text->set_color(Color::black());
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    text->set_raycastTarget(false);
    panel->SetContent(label->transform());
  });
}

// Builds two nested objects. The outer one clips and serves as viewport, as owner of the
// LayoutContainer and as the root that the panel shows or hides; the inner "Content" carries the
// row or column group that arranges the items.
LayoutContainerTestPanel::Entry MakeContainer(const Ref<engine::Transform>& parent, const ContainerLayout& layout) {
  auto view = prefab_kit::Child(parent, layout.name.c_str(), layout.size, {0.0f, -40.0f});
  prefab_kit::Plain(view, kViewBack);
  view->AddComponent<engine::RectMask2D>();
  auto content = prefab_kit::Child(view->transform(), "Content", {0.0f, 0.0f}, {0.0f, 0.0f});
  const prefab_kit::GroupFlags expand{.expandWidth = true, .expandHeight = true};
  if (layout.horizontal) {
    prefab_kit::Row(*content, layout.spacing, engine::TextAnchor::MiddleCenter, expand);
  } else {
    prefab_kit::Column(*content, layout.spacing, engine::TextAnchor::MiddleCenter, expand);
  }
  auto list = view->AddComponent<LayoutContainer>();
  list->set_content(content->GetComponent<engine::RectTransform>());
  list->set_viewport(view->GetComponent<engine::RectTransform>());
  list->set_horizontal(layout.horizontal);
  // The opposite of the horizontal flag, so a container scrolls along exactly one axis.
  list->set_vertical(!layout.horizontal);
  list->SetViewRect(view->GetComponent<engine::RectTransform>());
  list->SetLoop(layout.loop);
  list->SetSnap(layout.snap);
  return {view, list};
}

}  // namespace

const char* const LayoutTestScene::kButtonCaptions[LayoutContainerTestPanel::kOperationCount] = {
    "Next", "+1", "+5", "+10", "Clear", ">", "<", "Loop", "Snap", "Repeat", "Stop"};

Ref<LayoutContainerTestPanel> LayoutTestScene::Build(std::string_view text, std::string* error) {
  // Shared exit for errors: stores the message if the caller passed a string and yields a null
  // reference.
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return Ref<LayoutContainerTestPanel>();
  };
  XmlDocumentPtr document = XmlUtils::LoadText(text, true, false, false, N::kFile);
  if (!document) return fail("the layout test scene is not a readable XML document");
  const pugi::xml_node root = document->document_element();
  if (std::string_view(root.name()) != N::kRoot) return fail(std::string("the layout test scene's root is not ") + N::kRoot);
  std::vector<ContainerLayout> layouts;
  for (pugi::xml_node node = root.child(N::kContainer); node; node = node.next_sibling(N::kContainer)) {
    // Tested before another record is added, so eight containers pass and a ninth fails the whole
    // build.
    if (layouts.size() == static_cast<std::size_t>(kMaxContainers)) {
      return fail("the layout test scene has more than " + std::to_string(kMaxContainers) + " containers");
    }
    ContainerLayout layout;
    // The default name uses the number of records so far, so an unnamed first container becomes
    // "Container0".
    layout.name = XmlExt::GetString(node, N::kName, "Container" + std::to_string(layouts.size()));
    const std::string axis = XmlExt::GetString(node, N::kAxis, N::kHorizontal);
    // An absent axis means horizontal, while a misspelt one is an error and not silently replaced.
    if (axis != N::kHorizontal && axis != N::kVertical) return fail("container " + layout.name + ": unknown axis " + axis);
    layout.horizontal = axis == N::kHorizontal;
    layout.size = {Extent(node, N::kWidth, 600.0f), Extent(node, N::kHeight, 100.0f)};
    // Spacing may go down to 0, unlike width and height, which stay at 1 or more.
    layout.spacing = std::clamp(XmlExt::GetFloat(node, N::kSpacing, 8.0f), 0.0f, kMaxExtent);
    layout.loop = XmlExt::GetBool(node, N::kLoop, false);
    layout.snap = XmlExt::GetBool(node, N::kSnap, false);
    layouts.push_back(std::move(layout));
  }
  if (layouts.empty()) return fail("the layout test scene has no container");

  // Reached only with valid text, so a bad file leaves the open scene standing. The immediate form
  // removes the old object before another with the same name is created.
  if (auto old = engine::GameObject::Find(kObjectName)) engine::Object::DestroyImmediate(old);
  RegisterItemPrefab(Extent(root, N::kItemSize, kItemSide));
  auto scene = engine::GameObject::CreateWith<engine::RectTransform>(kObjectName);
  // Stays inactive while it is assembled, because the panel's Start reads entries and buttons and
  // would otherwise find them empty.
  scene->SetActive(false);
  auto canvas = scene->AddComponent<engine::Canvas>();
  canvas->set_sortingOrder(900);
  auto scaler = scene->AddComponent<engine::CanvasScaler>();
  scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({1280.0f, 720.0f});
  auto back = prefab_kit::Child(scene->transform(), "Back", {1280.0f, 720.0f}, {0.0f, 0.0f});
  prefab_kit::Plain(back, kBack);

  auto panel = scene->AddComponent<LayoutContainerTestPanel>();
  for (const ContainerLayout& layout : layouts) panel->entries.push_back(MakeContainer(scene->transform(), layout));
  // Depends on RegisterItemPrefab having run above, since the prefab is loaded by the path
  // registered there.
  panel->itemPrefab = engine::Resources::Load<engine::GameObject>(kItemPrefab)->GetComponent<PanelBase>();
  panel->moveEase = XmlExt::GetInt(root, N::kEase, LayoutContainer::kLinearEase);
  panel->moveDuration = std::clamp(XmlExt::GetFloat(root, N::kDuration, 0.2f), 0.0f, 10.0f);
  // The lower bound keeps the repeat at no more than about 20 items a second and rules out a zero
  // interval.
  panel->repeatInterval = std::clamp(XmlExt::GetFloat(root, N::kInterval, 0.5f), 0.05f, 10.0f);
  constexpr float kButtonWidth = 104.0f;
  for (int i = 0; i < LayoutContainerTestPanel::kOperationCount; ++i) {
    // Centres the row on x = 0. With 11 buttons and a step of 110, the first sits at -550, the
    // sixth at 0 and the last at 550, so the outer edges at 602 fit the half width of 640.
    const float x = (static_cast<float>(i) - (LayoutContainerTestPanel::kOperationCount - 1) / 2.0f) * (kButtonWidth + 6.0f);
    auto go = prefab_kit::Child(scene->transform(), kButtonCaptions[i], {kButtonWidth, 56.0f}, {x, 290.0f});
    auto image = prefab_kit::Plain(go, kButtonBack);
    auto button = go->AddComponent<engine::Button>();
    button->set_targetGraphic(image);
    // The slot number is the operation number; the panel's Start uses it to choose the method for
    // the click.
    panel->buttons[static_cast<std::size_t>(i)] = button;
    auto caption = prefab_kit::Label(go->transform(), "Caption", {kButtonWidth, 56.0f}, {0.0f, 0.0f}, 18, Color::white());
    caption->SetText(kButtonCaptions[i]);
    // The two switches show their state in their own captions.
    if (i == LayoutContainerTestPanel::kToggleSnap) panel->snapLabel = caption;
    // The plain caption set above lasts until RefreshLabels replaces it with the prefix and the on
    // or off text.
    if (i == LayoutContainerTestPanel::kToggleLoop) panel->loopLabel = caption;
  }
  // Comes after the last button and label are assigned, so the panel starts with complete data.
  scene->SetActive(true);
  return panel;
}

Ref<LayoutContainerTestPanel> LayoutTestScene::Open(std::string* error) {
  auto text = FileUtil::ReadSource(FileUtil::LocateWithCacheOverride(std::string("data/") + N::kFile));
  if (!text) {
    // A file that cannot be read is reported here; errors in its content come from Build.
    if (error) *error = std::string("the layout test scene ") + N::kFile + " could not be read";
    return nullptr;
  }
  return Build(*text, error);
}

}  // namespace riposte
