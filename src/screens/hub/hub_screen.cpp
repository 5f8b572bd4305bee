/*
 * Drives the header and tab bar shared by the main screens. Start publishes this object in a
 * static slot, wires the panels, buttons and pull-down, and then fills everything through
 * RefreshAll, which picks the online or offline header. Presses go through OnTabButton to
 * ScreenManager or to a window, while pull-down reports pause and resume the fight AI and keep a
 * back entry on the window stack. Hosts borrow the hub through a list of bindings whose last entry
 * decides the parent. OnDestroy undoes the subscriptions, the AI pause and the stack entry, and
 * many public methods do nothing once ShutDown reports true.
 */
#include "screens/hub/hub_screen.h"

#include <algorithm>

#include "content/items/shop_catalog.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_cues.h"
#include "device/build_config.h"
#include "fight/ai/fight_ai.h"
#include "profile/profile_badge_counts.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_session.h"
#include "platform/ui/canvas.h"
#include "platform/engine/number_format.h"
#include "platform/engine/screen.h"
#include "platform/tween/dotween.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/level_choice_track.h"
#include "screens/collection/collection_screen.h"
#include "screens/internal/hub/hub_objects.h"
#include "content/config/hub_settings.h"
#include "screens/inventory_screen.h"
#include "ui/collection_ui_settings.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

using hub_objects::SetActive;

namespace tw = engine::tween;

namespace {

// A function-local static, constructed on the first call. It returns a reference because Start and
// OnDestroy replace the value through it.
engine::Ref<HubScreen>& InstanceSlot() {
  static engine::Ref<HubScreen> instance;
  return instance;
}

// A borrowed pointer that can be null when no profile is loaded, so callers test it before use.
PlayerProfile* HubScreenProfile() {
  return GameData::Profile().get();
}

std::string OwnerName(const engine::Ref<engine::Object>& owner) { return owner ? owner->name() : std::string("(none)"); }

// The screen each navigation button opens, in the buttons' order, and its tab index.
struct NavigationEntry {
  int screen;
  int tab;
};
// The order here is that of the buttons, not of the tab indices: the second button has screen 4
// and tab 2, the third has screen 3 and tab 1. The -1 marks the settings entry, which opens a
// window and has no screen id.
constexpr NavigationEntry kNavigation[] = {{2, HubScreen::kTabScreen2},
                                           {4, HubScreen::kTabScreen4},
                                           {3, HubScreen::kTabScreen3},
                                           {6, HubScreen::kTabScreen6},
                                           {-1, HubScreen::kTabSettings}};

}  // namespace

engine::Ref<HubScreen> HubScreen::Instance() { return InstanceSlot(); }

// The tests run in order of weight. Without the raid client the hub is offline whatever else
// holds; with it, the switch forces online mode, and without the switch the hub is online only
// while no inventory screen is live.
bool HubScreen::ComputeOnlineMode() {
  if (!RaidClient::IsAvailable()) return false;
  if (ConfigSwitch()) return true;
  return !InventoryScreen::Instance();
}

