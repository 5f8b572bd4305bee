#pragma once
// The hub: the header and tab bar over the main screens 2, 3, 4 and 6. It shows the player's
// level, stamina and currencies, item counters, two badges, a pull-down menu, a promo button and
// the special offer; its five navigation buttons open screens 2, 3, 4 and 6 and the settings
// window. One hub is live while such a screen is loaded (Instance); windows that want the
// header above themselves borrow it into their hierarchy and give it back (AttachToHost).
#include <memory>
#include <string>
#include <vector>

#include "base/switch_flags.h"
#include "core/util/eased_range.h"
#include "online/quests/daily_quest_button.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "screens/hub/hub_item_counters.h"
#include "screens/hub/hub_offer_panel.h"
#include "screens/hub/hub_promo_button.h"
#include "screens/hub/hub_league_panel.h"
#include "screens/hub/hub_panels.h"
#include "ui/images/resolution_image.h"
#include "ui/popup_base.h"
#include "ui/widgets/pull_down_panel.h"
#include "ui/windows/ui_root.h"

namespace riposte {

struct HubHostBinding {
  engine::Ref<engine::Object> owner;
  engine::Ref<engine::Transform> parent;
};

class HubScreen : public PopupBase {
 public:
  // Tab indices of OnTabButton.
  static constexpr int kTabScreen2 = 0;
  static constexpr int kTabScreen3 = 1;
  static constexpr int kTabScreen4 = 2;
  static constexpr int kTabScreen6 = 3;
  static constexpr int kTabPurchase = 4;
  static constexpr int kTabSettings = 6;
  static constexpr int kTabToggle = 7;

  struct Badge {
    engine::Ref<engine::GameObject> small;
    engine::Ref<engine::GameObject> large;
    engine::Ref<LabelAlias> text;
  };

  const char* TypeName() const override { return "HubScreen"; }

  bool interactive = true;
  bool restoreAi = true;
  engine::Ref<HubLevelPanel> levelPanel;
  engine::Ref<HubStaminaPanel> staminaPanel;
  engine::Ref<HubCurrencyPanel> currencyPanel;
  engine::Ref<HubItemCounterList> itemCounters;
  engine::Vector2 countersHidden = engine::Vector2::zero();
  engine::Vector2 countersShown = engine::Vector2::zero();
  float slideSeconds = 0.5f;
  // The season widget of the online header.
  engine::Ref<HubLeaguePanel> leaguePanel;
  // Online only: where the daily quest button is made the first time the hub shows online.
  engine::Ref<engine::Transform> dailyQuestSlot;
  engine::Ref<DailyQuestButton> dailyQuestButton;
  engine::Ref<engine::Button> quickStartButton;
  Badge collectionBadge;
  Badge shopBadge;
  // Screen 2, screen 4, screen 3, screen 6, settings.
  std::vector<engine::Ref<engine::Button>> navigationButtons;
  engine::Ref<engine::Button> toggleButton;
  engine::Ref<engine::RectTransform> header;
  engine::Ref<PullDownPanel> pullDown;
  float pullDownCollapseSeconds = 0.25f;
  engine::Ref<engine::GameObject> inputBlocker;
  engine::Ref<engine::GameObject> promoPrefab;
  engine::Ref<engine::GameObject> offerPrefab;
  engine::Ref<engine::Transform> promoParent;
  engine::Ref<engine::Transform> offerParent;
  std::vector<engine::Ref<engine::LayoutElement>> aspectElements;
  EasedRange aspectMapping;
  engine::Ref<HubPromoButton> promoButton;
  engine::Ref<HubOfferPanel> offerPanel;

  // The live hub, or null.
  static engine::Ref<HubScreen> Instance();
  // The static online-mode switch (the platform settings' hub switch).
  static bool ConfigSwitch() { return SwitchFlags::HubConfigSwitch(); }
  static bool ComputeOnlineMode();

  bool IsInteractive() const { return interactive; }
  void SetInteractive(bool on);
  void SetBusy(bool busy) { SetInteractive(!busy); }
  void ShowHub();
  void HideHub();
  void AttachToHost(const engine::Ref<engine::Object>& owner, const engine::Ref<engine::Transform>& parent);
  void DetachFromHost(const engine::Ref<engine::Object>& owner);
  void HidePullDown();
  const std::vector<HubHostBinding>& HostBindings() const { return bindings_; }

