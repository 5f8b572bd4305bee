/*
 * Assembles the hub's object tree in code: Build makes the root, then runs one helper per region,
 * and the helpers create child objects, add components and store references in the HubScreen's
 * public fields. Creation order matters, because later siblings draw over earlier ones and take
 * touches first, so the pull-down comes after the regular content and the input blocker last.
 * Counter, promo and offer are registered as prefabs by path and loaded back as templates. Click
 * handlers that reach into a panel hold an engine reference and test it, as the panel may be gone
 * by then.
 */
#include "screens/hub/hub_builder.h"

#include <iterator>

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "screens/windows/help_pages.h"
#include "ui/windows/unavailable_notice.h"
#include "ui/windows/window_helpers.h"

#include "device/resources.h"
#include "platform/engine/number_format.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/engine/prefabs.h"
#include "screens/internal/hub/hub_clan_button.h"
#include "screens/internal/hub/hub_names.h"
#include "screens/lists/versus_entry.h"
#include "content/config/hub_settings.h"
#include "ui/prefab_kit.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

namespace hn = hub_names;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr const char* kSpriteFolder = "ui/";

// Plain colours for elements the art set has no sprite for; texts are light on dark grounds.
const Color kHeaderColour(0.10f, 0.13f, 0.22f, 1.0f);
const Color kPanelColour(0.18f, 0.23f, 0.36f, 1.0f);
const Color kTabColour(0.22f, 0.30f, 0.48f, 1.0f);
const Color kBarBack(0.08f, 0.09f, 0.14f, 1.0f);
const Color kLevelFill(0.35f, 0.75f, 0.95f, 1.0f);
const Color kStaminaFill(0.40f, 0.85f, 0.40f, 1.0f);
const Color kBadgeColour(0.90f, 0.20f, 0.20f, 1.0f);
const Color kGold(1.0f, 0.85f, 0.30f, 1.0f);
const Color kGemColour(0.55f, 0.85f, 1.0f, 1.0f);
const Color kMenuColour(0.14f, 0.17f, 0.28f, 1.0f);
const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.55f);

Ref<RectTransform> RectOf(const Ref<GameObject>& go) { return go->GetComponent<RectTransform>(); }

using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::Plain;

// With the anchors on the parent's two corners, sizeDelta is the difference from the parent's
// size, so zero means exactly as large as the parent, and the object follows when the parent
// resizes.
void Stretch(const Ref<GameObject>& go) {
  auto rect = RectOf(go);
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
  rect->set_anchoredPosition({0.0f, 0.0f});
}

// An image showing the sprite when the art set has it, else the plain colour.
Ref<ResolutionImage> Picture(const Ref<GameObject>& go, const char* sprite, const Color& fallback) {
  auto image = go->AddComponent<ResolutionImage>();
  image->SetPrefix(kSpriteFolder);
  image->SetPath(sprite);
  // A found sprite is drawn in white, so its own colours come through, and takes just the alpha of
  // the fallback. With kGold that gives (1, 1, 1, 1) for a found sprite and (1, 0.85, 0.30, 1) for
  // a missing one.
  image->set_color(image->sprite() ? Color(1.0f, 1.0f, 1.0f, fallback.a) : fallback);
  // Plates keep their corners at any size.
  if (image->sprite()) {
    // One border side above zero is enough to slice; a sprite without borders keeps the image's
    // default type.
    const auto border = image->sprite()->border();
    if (border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f) {
      image->set_type(engine::Image::Type::Sliced);
    }
  }
  return image;
}


// The graphic passed in must stay a raycast target, or the button gets no touches through it. That
// is why decorative pictures in these builders turn theirs off and button faces do not.
Ref<engine::Button> Button(const Ref<GameObject>& go, const Ref<engine::Graphic>& target) {
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(target);
  return button;
}

Ref<ValueBar> Bar(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at, const Color& fill) {
  auto go = Child(parent, name, size, at);
  // The bar's pictures let touches through, so a tap on a bar still presses the panel button
  // behind it.
  Picture(go, hn::kBarSprite, kBarBack)->set_raycastTarget(false);
  // Leaves a 2-unit rim of the back on each side: a 130 by 22 bar gets a 126 by 18 fill.
  auto fillObject = Child(go->transform(), "Fill", size - Vector2(4.0f, 4.0f), {0.0f, 0.0f});
  auto fillImage = Picture(fillObject, hn::kBarFillSprite, fill);
  // One white fill picture, tinted per bar.
  fillImage->set_color(fill);
  // The filled type crops the picture instead of squeezing it, and origin 0 holds the crop at the
  // left edge, so the bar runs out from right to left.
  fillImage->set_type(engine::Image::Type::Filled);
  fillImage->set_fillMethod(engine::Image::FillMethod::Horizontal);
  fillImage->set_fillOrigin(0);
  fillImage->set_raycastTarget(false);
  auto bar = go->AddComponent<ValueBar>();
  bar->fillImage = fillImage;
  return bar;
}

