/*
 * Builds the sample window in two stages. The builder functions, registered as prefabs, create the
 * object tree and store its widgets in the window's fields; Fill() then puts in the texts, panels,
 * slots and feed lines. Open() registers the prefabs if needed, instantiates the window and fills
 * it at once, while Start() covers a window that was instantiated another way. For its lists the
 * window is its own data source: the scroller asks it for rows by index, and the feed reads the
 * items it owns.
 */
#include "tests/ui/sample_window.h"

#include <string>
#include <tuple>

#include "device/resources.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"
#include "ui/widgets/control_icon.h"
#include "ui/widgets/vertical_gradient.h"

namespace riposte {

namespace {

constexpr const char* kRowPrefabPath = "ui/sample_row";
constexpr const char* kFeedRowPrefabPath = "ui/sample_feed_row";
constexpr const char* kFeedLines[] = {"Clan war starts", "New member joined", "Raid boss defeated"};

// Puts both anchors on the parent's centre, so the size is the real size and the position is an
// offset from that centre. The object must already have a RectTransform, because the cast result
// is used directly.
engine::Ref<engine::RectTransform> Place(engine::GameObject& object, engine::Vector2 size, engine::Vector2 at) {
  auto rect = engine::RefCast<engine::RectTransform>(object.transform());
  rect->set_anchorMin({0.5f, 0.5f});
  rect->set_anchorMax({0.5f, 0.5f});
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return rect;
}

engine::Ref<engine::GameObject> Child(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                      engine::Vector2 at) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  Place(*object, size, at);
  return object;
}

// Adds the text component to the given object itself and leaves the text empty, so the caller
// either sets it at once or keeps the returned reference for later.
engine::Ref<TextEx> Label(engine::GameObject& object, int size, const engine::Color& colour) {
  auto text = object.AddComponent<TextEx>();
  text->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  text->set_fontSize(size);
  text->set_color(colour);
  text->set_alignment(engine::TextAnchor::MiddleCenter);
  return text;
}

engine::Ref<UiButton> StyledButton(const char* name, engine::GameObject& parent, engine::Vector2 at, int style,
                                   const char* caption) {
  auto object = Child(name, parent, {160.0f, 48.0f}, at);
  auto image = object->AddComponent<ResolutionImage>();
  auto button = object->AddComponent<UiButton>();
  // The graphic is assigned before the style and the caption label before its text, so that each
  // call finds the part it works on.
  button->set_targetGraphic(image);
  UiButton::SetStyle(button.get(), style);
  auto captionObject = Child("Caption", *object, {150.0f, 40.0f}, {0.0f, 0.0f});
  auto text = Label(*captionObject, 20, engine::Color(0.1f, 0.1f, 0.15f, 1.0f));
  button->SetCaption(text);
  button->SetText(caption);
  return button;
}

// Builds the scroller's row, anchored to the top centre of its parent. It is 40 - 4 = 36 high, a
// little less than the 40 that GetCellSize() reports.
void BuildRow(engine::GameObject& row) {
  auto rect = row.AddComponent<engine::RectTransform>();
  rect->set_anchorMin({0.5f, 1.0f});
  rect->set_anchorMax({0.5f, 1.0f});
  rect->set_sizeDelta({280.0f, SampleWindow::kCellSize - 4.0f});
  auto back = row.AddComponent<engine::Image>();
  back->set_color(engine::Color(0.2f, 0.25f, 0.35f, 1.0f));
  // GetCellView() asks for this component type, and OnRefresh() writes to the label stored in it,
  // so both have to be set here.
  auto cell = row.AddComponent<SampleRowCell>();
  auto labelObject = Child("Label", row, {260.0f, 30.0f}, {0.0f, 0.0f});
  cell->label = Label(*labelObject, 16, engine::Color::white());
}

void BuildFeedRow(engine::GameObject& row) {
  auto rect = row.AddComponent<engine::RectTransform>();
  rect->set_sizeDelta({200.0f, 22.0f});
  row.AddComponent<engine::Image>();
  // The feed loads its row prefab by this component type, so the component has to sit on the
  // prefab's root.
  auto view = row.AddComponent<SampleFeedRow>();
  view->label = Label(*Child("Label", row, {190.0f, 20.0f}, {0.0f, 0.0f}), 14, engine::Color::white());
}

void BuildWindow(engine::GameObject& root) {
  // Comes before Place(), which casts the root's transform to a RectTransform.
  root.AddComponent<engine::RectTransform>();
  Place(root, {800.0f, 600.0f}, {0.0f, 0.0f});
  root.AddComponent<engine::Image>()->set_color(engine::Color(0.1f, 0.1f, 0.15f, 1.0f));
  auto window = root.AddComponent<SampleWindow>();

  auto titleObject = Child("Title", root, {700.0f, 50.0f}, {0.0f, 260.0f});
  window->title = Label(*titleObject, 32, engine::Color::white());
  auto gradient = titleObject->AddComponent<VerticalGradient>();
  gradient->topColour = engine::Color32(255, 230, 120, 255);
  gradient->bottomColour = engine::Color32(230, 120, 30, 255);
  auto bodyObject = Child("Body", root, {700.0f, 60.0f}, {0.0f, 200.0f});
  window->body = Label(*bodyObject, 22, engine::Color::white());

  window->okButton = StyledButton("Ok", root, {-120.0f, -250.0f}, 0, "OK");
  window->cancelButton = StyledButton("Cancel", root, {120.0f, -250.0f}, 2, "Cancel");

  // The same two on a controller: one glyph per key in a row between the buttons.
  auto hintsObject = Child("Hints", root, {72.0f, 40.0f}, {0.0f, -250.0f});
  auto row = hintsObject->AddComponent<engine::HorizontalLayoutGroup>();
  row->set_spacing(4.0f);
  row->set_childAlignment(engine::TextAnchor::MiddleCenter);
  // With size control and forced expansion off, the group only positions its children: they keep
  // their own sizes and stay packed together at the given spacing. The other layout groups below
  // are set up the same way.
  row->set_childControlWidth(false);
  row->set_childControlHeight(false);
  row->set_childForceExpandWidth(false);
  row->set_childForceExpandHeight(false);
  auto hints = hintsObject->AddComponent<ControlHintButton>();
  hints->Actions = {0, 1};
  window->hintButton = hints;

  auto listObject = Child("Panels", root, {760.0f, 120.0f}, {0.0f, 90.0f});
  auto listRect = engine::RefCast<engine::RectTransform>(listObject->transform());
  auto content = Child("Content", *listObject, {0.0f, 120.0f}, {0.0f, 0.0f});
  auto group = content->AddComponent<engine::HorizontalLayoutGroup>();
  group->set_spacing(10.0f);
  group->set_childAlignment(engine::TextAnchor::MiddleCenter);
  group->set_childControlWidth(false);
  group->set_childControlHeight(false);
  group->set_childForceExpandWidth(false);
  group->set_childForceExpandHeight(false);
  // Clips the panels to the list. Fill() adds twelve of 100 with gaps of 10, so 12 * 100 + 11 * 10
  // = 1310 units of content pass behind a view of 760.
  listObject->AddComponent<engine::RectMask2D>();
  auto list = listObject->AddComponent<LayoutContainer>();
  list->set_content(engine::RefCast<engine::RectTransform>(content->transform()));
  list->set_viewport(listRect);
  list->set_horizontal(true);
  list->set_vertical(false);
  list->SetViewRect(listRect);
  window->panels = list;

  // Left of the rows: the emblem and the page buttons.
  auto emblemObject = engine::GameObject::CreateWith<engine::RectTransform>("Emblem", root.transform());
  window->emblem = EmblemView::BuildInto(*emblemObject);
  // Placed after BuildInto(), so this size and position win over whatever the emblem's own
  // construction left on the rect.
  Place(*emblemObject, {96.0f, 96.0f}, {-300.0f, -60.0f});
  auto pagerObject = Child("Pager", root, {140.0f, 40.0f}, {-300.0f, -170.0f});
  pagerObject->SetActive(false);  // listens once both buttons are set
  window->pager = pagerObject->AddComponent<PageButtons>();
  // The name also picks the field to fill: "Next" goes to nextButton and the other one to
  // previousButton. It is turned into a std::string there because comparing two char pointers
  // would compare addresses, not text. The selector arrows and info texts below use the same
  // pattern.
  for (const auto& [name, caption, x] : {std::tuple{"Previous", "<", -40.0f}, std::tuple{"Next", ">", 40.0f}}) {
    auto buttonObject = Child(name, *pagerObject, {56.0f, 40.0f}, {x, 0.0f});
    auto image = buttonObject->AddComponent<ResolutionImage>();
    image->SetPrefix(UiButton::kStyleFolder);
    image->SetPath("button_blue");
    image->set_type(engine::Image::Type::Sliced);
    auto button = buttonObject->AddComponent<UiElement>();
    button->set_targetGraphic(image);
    Label(*Child("Caption", *buttonObject, {50.0f, 36.0f}, {0.0f, 0.0f}), 24, engine::Color::white())
        ->SetText(caption);
    (std::string(name) == "Next" ? window->pager->nextButton : window->pager->previousButton) = button;
  }
  pagerObject->SetActive(true);

  // Right of the rows: five slots kept full by a filler, and a list whose drags can be blocked.
  auto slotsObject = Child("Slots", root, {230.0f, 50.0f}, {290.0f, 0.0f});
  auto slotsRect = engine::RefCast<engine::RectTransform>(slotsObject->transform());
  slotsObject->AddComponent<engine::Image>()->set_color(engine::Color(0.16f, 0.18f, 0.24f, 1.0f));
  auto slotsContent = Child("Content", *slotsObject, {0.0f, 50.0f}, {0.0f, 0.0f});
  auto slotsGroup = slotsContent->AddComponent<engine::HorizontalLayoutGroup>();
  // All five slots fit the box: 5 * 36 + 4 * 8 = 212 of its 230 units. Raising the slot count,
  // size or spacing means checking this width again.
  slotsGroup->set_spacing(SampleWindow::kSlotSpacing);
  slotsGroup->set_childAlignment(engine::TextAnchor::MiddleCenter);
  slotsGroup->set_childControlWidth(false);
  slotsGroup->set_childControlHeight(false);
  slotsGroup->set_childForceExpandWidth(false);
  slotsGroup->set_childForceExpandHeight(false);
  auto slots = slotsObject->AddComponent<LayoutContainer>();
  slots->set_content(engine::RefCast<engine::RectTransform>(slotsContent->transform()));
  slots->set_viewport(slotsRect);
  slots->set_horizontal(true);
  slots->set_vertical(false);
  slots->SetViewRect(slotsRect);
  window->slots = slots;
  window->filler = slotsObject->AddComponent<LayoutFiller>();
  // Has to be set before Fill() calls the filler's Setup().
  window->filler->container = slots;

  auto gatedObject = Child("Gated", root, {230.0f, 130.0f}, {290.0f, -130.0f});
  gatedObject->AddComponent<engine::Image>()->set_color(engine::Color(0.16f, 0.18f, 0.24f, 1.0f));
  gatedObject->AddComponent<engine::RectMask2D>();
  auto gatedContent = Child("Content", *gatedObject, {230.0f, 0.0f}, {0.0f, 0.0f});
  auto gatedRect = engine::RefCast<engine::RectTransform>(gatedContent->transform());
  // Stretches the content across the list and hangs it from the top edge. With the anchors apart
  // horizontally, a width of 0 in sizeDelta means the parent's full width, so the 230 passed to
  // Child() no longer counts.
  gatedRect->set_anchorMin({0.0f, 1.0f});
  gatedRect->set_anchorMax({1.0f, 1.0f});
  gatedRect->set_pivot({0.5f, 1.0f});
  // Six rows of 30 make 180, more than the 130 of the view, so there is something to scroll.
  gatedRect->set_sizeDelta({0.0f, SampleWindow::kGatedRows * 30.0f});
  for (int i = 0; i < SampleWindow::kGatedRows; ++i) {
    auto rowObject = Child(("Row" + engine::FormatInt(i)).c_str(), *gatedContent, {220.0f, 26.0f}, {0.0f, 0.0f});
    auto rowRect = engine::RefCast<engine::RectTransform>(rowObject->transform());
    rowRect->set_anchorMin({0.5f, 1.0f});
    rowRect->set_anchorMax({0.5f, 1.0f});
    // Row centres lie 30 apart, starting half a step below the top: row 0 at -15, row 5 at -165.
    // The last row, 26 high, ends at -178, inside the content's 180.
    rowRect->set_anchoredPosition({0.0f, -15.0f - 30.0f * static_cast<float>(i)});
    rowObject->AddComponent<engine::Image>()->set_color(engine::Color(0.25f, 0.3f, 0.42f, 1.0f));
    Label(*Child("Label", *rowObject, {210.0f, 24.0f}, {0.0f, 0.0f}), 16, engine::Color::white())
        ->SetText("Member " + engine::FormatInt(i + 1));
  }
  auto gated = gatedObject->AddComponent<DragGateScrollRect>();
  gated->set_content(gatedRect);
  gated->set_horizontal(false);
  window->gatedList = gated;

  auto rowsObject = Child("Rows", root, {300.0f, 240.0f}, {0.0f, -90.0f});
  rowsObject->AddComponent<engine::RectMask2D>();
  auto rows = rowsObject->AddComponent<ScrollerView>();
  rows->SetOrientation(0);
  rows->SetSpacing(4.0f);
  // The row prefab must be registered by the time this builder runs; RegisterPrefab() sees to that
  // by registering both row prefabs ahead of the window.
  rows->SetCellPrefab(engine::Resources::Load<engine::GameObject>(kRowPrefabPath));
  window->scroller = rows;

  // Above the left buttons: a feed of three striped rows, newest on top.
  auto feedObject = Child("Feed", root, {200.0f, 80.0f}, {-280.0f, 200.0f});
  auto feedContent = Child("Content", *feedObject, {200.0f, 0.0f}, {0.0f, 0.0f});
  auto feedGroup = feedContent->AddComponent<engine::VerticalLayoutGroup>();
  // Three rows of 22 with two gaps of 2 take 70 of the feed's 80 units, so all the lines show
  // without scrolling.
  feedGroup->set_spacing(2.0f);
  feedGroup->set_childAlignment(engine::TextAnchor::UpperCenter);
  feedGroup->set_childControlWidth(false);
  feedGroup->set_childControlHeight(false);
  feedGroup->set_childForceExpandWidth(false);
  feedGroup->set_childForceExpandHeight(false);
  auto feedList = feedObject->AddComponent<LayoutContainer>();
  feedList->set_content(engine::RefCast<engine::RectTransform>(feedContent->transform()));
  feedList->set_viewport(engine::RefCast<engine::RectTransform>(feedObject->transform()));
  feedList->set_horizontal(false);
  feedList->set_vertical(true);
  feedList->SetViewRect(engine::RefCast<engine::RectTransform>(feedObject->transform()));
  window->feed = feedObject->AddComponent<RowListPanel>();
  window->feed->rows = feedList;
  window->feed->rowPrefab = engine::Resources::Load<SampleFeedRow>(kFeedRowPrefabPath);

  // A badge on the title's right, the count of new entries.
  auto badgeObject = Child("Badge", root, {40.0f, 40.0f}, {360.0f, 260.0f});
  window->badge = badgeObject->AddComponent<CountBadge>();
  auto smallBadge = Child("Small", *badgeObject, {40.0f, 40.0f}, {0.0f, 0.0f});
  smallBadge->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.2f, 0.2f, 1.0f));
  auto largeBadge = Child("Large", *badgeObject, {56.0f, 40.0f}, {0.0f, 0.0f});
  largeBadge->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.2f, 0.2f, 1.0f));
  window->badge->smallBadge = smallBadge->transform();
  window->badge->largeBadge = largeBadge->transform();
  // Created after the two backgrounds, because later siblings are drawn on top and the number
  // would otherwise be hidden.
  window->badge->text = Label(*Child("Number", *badgeObject, {36.0f, 30.0f}, {0.0f, 0.0f}), 18, engine::Color::white());

  // Under the pager: a difficulty selector with its two arrows.
  auto selectorObject = Child("Selector", root, {140.0f, 36.0f}, {-300.0f, -240.0f});
  // Kept inactive while it is put together, so the label, options and arrows are all in place
  // before the component is first enabled.
  selectorObject->SetActive(false);
  auto selector = selectorObject->AddComponent<OptionCycler>();
  auto selectorLabel = Child("Label", *selectorObject, {100.0f, 30.0f}, {0.0f, 0.0f});
  auto label = selectorLabel->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  label->set_fontSize(18);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  // Both fields share one label, so the selector shows a single text whichever of them it writes
  // to.
  selector->label = label;
  selector->optionLabel = label;
  selector->options = {"difficulty_easy", "difficulty_normal", "difficulty_hard"};
  for (const auto& [name, caption, x] : {std::tuple{"Left", "<", -60.0f}, std::tuple{"Right", ">", 60.0f}}) {
    auto arrow = Child(name, *selectorObject, {20.0f, 30.0f}, {x, 0.0f});
    Label(*arrow, 20, engine::Color::white())->SetText(caption);
    (std::string(name) == "Left" ? selector->leftArrow : selector->rightArrow) = arrow->transform();
  }
  selectorObject->SetActive(true);
  window->selector = selector;

  // Under the gated list: an info box with a title and a body, sized to both.
  auto infoObject = Child("Info", root, {180.0f, 60.0f}, {300.0f, -245.0f});
  auto info = infoObject->AddComponent<InfoBox>();
  info->rect = engine::RefCast<engine::RectTransform>(infoObject->transform());
  // The first child, so it is drawn behind the title and body added in the loop below.
  auto backdrop = Child("Backdrop", *infoObject, {180.0f, 60.0f}, {0.0f, 0.0f});
  backdrop->AddComponent<engine::Image>()->set_color(engine::Color(0.95f, 0.9f, 0.7f, 1.0f));
  info->backdrop = backdrop;
  for (const auto& [name, y, size] : {std::tuple{"InfoTitle", 14.0f, 16}, std::tuple{"InfoBody", -10.0f, 13}}) {
    auto object = Child(name, *infoObject, {170.0f, 20.0f}, {0.0f, y});
    auto text = object->AddComponent<LabelAlias>();
    text->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
    text->set_fontSize(size);
    text->set_color(engine::Color(0.1f, 0.1f, 0.15f, 1.0f));
    (std::string(name) == "InfoTitle" ? info->title : info->body) = text;
  }
  window->info = info;
}

}  // namespace