void HubScreen::Start() {
  ApplyAspectLayout();
  InstanceSlot() = engine::Ref<HubScreen>(this);
  engine::Ref<HubScreen> self(this);
  if (currencyPanel) {
    // A badge whose frames cannot be loaded stops only the currency panel's own set-up.
    currency_ready_ = currencyPanel->SetUp();
    // The delegates carry this as their owner, which is the key OnDestroy passes to RemoveAll. The
    // captured reference is tested on each call because the event can outlive the hub.
    currencyPanel->Clicked.Add(engine::Delegate<void()>(this, [self] {
      if (self) self->OnTabButton(kTabPurchase);
    }));
  }
  if (leaguePanel) leaguePanel->Initialise();
  if (levelPanel) {
    levelPanel->SetUp();
    levelPanel->Clicked.Add(engine::Delegate<void()>(this, [self] {
      if (self) self->OnLevelPressed();
    }));
  }
  // The prefab is instantiated only when no panel was assigned beforehand, and SetUp runs here
  // only for such a copy. Either way the panel starts hidden until SetOfferVisible shows it.
  if (!offerPanel && offerPrefab) {
    if (auto copy = engine::Object::Instantiate(offerPrefab, offerParent, false)) {
      offerPanel = copy->GetComponent<HubOfferPanel>();
      if (offerPanel) offerPanel->SetUp();
    }
  }
  if (offerPanel) SetActive(offerPanel->gameObject(), false);
  if (staminaPanel) {
    staminaPanel->SetUp();
    staminaPanel->Clicked.Add(engine::Delegate<void()>(this, [self] {
      if (self) self->OnStaminaPressed();
    }));
  }
  if (itemCounters) itemCounters->Build();
  // Remembered before any host borrows the hub; DetachFromHost returns it here when the last host
  // lets go.
  home_parent_ = transform()->parent();
  // Wire the controls.
  for (std::size_t i = 0; i < navigationButtons.size() && i < std::size(kNavigation); ++i) {
    const auto& button = navigationButtons[i];
    if (!button) continue;
    const int tab = kNavigation[i].tab;
    button->onClick().AddListener([self, tab] {
      if (self) self->OnTabButton(tab);
    });
  }
  for (const Badge* badge : {&collectionBadge, &shopBadge}) ApplyBadge(*badge, 0);
  if (pullDown) {
    pullDown->SetUp(PullDownPanel::kVertical);
    pullDown->SetAutoCollapse(true);
    // Subscribed before AnimateTo below, so that a state report caused by that first move reaches
    // OnPullDownStateChanged.
    pullDown->StateChanged.Add(engine::Delegate<void(int)>(this, [self](int state) {
      if (self) self->OnPullDownStateChanged(state);
    }));
    pullDown->DragStarted.Add(engine::Delegate<void()>(this, [self] {
      if (self) self->OnPullDownDragStarted();
    }));
    pullDown->ClearExpanded();
    pullDown->AnimateTo(0.0f, 0.0f);
  }
  // Marks the tab of the screen that is already showing; a screen without a tab leaves nothing
  // selected.
  SelectTabForScreen(ScreenManager::Instance().GetCurrentScreen());
  RefreshQuickStartButton();
  if (toggleButton) {
    RefreshToggleButton();
    toggleButton->onClick().AddListener([self] {
      if (self) self->OnToggleButton();
    });
    // The toggle starts hidden with its sprite already set; SetToggleButtonVisible brings it up.
    SetActive(toggleButton->gameObject(), false);
  }
  if (!promoButton && promoPrefab) {
    if (auto copy = engine::Object::Instantiate(promoPrefab, promoParent, false)) {
      promoButton = copy->GetComponent<HubPromoButton>();
      if (promoButton) promoButton->SetUp();
    }
  }
  if (promoButton) SetActive(promoButton->gameObject(), false);
  // Puts the counters at countersHidden at once and deactivates them, so a later ShowItemCounters
  // starts from a known place.
  HideItemCounters(false);
  OnlineClient::Ready().Add(engine::Delegate<void()>(this, [self] {
    if (self) self->ReevaluatePromoAndOffer();
  }));
  OnlineNotifier::Changed().Add(engine::Delegate<void()>(this, [self] {
    if (self) self->OnOnlineStateChanged();
  }));
  // The online features come and go with screen 4's online list, after the session is up: the
  // header follows them, not only the session.
  RaidClient::AvailabilityChanged().Add(engine::Delegate<void()>(this, [self] {
    if (self) self->OnOnlineStateChanged();
  }));
  RefreshAll();
  SetActive(inputBlocker, false);
  online_mode_ = ComputeOnlineMode();
}

void HubScreen::RefreshSeasonWidget() {
  if (leaguePanel) leaguePanel->Refresh();
}

void HubScreen::OnDestroy() {
  if (leaguePanel) leaguePanel->TearDown();
  // Cleared only if the slot still names this hub. When another hub has already run Start, the
  // slot belongs to it and must stay.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
  // Left with its pull-down open (an entry of it opened another screen): the fights after it
  // get their AI back.
  if (ai_paused_) {
    ai_paused_ = false;
    if (restoreAi) FightAi::SetEnabled(true);
  }
  // These three events are reached through static accessors and are not tied to this hub's life,
  // so its delegates have to be taken off by owner.
  OnlineClient::Ready().RemoveAll(this);
  OnlineNotifier::Changed().RemoveAll(this);
  RaidClient::AvailabilityChanged().RemoveAll(this);
  PopupBase::OnDestroy();
  if (pullDown) {
    pullDown->StateChanged.RemoveAll(this);
    pullDown->DragStarted.RemoveAll(this);
    pullDown->ExpandedChanged.RemoveAll(this);
  }
  if (currencyPanel) currencyPanel->Clicked.RemoveAll(this);
  if (staminaPanel) staminaPanel->Clicked.RemoveAll(this);
  if (levelPanel) levelPanel->Clicked.RemoveAll(this);
  if (quickStartButton) quickStartButton->onClick().RemoveAllListeners();
  // A running slide would otherwise go on moving the counters and could still call its completion
  // step.
  if (slide_) slide_->Kill();
  slide_.reset();
  if (back_entry_) {
    // Looked up with Existing and tested for null, since there may be no window stack at this
    // point.
    if (auto* stack = WindowStack::Existing()) stack->Remove(back_entry_);
  }
}