// In the tab's top right corner, clear of the longest caption a language gives the tab.
HubScreen::Badge MakeBadge(const Ref<engine::Transform>& parent, const char* name) {
  // A tab is 240 by 68, so its right edge is 120 and its top 34 from the centre. The 40-unit
  // holder at (100, 24) ends at 120 on the right and stands 10 above the top.
  auto go = Child(parent, name, {40.0f, 40.0f}, {100.0f, 24.0f});
  HubScreen::Badge badge;
  // Both plates and the count share one centre, and all three are left active here. The count is
  // created last so that it lies over either plate.
  badge.small = Child(go->transform(), hn::kBadgeSmall, {32.0f, 32.0f}, {0.0f, 0.0f});
  Picture(badge.small, hn::kBadgeSmallSprite, kBadgeColour)->set_raycastTarget(false);
  badge.large = Child(go->transform(), hn::kBadgeLarge, {44.0f, 32.0f}, {0.0f, 0.0f});
  Picture(badge.large, hn::kBadgeLargeSprite, kBadgeColour)->set_raycastTarget(false);
  badge.text = Label(go->transform(), hn::kBadgeCount, {44.0f, 32.0f}, {0.0f, 0.0f}, 18, Color::white());
  return badge;
}

void BuildLevelPanel(HubScreen& hub, const Ref<engine::Transform>& header) {
  auto go = Child(header, hn::kLevelPanel, {220.0f, 72.0f}, {-510.0f, 0.0f});
  auto back = Picture(go, hn::kPanelSprite, kPanelColour);
  auto panel = go->AddComponent<HubLevelPanel>();
  panel->button = Button(go, back);
  panel->levelText = Label(go->transform(), hn::kLevelText, {60.0f, 60.0f}, {-75.0f, 0.0f}, 34, kGold);
  panel->progressBar = Bar(go->transform(), hn::kLevelBar, {130.0f, 22.0f}, {35.0f, 0.0f}, kLevelFill);
  // Same size and place as the progress bar and created after it, so it covers the bar completely
  // once it is switched on.
  panel->maxMarker = Child(go->transform(), hn::kLevelMax, {130.0f, 22.0f}, {35.0f, 0.0f});
  Plain(panel->maxMarker, kGold)->set_raycastTarget(false);
  panel->maxMarker->SetActive(false);
  panel->tooltip = Child(go->transform(), hn::kTooltip, {300.0f, 48.0f}, {40.0f, -70.0f});
  Plain(panel->tooltip, kMenuColour)->set_raycastTarget(false);
  panel->tooltipLabel = Label(panel->tooltip->transform(), hn::kCaption, {290.0f, 44.0f}, {0.0f, 0.0f}, 18, Color::white());
  hub.levelPanel = panel;
}

void BuildStaminaPanel(HubScreen& hub, const Ref<engine::Transform>& header) {
  auto go = Child(header, hn::kStaminaPanel, {220.0f, 72.0f}, {-270.0f, 0.0f});
  auto back = Picture(go, hn::kPanelSprite, kPanelColour);
  auto panel = go->AddComponent<HubStaminaPanel>();
  panel->button = Button(go, back);
  // The frame is 200 by 30 and the bar 196 by 26, which leaves a 2-unit rim visible. The frame has
  // to be created first, or it would hide the bar.
  panel->normalFrame = Child(go->transform(), hn::kStaminaFrame, {200.0f, 30.0f}, {0.0f, 0.0f});
  Plain(panel->normalFrame, kBarBack)->set_raycastTarget(false);
  panel->bar = Bar(go->transform(), hn::kStaminaBar, {196.0f, 26.0f}, {0.0f, 0.0f}, kStaminaFill);
  // The marks lie over the fill, inside the bar's frame, and hide with the bar.
  panel->markLayer = RectOf(Child(panel->bar->transform(), hn::kStaminaMarks, {192.0f, 22.0f}, {0.0f, 0.0f}));
  // Marks in the colour of the bar's back look like gaps in the fill.
  panel->markColour = kBarBack;
  // At 200 by 30 it covers the frame and the bar together, so it replaces their look without
  // either being switched off.
  panel->markerObject = Child(go->transform(), hn::kStaminaMarker, {200.0f, 30.0f}, {0.0f, 0.0f});
  Plain(panel->markerObject, kGold)->set_raycastTarget(false);
  panel->markerObject->SetActive(false);
  hub.staminaPanel = panel;
}

