/*
 * Creates the list screen's object tree and hands the finished references to the screen component.
 * Build makes the canvas first, then the fixed page, switch, header, menu and currencies under it,
 * and finally the screen object and the offer layer, which needs that screen for its close
 * handlers. The fixed page and the online page template are filled by the same function, so a
 * change there reaches both. Parts that must wait for their moment are left inactive, and creation
 * order matters because later siblings draw over earlier ones.
 */
#include "online/lists/list_screen_builder.h"

#include "fight_view/offer_panel.h"
#include "platform/engine/prefabs.h"

#include "device/resources.h"
#include "online/lists/currency_display.h"
#include "online/lists/list_names.h"
#include "online/lists/list_header.h"
#include "online/lists/list_prefabs.h"
#include "online/lists/list_screen_controller.h"
#include "online/lists/script_object_host.h"
#include "online/internal/lists/switch_button_pair.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/menu_button_records.h"
#include "ui/widgets/named_item_view.h"
#include "ui/widgets/selectors.h"

namespace riposte {

namespace ln = list_names;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

namespace {

using prefab_kit::Child;

// Makes a centred white label that ignores taps, so a button under it still receives them. It sets
// no text: callers give an alias or a text, or leave that to the component that gets the label.
Ref<LabelAlias> Label(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at, int fontSize) {
  auto label = Child(parent, name, size, at)->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  label->SetBaseFontSize(fontSize);
  label->set_fontSize(fontSize);
  label->set_color(Color::white());
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_raycastTarget(false);
  return label;
}

// The button is placed at its parent's origin with a fixed size of 200 by 52, so callers position
// the parent instead.
Ref<engine::Button> SwitchButton(const Ref<engine::Transform>& parent, const char* name, const char* alias) {
  auto go = Child(parent, name, {200.0f, 52.0f}, {0.0f, 0.0f});
  auto image = go->AddComponent<engine::Image>();
  image->set_color(Color(0.22f, 0.30f, 0.48f, 1.0f));
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  Label(go->transform(), "Caption", {200.0f, 52.0f}, {0.0f, 0.0f}, 20)->SetAlias(alias);
  return button;
}

// A page: the slide, the snapping list of maps and the row of map buttons under it.
void FillPage(engine::GameObject& root, ListScreenController& controller) {
  // The root must already have a RectTransform; both callers see to that before they come here.
  auto rect = root.GetComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta make the page exactly as large as its
  // parent.
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
  controller.slidePanel = root.AddComponent<SlidePanel>();

  auto list = Child(root.transform(), ln::kList, {ln::kPageWidth, ln::kPageHeight}, {0.0f, ln::kListY});
  // Clips the neighbouring maps, so that only what lies inside the 1000 by 320 window is drawn.
  list->AddComponent<engine::RectMask2D>();
  list->AddComponent<SnappingListScroller>();
  auto panel = list->AddComponent<SnapListPanel>();
  // Only templates are passed here; the list itself is made when the controller is first shown.
  panel->contentPrefab = ListPrefabs::ListContent();
  panel->viewPrefab = ListPrefabs::MapView();
  controller.listPanel = panel;

  auto rowObject = Child(root.transform(), ln::kRow, {400.0f, 140.0f}, {ln::kRowX, ln::kRowYPosition});
  auto row = rowObject->AddComponent<ItemRowView>();
  // Created before the buttons' parent, so the glows, which are larger than the buttons, lie
  // behind them.
  row->glowParent = Child(rowObject->transform(), ln::kRowGlows, {0.0f, 0.0f}, {0.0f, 0.0f})->transform();
  row->buttonParent = Child(rowObject->transform(), ln::kRowButtons, {0.0f, 0.0f}, {0.0f, 0.0f})->transform();
  // 68 + 12 = 80, which makes the marker stand out 6 units around the selected button.
  auto marker = Child(rowObject->transform(), ln::kRowMarker, {ItemRowView::kItemWidth + 12.0f, ItemRowView::kItemWidth + 12.0f}, {0.0f, 0.0f});
  auto markerImage = marker->AddComponent<ResolutionImage>();
  markerImage->SetPrefix(ln::kSpriteFolder);
  markerImage->SetPath(ln::kRowMarkerSprite);
  if (!markerImage->sprite()) markerImage->set_color(Color(1.0f, 0.85f, 0.3f, 1.0f));
  // The marker is drawn over the buttons and would otherwise catch the taps meant for the selected
  // one.
  markerImage->set_raycastTarget(false);
  row->marker = marker->transform();
  row->caption = Label(rowObject->transform(), ln::kRowCaption, {400.0f, 36.0f}, {0.0f, 2.0f}, 26);
  row->buttonPrefab = ListPrefabs::RowButton();
  row->glowPrefab = ListPrefabs::RowGlow();
  controller.itemRow = row;
}

Ref<FixedListScreenController> BuildLists(const Ref<engine::Transform>& parent) {
  auto root = Child(parent, ln::kLists, {0.0f, 0.0f}, {0.0f, 0.0f});
  // Switched off before it is filled, so nothing of the page appears until it is opened.
  root->SetActive(false);
  auto controller = root->AddComponent<FixedListScreenController>();
  FillPage(*root, *controller);
  return controller;
}

// The template the online list's pages are made from, one page per online group.
Ref<GameObject> OnlinePageTemplate() {
  // The path is registered once; later calls return the same template. The builder captures
  // nothing, so each page's own data has to be set on the instance.
  if (!engine::Prefabs::IsRegistered(ln::kOnlinePagePrefab)) {
    engine::Prefabs::Register(ln::kOnlinePagePrefab, ln::kOnlinePage, [](GameObject& root) {
      // Has to come before FillPage, which fetches this component and does not add it.
      root.AddComponent<RectTransform>();
      root.SetActive(false);
      auto controller = root.AddComponent<OnlineListScreenController>();
      FillPage(root, *controller);
    });
  }
  return engine::Prefabs::Template(ln::kOnlinePagePrefab);
}

Ref<SwitchButtonPair> BuildSwitch(const Ref<engine::Transform>& parent) {
  // Anchored to the lower right corner: centred 140 units from the edge and 200 wide, the switch
  // spans 40 to 240 units from it, and 104 to 156 units above the bottom.
  auto go = Child(parent, ln::kSwitch, {200.0f, 52.0f}, {-140.0f, 130.0f}, {1.0f, 0.0f});
  auto pair = go->AddComponent<SwitchButtonPair>();
  // Both buttons get the same place and size, one over the other. The builder hides neither; which
  // one shows is left to the pair.
  pair->firstButton = SwitchButton(go->transform(), ln::kSwitchFirst, ln::kSwitchFirstAlias);
  pair->secondButton = SwitchButton(go->transform(), ln::kSwitchSecond, ln::kSwitchSecondAlias);
  return pair;
}

// The popup over the switch once it may be used: a blue box with one line.
Ref<GameObject> HeaderPopupTemplate() {
  if (!engine::Prefabs::IsRegistered(ln::kHeaderPopupPrefab)) {
    engine::Prefabs::Register(ln::kHeaderPopupPrefab, ln::kHeaderPopup, [](GameObject& root) {
      auto rect = root.AddComponent<RectTransform>();
      // Anchored to the lower right corner of the parent. Under the header's anchor, which has no
      // size, every corner is the same point.
      rect->set_anchorMin({1.0f, 0.0f});
      rect->set_anchorMax({1.0f, 0.0f});
      rect->set_sizeDelta({330.0f, 60.0f});
      auto backdrop = root.AddComponent<engine::Image>();
      backdrop->set_color(Color(0.15f, 0.20f, 0.34f, 0.95f));
      // Neither the box nor its label takes taps, so the popup does not block what lies under it.
      backdrop->set_raycastTarget(false);
      auto popup = root.AddComponent<PopupLabel>();
      popup->rect = rect;
      // 314 by 52 inside 330 by 60 leaves a margin of 8 units at the sides and 4 above and below.
      popup->body = Label(root.transform(), ln::kHeaderPopupBody, {314.0f, 52.0f}, {0.0f, 0.0f}, 20);
    });
  }
  return engine::Prefabs::Template(ln::kHeaderPopupPrefab);
}

// The header: the switch, the online list's caption and the next-page button beside the switch.
Ref<ListHeader> BuildHeader(const Ref<engine::Transform>& parent, const Ref<SwitchButtonPair>& pair) {
  auto go = Child(parent, ln::kHeader, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto rect = go->GetComponent<RectTransform>();
  // Stretches the header over the whole canvas, so that children anchored to its lower right
  // corner sit at the screen's corner.
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  auto header = go->AddComponent<ListHeader>();
  // The header only refers to the switch, which stays a child of the canvas and is not hidden
  // together with the header.
  header->modeSwitch = pair;
  auto caption = Label(go->transform(), ln::kOnlineCaption, {360.0f, 44.0f}, {-420.0f, ln::kCurrenciesY}, 28);
  caption->SetAlias(ln::kOnlineCaptionAlias);
  caption->gameObject()->SetActive(false);
  header->onlineDecoration = caption->gameObject();
  // An outer object carries the position and an inner one of the same name is the button. It is
  // the outer one that is switched off, so showing the button means activating its parent. At y 70
  // it ends 8 units below the switch.
  auto nextRoot = Child(go->transform(), ln::kNextButton, {200.0f, 52.0f}, {-140.0f, 70.0f}, {1.0f, 0.0f});
  header->nextButton = SwitchButton(nextRoot->transform(), ln::kNextButton, ln::kNextAlias);
  nextRoot->SetActive(false);
  // Above the switch, between the map and the menu buttons and inside the screen's right edge.
  header->popupAnchor = Child(go->transform(), ln::kPopupAnchor, {0.0f, 0.0f}, {-172.0f, 196.0f}, {1.0f, 0.0f})->transform();
  header->popupTemplate = HeaderPopupTemplate();
  return header;
}

// A row of cards as wide as its parent (width 0: stretched with it), so that its cards stand
// centred under it.
Ref<GameObject> CardRow(const Ref<engine::Transform>& parent, const char* name, Vector2 at, float width = 0.0f) {
  // With width 0 the anchors below span the parent, and the zero size delta makes the row as wide
  // as it. A positive width, such as the bar's 900, keeps the row at that size.
  auto row = Child(parent, name, {width, 48.0f}, at);
  if (width <= 0.0f) {
    auto rect = row->GetComponent<RectTransform>();
    rect->set_anchorMin({0.0f, 0.5f});
    rect->set_anchorMax({1.0f, 0.5f});
  }
  prefab_kit::Row(*row, 12.0f);
  return row;
}

// The screen's menu buttons: the data set's records of the list screen's group, placed by their
// anchors over the whole canvas.
Ref<NamedItemGroup> BuildMenu(const Ref<engine::Transform>& parent) {
  auto go = Child(parent, ln::kMenu, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto rect = go->GetComponent<RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  auto group = go->AddComponent<NamedItemGroup>();
  // The group receives only the key of its records and a factory for the buttons; no button is
  // created here.
  group->groupKey = menu_button_words::kListScreenGroup;
  group->factory = std::make_shared<HubEntryItemFactory>(ListPrefabs::MenuButton());
  return group;
}

}  // namespace

// Builds the bar and the dropdown at the same spot of one inactive root, each with its own canvas
// group so that it can fade as a whole. The root is placed at the parent's origin, so the caller
// moves it where it belongs, as Build does.
Ref<CurrencyDisplay> ListScreenBuilder::BuildCurrencyDisplay(const Ref<engine::Transform>& parent) {
  auto root = Child(parent, ln::kCurrencies, {900.0f, 60.0f}, {0.0f, 0.0f});
  root->SetActive(false);
  auto display = root->AddComponent<CurrencyDisplay>();

  auto barObject = Child(root->transform(), ln::kCurrencyBar, {900.0f, 56.0f}, {0.0f, 0.0f});
  auto bar = barObject->AddComponent<CurrencyBar>();
  prefab_kit::Row(*barObject, 10.0f);
  bar->canvasGroup = barObject->AddComponent<engine::CanvasGroup>();
  // The bar lays its row out itself: the row takes the bar's width.
  bar->row = CardRow(barObject->transform(), ln::kCurrencyRow, {0.0f, 0.0f}, 900.0f);
  display->bar = bar;

  auto dropObject = Child(root->transform(), ln::kCurrencyDropdown, {900.0f, 56.0f}, {0.0f, 0.0f});
  auto dropdown = dropObject->AddComponent<CurrencyDropdown>();
  auto buttonObject = Child(dropObject->transform(), ln::kCurrencyButton, {160.0f, 52.0f}, {0.0f, 0.0f});
  auto buttonImage = buttonObject->AddComponent<engine::Image>();
  buttonImage->set_color(Color(0.22f, 0.30f, 0.48f, 1.0f));
  dropdown->button = buttonObject->AddComponent<engine::Button>();
  dropdown->button->set_targetGraphic(buttonImage);
  Label(buttonObject->transform(), "Caption", {160.0f, 52.0f}, {0.0f, 0.0f}, 20)->SetAlias(CurrencyDropdown::kTitleAlias);
  // Centred at 70, 20 on a button of 160 by 52, the marker is flush with the right edge and rises
  // 4 units above the top.
  dropdown->marker = Child(buttonObject->transform(), ln::kCurrencyMarker, {20.0f, 20.0f}, {70.0f, 20.0f});
  dropdown->marker->AddComponent<engine::Image>()->set_color(Color(0.9f, 0.2f, 0.2f, 1.0f));
  // The panel's top edge is at -110 + 75 = -35, which is 9 units below the button's lower edge at
  // -26.
  auto panelObject = Child(dropObject->transform(), ln::kCurrencyPanel, {800.0f, 150.0f}, {0.0f, -110.0f});
  dropdown->panel = panelObject->GetComponent<RectTransform>();
  dropdown->canvasGroup = panelObject->AddComponent<engine::CanvasGroup>();
  // Has to be the panel's first child, so that the title and the cards are drawn over it.
  auto back = Child(panelObject->transform(), "Background", {800.0f, 150.0f}, {0.0f, 0.0f});
  back->AddComponent<engine::Image>()->set_color(Color(0.10f, 0.13f, 0.22f, 1.0f));
  dropdown->background = back->GetComponent<RectTransform>();
  dropdown->title = Label(panelObject->transform(), "Title", {400.0f, 30.0f}, {0.0f, 55.0f}, 20);
  // Inside the panel's 150 units the title covers y 40 to 70, this row -14 to 34 and the second
  // -69 to -21, so a taller card would run into its neighbour.
  dropdown->row1 = CardRow(panelObject->transform(), ln::kCurrencyRow1, {0.0f, 10.0f});
  dropdown->row2 = CardRow(panelObject->transform(), ln::kCurrencyRow2, {0.0f, -45.0f});
  display->dropdown = dropdown;
  return display;
}

// The panel before a fight on a layer of its own over the hub: a dim backdrop that closes it
// when tapped beside the panel, and a close button on the panel's corner.
static void BuildOffer(ListScreen& screen, const Ref<engine::Transform>& parent) {
  // Must run before the template is fetched below, since that lookup relies on the registration.
  OfferPanel::RegisterPrefabs();
  auto layer = GameObject::CreateWith<RectTransform>(ln::kOfferLayer, parent);
  auto layerRect = layer->GetComponent<RectTransform>();
  layerRect->set_anchorMin({0.0f, 0.0f});
  layerRect->set_anchorMax({1.0f, 1.0f});
  layerRect->set_sizeDelta({0.0f, 0.0f});
  auto canvas = layer->AddComponent<engine::Canvas>();
  // Without this the nested canvas would follow its parent's order of -1 and be drawn under the
  // hub.
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(ln::kOfferSortingOrder);
  // Created before the panel, so it lies behind it, and a tap beside the panel lands here.
  auto backdrop = GameObject::CreateWith<RectTransform>(ln::kOfferBackdrop, layer->transform());
  auto backRect = backdrop->GetComponent<RectTransform>();
  backRect->set_anchorMin({0.0f, 0.0f});
  backRect->set_anchorMax({1.0f, 1.0f});
  backRect->set_sizeDelta({0.0f, 0.0f});
  auto dim = backdrop->AddComponent<engine::Image>();
  dim->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  auto closeOnBackdrop = backdrop->AddComponent<engine::Button>();
  closeOnBackdrop->set_targetGraphic(dim);
  auto panelObject = engine::Object::Instantiate(engine::Prefabs::Template(OfferPanel::kPrefab), layer->transform(), false);
  // The panel itself stays active; showing and hiding are done through the layer around it.
  panelObject->SetActive(true);
  screen.offerPanel = panelObject->GetComponent<OfferPanel>();
  auto close = GameObject::CreateWith<RectTransform>(ln::kOfferClose, panelObject->transform());
  auto closeRect = close->GetComponent<RectTransform>();
  closeRect->set_sizeDelta({64.0f, 64.0f});
  // The centre is 40 units in from the panel's right and top edges. With a half size of 32, the
  // button keeps 8 units to each.
  closeRect->set_anchoredPosition({OfferPanel::kWidth / 2.0f - 40.0f, OfferPanel::kHeight / 2.0f - 40.0f});
  auto closeImage = close->AddComponent<ResolutionImage>();
  closeImage->SetPath("ui/buttons/button_red");
  auto closeButton = close->AddComponent<engine::Button>();
  closeButton->set_targetGraphic(closeImage);
  auto cross = Label(close->transform(), "Caption", {64.0f, 64.0f}, {0.0f, 0.0f}, 34);
  cross->SetText("X");
  screen.offerLayer = layer;
  // The listeners hold a reference they can test, so a tap arriving after the screen is gone does
  // nothing.
  engine::Ref<ListScreen> self(&screen);
  for (const auto& button : {closeOnBackdrop, closeButton}) {
    button->onClick().AddListener([self]() {
      if (self) self->CloseOffer();
    });
  }
  // Nothing of the layer shows, and its backdrop catches no taps, until it is activated.
  layer->SetActive(false);
}

Ref<ListScreen> ListScreenBuilder::Build() {
  auto canvasObject = GameObject::CreateWith<RectTransform>(ln::kCanvas);
  auto canvas = canvasObject->AddComponent<engine::Canvas>();
  // Under the hub's canvas, which keeps its header and tabs over the list.
  canvas->set_sortingOrder(-1);
  // Created only if there is none yet, because the hub or another screen may already have brought
  // one.
  if (!engine::EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto controller = BuildLists(canvasObject->transform());
  auto pair = BuildSwitch(canvasObject->transform());
  auto header = BuildHeader(canvasObject->transform(), pair);
  auto menu = BuildMenu(canvasObject->transform());
  auto currencies = BuildCurrencyDisplay(canvasObject->transform());
  currencies->GetComponent<RectTransform>()->set_anchoredPosition({0.0f, ln::kCurrenciesY});
  // The screen lives on a root object of its own, so deactivating the canvas does not deactivate
  // the screen.
  auto screen = GameObject::Create(ln::kScreen)->AddComponent<ListScreen>();
  screen->controller = controller;
  screen->switchPair = pair;
  screen->header = header;
  // A template, not a page: the online pages are made from it later.
  screen->pageTemplate = OnlinePageTemplate();
  // Created after the page, switch, header, menu and currencies, so what it hosts is drawn over
  // them.
  screen->overlayHost = Child(canvasObject->transform(), ln::kOverlay, {0.0f, 0.0f}, {0.0f, 0.0f})
                            ->AddComponent<ScriptObjectHost>();
  screen->currencies = currencies;
  screen->menu = menu;
  // Last, because it writes the offer's panel and layer into the screen and ties the close buttons
  // to it.
  BuildOffer(*screen, canvasObject->transform());
  return screen;
}

}  // namespace riposte