void SampleFeedRow::Setup(const RowItem& item) {
  RowView::Setup(item);
  // The item carries no type of its own, so this cast holds only because Fill() stores std::string
  // objects in the feed. A feed with other items needs another row class. A null item leaves the
  // label as it was.
  if (label && item) label->SetPlainText(*static_cast<const std::string*>(item.get()));
}

// The index counts from zero, so the first row reads "Row 0", unlike the gated list, whose rows
// start at "Member 1".
void SampleRowCell::OnRefresh() {
  if (label) label->SetPlainText("Row " + engine::FormatInt(Index()));
}

void SampleWindow::RegisterPrefab() {
  ControlIconTemplates::Register();
  engine::Prefabs::Register(kRowPrefabPath, "Row", BuildRow);
  engine::Prefabs::Register(kFeedRowPrefabPath, "FeedRow", BuildFeedRow);
  // Registered last because Open() checks only this path and takes it as proof that the row
  // prefabs are there as well.
  engine::Prefabs::Register(kPrefabPath, kObjectName, BuildWindow);
}

engine::Ref<SampleWindow> SampleWindow::Open(const engine::Ref<engine::Transform>& parent) {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) RegisterPrefab();
  // The false keeps the prefab's local layout under the new parent instead of preserving its world
  // position.
  auto object = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(kPrefabPath), parent, false);
  if (!object) return nullptr;
  auto window = object->GetComponent<SampleWindow>();
  // Filled here so that the caller gets a complete window without waiting for a frame. The later
  // Start() calls Fill() again, which then returns at once.
  if (window) window->Fill();
  return window;
}