void BuildCurrencyPanel(HubScreen& hub, const Ref<engine::Transform>& header) {
  auto go = Child(header, hn::kCurrencyPanel, {400.0f, 72.0f}, {250.0f, 0.0f});
  auto back = Picture(go, hn::kPanelSprite, kPanelColour);
  auto panel = go->AddComponent<HubCurrencyPanel>();
  panel->secondButton = Button(go, back);
  auto gemsIcon = Child(go->transform(), "GemsIcon", {40.0f, 40.0f}, {-170.0f, 0.0f});
  Picture(gemsIcon, hn::kGemsIcon, kGemColour)->set_raycastTarget(false);
  panel->gemsText = Label(go->transform(), hn::kGems, {130.0f, 40.0f}, {-80.0f, 0.0f}, 26, kGemColour,
                          engine::TextAnchor::MiddleLeft);
  // Coin icon and amount share this parent, so switching it off hides both and leaves the gems
  // alone.
  panel->offlineObject = Child(go->transform(), "CoinsGroup", {170.0f, 60.0f}, {70.0f, 0.0f});
  auto coinsIcon = Child(panel->offlineObject->transform(), "CoinsIcon", {40.0f, 40.0f}, {-60.0f, 0.0f});
  panel->coinsIcon = Picture(coinsIcon, HubCurrencyPanel::kCoinsIcon, kGold);
  panel->coinsIcon->set_raycastTarget(false);
  panel->coinsText = Label(panel->offlineObject->transform(), hn::kCoins, {120.0f, 40.0f}, {25.0f, 0.0f}, 26, kGold,
                           engine::TextAnchor::MiddleLeft);
  // Lies on top of the panel's own button. A tap on the plus reaches firstButton, while a tap
  // elsewhere on the panel reaches secondButton.
  auto buy = Child(go->transform(), hn::kBuyButton, {48.0f, 48.0f}, {172.0f, 0.0f});
  auto buyImage = Picture(buy, hn::kBadgeSmallSprite, Color(0.12f, 0.42f, 0.20f, 1.0f));
  panel->firstButton = Button(buy, buyImage);
  Label(buy->transform(), hn::kCaption, {48.0f, 48.0f}, {0.0f, 0.0f}, 30, Color::white())->SetText("+");
  // The offer's star sits on the buy button's upper corner, inside the header.
  auto badge = Child(go->transform(), hn::kOfferBadge, {36.0f, 36.0f}, {192.0f, 20.0f});
  panel->offerBadge = badge->AddComponent<FrameAnimator>();
  badge->SetActive(false);
  panel->serverGemsText = Label(go->transform(), hn::kServerGems, {300.0f, 24.0f}, {0.0f, -50.0f}, 16, Color::white());
  panel->serverGemsText->gameObject()->SetActive(false);
  hub.currencyPanel = panel;
}

