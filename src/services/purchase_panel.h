#pragma once
// The inventory screen's purchase panel: it shows one catalogue product (its title, its texts, a
// rental or sale timer) and its price buttons out of a fixed set of nine kinds, each kind one
// way of buying: coins, gems, an upgrade in either, the buy-out of a rental, a bundle, the store,
// the offer wall and a pack's online currency. A press fires script trigger 11 first (a stage
// that starts takes the purchase over), checks the balance (short: the not-enough dialog), asks
// window 3 to confirm the price (a container shows its chances, window 40, instead) and buys
// through the shop on the confirm, nothing on a cancel; the buy-out, the store and the offer wall
// ask nothing. A pack's loot shows in window 31 when the pack asks for it. Upgrades are offered
// only while the player's upgrade switch is on. A product above the player's level shows
// its buttons dimmed and not pressable. Built by code under the screen's canvas; what it reaches
// of screen 3 and the hub goes through PurchasePanelHost (`ServicesHosts::purchaseScreen`).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/items/shop_item.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/stat_comparison_view.h"
#include "ui/text/label_alias.h"

namespace riposte {

class ItemRecord;
class PackPurchase;
class ServicePanel;

// What the panel reaches of the shop screen and the hub. The default has no screen: nothing is
// remembered or re-selected, there is no store overlay (the rules' store panel opens instead)
// and the mode is 0.
class PurchasePanelHost {
 public:
  virtual ~PurchasePanelHost() = default;
  virtual bool HasShopScreen() { return false; }
  virtual int ShopMode() { return 0; }
  virtual ServicePanel* StoreOverlay() { return nullptr; }
  // The list's selection of the current mode, kept across a purchase and shown again after.
  virtual void RememberSelection(const ShopItemPtr& product) { (void)product; }
  virtual void RestoreSelection() {}
  virtual void RefreshHubPanel() {}
};

class PurchasePanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "PurchasePanel";
  // Price kinds (the rules' action types), in the order the buttons are made.
  static constexpr int kCoins = 1;
  static constexpr int kGems = 2;
  static constexpr int kUpgradeCoins = 8;
  static constexpr int kUpgradeGems = 9;
  static constexpr int kBuyOut = 11;
  static constexpr int kBundle = 18;
  static constexpr int kStore = 3;
  static constexpr int kAlias = 13;
  static constexpr int kOnlineCurrency = 19;
  static constexpr std::array<int, 9> kKinds = {kCoins,  kGems,  kUpgradeCoins, kUpgradeGems,  kBuyOut,
                                                kBundle, kStore, kAlias,        kOnlineCurrency};
  // Game-controller order of the first selected button.
  static constexpr std::array<int, 9> kSelectOrder = {kAlias,  kOnlineCurrency, kCoins, kUpgradeCoins, kBundle,
                                                      kBuyOut, kGems,           kUpgradeGems, kStore};
  static constexpr int kPriceClickedTrigger = 11;
  // The currency window 3 names: coins, gems, a pack's server currency.
  static constexpr int kDialogCoins = 0;
  static constexpr int kDialogGems = 1;
  static constexpr int kDialogOnlineCurrency = 3;
  static constexpr float kDimmed = 0.7f;
  // Kinds of products the offer wall sells (their sub-category) and its placements for them.
  static constexpr const char* kOfferwallKind = "offerwall";
  static constexpr const char* kVideoKind = "video";
  static constexpr int kOfferwallPlacement = 1;
  static constexpr int kVideoPlacement = 7;
  // A pack of the catalogue's own category is bought as a bundle; one of the unsold kind is a
  // gift and shows no price. Plain goods with a button text of their own show it (kind 13).
  static constexpr const char* kBundleCategory = "pack";
  static constexpr const char* kUnsoldBundleKind = "gift";
  static constexpr const char* kPlainCategory = "plain";
  // Texts.
  static constexpr const char* kStoreCaption = "purchase_store";
  static constexpr const char* kFreeAlias = "purchase_free";
  static constexpr const char* kRentedAlias = "purchase_rented";
  static constexpr const char* kRentableAlias = "purchase_rentable";
  static constexpr const char* kUpgradeAlias = "purchase_upgrade";
  static constexpr const char* kTimerAlias = "purchase_timer";
  static constexpr const char* kDaysAlias = "menu_badge_days";
  static constexpr const char* kHoursAlias = "menu_badge_hours";
  static constexpr const char* kMinutesAlias = "menu_badge_minutes";
  static constexpr const char* kSecondsAlias = "menu_badge_seconds";
  // A sale that ends later than this (ten years) shows no count-down: the content gives a date
  // that far ahead to a sale without an end.
  static constexpr int64_t kLongestCountDownSeconds = 3650LL * 86400;
  static constexpr const char* kSavingAlias = "purchase_saving";
  // A pack whose first content is of the counted kind names its amount after the title; any
  // other first content is named by its title in the description.
  static constexpr const char* kCountedKind = "consumable";
  static constexpr const char* kAmountOpen = " (";
  static constexpr const char* kAmountClose = ")";
  static constexpr const char* kCoinIcon = "ui/hub/coins_icon";
  static constexpr const char* kGemIcon = "ui/hub/gems_icon";
  // Colours of a price the balance covers and of one it does not.
  static const engine::Color kCovered;
  static const engine::Color kPackCovered;
  static const engine::Color kShort;