void SampleWindow::Start() { Fill(); }

void SampleWindow::Fill() {
  // Filling twice would add another twelve panels and three slots and step the selector past its
  // second option. Each widget below is checked on its own, so a window that lacks some of them
  // still fills the rest.
  if (filled_) return;
  filled_ = true;
  if (title) title->SetText(kTitle);
  if (body) body->SetText(kBody);
  if (panels) {
    panels->Rebuild();
    for (int i = 0; i < kPanels; ++i) {
      auto object = engine::GameObject::CreateWith<engine::RectTransform>("Panel" + engine::FormatInt(i));
      auto panel = object->AddComponent<PanelBase>();
      panel->SetSize(100.0f, 100.0f);
      auto face = engine::GameObject::CreateWith<engine::RectTransform>("Face", object->transform());
      auto faceRect = engine::RefCast<engine::RectTransform>(face->transform());
      // Anchors at opposite corners with a zero sizeDelta make the face cover its panel exactly,
      // whatever the panel's size.
      faceRect->set_anchorMin({0.0f, 0.0f});
      faceRect->set_anchorMax({1.0f, 1.0f});
      faceRect->set_sizeDelta({0.0f, 0.0f});
      // The red part climbs from 0.3 for panel 0 to 0.3 + 0.05 * 11 = 0.85 for the last, so
      // neighbours can be told apart. More than 15 panels would push it over 1.
      const float shade = 0.3f + 0.05f * static_cast<float>(i);
      face->AddComponent<engine::Image>()->set_color(engine::Color(shade, 0.4f, 0.6f, 1.0f));
      panel->SetContent(face->transform());
      panels->AddChild(panel, true);
    }
    // Layout is applied once, after the last panel is in, and visibility is updated after that so
    // it can use the settled positions.
    panels->ApplyPendingLayout();
    panels->UpdateVisibility();
  }
  if (emblem) emblem->Set(kEmblemCode, kEmblemLevel);
  if (feed) {
    feedItems_.clear();
    for (const char* line : kFeedLines) feedItems_.push_back(std::make_shared<std::string>(line));
    // The source is given this window and the key, and GetList() answers that key with a pointer
    // to feedItems_. The items therefore have to be in place before Rebuild(), and the window has
    // to outlive the feed's use of them.
    feed->source = std::make_shared<RowListSource>(this, kFeedKey, nullptr);
    feed->Rebuild();
  }
  if (badge) badge->SetCount(kBadgeCount);
  // One step from the first option lands on index 1, "difficulty_normal".
  if (selector) selector->Step(1);
  if (info) info->SetContent(kInfoTitle, kInfoBody, 16, 13, engine::TextAnchor::MiddleCenter);
  if (slots) {
    slots->Rebuild();
    for (int i = 0; i < kSlotsFilled; ++i) {
      auto object = engine::GameObject::CreateWith<engine::RectTransform>("Slot" + engine::FormatInt(i));
      auto panel = object->AddComponent<PanelBase>();
      panel->SetSize(kSlotSize, kSlotSize);
      auto face = engine::GameObject::CreateWith<engine::RectTransform>("Face", object->transform());
      auto faceRect = engine::RefCast<engine::RectTransform>(face->transform());
      faceRect->set_anchorMin({0.0f, 0.0f});
      faceRect->set_anchorMax({1.0f, 1.0f});
      faceRect->set_sizeDelta({0.0f, 0.0f});
      face->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.65f, 0.2f, 1.0f));
      panel->SetContent(face->transform());
      slots->AddChild(panel, true);
    }
    slots->ApplyPendingLayout();
    // Three slots are filled and two are missing, so the filler has to span 2 * 36 + 8 = 80. With
    // the filled part of 124 and one more gap of 8 that gives the full 212.
    if (filler) filler->Setup(kSlots, kSlotSize, kSlotSize, kSlotSpacing);
    slots->UpdateVisibility();
  }
  if (scroller) {
    // Makes the window the scroller's data source; the three overrides below answer its questions
    // about count, size and cells.
    scroller->Setup(this, nullptr);
    scroller->JumpToIndex(0, 0.0f);  // the first row in the middle
  }
}

int SampleWindow::GetItemCount(ScrollerView& view) {
  (void)view;
  return kCells;
}

// Every row has the same size, so the index does not matter. With the spacing of 4, rows start 44
// apart.
float SampleWindow::GetCellSize(ScrollerView& view, int index) {
  (void)view;
  (void)index;
  return kCellSize;
}

engine::Ref<ScrollerCell> SampleWindow::GetCellView(ScrollerView& view, int index) {
  return view.GetCell<SampleRowCell>(index);
}

}  // namespace riposte