// The online header's league panel where the level and stamina panels stand offline.
void BuildLeaguePanel(HubScreen& hub, const Ref<engine::Transform>& header) {
  // Spans -630 to -160 in the header. The level panel covers -620 to -400 and the stamina panel
  // -380 to -160, so this panel would lie over both if they were shown together; it is therefore
  // built hidden.
  auto go = Child(header, "LeaguePanel", {470.0f, 72.0f}, {-395.0f, 0.0f});
  auto back = Picture(go, hn::kPanelSprite, kPanelColour);
  auto panel = go->AddComponent<HubLeaguePanel>();
  panel->leagueButton = Button(go, back);
  auto season = Child(go->transform(), "SeasonButton", {60.0f, 60.0f}, {-200.0f, 0.0f});
  // The league pictures carry their own colours.
  panel->seasonButton = Button(season, Picture(season, "ui/league/season_button", Color(1.0f, 1.0f, 1.0f, 1.0f)));
  auto arrows = Child(go->transform(), "PlaceChange", {24.0f, 24.0f}, {-150.0f, 0.0f});
  panel->upArrow = Child(arrows->transform(), "Up", {24.0f, 24.0f}, {0.0f, 0.0f});
  Picture(panel->upArrow, "ui/league/arrow_up", Color(1.0f, 1.0f, 1.0f, 1.0f))->set_raycastTarget(false);
  panel->downArrow = Child(arrows->transform(), "Down", {24.0f, 24.0f}, {0.0f, 0.0f});
  Picture(panel->downArrow, "ui/league/arrow_down", Color(1.0f, 1.0f, 1.0f, 1.0f))->set_raycastTarget(false);
  panel->sameMarker = Child(arrows->transform(), "Same", {24.0f, 24.0f}, {0.0f, 0.0f});
  Picture(panel->sameMarker, "ui/league/arrow_same", Color(1.0f, 1.0f, 1.0f, 1.0f))->set_raycastTarget(false);
  panel->unrankedMarker = Child(arrows->transform(), "Unranked", {24.0f, 24.0f}, {0.0f, 0.0f});
  Plain(panel->unrankedMarker, Color(0.5f, 0.5f, 0.5f, 1.0f))->set_raycastTarget(false);
  // The four markers sit on one spot, so they all start hidden and no place change shows until one
  // is switched on.
  for (const auto& marker : {panel->upArrow, panel->downArrow, panel->sameMarker, panel->unrankedMarker}) {
    marker->SetActive(false);
  }
  // Repeats the x at which the place label is created below; move both together. The shifted place
  // is 10 units further right.
  panel->plainX = -110.0f;
  panel->shiftedX = -100.0f;
  panel->placeLabel = Label(go->transform(), "Place", {70.0f, 56.0f}, {-110.0f, 0.0f}, 32, kGold);
  auto dan = Child(go->transform(), "Dan", {48.0f, 48.0f}, {-50.0f, 0.0f});
  Plain(dan, kTabColour)->set_raycastTarget(false);
  panel->danLabel = Label(dan->transform(), "DanText", {48.0f, 48.0f}, {0.0f, 0.0f}, 26, Color::white());
  auto profile = Child(go->transform(), "Profile", {200.0f, 64.0f}, {80.0f, 0.0f});
  // A fully transparent graphic draws nothing but still takes touches, which makes the whole 200
  // by 64 area clickable and not just the letters.
  panel->profileButton = Button(profile, Plain(profile, Color(0.0f, 0.0f, 0.0f, 0.0f)));
  panel->nameLabel = Label(profile->transform(), "Name", {200.0f, 32.0f}, {0.0f, 12.0f}, 22, Color::white(),
                           engine::TextAnchor::MiddleLeft);
  panel->nicknameLabel = Label(profile->transform(), "Nickname", {200.0f, 24.0f}, {0.0f, -16.0f}, 16,
                               Color(0.7f, 0.75f, 0.85f, 1.0f), engine::TextAnchor::MiddleLeft);
  auto reward = Child(go->transform(), "Reward", {48.0f, 48.0f}, {150.0f, 0.0f});
  panel->rewardImage = Picture(reward, "ui/tiers/jade", kGold);
  // The reward covers 126 to 174, inside the profile button's -20 to 180, so without this it would
  // swallow taps meant for the profile.
  panel->rewardImage->set_raycastTarget(false);
  auto clan = Child(go->transform(), "Clan", {56.0f, 56.0f}, {205.0f, 0.0f});
  panel->clanButton = Button(clan, Plain(clan, kTabColour));
  // No face is set here, so HubClanButton's Update returns at once and does not switch this button
  // on or off; it shows and hides with the league panel.
  clan->AddComponent<HubClanButton>();
  panel->tutorialObject = Child(go->transform(), "TutorialDone", {10.0f, 10.0f}, {230.0f, 30.0f});
  go->SetActive(false);
  hub.leaguePanel = panel;
}

void BuildTabs(HubScreen& hub, const Ref<engine::Transform>& root) {
  // Anchored to the bottom edge with its centre half its height up, 42 of 84, so the bar stands
  // flush on the edge.
  auto bar = Child(root, hn::kTabBar, {HubBuilder::kWidth, HubBuilder::kTabHeight}, {0.0f, HubBuilder::kTabHeight / 2.0f},
                   {0.5f, 0.0f});
  Picture(bar, hn::kHeaderSprite, kHeaderColour);
  const float step = HubBuilder::kWidth / 5.0f;
  for (int i = 0; i < 5; ++i) {
    // With a step of 256 the centres fall at -512, -256, 0, 256 and 512. Each tab is 240 wide,
    // which leaves 16 between neighbours.
    auto tab = Child(bar->transform(), hn::kTabs[i], {step - 16.0f, HubBuilder::kTabHeight - 16.0f},
                     {-2.0f * step + step * static_cast<float>(i), 0.0f});
    auto image = Picture(tab, hn::kTabSprite, kTabColour);
    auto button = Button(tab, image);
    Label(tab->transform(), hn::kCaption, {step - 24.0f, 50.0f}, {0.0f, 0.0f}, 24, Color::white())
        ->SetAlias(hn::kTabCaptions[i]);
    // The list keeps the order of kTabs, and the badge lines below pick their tabs from it by
    // index, so reordering the tabs moves the badges too.
    hub.navigationButtons.push_back(button);
  }
  // The shop tab (screen 3) and the collection tab (screen 6) carry the badges.
  hub.shopBadge = MakeBadge(hub.navigationButtons[2]->transform(), hn::kShopBadge);
  hub.collectionBadge = MakeBadge(hub.navigationButtons[3]->transform(), hn::kCollectionBadge);
}

