// The player profile popup's prefab, built in code: a full-screen backdrop with the profile card
// in its middle (names, dan and tag; the season badge with its medal button; the clan row with
// the clan's icon or the no-clan mark) and the close button.
#include "device/resources.h"
#include "online/lobby/player_profile_popup.h"
#include "online/lobby/player_profile_view.h"
#include "online/seasons/season_medals.h"
#include "online/seasons/season_parts.h"
#include "ui/lists/layout_container.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/prefab_kit.h"

namespace riposte {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using prefab_kit::Between;
using prefab_kit::Plain;

const Color kBackdrop{0.04f, 0.05f, 0.09f, 1.0f};
const Color kCard{0.12f, 0.15f, 0.24f, 1.0f};
const Color kRow{0.18f, 0.22f, 0.34f, 1.0f};
const Color kClose{0.45f, 0.12f, 0.12f, 1.0f};
const Color kDim{0.75f, 0.78f, 0.85f, 1.0f};
// The medals tab is a light page: its title and counts in the palette's dark text.
const Color kMedalsPage{0.93f, 0.90f, 0.82f, 1.0f};
// Written as bytes over 255, which gives about 0.18, 0.15 and 0.11.
const Color kDarkText{47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f};

// Labels take no raycasts, so a tap on a caption reaches the button plate under it. The text comes
// later, from an alias set by the caller or from the code that fills the card.
Ref<LabelAlias> PlayerProfilePrefabLabel(
    GameObject& parent, const char* name, Vector2 min, Vector2 max, int size, Color colour,
    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
  auto label = Between(parent, name, min, max)->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  label->set_fontSize(size);
  label->set_color(colour);
  label->set_alignment(anchor);
  label->set_raycastTarget(false);
  // Names from the server are shown as they are.
  label->set_supportRichText(false);
  return label;
}

// Creates the objects and wires the popup, the card and the tabs to each other on the way.
// Positions are fractions of the parent: the card, from 0.25 to 0.75 across and 0.15 to 0.85 up,
// takes half the screen's width and 70 percent of its height.
void Build(GameObject& root) {
  auto rect = root.AddComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  root.AddComponent<engine::Canvas>()->set_sortingOrder(PopupSingleton::kSortingOrder);
  Plain(root, kBackdrop);
  auto popup = root.AddComponent<PopupSingleton>();

  auto card = Between(root, "Card", {0.25f, 0.15f}, {0.75f, 0.85f});
  Plain(*card, kCard);
  auto panel = card->AddComponent<PlayerProfilePanel>();
  popup->content = panel;
  panel->nameLabel =
      PlayerProfilePrefabLabel(*card, "Name", {0.06f, 0.80f}, {0.70f, 0.94f}, 40, Color::white());
  // This caption is fixed, so no field of the card holds it; the profile tab finds it by its
  // object name.
  PlayerProfilePrefabLabel(*card, "DanCaption", {0.06f, 0.68f}, {0.16f, 0.80f}, 28, kDim)
      ->SetAlias("profile.dan");
  panel->danLabel =
      PlayerProfilePrefabLabel(*card, "Dan", {0.16f, 0.68f}, {0.40f, 0.80f}, 28, Color::white());
  panel->tagLabel =
      PlayerProfilePrefabLabel(*card, "Tag", {0.40f, 0.68f}, {0.70f, 0.80f}, 24, kDim);

  // The area is an object of its own so that Init can hide the image and the medal button
  // together.
  auto badge = Between(*card, "Badge", {0.72f, 0.62f}, {0.94f, 0.94f});
  panel->badgeArea = badge;
  panel->badgeImage = Between(*badge, "Image", {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<ResolutionImage>();
  panel->badgeImage->set_raycastTarget(false);
  auto medal = Between(*badge, "Medal", {0.0f, 0.0f}, {1.0f, 1.0f});
  auto medalImage = medal->AddComponent<ResolutionImage>();
  // Fully transparent, so the badge image under the button shows through. The image is still
  // needed as the button's target graphic.
  medalImage->set_color({1.0f, 1.0f, 1.0f, 0.0f});
  panel->medalButton = medal->AddComponent<engine::Button>();
  panel->medalButton->set_targetGraphic(medalImage);

  auto second = Between(*card, "Details", {0.06f, 0.20f}, {0.94f, 0.58f});
  panel->secondObject = second;
  // Fractions nest: Details covers 0.20 to 0.58 of the card's height, so the row lies between 0.20
  // + 0.45 * 0.38 = 0.371 and 0.20 + 0.95 * 0.38 = 0.561.
  auto clanRow = Between(*second, "ClanRow", {0.0f, 0.45f}, {1.0f, 0.95f});
  auto clanPlate = Plain(*clanRow, kRow);
  panel->clanButton = clanRow->AddComponent<engine::Button>();
  panel->clanButton->set_targetGraphic(clanPlate);
  panel->clanIconParent = Between(*clanRow, "Icon", {0.02f, 0.08f}, {0.20f, 0.92f})->transform();
  panel->clanNameLabel = PlayerProfilePrefabLabel(*clanRow, "ClanName", {0.24f, 0.0f},
                                                  {0.96f, 1.0f}, 30, Color::white());
  // Takes the same rectangle as the icon but is its sibling, not its child: ShowNoClan destroys
  // the icon parent's children, and the mark must survive that.
  auto noClan = Between(*clanRow, "NoClan", {0.02f, 0.08f}, {0.20f, 0.92f});
  Plain(*noClan, {0.30f, 0.32f, 0.40f, 1.0f});
  panel->noClanObject = noClan;

  // The medals tab: its title, the two tier counts and the rows of three medals between the
  // bounds a tip may stand in.
  auto medals = Between(*card, "Medals", {0.0f, 0.16f}, {1.0f, 1.0f});
  // The page starts at 0.16 of the card's height, just above the close button's top at 0.15, so
  // the button stays in reach on both tabs.
  Plain(*medals, kMedalsPage);
  auto tab = medals->AddComponent<SeasonMedalsTab>();
  tab->titleLabel = PlayerProfilePrefabLabel(*medals, "Title", {0.06f, 0.86f}, {0.60f, 0.98f}, 36,
                                             Color::white());
  tab->topCountLabel = PlayerProfilePrefabLabel(*medals, "TopCount", {0.62f, 0.86f}, {0.78f, 0.98f},
                                                30, kDarkText, engine::TextAnchor::MiddleCenter);
  tab->otherCountLabel =
      PlayerProfilePrefabLabel(*medals, "OtherCount", {0.78f, 0.86f}, {0.94f, 0.98f}, 30, kDarkText,
                               engine::TextAnchor::MiddleCenter);
  auto area = Between(*medals, "Rows", {0.0f, 0.02f}, {1.0f, 0.84f});
  tab->container = season_parts::List("List", *area, {580.0f, 300.0f}, {0.0f, 0.0f});
  tab->container->GetComponent<engine::Image>()->set_color(kRow);
  // The bounds stand at 150 and -150, half of the list's height of 300, which puts them on its top
  // and bottom edges.
  tab->topBound = prefab_kit::Child(*area, "TopBound", {10.0f, 10.0f}, {0.0f, 150.0f})->transform();
  tab->bottomBound = prefab_kit::Child(*area, "BottomBound", {10.0f, 10.0f}, {0.0f, -150.0f})->transform();
  tab->rowPrefab = SeasonMedalsPanel::RowPrefab()->GetComponent<SeasonMedalsPanel>();
  // Matches the view's starting selection, the profile tab.
  medals->SetActive(false);

  // The tabs stand on the card's top edge.
  auto view = card->AddComponent<PlayerProfileView>();
  popup->view = view;
  view->medalsTab = tab;
  // From 1.0 to 1.09 of the card's height, so outside the card. The strip is in neither tab's
  // object list and therefore stays visible on both.
  auto tabs = Between(*card, "Tabs", {0.0f, 1.0f}, {1.0f, 1.09f});
  const auto tabButton = [&tabs](const char* name, float from, float to, const char* alias) {
    auto go = Between(*tabs, name, {from, 0.0f}, {to, 1.0f});
    auto plate = Plain(*go, kRow);
    auto button = go->AddComponent<engine::Button>();
    button->set_targetGraphic(plate);
    PlayerProfilePrefabLabel(*go, "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, 26, Color::white(),
                             engine::TextAnchor::MiddleCenter)
        ->SetAlias(alias);
    return button;
  };
  // A tab is chosen by its index, not by its place in the list: the medals have index 3 but stand
  // second.
  PlayerProfileView::Tab profileTab;
  profileTab.index = PlayerProfileView::kProfileTab;
  profileTab.button = tabButton("ProfileTab", 0.02f, 0.30f, PlayerProfileView::kProfileTabAlias);
  // The names must match those given to the objects above. A name that is not found is skipped
  // without a message, and its object would then stay visible while the medals are shown.
  for (const char* name : {"Name", "DanCaption", "Dan", "Tag", "Badge", "Details"}) {
    if (auto child = card->transform()->Find(name)) profileTab.objects.push_back(child->gameObject());
  }
  PlayerProfileView::Tab medalsTab;
  medalsTab.index = PlayerProfileView::kMedalsTab;
  medalsTab.button = tabButton("MedalsTab", 0.32f, 0.60f, PlayerProfileView::kMedalsTabAlias);
  medalsTab.objects.push_back(medals);
  // The tabs are copied here, so their buttons and objects have to be filled in before this line.
  view->tabs = {profileTab, medalsTab};

  auto close = Between(*card, "CloseButton", {0.30f, 0.04f}, {0.70f, 0.15f});
  auto closePlate = Plain(*close, kClose);
  // Only the button is made here; Setup adds the listener that hides the popup.
  popup->closeButton = close->AddComponent<engine::Button>();
  popup->closeButton->set_targetGraphic(closePlate);
  auto caption = PlayerProfilePrefabLabel(*close, "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, 28,
                                          Color::white(), engine::TextAnchor::MiddleCenter);
  caption->SetAlias("profile.close");
}

}  // namespace

// Get calls this before it loads the prefab. The check makes repeated calls harmless and keeps a
// prefab that was registered under the path earlier.
void PopupSingleton::EnsurePrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, kObjectName, Build);
}

}  // namespace riposte