// The flag is stored even after shut-down, but the scene is touched only while the hub is live.
// Going busy raises the blocker and closes an expanded pull-down with zero duration, then passes
// the new state to the bound outside objects.
void HubScreen::SetInteractive(bool on) {
  interactive = on;
  if (ShutDown()) return;
  SetActive(inputBlocker, !on);
  if (!on && pullDown && pullDown->IsExpanded()) pullDown->Collapse(0.0f);
  ApplyBoundInteractive();
}

// Sets first and clears second, so a bit named in both arguments ends up off. For example, flags
// 0x4 with on 0x1 and off 0x4 give (0x4 | 0x1) & ~0x4 = 0x1.
void HubScreen::SetPanelFlags(int on, int off) { panel_flags_ = (panel_flags_ | on) & ~off; }

// Closing drops just the panel bit. Opening also clears kMenuClosed, so that bit afterwards tells
// whether the menu has closed since this opening.
void HubScreen::SetSidePanelOpen(bool open) {
  if (!open) {
    SetPanelFlags(0, kPanelOpen);
    return;
  }
  SetPanelFlags(kPanelOpen, kMenuClosed);
  RaidLobby::SetHubPanelOpened(true);
}

namespace {

// The group a bound object's clicks go through; made on the first binding.
engine::Ref<engine::CanvasGroup> BoundGroup(const engine::Ref<engine::GameObject>& object) {
  engine::Ref<engine::CanvasGroup> group = object->GetComponent<engine::CanvasGroup>();
  return group ? group : object->AddComponent<engine::CanvasGroup>();
}

}  // namespace