  // One price button: its object (named after its kind), its frame (the plate and the caption),
  // its caption and icon.
  struct PriceButton {
    int kind = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::Image> plate;
    engine::Ref<LabelAlias> caption;
    engine::Ref<engine::Image> icon;
    float dim = 1.0f;
  };

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> descriptionLabel;
  engine::Ref<LabelAlias> secondTextLabel;
  engine::Ref<LabelAlias> timerLabel;
  engine::Ref<engine::RectTransform> buttonContainer;
  // The product's stats, against its next grade while an upgrade is offered.
  engine::Ref<StatComparisonView> comparisonView;
  // The kind-1 button (a scripted step points at it).
  engine::Ref<engine::Button> buyButton;

  // Shows the product (none hides the panel) and updates the view.
  void SetProduct(ShopItemPtr product);
  const ShopItemPtr& Product() const { return product_; }
  // The product of the purchase in progress.
  const ShopItemPtr& Target() const { return target_; }
  // Rebuilds the view from the product and the profile.
  void UpdateView();
  // After a purchase: the screen's list keeps its selection, the view is updated, Changed is
  // raised, the list selects its remembered product again, and a progress backup is due.
  void Refresh();
  engine::Event<>& Changed() { return changed_; }
  std::string DumpState() const override;

  // The view's state of the shown product.
  const std::shared_ptr<ItemRecord>& Owned() const { return owned_; }
  bool IsOwned() const { return is_owned_; }
  bool IsRentable() const { return is_rentable_; }
  bool IsRented() const { return is_rented_; }
  bool IsUpgradable() const { return is_upgradable_; }

  const std::vector<PriceButton>& Buttons() const { return buttons_; }
  // The button of the kind, or null (kind 19 exists once a pack needed it).
  const PriceButton* FindButton(int kind) const;
  engine::Ref<engine::Button> GetBuyButton() const { return buyButton; }
  // The shown buttons in their order.
  std::vector<const PriceButton*> VisibleButtons() const;
  // The first shown, pressable button in the game controller's order; null when none.
  const PriceButton* SelectFirstButton();

  // The panel under the parent (a rect of the canvas).
  static engine::Ref<PurchasePanel> Build(engine::Transform& parent);
  // A product with a loot record of its id in the content tables: it shows its contents dialog
  // (window 40) first and is bought on its first button.
  static bool HasContents(const ShopItem& product);
  // An online pack product (the catalogue's own pack category is bought as a bundle).
  static bool IsPack(const ShopItem& product);
  // A pack's first content: the first entry of its loot record, else of its own contents; the
  // content data's title and kind of it (empty when the data has no such item).
  struct PackContent {
    std::string id;
    int64_t amount = 0;
    std::string title;
    std::string kind;
  };
  static std::optional<PackContent> FirstContent(const ShopItem& product);
  // Each bracketed whole number in the shared number format, and every bracketed part padded at
  // its front to the longest one, so that lines of amounts align.
  static std::string AlignBrackets(const std::string& text);
  // The kind a plain press buys with (the first shown button; 0 for none).
  int DefaultKind() const;
  // A press on the first shown button, as the screen's chances action makes it.
  void Buy();
  // A press on the button of the kind: the confirmation opens (or the purchase happens at once
  // for the kinds that ask nothing).
  void Press(int kind);

  // The frame each of `count` shown buttons gets, by its place: one 540 x 320 at (0, 20); two
  // 540 x 180 at (0, 25) and (0, -25); more share the container's height evenly.
  struct Frame {
    engine::Vector2 size;
    engine::Vector2 position;
  };
  static Frame FrameOf(int place, int count);
  // The centre of a shown button's place in the container (the slots split its height evenly).
  static float SlotY(int place, int count);
  static constexpr float kContainerWidth = 540.0f;
  static constexpr float kContainerHeight = 360.0f;
  // The screen's mode without the stat rows (its goods section: they have none to show).
  static constexpr int kNoComparisonMode = 6;
  // The button container's scale and place: across the panel, or beside the stat rows.
  static constexpr float kContainerScale = 0.3f;
  static constexpr float kBesideStatsScale = 0.24f;

  void Update() override;

 private:
  PriceButton& MakeButton(int kind);
  PriceButton& EnsureButton(int kind);
  void ShowButton(int kind, const std::string& text, bool alias, const engine::Color& color);
  void ShowPrices();
  void ShowTexts();
  void ShowComparison();
  void LayOutButtons();
  void ApplyDim(bool dimmed);
  int64_t RemainingSeconds() const;
  void BuyConfirmed(int kind);
  void OnPackBought(PackPurchase& purchase);
  void Finish(bool bought);
  ShopItemPtr NextGrade() const;

  ShopItemPtr product_;
  ShopItemPtr target_;
  std::shared_ptr<ItemRecord> owned_;
  bool is_owned_ = false;
  bool is_rentable_ = false;
  bool is_rented_ = false;
  bool is_upgradable_ = false;
  std::vector<PriceButton> buttons_;
  engine::Event<> changed_;
};

}  // namespace riposte