void BuildPullDown(HubScreen& hub, const Ref<engine::Transform>& root) {
  // The backdrop dims the screen while the menu is out; a touch on it closes the menu.
  auto backdrop = Child(root, hn::kPullDownBackdrop, {0.0f, 0.0f}, {0.0f, 0.0f});
  Stretch(backdrop);
  // This one graphic is both the touch area of the backdrop button and the picture the panel
  // fades.
  auto dim = Plain(backdrop, kBackdrop);
  auto backdropButton = Button(backdrop, dim);
  // The default colour transition would tint the same graphic that the panel uses for its fade.
  backdropButton->set_transition(engine::Selectable::Transition::None);
  auto go = Child(root, hn::kPullDown, {HubBuilder::kPullDownWidth, HubBuilder::kPullDownOpen},
                  {HubBuilder::kWidth / 2.0f - HubBuilder::kPullDownWidth / 2.0f - 10.0f, -HubBuilder::kHeaderHeight},
                  {0.5f, 1.0f});
  // With the pivot on the top edge, y = -96 places the menu's top right under the header, and a
  // change of height moves just the lower edge. A centre pivot would push half of the 480 units up
  // over the header.
  RectOf(go)->set_pivot({0.5f, 1.0f});
  Picture(go, hn::kPanelSprite, kMenuColour);
  auto panel = go->AddComponent<PullDownPanel>();
  panel->fadeGraphic = dim;
  // The entries show only as far as the menu is out.
  auto content = Child(go->transform(), hn::kPullDownContent, {0.0f, 0.0f}, {0.0f, 0.0f});
  Stretch(content);
  // The mask sits on the content and not on the menu itself, because the handle hangs outside the
  // menu's rectangle and would be clipped away with it.
  content->AddComponent<engine::RectMask2D>();
  Ref<PullDownPanel> ref = panel;
  // Each entry folds the menu away before it acts; the profile has no window of its own yet, so
  // it says why.
  const struct {
    const char* alias;
    // A plain function pointer, so an entry's lambda may not capture anything.
    void (*act)();
  } entries[] = {
      {"hub_menu_profile",
       [] {
         UnavailableNotice::Show(UnavailableNotice::kProfileUnavailable,
                                 "Profile: the player's page needs the game server, which is not built");
       }},
      {"hub_menu_news", [] { WindowHelpers::ShowPendingNews(); }},
      {"hub_menu_help", [] { ShowHelpPages(); }},
      {hn::kOptionsEntryAlias, [] { ScreenManager::Instance().Show(ScreenIds::kOptions, {}, nullptr, false); }},
      {hn::kVersusEntryAlias, [] { VersusEntry::Open(); }},
  };
  // Entries are 70 high and 90 apart, with centres 55, 145, 235, 325 and 415 below the top. The
  // fifth ends at 450 of the open 480; a sixth would be centred at 505 and cut off by the mask, so
  // adding one needs a taller menu.
  for (int i = 0; i < static_cast<int>(std::size(entries)); ++i) {
    auto entry = Child(content->transform(), (std::string("Entry") + engine::FormatInt(i)).c_str(),
                       {HubBuilder::kPullDownWidth - 30.0f, 70.0f}, {0.0f, -55.0f - 90.0f * static_cast<float>(i)},
                       {0.5f, 1.0f});
    auto image = Picture(entry, hn::kTabSprite, kTabColour);
    auto button = Button(entry, image);
    Label(entry->transform(), hn::kCaption, {HubBuilder::kPullDownWidth - 40.0f, 50.0f}, {0.0f, 0.0f}, 22,
          Color::white())
        ->SetAlias(entries[i].alias);
    if (auto act = entries[i].act) {
      // The listener outlives the local entries array, so it holds its own copy of the pointer.
      // The action runs even if the panel is gone; just the closing is skipped.
      button->onClick().AddListener([ref, act] {
        if (ref) ref->RequestClose();
        act();
      });
    }
  }
  // The handle hangs under the menu's lower edge: a tap toggles it, a drag on it pulls the menu.
  auto handleObject = Child(go->transform(), hn::kPullDownHandle, {120.0f, HubBuilder::kHandleHeight},
                            {HubBuilder::kPullDownWidth / 2.0f - 70.0f, -HubBuilder::kHandleDrop}, {0.5f, 0.0f});
  auto handleImage = Picture(handleObject, hn::kMenuSprite, kTabColour);
  panel->handle = Button(handleObject, handleImage);
  Label(handleObject->transform(), hn::kCaption, {110.0f, 40.0f}, {0.0f, 0.0f}, 20, Color::white())
      ->SetAlias("hub_menu");
  panel->handle->onClick().AddListener([ref] {
    if (ref) ref->Toggle();
  });
  // Asks for a close and not a toggle, so a tap on the backdrop cannot open the menu.
  backdropButton->onClick().AddListener([ref] {
    if (ref) ref->RequestClose();
  });
  hub.pullDown = panel;
}