// Entries whose object is gone are pruned first, because BoundGroup dereferences what it is given.
// The whole list is reapplied on each call, so a newly bound object picks up the current busy
// state straight away.
void HubScreen::ApplyBoundInteractive() {
  std::erase_if(bound_buttons_, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  std::erase_if(bound_panels_, [](const HubHostBinding& b) { return !b.owner; });
  for (const auto& object : bound_buttons_) BoundGroup(object)->set_interactable(interactive);
  for (const auto& panel : bound_panels_) {
    // The binding stores a plain Object, but a canvas group needs a game object; an owner of
    // another kind stays in the list and is left alone.
    if (auto object = engine::Ref<engine::GameObject>(dynamic_cast<engine::GameObject*>(panel.owner.get()))) {
      BoundGroup(object)->set_interactable(interactive);
    }
  }
}

void HubScreen::BindButton(const engine::Ref<engine::GameObject>& object) {
  if (ShutDown() || !object) return;
  // An object sits in one of the two lists at a time, so registering it as a plain button first
  // takes it out of the panel list.
  std::erase_if(bound_panels_, [&](const HubHostBinding& b) { return b.owner.get() == object.get(); });
  const bool known = std::any_of(bound_buttons_.begin(), bound_buttons_.end(),
                                 [&](const engine::Ref<engine::GameObject>& o) { return o.get() == object.get(); });
  if (!known) bound_buttons_.push_back(object);
  ApplyBoundInteractive();
}

void HubScreen::BindPanelButton(const engine::Ref<engine::GameObject>& object,
                                const engine::Ref<engine::Transform>& parent) {
  if (ShutDown() || !object) return;
  std::erase_if(bound_buttons_, [&](const engine::Ref<engine::GameObject>& o) { return o.get() == object.get(); });
  // The old entry is dropped rather than kept, so binding the same object again replaces its
  // parent instead of adding a duplicate.
  std::erase_if(bound_panels_, [&](const HubHostBinding& b) { return b.owner.get() == object.get(); });
  bound_panels_.push_back({object, parent});
  ApplyBoundInteractive();
}

void HubScreen::ShowHub() {
  if (!ShutDown()) gameObject()->SetActive(true);
}

void HubScreen::HideHub() {
  if (!ShutDown()) gameObject()->SetActive(false);
}

void HubScreen::Reparent(const engine::Ref<engine::Transform>& parent) {
  transform()->SetParent(parent, false);
  // As the last sibling the hub is drawn over the other children of its new parent.
  if (parent) transform()->SetAsLastSibling();
}

// The newest binding goes to the end of the list and owns the hub's place. An owner that attaches
// twice is logged and its earlier entry replaced, so a single DetachFromHost still releases it.
void HubScreen::AttachToHost(const engine::Ref<engine::Object>& owner, const engine::Ref<engine::Transform>& parent) {
  if (ShutDown()) return;
  const std::size_t before = bindings_.size();
  std::erase_if(bindings_, [&](const HubHostBinding& b) { return b.owner.get() == owner.get(); });
  if (const std::size_t removed = before - bindings_.size(); removed > 0) {
    Log::ErrorFormat("hub: {0} already held the hub {1} times", OwnerName(owner), static_cast<int>(removed));
  }
  bindings_.push_back({owner, parent});
  Reparent(parent);
  if (pullDown) SetActive(pullDown->gameObject(), false);
}

// Hosts may let go in any order. With A and then B attached, A leaving keeps the hub under B,
// because the last remaining binding decides the parent; when B leaves too, the hub goes back to
// home_parent_. An owner without a binding is logged and changes nothing.
void HubScreen::DetachFromHost(const engine::Ref<engine::Object>& owner) {
  if (ShutDown()) return;
  const std::size_t before = bindings_.size();
  std::erase_if(bindings_, [&](const HubHostBinding& b) { return b.owner.get() == owner.get(); });
  const std::size_t removed = before - bindings_.size();
  if (removed == 0) {
    Log::ErrorFormat("hub: {0} gave back the hub without holding it", OwnerName(owner));
    return;
  }
  if (removed > 1) {
    Log::ErrorFormat("hub: {0} held the hub {1} times", OwnerName(owner), static_cast<int>(removed));
  }
  Reparent(bindings_.empty() ? home_parent_ : bindings_.back().parent);
  // The pull-down was hidden by AttachToHost and returns only with the last host gone, and not if
  // HidePullDown has run.
  if (bindings_.empty() && reshow_pull_down_ && pullDown) SetActive(pullDown->gameObject(), true);
}

void HubScreen::HidePullDown() {
  if (ShutDown()) return;
  // Cleared so that a later DetachFromHost does not bring the panel back.
  reshow_pull_down_ = false;
  if (pullDown) SetActive(pullDown->gameObject(), false);
}

// Recomputes the mode first, because the visibility of the panels and the currency panel's mode
// both follow from it. The level and stamina panels belong to offline mode, the league panel and
// daily quest slot to online mode.
void HubScreen::RefreshAll() {
  if (ShutDown()) return;
  online_mode_ = ComputeOnlineMode();
  if (online_mode_) {
    if (levelPanel) SetActive(levelPanel->gameObject(), false);
    if (staminaPanel) SetActive(staminaPanel->gameObject(), false);
    if (leaguePanel) SetActive(leaguePanel->gameObject(), true);
    RefreshSeasonWidget();
    if (dailyQuestSlot) {
      SetActive(dailyQuestSlot->gameObject(), true);
      // Created once and then kept; going offline merely hides the slot that holds it.
      if (!dailyQuestButton) dailyQuestButton = DailyQuestButton::Create(dailyQuestSlot);
    }
  } else {
    if (levelPanel) SetActive(levelPanel->gameObject(), true);
    if (staminaPanel) SetActive(staminaPanel->gameObject(), true);
    if (leaguePanel) SetActive(leaguePanel->gameObject(), false);
    if (dailyQuestSlot) SetActive(dailyQuestSlot->gameObject(), false);
    RefreshLevel();
    PlayerProfile* profile = HubScreenProfile();
    if (profile) {
      const auto experience = static_cast<float>(profile->GetExperience());
      // The maximum is the current experience plus what is still missing: 300 with 200 to go shows
      // 300 of 500.
      SetLevelProgress(experience, experience + static_cast<float>(profile->GetExperienceToNextLevel()));
    }
  }
  if (currencyPanel) currencyPanel->SetMode(online_mode_ ? HubCurrencyPanel::kOnline : HubCurrencyPanel::kOffline);
  RefreshCurrencies();
  RefreshCollectionBadge();
  RefreshShopBadge();
  RefreshItemCounters();
  RefreshStamina();
  RefreshOfferPanel();
}

void HubScreen::RefreshCurrencies() {
  if (!ShutDown() && currencyPanel) currencyPanel->Refresh();
}

void HubScreen::RefreshOffer() {
  if (!ShutDown() && currencyPanel) currencyPanel->RefreshOffer();
}

void HubScreen::ResetCurrencies() {
  if (ShutDown()) return;
  if (currencyPanel) currency_ready_ = currencyPanel->SetUp();
  RefreshAll();
}

void HubScreen::RefreshItemCounters() {
  if (!ShutDown() && itemCounters) itemCounters->RefreshAll();
}

// Everything is hidden before the right variant is shown, so a count falling from 12 to 3 does not
// leave the large badge beside the small one. A count of 9 uses the small one, 10 the large one.
void HubScreen::ApplyBadge(const Badge& badge, int count) {
  SetActive(badge.small, false);
  SetActive(badge.large, false);
  if (badge.text) SetActive(badge.text->gameObject(), false);
  if (count <= 0) return;
  SetActive(count < 10 ? badge.small : badge.large, true);
  if (badge.text) {
    badge.text->SetText(engine::FormatInt(count));
    SetActive(badge.text->gameObject(), true);
  }
}

void HubScreen::RefreshCollectionBadge() {
  if (ShutDown()) return;
  // The sum of the four counts the collection screen's tabs show. While that screen is closed
  // the track's entries follow the profile as it is now; an open screen keeps its own.
  if (!CollectionScreen::Instance()) LevelChoiceTrack::Instance().Rebuild();
  ApplyBadge(collectionBadge, ProfileBadgeCounts::Total(CollectionUiSettings::OwnedKind()));
}

void HubScreen::RefreshShopBadge() {
  if (ShutDown()) return;
  ApplyBadge(shopBadge, ShopCatalog::Instance().CountNew());
}

void HubScreen::RefreshLevel() {
  if (!ShutDown() && levelPanel) levelPanel->RefreshLevel();
}

void HubScreen::SetLevelProgress(float value, float maximum) {
  if (levelPanel) levelPanel->SetProgress(value, maximum);
}

void HubScreen::RefreshStamina() {
  if (!ShutDown() && staminaPanel) staminaPanel->RefreshValue();
}

void HubScreen::RefreshStaminaPanel() {
  if (!ShutDown() && staminaPanel) staminaPanel->RefreshMarker();
}

void HubScreen::RefreshToggleButton() {
  if (ShutDown() || !toggleButton) return;
  PlayerProfile* profile = HubScreenProfile();
  // Without a profile the button shows its off sprite.
  const bool on = profile && profile->IsAlternateMode();
  if (auto image = engine::RefCast<ResolutionImage>(toggleButton->targetGraphic())) {
    image->SetPath(on ? HubSettings::Get().toggleOnSprite : HubSettings::Get().toggleOffSprite);
  }
}

void HubScreen::SetToggleButtonVisible(bool visible) {
  if (!ShutDown() && toggleButton) SetActive(toggleButton->gameObject(), visible);
}

void HubScreen::SetPromoVisible(bool visible) {
  if (ShutDown() || !promoButton) return;
  SetActive(promoButton->gameObject(), visible);
  if (visible && promoButton->WasActive()) promoButton->ScheduleAnimation();
}

// The panel is activated or deactivated before RefreshOfferPanel is called, since that method
// skips an inactive panel. The flag bit is set or cleared to match, for readers of PanelFlags.
void HubScreen::SetOfferVisible(bool visible) {
  if (ShutDown() || !offerPanel) return;
  offerPanel->SetUpFromOffer();
  SetActive(offerPanel->gameObject(), visible);
  SetPanelFlags(visible ? kOfferShown : 0, visible ? 0 : kOfferShown);
  RefreshOfferPanel();
}

void HubScreen::RefreshOfferPanel() {
  if (ShutDown() || !offerPanel || !offerPanel->gameObject()->activeSelf()) return;
  offerPanel->RefreshPrice();
}

// Callers must have checked itemCounters, which is used here without a test. Any earlier slide is
// killed first so that two tweens never write the same position. The immediate path deactivates
// hidden counters and returns without the follow-up that an animated slide runs on completion.
void HubScreen::SlideItemCounters(engine::Vector2 to, bool animated, bool shown) {
  if (slide_) slide_->Kill();
  slide_.reset();
  // The places are anchored ones (under the header), not offsets from the hub's middle.
  engine::Ref<engine::RectTransform> moved = itemCounters->GetComponent<engine::RectTransform>();
  if (!moved) return;
  const engine::Vector3 target(to.x, to.y, 0.0f);
  if (!animated) {
    moved->set_anchoredPosition(to);
    if (!shown) itemCounters->gameObject()->SetActive(false);
    return;
  }
  // The tween works on three components while the anchored position has two, so the getter adds a
  // zero z and the setter drops it. Both test the captured transform, which may be destroyed
  // during the slide.
  slide_ = tw::DOTween::To(
      [moved] {
        return moved ? engine::Vector3(moved->anchoredPosition().x, moved->anchoredPosition().y, 0.0f)
                     : engine::Vector3();
      },
      [moved](engine::Vector3 v) {
        if (moved) moved->set_anchoredPosition({v.x, v.y});
      },
      target, slideSeconds);
  // Slid in: the promo and offer are looked at again; slid out: the quick-start button.
  engine::Ref<HubScreen> self(this);
  slide_->OnComplete([self, shown] {
    if (!self) return;
    if (shown) {
      self->ReevaluatePromoAndOffer();
    } else {
      self->RefreshQuickStartButton();
    }
  });
}

void HubScreen::ShowItemCounters(bool animated) {
  if (ShutDown() || !itemCounters) return;
  // Activated before the slide so that the movement is visible; an earlier immediate hide may have
  // switched the object off.
  itemCounters->gameObject()->SetActive(true);
  SlideItemCounters(countersShown, animated, true);
}

void HubScreen::HideItemCounters(bool animated) {
  if (ShutDown() || !itemCounters) return;
  SlideItemCounters(countersHidden, animated, false);
}

void HubScreen::CollapsePullDown(float duration) {
  if (!ShutDown() && pullDown) pullDown->Collapse(duration);
}

engine::Ref<engine::Button> HubScreen::GetTabButton(int screenId) const {
  if (ShutDown()) return nullptr;
  for (std::size_t i = 0; i < navigationButtons.size() && i < std::size(kNavigation); ++i) {
    // The test for a positive id keeps a caller passing -1 from getting the settings button.
    if (kNavigation[i].screen == screenId && screenId > 0) return navigationButtons[i];
  }
  return nullptr;
}

// The previous tab is made pressable again before the new one is disabled, so at most one tab is
// held as selected. A null button just clears the selection, as happens for a screen that has no
// tab.
void HubScreen::SelectTab(const engine::Ref<engine::Button>& button) {
  if (selected_) {
    selected_->set_interactable(true);
    selected_->set_transition(engine::Selectable::Transition::ColorTint);
  }
  selected_ = button;
  if (selected_) {
    selected_->set_interactable(false);
    selected_->set_transition(engine::Selectable::Transition::SpriteSwap);
  }
}

void HubScreen::SelectTabForScreen(int screenId) {
  if (ShutDown()) return;
  SelectTab(GetTabButton(screenId));
}

void HubScreen::OnTabButton(int tab) {
  if (ShutDown()) return;
  // Set before the switch, so that a pull-down closing as a result of this press turns the fight
  // AI back on. The settings case reverses it.
  restoreAi = true;
  switch (tab) {
    case kTabScreen2:
    case kTabScreen3:
    case kTabScreen4:
    case kTabScreen6: {
      // Indexed by tab, not by button position: tab 2 gives kScreens[2], screen 4. The four tab
      // constants must keep the values 0 to 3 in this order.
      static constexpr int kScreens[] = {2, 3, 4, 6};
      const int screen = kScreens[tab];
      SoundCues::PlayButton(1.0f);
      // The pressed button stays off while the change goes ahead; a refusal gives it back.
      auto button = GetTabButton(screen);
      if (button) button->set_interactable(false);
      if (!ScreenManager::Instance().Show(screen, {}, nullptr, true) && button) button->set_interactable(true);
      break;
    }
    case kTabPurchase: {
      SoundCues::PlayButton(1.0f);
      // A live inventory screen is moved to section 6 in place. Otherwise the list screen is
      // opened with a request for 6, which also carries the best sale product's id when there is
      // one.
      if (auto inventory = InventoryScreen::Instance()) {
        inventory->ShowSection(6);
      } else {
        ScreenArgs request;
        request.screen = 6;
        if (auto best = ShopCatalog::Instance().BestSaleProduct(EventHub::Now())) request.first = best->Id;
        ScreenManager::Instance().Show(ScreenIds::kList, request, nullptr, true);
      }
      break;
    }
    case kTabSettings:
      // Must come before the collapse below: the collapsed report reads this flag, and with it
      // false the fight AI stays off.
      restoreAi = false;
      SoundCues::PlayButton(1.0f);
      WindowHelpers::ShowSettings();
      CollapsePullDown(pullDownCollapseSeconds);
      // Returns instead of breaking, so opening settings does not reset the raid client's state as
      // the other cases do.
      return;
    case kTabToggle: {
      if (PlayerProfile* profile = HubScreenProfile())
        profile->SetAlternateMode(!profile->IsAlternateMode());
      // Runs after the profile has changed, because the sprite is chosen from the profile's mode.
      RefreshToggleButton();
      SoundCues::PlayButton(1.0f);
      ScreenManager::Instance().Show(ScreenIds::kHub, {}, nullptr, true);
      break;
    }
    default:
      break;
  }
  RaidClient::Instance().SetState(0);
}

void HubScreen::OnQuickStart() {
  SoundCues::PlayButton(1.0f);
  if (quickStartButton) SetActive(quickStartButton->gameObject(), false);
  SetInteractive(true);
  ScreenManager::Instance().Show(ScreenIds::kClan, {}, nullptr, true);
}

void HubScreen::RefreshQuickStartButton() {
  if (!quickStartButton) return;
  // Shown only in debug mode while no profile is loaded.
  const bool on = BuildConfig::IsDebugMode() && !GameData::Profile();
  SetActive(quickStartButton->gameObject(), on);
  if (on) {
    // This method runs again after each animated hide of the counters; clearing the listeners
    // first keeps one press from calling OnQuickStart several times.
    quickStartButton->onClick().RemoveAllListeners();
    engine::Ref<HubScreen> self(this);
    quickStartButton->onClick().AddListener([self] {
      if (self) self->OnQuickStart();
    });
  }
}

// The tooltip uses the same sum as the progress bar: 300 gained and 200 missing read as 300 and
// 500. When nothing is missing, the text for the highest level is shown instead.
void HubScreen::OnLevelPressed() {
  if (ShutDown() || !levelPanel) return;
  PlayerProfile* profile = HubScreenProfile();
  if (!profile) return;
  const auto current = static_cast<std::int64_t>(profile->GetExperience());
  const auto maximum = current + profile->GetExperienceToNextLevel();
  const HubSettings& settings = HubSettings::Get();
  const std::string text = profile->GetExperienceToNextLevel() <= 0
                               ? Localization::Get(settings.levelMaxAlias)
                               : Localization::Get(settings.levelProgressAlias,
                                                   {engine::FormatInt(current), engine::FormatInt(maximum)});
  levelPanel->ShowTooltip(text);
}

// Does nothing for a profile that has the marker item. The sound and the pending scripts follow
// only if the trigger reports that it fired.
void HubScreen::OnStaminaPressed() {
  PlayerProfile* profile = HubScreenProfile();
  if (profile && profile->HasMarkerItem()) return;
  if (GameData::FireTrigger(22)) {
    SoundCues::PlayButton(1.0f);
    GameData::RunPendingScripts();
  }
}

// Compares entries by identity, so it is true only while this hub's own back entry is on the
// stack.
bool HubScreen::OnWindowStack() const {
  auto* stack = WindowStack::Existing();
  if (!stack || !back_entry_) return false;
  for (const auto& entry : stack->entries) {
    if (entry == back_entry_) return true;
  }
  return false;
}

void HubScreen::OnPullDownStateChanged(int state) {
  // Repeated reports are dropped, so the AI switch and the stack push happen once per change. The
  // member starts as kExpanded, so a first collapsed report counts as a change and sets
  // kMenuClosed.
  if (state == pull_down_state_) return;
  pull_down_state_ = state;
  if (state == PullDownPanel::kExpanded) {
    SetPanelFlags(kMenuExpanded, kMenuClosed);
    restoreAi = true;
    FightAi::SetEnabled(false);
    ai_paused_ = true;
    // The entry is made on the first expansion and reused, which lets the collapse, CloseByBack
    // and OnDestroy all remove the same one.
    if (!back_entry_) {
      engine::Ref<HubScreen> self(this);
      back_entry_ = WindowStack::Entry(this, [self](int) {
        if (self) self->CloseByBack();
      });
    }
    WindowStack::Instance().Push(back_entry_);
  } else if (state == PullDownPanel::kCollapsed) {
    SetPanelFlags(kMenuClosed, kMenuExpanded);
    // Skipped when settings was chosen from the menu. ai_paused_ is cleared in both cases, so
    // OnDestroy switches the AI on only for a hub destroyed with its pull-down still open.
    if (restoreAi) FightAi::SetEnabled(true);
    ai_paused_ = false;
    if (auto* stack = WindowStack::Existing(); stack && back_entry_) stack->Remove(back_entry_);
  }
}

// Takes the entry off here rather than relying on the panel's collapsed report. The result is true
// only if the entry was really on the stack.
bool HubScreen::CloseByBack() {
  if (!ShutDown()) CollapsePullDown(pullDownCollapseSeconds);
  auto* stack = WindowStack::Existing();
  return stack && back_entry_ && stack->Remove(back_entry_);
}

void HubScreen::OnPullDownDragStarted() {
  SoundCues::Play5(1.0f);
  if (ShutDown()) return;
  // Badges are recounted only when the drag starts from a panel that is not expanded, so the
  // counts are fresh as the menu opens.
  if (pullDown && !pullDown->IsExpanded()) {
    RefreshShopBadge();
    RefreshCollectionBadge();
  }
}

void HubScreen::OnOnlineStateChanged() {
  // Several events lead here, so the full refresh runs only if the mode has really flipped.
  if (ComputeOnlineMode() != online_mode_) RefreshAll();
}

void HubScreen::ReevaluatePromoAndOffer() {
  if (ShutDown()) return;
  // The rules decide both; without an online session neither shows. The promo stands on the home
  // and fight screens only: on the others it would cover their own buttons under the menu.
  SetOfferVisible(CurrentOffer::Get() != nullptr && ServerSession::IsConnected());
  const int screen = ScreenManager::Instance().GetCurrentScreen();
  SetPromoVisible(ServerSession::IsConnected() && (screen == ScreenIds::kHub || screen == ScreenIds::kFight));
}

// Evaluates the mapping at width over height, about 1.78 for 1920 by 1080, and at 0 when the
// height is not positive. A result of 0 or less hides the elements; otherwise it becomes their
// preferred width.
void HubScreen::ApplyAspectLayout() {
  const float height = static_cast<float>(engine::Screen::height());
  const float value = aspectMapping.Evaluate(height > 0.0f ? static_cast<float>(engine::Screen::width()) / height : 0.0f);
  for (const auto& element : aspectElements) {
    if (!element) continue;
    SetActive(element->gameObject(), value > 0.0f);
    if (value > 0.0f) element->set_preferredWidth(value);
  }
}

void HubScreen::ForwardToPanel() {
  if (ShutDown() || !interactive) return;
  RefreshCurrencies();
}

std::string HubScreen::DumpState() const {
  std::string out = interactive ? "interactive" : "busy";
  out += " pullDown=" + engine::FormatInt(pull_down_state_);
  out += " hosts=" + engine::FormatInt(static_cast<std::int64_t>(bindings_.size()));
  if (online_mode_) out += " online";
  if (!bound_buttons_.empty() || !bound_panels_.empty()) {
    out += " bound=" + engine::FormatInt(static_cast<std::int64_t>(bound_buttons_.size())) + "+" +
           engine::FormatInt(static_cast<std::int64_t>(bound_panels_.size()));
  }
  return out;
}

}  // namespace riposte
