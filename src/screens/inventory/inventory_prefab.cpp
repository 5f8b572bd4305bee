/*
 * Assembles the shop and equipment screen by code: one canvas holding the tab bar, the list on the
 * left and the sliding column on the right. Build runs the section builders in turn, and each
 * stores the component it made in the screen object, where the screen's own methods and later
 * builders pick it up. The small helpers at the top make the parts, pictures, labels and buttons,
 * so look and sizes are settled in one place. Button presses go back to the screen or to a panel
 * through captured refs. No product is filled in here, since the screen does that once the panels
 * stand.
 */
#include "screens/internal/inventory/inventory_prefab.h"

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "screens/inventory_screen.h"
#include "ui/prefab_kit.h"
#include "ui/widgets/ui_element.h"

namespace riposte::inventory_prefab {

namespace in = inventory_names;
namespace it = inventory_texts;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

const Color kText(0.94f, 0.94f, 0.94f, 1.0f);
const Color kPlateColour(0.16f, 0.20f, 0.32f, 1.0f);
const Color kTabColour(0.22f, 0.30f, 0.48f, 1.0f);
// The art set's button pictures by what a press does.
constexpr const char* kActionButton = "ui/buttons/button_green";
constexpr const char* kSellButton = "ui/buttons/button_red";
constexpr const char* kUpgradeButton = "ui/buttons/button_blue";
constexpr const char* kPlainButton = "ui/buttons/button_dark";
const Color kPopupColour(0.08f, 0.10f, 0.17f, 0.97f);
// Equal in red, green and blue, so it darkens the picture without shifting its hue: a channel of
// 1.0 comes out as 0.72.
const Color kGreenTint(0.72f, 0.72f, 0.72f, 1.0f);

// The middle the hub leaves free: under the header and the tracked-item counters, over the tab bar.
constexpr float kTabY = 176.0f;
// Measured from the canvas's middle: with a height of 404 the panels reach from 136 down to -268,
// which leaves 16 units under the tab bar's lower edge at 152.
constexpr float kPanelY = -66.0f;
constexpr float kPanelHeight = 404.0f;
constexpr float kListX = -330.0f;
constexpr float kListWidth = 560.0f;
// The list covers x -610 to -50 and the open column 10 to 610. The 60 units between them hold the
// slide button, so a change to either width has to keep that gap.
constexpr float kSlideX = 310.0f;
constexpr float kSlideWidth = 600.0f;

Ref<GameObject> Part(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at) {
  return prefab_kit::Child(parent, name, size, at);
}

// A picture of the art set; the colour stands in where the set has none.
Ref<ResolutionImage> Picture(const Ref<GameObject>& go, const char* sprite, const Color& fallback) {
  auto image = go->AddComponent<ResolutionImage>();
  image->SetPrefix(in::kSpriteFolder);
  image->SetPath(sprite);
  // White multiplies a found picture by one and leaves its own colours. The sprite can be tested
  // only after SetPath, and without one the plate is a flat rectangle in the fallback colour.
  image->set_color(image->sprite() ? Color::white() : fallback);
  // Slicing keeps the borders undistorted while the middle stretches, so one picture serves both a
  // 210 by 52 button and the 56 by 120 slide button.
  if (image->sprite()) image->set_type(engine::Image::Type::Sliced);
  return image;
}

// The builders below make their labels through this, so kText colours them all; only the size,
// place, font size and alignment vary.
Ref<LabelAlias> Text(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at, int fontSize,
                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  return prefab_kit::Label(parent, name, size, at, fontSize, kText, align);
}

// A button on a tinted button picture: normal, pressed and disabled read apart.
Ref<engine::Button> ActionButton(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at,
                                 const char* sprite, const char* caption, Ref<LabelAlias>* label = nullptr) {
  auto go = Part(parent, name, size, at);
  // Picture has already set white or the fallback colour, so the tint that follows must come after
  // it. The picture names are compared as string_view, by their text, since comparing the bare
  // pointers would compare addresses.
  auto plate = Picture(go, sprite, kTabColour);
  // The green picture is light: a darker tint keeps a white caption legible on it.
  if (plate->sprite() && std::string_view(sprite) == kActionButton) plate->set_color(kGreenTint);
  go->AddComponent<MarkerFlag>();
  auto button = go->AddComponent<UiElement>();
  button->set_targetGraphic(plate);
  // This is a copy: the changed colours reach the button only through set_colors, and the ones not
  // named here keep their defaults.
  engine::ColorBlock colours = button->colors();
  colours.pressedColor = Color(0.7f, 0.7f, 0.7f, 1.0f);
  colours.disabledColor = Color(0.45f, 0.45f, 0.45f, 1.0f);
  button->set_colors(colours);
  // The caption box is 12 narrower and 6 lower than the button, so 210 by 52 leaves 198 by 46 for
  // the text.
  auto text = Text(go->transform(), "Caption", size - Vector2(12.0f, 6.0f), {0.0f, 0.0f}, 22);
  text->SetAlias(caption);
  // Only a caller whose caption is changed later asks for the label, as the sell button and the
  // slide button do.
  if (label) *label = text;
  return button;
}

void BuildTabs(InventoryScreen& screen, const Ref<engine::Transform>& root) {
  auto bar = Part(root, in::kTabs, {1180.0f, 48.0f}, {0.0f, kTabY});
  // The handlers capture a ref instead of the reference parameter and test it at each press, so a
  // press after the screen is gone does nothing.
  const Ref<InventoryScreen> owner(&screen);
  for (int i = 0; i < InventoryScreen::kTabCount; ++i) {
    const std::string name = "Tab" + std::to_string(i);
    // Tabs are 140 wide and step by 146, a gap of 6. Starting at -511 centres a row of eight,
    // whose last tab lands at 511; another number of tabs needs another start.
    auto go = Part(bar->transform(), name.c_str(), {140.0f, 46.0f}, {-511.0f + 146.0f * static_cast<float>(i), 0.0f});
    auto plate = Picture(go, in::kTabSprite, kTabColour);
    auto button = go->AddComponent<UiElement>();
    button->set_targetGraphic(plate);
    engine::ColorBlock colours = button->colors();
    // The shown tab is the one that takes no press: darker, as the hub's own tabs.
    colours.disabledColor = Color(0.55f, 0.55f, 0.62f, 1.0f);
    button->set_colors(colours);
    go->AddComponent<MarkerFlag>();
    Text(go->transform(), "Caption", {134.0f, 44.0f}, {0.0f, 0.0f}, 20)
        ->SetAlias(InventoryScreen::kTabs[static_cast<std::size_t>(i)].caption);
    // The index is captured by value, so each button keeps its own tab after the loop has moved
    // on.
    button->onClick().AddListener([owner, i] {
      if (owner) owner->ShowTabIndex(i);
    });
    // The position here must match the one in kTabs: ShowTabIndex uses a single index for the
    // button it disables and the category it lists.
    screen.tabButtons[static_cast<std::size_t>(i)] = button;
  }
}

void BuildList(InventoryScreen& screen, const Ref<engine::Transform>& root) {
  auto go = Part(root, in::kList, {kListWidth, kPanelHeight}, {kListX, kPanelY});
  // The plate takes pointer hits, so a drag that starts in the space between two rows still lands
  // on the list.
  Picture(go, in::kPanelSprite, kPlateColour)->set_raycastTarget(true);
  // Rows outside the list's frame are cut off.
  go->AddComponent<engine::RectMask2D>();
  auto content = Part(go->transform(), in::kContent, {kListWidth - 16.0f, kPanelHeight - 16.0f}, {0.0f, 0.0f});
  auto contentRect = content->GetComponent<engine::RectTransform>();
  // Anchors and pivot sit at the top centre, so content that grows taller extends downwards and
  // the first row stays at the top. The position is set again afterwards because it is measured
  // from the new anchors.
  contentRect->set_anchorMin({0.5f, 1.0f});
  contentRect->set_anchorMax({0.5f, 1.0f});
  contentRect->set_pivot({0.5f, 1.0f});
  contentRect->set_anchoredPosition({0.0f, 0.0f});
  auto list = go->AddComponent<ItemListView>();
  list->content = contentRect;
  list->scroller = go->AddComponent<engine::ScrollRect>();
  list->scroller->set_content(contentRect);
  list->scroller->set_horizontal(false);
  list->scroller->set_vertical(true);
  // The viewport is the same rectangle the mask cuts by, so the scroll limits agree with what is
  // visible.
  list->scroller->set_viewport(go->GetComponent<engine::RectTransform>());
  list->emptyLabel = Text(go->transform(), "Empty", {kListWidth - 40.0f, 60.0f}, {0.0f, 0.0f}, 24);
  list->emptyLabel->SetAlias(it::kEmpty);
  list->screen = Ref<InventoryScreen>(&screen);
  // EnsurePanels takes a set itemList as the sign that the panels are built.
  screen.itemList = list;
}

void BuildItemView(InventoryScreen& screen, const Ref<engine::Transform>& parent) {
  // In the 404 high column this view takes y 14 to 194 and the detail panel -192 to 8, so the two
  // stack without touching.
  auto go = Part(parent, in::kItemView, {kSlideWidth - 20.0f, 180.0f}, {0.0f, 104.0f});
  auto view = go->AddComponent<ItemView>();
  auto frame = Part(go->transform(), "PictureFrame", {112.0f, 112.0f}, {-222.0f, 14.0f});
  Picture(frame, in::kRowSprite, kPlateColour)->set_raycastTarget(false);
  // No picture path is set yet, as it depends on the product shown later.
  view->picture = Part(frame->transform(), "Picture", {96.0f, 96.0f}, {0.0f, 0.0f})->AddComponent<ResolutionImage>();
  view->picture->SetPrefix(in::kSpriteFolder);
  view->picture->set_raycastTarget(false);
  const auto left = engine::TextAnchor::MiddleLeft;
  view->title = Text(go->transform(), "Title", {400.0f, 44.0f}, {50.0f, 58.0f}, 30, left);
  view->kind = Text(go->transform(), "Kind", {400.0f, 30.0f}, {50.0f, 22.0f}, 20, left);
  view->stats = Text(go->transform(), "Stats", {400.0f, 30.0f}, {50.0f, -10.0f}, 22, left);
  view->description = Text(go->transform(), "Description", {430.0f, 52.0f}, {66.0f, -66.0f}, 20);
  screen.itemView = view;
}

void BuildDetail(InventoryScreen& screen, const Ref<engine::Transform>& parent) {
  auto go = Part(parent, in::kDetail, {kSlideWidth - 20.0f, 200.0f}, {0.0f, -92.0f});
  auto detail = go->AddComponent<ItemDetailView>();
  detail->screen = Ref<InventoryScreen>(&screen);
  const Ref<InventoryScreen> owner(&screen);
  detail->sellPrice = Text(go->transform(), "SellPrice", {260.0f, 30.0f}, {-150.0f, 84.0f}, 20);
  // Under the sell price, left of the buttons: the perks an upgrade gave the owned item.
  detail->perks = Text(go->transform(), in::kPerks, {260.0f, 110.0f}, {-150.0f, 4.0f}, 20);
  // Equip and take off share one place, as do upgrade and chances further down.
  // ItemDetailView::Refresh decides which are shown, so both of a pair must not be left visible
  // together.
  detail->equipButton = ActionButton(go->transform(), in::kEquip, {210.0f, 52.0f}, {170.0f, 62.0f}, kActionButton,
                                     it::kEquip);
  detail->takeOffButton = ActionButton(go->transform(), in::kTakeOff, {210.0f, 52.0f}, {170.0f, 62.0f},
                                       kActionButton, it::kTakeOff);
  detail->sellButton = ActionButton(go->transform(), in::kSell, {210.0f, 52.0f}, {170.0f, 2.0f}, kSellButton,
                                    it::kSellFor, &detail->sellCaption);
  detail->upgradeButton = ActionButton(go->transform(), in::kUpgrade, {210.0f, 52.0f}, {170.0f, -58.0f},
                                       kUpgradeButton, it::kUpgrade);
  detail->chancesButton = ActionButton(go->transform(), in::kChances, {210.0f, 52.0f}, {170.0f, -58.0f},
                                       kPlainButton, it::kChances);
  // Under the item view's picture, beside its description.
  detail->moreButton = ActionButton(go->transform(), in::kMore, {112.0f, 40.0f}, {-222.0f, 130.0f}, kPlainButton,
                                    it::kMore);
  // These presses carry no product: the screen acts on whatever is selected at the moment of the
  // press.
  detail->equipButton->onClick().AddListener([owner] {
    if (owner) owner->Equip();
  });
  detail->takeOffButton->onClick().AddListener([owner] {
    if (owner) owner->TakeOff();
  });
  detail->sellButton->onClick().AddListener([owner] {
    if (owner) owner->Sell();
  });
  detail->upgradeButton->onClick().AddListener([owner] {
    if (owner) owner->Upgrade();
  });
  detail->chancesButton->onClick().AddListener([owner] {
    if (owner) owner->ShowChances();
  });
  const Ref<ItemDetailView> self = detail;
  // The selection is read when the button is pressed, so the popup follows later changes of
  // product.
  detail->moreButton->onClick().AddListener([self, owner] {
    if (self && owner) self->ShowPopup(owner->get_Selected().definition);
  });
  screen.detailPanel = detail;
}

// The detail popup over the whole column: the product's full text and its perks.
void BuildPopup(ItemDetailView& detail, const Ref<engine::Transform>& parent) {
  // At 580 by 384 in the middle of the column it covers both the item view and the detail panel.
  auto go = Part(parent, in::kPopup, {kSlideWidth - 20.0f, kPanelHeight - 20.0f}, {0.0f, 0.0f});
  prefab_kit::Plain(go, kPopupColour);
  detail.popupTitle = Text(go->transform(), "Title", {540.0f, 50.0f}, {0.0f, 140.0f}, 30);
  detail.popupText = Text(go->transform(), "Text", {540.0f, 220.0f}, {0.0f, 10.0f}, 22);
  auto close = ActionButton(go->transform(), "Close", {180.0f, 52.0f}, {0.0f, -140.0f}, kPlainButton, it::kClose);
  const Ref<ItemDetailView> self(&detail);
  close->onClick().AddListener([self] {
    if (self) self->ClosePopup();
  });
  // Hidden once its children are in place; it stays so until a press on the more button.
  go->SetActive(false);
  detail.popup = go;
}

void BuildSlidePanel(InventoryScreen& screen, const Ref<engine::Transform>& root) {
  auto go = Part(root, in::kSlidePanel, {kSlideWidth, kPanelHeight}, {kSlideX, kPanelY});
  Picture(go, in::kPanelSprite, kPlateColour);
  auto slide = go->AddComponent<InventorySlidePanel>();
  // The open position equals the place the panel was just built at, matching the component's
  // initial open state, so nothing has to move at the start.
  slide->openX = kSlideX;
  // Closed it leaves only its button in sight, at the screen's right edge.
  slide->closedX = kSlideX + kSlideWidth - 30.0f;
  BuildItemView(screen, go->transform());
  BuildDetail(screen, go->transform());
  // The purchase panel sits in the detail panel's left half.
  screen.purchasePanel = PurchasePanel::Build(*go->transform());
  if (auto rect = screen.purchasePanel->GetComponent<engine::RectTransform>()) {
    rect->set_anchoredPosition({-150.0f, -112.0f});
  }
  // BuildDetail must have run, since detailPanel is dereferenced here. Coming after the item view,
  // detail and purchase panels makes the popup a later sibling, which is drawn over them.
  BuildPopup(*screen.detailPanel, go->transform());
  // As a child of the column the button travels with it. Its centre is 310 left of the column's:
  // at x 0 when open, and at 570 when closed (880 - 310), still inside the canvas's right edge at
  // 640.
  auto handle = ActionButton(go->transform(), in::kSlideButton, {56.0f, 120.0f}, {-kSlideWidth / 2.0f - 10.0f, 0.0f},
                             kPlainButton, it::kDetails, &slide->buttonCaption);
  // The caption box is only 44 wide (56 - 12), so the 22 given by ActionButton is replaced, in the
  // base size as well as the current one.
  slide->buttonCaption->SetBaseFontSize(16);
  slide->buttonCaption->set_fontSize(16);
  slide->button = handle;
  const Ref<InventorySlidePanel> self = slide;
  handle->onClick().AddListener([self] {
    if (self) self->Toggle();
  });
  screen.slidePanel = slide;
}

}  // namespace

void Build(InventoryScreen& screen) {
  // GetServicePanel looks the canvas up by this name to put the store overlay on it.
  auto canvasObject = GameObject::CreateWith<engine::RectTransform>(InventoryScreen::kCanvasName, screen.transform());
  auto canvas = canvasObject->AddComponent<engine::Canvas>();
  // With its own sorting the canvas is ordered by kCanvasOrder and not by its place under a parent
  // canvas.
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(InventoryScreen::kCanvasOrder);
  auto rect = canvasObject->GetComponent<engine::RectTransform>();
  // The fixed positions in the builders assume this 1280 by 720 area.
  rect->set_sizeDelta({1280.0f, 720.0f});
  const Ref<engine::Transform> root = canvasObject->transform();
  BuildTabs(screen, root);
  BuildList(screen, root);
  BuildSlidePanel(screen, root);
}

}  // namespace riposte::inventory_prefab