// A prefab's root: a rectangle of the size.
Ref<GameObject> PrefabRoot(GameObject& root, Vector2 size) {
  auto rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta(size);
  // Refers to the object the caller passed in, so the builder fills that very object and makes no
  // second root.
  return Ref<GameObject>(&root);
}

void BuildCounter(GameObject& root) {
  auto go = PrefabRoot(root, {110.0f, 44.0f});
  Plain(go, kPanelColour)->set_raycastTarget(false);
  auto counter = go->AddComponent<HubItemCounter>();
  auto icon = Child(go->transform(), "Icon", {36.0f, 36.0f}, {-32.0f, 0.0f});
  // Gets no picture here: HubItemCounter::Refresh sets the path from the tracked item once a copy
  // has its entry.
  counter->icon = icon->AddComponent<ResolutionImage>();
  counter->icon->set_raycastTarget(false);
  counter->countText = Label(go->transform(), hn::kCaption, {60.0f, 40.0f}, {22.0f, 0.0f}, 22, Color::white());
}

void BuildPromo(GameObject& root) {
  auto go = PrefabRoot(root, {HubBuilder::kPromoSize, HubBuilder::kPromoSize});
  auto image = Picture(go, hn::kPromoSprite, Color(0.85f, 0.45f, 0.95f, 1.0f));
  auto promo = go->AddComponent<HubPromoButton>();
  promo->button = Button(go, image);
  // The button's face is also the graphic that HubPromoButton pulses, so the whole button fades
  // and returns.
  promo->pulseGraphic = image;
  // The animator draws the shine on a child of its own; a picture on this object would cover
  // the button with a plain square while the shine plays.
  auto frames = Child(go->transform(), "Frames", {HubBuilder::kPromoSize, HubBuilder::kPromoSize}, {0.0f, 0.0f});
  promo->animator = frames->AddComponent<FrameAnimator>();
  // Stays off until StartAnimation has loaded the frames; AfterBackward switches it off again.
  frames->SetActive(false);
}