  // Which of the hub's side areas are active, bits 0 to 3: the chat drawer's panel open; the
  // pull-down menu expanded; the menu closed since the panel last opened; the special offer
  // shown. The chat drawer's wide-screen layout reads them.
  static constexpr int kPanelOpen = 0x1;
  static constexpr int kMenuExpanded = 0x2;
  static constexpr int kMenuClosed = 0x4;
  static constexpr int kOfferShown = 0x8;
  int PanelFlags() const { return panel_flags_; }
  // The chat drawer's panel opened (the first flag on, the third off; the lobby's once-opened
  // flag set) or closed.
  void SetSidePanelOpen(bool open);
  // An object outside the hub registered as a hub button: it takes no clicks while the hub is
  // busy, as the hub's own buttons. Again for the same object: nothing new.
  void BindButton(const engine::Ref<engine::GameObject>& object);
  // A window over the hub registered as a panel button with the transform it sits in: it takes
  // no clicks while the hub is busy, until it is registered as a plain button again.
  void BindPanelButton(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Transform>& parent);
  std::size_t BoundButtons() const { return bound_buttons_.size(); }
  std::size_t BoundPanels() const { return bound_panels_.size(); }

  void RefreshAll();
  void RefreshCurrencies();
  void RefreshOffer();
  void ResetCurrencies();
  void RefreshItemCounters();
  void RefreshCollectionBadge();
  void RefreshShopBadge();
  void RefreshLevel();
  void RefreshStamina();
  void RefreshStaminaPanel();
  void RefreshSeasonWidget();
  const engine::Ref<HubLeaguePanel>& SeasonWidget() const { return leaguePanel; }
  const engine::Ref<HubLeaguePanel>& LeaguePanel() const { return leaguePanel; }
  const engine::Ref<DailyQuestButton>& DailyQuests() const { return dailyQuestButton; }
  void RefreshToggleButton();
  void SetToggleButtonVisible(bool visible);
  void SetPromoVisible(bool visible);
  void SetOfferVisible(bool visible);
  void RefreshOfferPanel();
  void ShowItemCounters(bool animated);
  void HideItemCounters(bool animated);
  void CollapsePullDown(float duration);
  void CloseDrawer(float duration) { CollapsePullDown(duration); }
  engine::Ref<engine::Button> PullDownHandle() const { return pullDown ? pullDown->Handle() : nullptr; }
  engine::Ref<PullDownPanel> PullDown() const { return pullDown; }
  engine::Ref<engine::Button> QuickStartButton() const { return quickStartButton; }
  // 2, 3, 4 and 6: the button of that screen; other ids and after shut-down: null.
  engine::Ref<engine::Button> GetTabButton(int screenId) const;
  engine::Ref<engine::Button> SelectedTab() const { return selected_; }
  void SelectTabForScreen(int screenId);
  void OnTabButton(int tab);
  void OnToggleButton() { OnTabButton(kTabToggle); }
  void OnQuickStart();
  void OnLevelPressed();
  void OnStaminaPressed();
  void OnPullDownStateChanged(int state);
  void OnPullDownDragStarted();
  void OnOnlineStateChanged();
  void RefreshQuickStartButton();
  // The window stack's back request: collapses the pull-down.
  bool CloseByBack();
  void ApplyAspectLayout();
  void SetLevelProgress(float value, float maximum);
  // Forwards to the currency panel unless the hub is not interactive.
  void ForwardToPanel();
  int PullDownState() const { return pull_down_state_; }
  bool OnlineMode() const { return online_mode_; }
  bool OnWindowStack() const;

  // The badge rule: all hidden at 0 or below, the small variant below 10, the large from 10.
  static void ApplyBadge(const Badge& badge, int count);

  void Start() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void SelectTab(const engine::Ref<engine::Button>& button);
  void ReevaluatePromoAndOffer();
  void SlideItemCounters(engine::Vector2 to, bool animated, bool shown);
  void Reparent(const engine::Ref<engine::Transform>& parent);
  bool ShutDown() const { return IsReleased(); }

  std::vector<HubHostBinding> bindings_;
  void SetPanelFlags(int on, int off);
  void ApplyBoundInteractive();
  int panel_flags_ = 0;
  std::vector<engine::Ref<engine::GameObject>> bound_buttons_;
  std::vector<HubHostBinding> bound_panels_;
  engine::Ref<engine::Button> selected_;
  engine::Ref<engine::Transform> home_parent_;
  bool online_mode_ = false;
  int pull_down_state_ = PullDownPanel::kExpanded;
  bool reshow_pull_down_ = true;
  WindowStack::Entry back_entry_;
  // The fights' AI switched off by this hub's open pull-down.
  bool ai_paused_ = false;
  std::shared_ptr<engine::tween::Tweener> slide_;
  bool currency_ready_ = false;
};

}  // namespace riposte