void BuildOffer(GameObject& root) {
  auto go = PrefabRoot(root, {220.0f, 120.0f});
  auto offer = go->AddComponent<HubOfferPanel>();
  // The order in this list is a contract with HubOfferPanel::SetUpFromOffer, which pairs index 0
  // to 3 with the back, frame, ribbon and badge pictures. The back must go in first and the loop
  // below must keep its order.
  offer->themedImages.push_back(Picture(go, hn::kOfferSprite, Color(0.45f, 0.20f, 0.55f, 1.0f)));
  // The theme's frame over the whole panel, its ribbon along the top, its badge on the corner;
  // each shows once the offer's theme names its picture.
  struct Part {
    const char* name;
    Vector2 size, at;
  };
  for (const Part& p : {Part{"Frame", {220.0f, 120.0f}, {0.0f, 0.0f}}, Part{"Ribbon", {200.0f, 20.0f}, {0.0f, 14.0f}},
                        Part{"Badge", {32.0f, 32.0f}, {100.0f, 52.0f}}}) {
    auto part = Child(go->transform(), p.name, p.size, p.at);
    auto image = part->AddComponent<ResolutionImage>();
    image->set_raycastTarget(false);
    image->set_enabled(false);
    offer->themedImages.push_back(image);
  }
  offer->priceBar = Bar(go->transform(), "Price", {180.0f, 20.0f}, {0.0f, -10.0f}, kGold);
  offer->priceText = Label(go->transform(), "PriceText", {180.0f, 26.0f}, {0.0f, -38.0f}, 18, Color::white());
  auto buy = Child(go->transform(), hn::kBuyButton, {80.0f, 30.0f}, {60.0f, 40.0f});
  offer->buyButton = Button(buy, Plain(buy, Color(0.25f, 0.65f, 0.30f, 1.0f)));
  auto ready = Child(go->transform(), "Ready", {220.0f, 120.0f}, {0.0f, 0.0f});
  offer->readyGraphic = Plain(ready, Color(1.0f, 1.0f, 0.6f, 0.3f));
  // The ready glow covers the whole 220 by 120 panel and is created after the buy button, so it
  // has to let touches through or nothing could be bought while it shows.
  offer->readyGraphic->set_raycastTarget(false);
  ready->SetActive(false);
  auto info = Child(go->transform(), "InfoButton", {30.0f, 30.0f}, {-90.0f, 40.0f});
  offer->infoButton = Button(info, Plain(info, kTabColour));
  offer->infoObject = Child(go->transform(), "Info", {260.0f, 60.0f}, {0.0f, -95.0f});
  Plain(offer->infoObject, kMenuColour)->set_raycastTarget(false);
  offer->infoText = Label(offer->infoObject->transform(), hn::kCaption, {250.0f, 56.0f}, {0.0f, 0.0f}, 16, Color::white());
  offer->infoObject->SetActive(false);
  auto icon = Child(go->transform(), "ItemIcon", {32.0f, 32.0f}, {-80.0f, -10.0f});
  offer->itemIcon = icon->AddComponent<ResolutionImage>();
  offer->itemIcon->set_raycastTarget(false);
  // An image without a sprite would draw a plain square, so it stays off until SetUpFromOffer
  // finds the item's icon.
  offer->itemIcon->set_enabled(false);
}

// Registers a path once, so building another hub reuses the prefab already there.
Ref<GameObject> Template(const char* path, const char* name, void (*builder)(GameObject&)) {
  if (!engine::Prefabs::IsRegistered(path)) engine::Prefabs::Register(path, name, builder);
  return engine::Resources::Load<GameObject>(path);
}

}  // namespace

Ref<HubScreen> HubBuilder::Build(const Ref<engine::Transform>& parent) {
  auto rootObject = GameObject::CreateWith<RectTransform>(hn::kRoot, parent);
  Stretch(rootObject);
  // The component exists from here on with its references still empty, and the rest of this method
  // fills them. Code that runs inside AddComponent cannot rely on them.
  auto hub = rootObject->AddComponent<HubScreen>();
  const Ref<engine::Transform> root = rootObject->transform();

  auto header = Child(root, hn::kHeader, {kWidth, kHeaderHeight}, {0.0f, -kHeaderHeight / 2.0f}, {0.5f, 1.0f});
  Picture(header, hn::kHeaderSprite, kHeaderColour);
  hub->header = RectOf(header);
  BuildLevelPanel(*hub, header->transform());
  BuildStaminaPanel(*hub, header->transform());
  BuildCurrencyPanel(*hub, header->transform());
  BuildLeaguePanel(*hub, header->transform());
  BuildTabs(*hub, root);

  auto counters = Child(root, hn::kItemCounters, {360.0f, 48.0f}, {-420.0f, -kHeaderHeight - 34.0f}, {0.5f, 1.0f});
  prefab_kit::Row(*counters, 8.0f, engine::TextAnchor::UpperLeft);
  auto counterList = counters->AddComponent<HubItemCounterList>();
  hub->itemCounters = counterList;
  hub->countersShown = {-420.0f, -kHeaderHeight - 34.0f};
  // One full hub width to the left: the centre goes from -420 to -1700, well past the left edge at
  // -640. The shown position above repeats the one given to Child, so the two must change
  // together.
  hub->countersHidden = {-420.0f - kWidth, -kHeaderHeight - 34.0f};

  // Prefabs the hub copies when it needs them.
  if (auto counter = Template(hn::kCounterPrefab, hn::kCounterTemplate, BuildCounter)) {
    // If the template cannot be loaded, counterPrefab stays null and
    // HubItemCounterList::AddCounter adds nothing.
    counterList->counterPrefab = counter->GetComponent<HubItemCounter>();
  }
  hub->promoPrefab = Template(hn::kPromoPrefab, hn::kPromo, BuildPromo);
  hub->offerPrefab = Template(hn::kOfferPrefab, hn::kOffer, BuildOffer);
  // The right column starts under the menu's folded handle: the promo button, the clan entry and
  // the daily quests, each whole and a gap from the next, so a tap on one never lands on another.
  constexpr float kColumnGap = 8.0f;
  // Distances from the top edge: the folded handle ends at 96 + 28 + 24 = 148, so the promo button
  // starts at 156, the clan entry at 156 + 96 + 8 = 260 and the quests at 260 + 64 + 8 = 332. Each
  // is turned into a centre below by adding half its height.
  const float promoTop = kHeaderHeight + kHandleDrop + kHandleHeight / 2.0f + kColumnGap;
  const float clanTop = promoTop + kPromoSize + kColumnGap;
  const float questsTop = clanTop + kClanHeight + kColumnGap;
  hub->promoParent = Child(root, "PromoSlot", {kPromoSize, kPromoSize}, {560.0f, -promoTop - kPromoSize / 2.0f},
                           {0.5f, 1.0f})->transform();
  // The centre is 164 above the bottom edge, so the 120-high slot starts at 104, 20 above the tab
  // bar.
  hub->offerParent = Child(root, "OfferSlot", {220.0f, 120.0f}, {-500.0f, kTabHeight + 80.0f}, {0.5f, 0.0f})->transform();

  // Fits the header's gap: it spans -112 to -48, between the stamina or league panel ending at
  // -160 and the currency panel starting at 50.
  auto toggle = Child(header->transform(), hn::kToggle, {64.0f, 64.0f}, {-80.0f, 0.0f});
  hub->toggleButton = Button(toggle, Picture(toggle, HubSettings::Get().toggleOffSprite.c_str(), kTabColour));
  auto quick = Child(root, hn::kQuickStart, {140.0f, 56.0f}, {0.0f, kTabHeight + 40.0f}, {0.5f, 0.0f});
  hub->quickStartButton = Button(quick, Plain(quick, kTabColour));
  quick->SetActive(false);

  auto clanSlot = Child(root, hn::kClanSlot, {180.0f, kClanHeight}, {530.0f, -clanTop - kClanHeight / 2.0f}, {0.5f, 1.0f});
  // The component sits on the slot and switches the face, a child. On the face itself it would
  // stop getting Update once hidden and could never show the button again.
  auto clanEntry = clanSlot->AddComponent<HubClanButton>();
  auto clanFace = Child(clanSlot->transform(), hn::kClanButton, {180.0f, kClanHeight}, {0.0f, 0.0f});
  auto clanButton = Button(clanFace, Picture(clanFace, hn::kTabSprite, kTabColour));
  Label(clanFace->transform(), hn::kCaption, {170.0f, 50.0f}, {0.0f, 0.0f}, 24, Color::white())->SetAlias(hn::kClanCaption);
  Ref<HubClanButton> clanRef = clanEntry;
  clanButton->onClick().AddListener([clanRef] {
    if (clanRef) clanRef->OnClick();
  });
  clanEntry->face = clanFace;
  // Starts hidden; HubClanButton::Update shows it when the player is online and the hub is the
  // current screen.
  clanFace->SetActive(false);

  // Under the clan entry, where the right column of the online hub goes on.
  DailyQuestButton::RegisterPrefab();
  auto quests = Child(root, hn::kDailyQuestSlot, {120.0f, 120.0f}, {560.0f, -questsTop - 60.0f}, {0.5f, 1.0f});
  hub->dailyQuestSlot = quests->transform();
  quests->SetActive(false);

  // Comes after the header, tabs and right column, so the backdrop lies over them and catches
  // their touches while the menu is out.
  BuildPullDown(*hub, root);
  hub->aspectMapping = HubSettings::Get().aspectMapping;

  auto blocker = Child(root, hn::kBlocker, {0.0f, 0.0f}, {0.0f, 0.0f});
  Stretch(blocker);
  // Invisible but a raycast target, and the last child, so it takes touches before the rest of the
  // hub. It is left active, so the hub cannot be tapped until inputBlocker is switched off.
  Plain(blocker, Color(0.0f, 0.0f, 0.0f, 0.0f));
  hub->inputBlocker = blocker;
  return hub;
}

Ref<HubScreen> HubBuilder::BuildCanvas() {
  auto canvas = GameObject::CreateWith<RectTransform>(hub_names::kCanvas);
  canvas->AddComponent<engine::Canvas>();
  // Without an event system no button would receive a click.
  if (!engine::EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  return Build(canvas->transform());
}

}  // namespace riposte
