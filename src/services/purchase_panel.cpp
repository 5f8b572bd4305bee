/*
 * Builds and runs the shop's product panel: title, texts, timer, stat comparison and a button for
 * each way to pay. SetProduct leads to UpdateView, which looks the product up in the inventory,
 * sets the ownership flags and redraws everything from them, so the flags must be fresh before the
 * Show methods run. A press goes through Press, for most kinds a confirmation dialog, then
 * BuyConfirmed and Finish, which hands over the item and refreshes. Online packs reach Finish
 * through OnPackBought instead, once the server has answered. product_ is the product on show,
 * target_ the one being bought.
 */
#include "content/items/shown_price.h"
#include "services/purchase_panel.h"

#include <algorithm>

#include "core/services/game_content.h"
#include "core/util/name_map.h"
#include "data/content_service.h"
#include "device/resources.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/offer_item.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/pack_shop.h"
#include "rules/rules_services.h"
#include "services/offerwall_service.h"
#include "services/progress_sync.h"
#include "services/service_panel.h"
#include "services/services_hosts.h"
#include "services/shop.h"
#include "ui/images/resolution_image.h"
#include "ui/prefab_kit.h"
#include "ui/text/item_names.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"
#include "ui/text/text_formatter.h"
#include "ui/widgets/ui_element.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::Ref;

const engine::Color kPlate(0.12f, 0.15f, 0.25f, 0.95f);
// Light enough that a short price's red reads at 4.5:1.
const engine::Color kButtonPlate(0.98f, 0.95f, 0.85f, 1.0f);
// Where the stat rows sit in the panel (its left side under the texts), and the buttons beside them.
constexpr engine::Vector2 kStatsSize{135.0f, 85.0f};
constexpr engine::Vector2 kStatsAt{-64.0f, -25.0f};
constexpr engine::Vector2 kButtonsAt{0.0f, -30.0f};
// The height is the same as in kButtonsAt; only x moves, by 70, to clear the stats on the left.
constexpr engine::Vector2 kButtonsBesideStatsAt{70.0f, -30.0f};
// Large enough for the price strokes to carry their colour at the container's scale.
constexpr int kCaptionSize = 84;

Ref<GameObject> Child(const char* name, engine::Transform& parent, engine::Vector2 size, engine::Vector2 at) {
  return prefab_kit::Child(Ref<engine::Transform>(&parent), name, size, at);
}

// The text takes no raycasts, so a press on a caption reaches the button's plate behind it.
Ref<LabelAlias> Label(GameObject& go, int size, engine::Color color = engine::Color::white()) {
  auto label = go.AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  label->SetBaseFontSize(size);
  label->set_fontSize(size);
  label->set_color(color);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_raycastTarget(false);
  return label;
}

// A product's title may be an alias of the language files.
std::string Shown(const std::string& text) {
  return !text.empty() && Localization::Contains(text) ? Localization::Get(text) : text;
}

const char* NameOf(int kind) {
  switch (kind) {
    case PurchasePanel::kCoins: return "Buy";
    case PurchasePanel::kGems: return "BuyGems";
    case PurchasePanel::kUpgradeCoins: return "UpgradeCoins";
    case PurchasePanel::kUpgradeGems: return "UpgradeGems";
    case PurchasePanel::kBuyOut: return "BuyOut";
    case PurchasePanel::kBundle: return "BuyBundle";
    case PurchasePanel::kStore: return "BuyStore";
    case PurchasePanel::kAlias: return "Offer";
    default: return "BuyCurrency";
  }
}

// An empty path means no icon, and MakeButton then hides the icon object. That is the case for the
// store, alias and online currency buttons.
const char* IconOf(int kind) {
  switch (kind) {
    case PurchasePanel::kCoins:
    case PurchasePanel::kUpgradeCoins: return PurchasePanel::kCoinIcon;
    case PurchasePanel::kGems:
    case PurchasePanel::kUpgradeGems:
    case PurchasePanel::kBuyOut:
    case PurchasePanel::kBundle: return PurchasePanel::kGemIcon;
    default: return "";
  }
}

// A missing profile counts as a balance of 0, so a positive coin price is then shown as short and
// Press refuses it.
int64_t Coins() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetCoins() : 0;
}

int64_t Gems() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetGems() : 0;
}

bool UpgradesShown() {
  const auto& profile = GameData::Profile();
  return profile && profile->IsShowUpgrades();
}

// Without a registered host a plain default one answers, so callers can use the result without a
// null check.
PurchasePanelHost& ScreenHost() {
  static PurchasePanelHost none;
  const auto& host = ServicesHosts::Current().purchaseScreen;
  return host ? *host : none;
}

// Null when the product is not an OfferItem. IsPack looks at the category instead, so code for
// packs has to check this result too.
const OfferItem* AsOffer(const ShopItem& product) { return dynamic_cast<const OfferItem*>(&product); }

}  // namespace

const engine::Color PurchasePanel::kCovered(0.0f, 0.0f, 0.0f, 1.0f);
const engine::Color PurchasePanel::kPackCovered(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f);
const engine::Color PurchasePanel::kShort(155.0f / 255.0f, 28.0f / 255.0f, 7.0f / 255.0f, 1.0f);

// Leaves the panel and its buttons inactive; SetProduct shows the panel and ShowPrices the buttons
// a product needs.
Ref<PurchasePanel> PurchasePanel::Build(engine::Transform& parent) {
  auto root = Child(kObjectName, parent, {270.0f, 170.0f}, {0.0f, 0.0f});
  root->AddComponent<engine::Image>()->set_color(kPlate);
  auto panel = root->AddComponent<PurchasePanel>();
  panel->titleLabel = Label(*Child("Title", *root->transform(), {260.0f, 28.0f}, {0.0f, 68.0f}), 20);
  panel->descriptionLabel = Label(*Child("Description", *root->transform(), {260.0f, 20.0f}, {0.0f, 48.0f}), 14);
  // Lies on the same spot as the description. ShowTexts fills at most one of the two, so they do
  // not overlap.
  panel->secondTextLabel = Label(*Child("SecondText", *root->transform(), {260.0f, 20.0f}, {0.0f, 48.0f}), 14);
  panel->timerLabel = Label(*Child("Timer", *root->transform(), {260.0f, 18.0f}, {0.0f, 31.0f}), 14,
                            engine::Color(1.0f, 0.85f, 0.4f, 1.0f));
  // The texts' boxes hold one short line: a longer text is fitted smaller, then cut with an
  // ellipsis rather than losing its end unseen.
  panel->descriptionLabel->ellipsis = true;
  panel->secondTextLabel->ellipsis = true;
  for (const auto& label : {panel->descriptionLabel, panel->secondTextLabel, panel->timerLabel}) {
    label->SetText("");
    label->gameObject()->SetActive(false);
  }
  panel->comparisonView = StatComparisonView::Build(*root->transform(), kStatsSize, kStatsAt);
  auto container = Child("Buttons", *root->transform(), {kContainerWidth, kContainerHeight}, kButtonsAt);
  panel->buttonContainer = container->GetComponent<engine::RectTransform>();
  panel->buttonContainer->set_localScale({kContainerScale, kContainerScale, 1.0f});
  // Eight buttons at once; the online currency's when a pack first needs it.
  for (int kind : kKinds) {
    if (kind != kOnlineCurrency) panel->MakeButton(kind);
  }
  for (auto& button : panel->buttons_) button.button->gameObject()->SetActive(false);
  root->SetActive(false);
  return panel;
}

// Makes the button for one kind and adds it to buttons_. The sizes given here are only a start:
// LayOutButtons sets them again for whatever is visible.
PurchasePanel::PriceButton& PurchasePanel::MakeButton(int kind) {
  auto go = Child(NameOf(kind), *buttonContainer, {kContainerWidth, kContainerHeight / 2.0f}, {0.0f, 0.0f});
  // The online currency's button leads.
  if (kind == kOnlineCurrency) go->transform()->SetAsFirstSibling();
  auto frame = Child("Frame", *go->transform(), {kContainerWidth, 180.0f}, {0.0f, 0.0f});
  auto plate = frame->AddComponent<engine::Image>();
  plate->set_color(kButtonPlate);
  // An element of the interface: the tutorial marks it and switches its highlight.
  go->AddComponent<MarkerFlag>();
  auto button = go->AddComponent<UiElement>();
  button->set_targetGraphic(plate);
  PriceButton entry;
  entry.kind = kind;
  entry.button = button;
  entry.frame = frame->GetComponent<engine::RectTransform>();
  entry.plate = plate;
  entry.caption = Label(*Child("Caption", *frame->transform(), {420.0f, 120.0f}, {40.0f, 0.0f}), kCaptionSize, kCovered);
  auto icon = Child("Icon", *frame->transform(), {110.0f, 110.0f}, {-190.0f, 0.0f});
  auto image = icon->AddComponent<ResolutionImage>();
  image->SetPrefix("ui/");
  image->set_raycastTarget(false);
  const std::string path = IconOf(kind);
  if (path.empty()) {
    icon->SetActive(false);
  } else {
    image->SetPath(path);
    // Without the art set's icon, a plain coin or gem colour stands for it.
    if (!image->sprite()) {
      image->set_color(kind == kCoins || kind == kUpgradeCoins ? engine::Color(0.95f, 0.75f, 0.2f, 1.0f)
                                                               : engine::Color(0.35f, 0.75f, 0.95f, 1.0f));
    }
  }
  entry.icon = image;
  // Stands until ShowPrices puts the product's store price in its place.
  if (kind == kStore) entry.caption->SetAlias(kStoreCaption);
  Ref<PurchasePanel> self(this);
  // The listener keeps the kind and not the entry, which is moved into buttons_ below; Press looks
  // the button up again by that kind.
  button->onClick().AddListener([self, kind] {
    if (self) self->Press(kind);
  });
  if (kind == kCoins) buyButton = button;
  buttons_.push_back(std::move(entry));
  return buttons_.back();
}

// Makes the button when it is first asked for, which is how kOnlineCurrency gets one after Build
// has passed it over.
PurchasePanel::PriceButton& PurchasePanel::EnsureButton(int kind) {
  for (auto& button : buttons_) {
    if (button.kind == kind) return button;
  }
  return MakeButton(kind);
}

const PurchasePanel::PriceButton* PurchasePanel::FindButton(int kind) const {
  for (const auto& button : buttons_) {
    if (button.kind == kind) return &button;
  }
  return nullptr;
}

std::vector<const PurchasePanel::PriceButton*> PurchasePanel::VisibleButtons() const {
  std::vector<const PriceButton*> shown;
  // Goes by the button's own active flag, so the answer is the same while the whole panel is
  // hidden.
  for (const auto& button : buttons_) {
    if (button.button && button.button->gameObject()->activeSelf()) shown.push_back(&button);
  }
  // buttons_ is in order of creation, and the online currency's button is made last but moved to
  // the front of its siblings. Sorting by sibling index gives the order on screen, on which
  // LayOutButtons and DefaultKind rely.
  std::sort(shown.begin(), shown.end(), [](const PriceButton* a, const PriceButton* b) {
    return a->button->transform()->GetSiblingIndex() < b->button->transform()->GetSiblingIndex();
  });
  return shown;
}

void PurchasePanel::SetProduct(ShopItemPtr product) {
  product_ = std::move(product);
  // A null product hides the panel, yet UpdateView still runs, so the flags, descriptions and
  // buttons of the previous product are cleared.
  gameObject()->SetActive(product_ != nullptr);
  UpdateView();
}

// Null for a product the player does not own, so callers have to check the result.
ShopItemPtr PurchasePanel::NextGrade() const {
  if (owned_) return owned_->GetNextVariant();
  return nullptr;
}

bool PurchasePanel::IsPack(const ShopItem& product) { return product.Category == OfferItem::kOfferCategory; }

void PurchasePanel::UpdateView() {
  const auto& profile = GameData::Profile();
  // Null without a product, a profile or an inventory entry; the flags below then come out false,
  // except is_rentable_, which needs just a product with a duration.
  owned_ = product_ && profile ? profile->GetInventory().FindItem(product_->Id) : nullptr;
  const int64_t now = GameData::GetClock();
  const int64_t expiry = owned_ ? owned_->GetTimerEnd() : 0;
  const bool upgraded = owned_ && owned_->IsUpgraded();
  // An expiry of 0 or less means no timer. With expiry 1000, at clock 400 the item is rented, and
  // owned as well only if it is upgraded and has a count. At clock 1000 the rental is over, and an
  // item that still has a count is owned. Since both flags can hold together, ShowPrices and
  // ShowTexts ask for the rental first.
  is_owned_ = owned_ && owned_->HasCount() && (expiry <= 0 || now >= expiry || upgraded);
  is_rented_ = owned_ && expiry > 0 && now < expiry;
  is_rentable_ = !is_owned_ && !is_rented_ && product_ && product_->Duration > 0;
  is_upgradable_ = is_owned_ && owned_->HasNextVariant() && !owned_->IsAtLastGrade();
  if (product_ && titleLabel) {
    std::string shown = ItemName(product_->Id, product_->Title);
    // A pack of a counted item says how many after its name.
    if (const auto first = IsPack(*product_) ? FirstContent(*product_) : std::nullopt; first && first->kind == kCountedKind) {
      shown += kAmountOpen + NumberText::FormatLong(first->amount) + kAmountClose;
    }
    titleLabel->SetText(shown);
  }
  if (timerLabel) {
    // Packs and timed offers count down in the middle, the rest below the title.
    const bool pack = product_ && IsPack(*product_);
    timerLabel->set_alignment(pack ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::UpperCenter);
  }
  ShowTexts();
  // All buttons go off first; ShowPrices then switches on the ones this product needs. Otherwise
  // the previous product's buttons would stay.
  for (auto& button : buttons_) button.button->gameObject()->SetActive(false);
  ShowPrices();
  // Comes after ShowPrices so that a button made there for the first time is dimmed too. A product
  // for level 5 is dimmed for a player at level 4 and open at level 5.
  ApplyDim(!product_ || product_->PlayerLevel > OfferItem::ProfileLevel());
  ShowComparison();
  ScreenHost().RefreshHubPanel();
}

void PurchasePanel::ShowComparison() {
  bool shown = false;
  if (comparisonView && product_ && ScreenHost().ShopMode() != kNoComparisonMode) {
    // An owned item compares the grade it is at with the next one.
    const ShopItemPtr current =
        owned_ && owned_->GetDisplayDefinition() && !IsPack(*product_) ? owned_->GetDisplayDefinition() : product_;
    const ShopItemPtr next = NextGrade();
    // The upgrade side is asked for only if upgrades are switched on, the item is owned and a next
    // grade exists.
    comparisonView->Show(current, next, UpgradesShown() && is_owned_ && next);
    // The view may end up hidden after Show, so its state is read back before the buttons are
    // given their place.
    shown = comparisonView->gameObject()->activeSelf();
  } else if (comparisonView) {
    comparisonView->gameObject()->SetActive(false);
  }
  // The buttons take the panel's width, or the right half beside the stats.
  if (buttonContainer) {
    const float scale = shown ? kBesideStatsScale : kContainerScale;
    buttonContainer->set_localScale({scale, scale, 1.0f});
    buttonContainer->set_anchoredPosition(shown ? kButtonsBesideStatsAt : kButtonsAt);
  }
}

// Works from kButtonPlate each time, so repeated calls do not darken a plate further, and leaves
// alpha alone. Dimmed buttons stay visible, but Press refuses them and SelectFirstButton passes
// them over.
void PurchasePanel::ApplyDim(bool dimmed) {
  for (auto& button : buttons_) {
    button.dim = dimmed ? kDimmed : 1.0f;
    button.button->set_interactable(!dimmed);
    engine::Color color = kButtonPlate;
    color = engine::Color(color.r * button.dim, color.g * button.dim, color.b * button.dim, color.a);
    button.plate->set_color(color);
  }
}

// With alias set, the text goes to the caption as a language key; otherwise it is shown as it
// stands.
void PurchasePanel::ShowButton(int kind, const std::string& text, bool alias, const engine::Color& color) {
  PriceButton& button = EnsureButton(kind);
  button.button->gameObject()->SetActive(true);
  button.caption->set_color(color);
  if (alias) {
    button.caption->SetAlias(text);
  } else {
    button.caption->SetText(text);
  }
}

void PurchasePanel::ShowPrices() {
  if (product_) {
    const ShopItem& product = *product_;
    // A balance equal to the price is enough: with a price of 100, a balance of 100 gives kCovered
    // and 99 gives kShort. Press compares the same way, so colour and outcome agree.
    const auto price = [this](int kind, int64_t amount, int64_t balance) {
      // A price of 0 or less has nothing to press for.
      if (amount > 0) ShowButton(kind, engine::FormatInt(amount), false, balance >= amount ? kCovered : kShort);
    };
    // The first branch that fits wins. Packs, bundles, plain products with their own button text,
    // real-money and offer wall products are settled here before the rental and ownership flags
    // count, so an owned pack still shows its price.
    if (IsPack(product)) {
      const OfferItem* offer = AsOffer(product);
      if (offer && !product.CurrencyPrices.empty()) {
        // Only the first currency price is offered; Press reads the same entry for its dialog.
        const auto& [currency, amount] = product.CurrencyPrices.front();
        const int64_t balance = PackShop::Instance().GetCurrency(currency);
        ShowButton(kOnlineCurrency, engine::FormatInt(amount), false, balance >= amount ? kPackCovered : kShort);
      }
      const int64_t gems = product.GetPrice();
      const engine::Color color = Gems() >= gems ? kPackCovered : kShort;
      // A free pack still needs something to press, so unlike the price helper this shows a button
      // for 0 or less.
      if (gems <= 0) {
        ShowButton(kGems, kFreeAlias, true, color);
      } else {
        ShowButton(kGems, engine::FormatInt(gems), false, color);
      }
    } else if (product.Category == kBundleCategory) {
      // A bundle that is given, never sold, has no price to press.
      if (product.SubCategory != kUnsoldBundleKind) price(kBundle, product.GetPrice(), Gems());
    } else if (product.Category == kPlainCategory && !product.DisplayText2.empty()) {
      // A plain product with its own button text is had another way (the button says how).
      ShowButton(kAlias, product.DisplayText2, true, kCovered);
    } else if (product.IsRealMoney()) {
      if (product.SubCategory == kOfferwallKind || product.SubCategory == kVideoKind) {
        ShowButton(kAlias, product.DisplayText2.empty() ? std::string(kStoreCaption) : product.DisplayText2, true, kCovered);
      } else {
        ShowButton(kStore, ShownStorePrice(product), false, kCovered);
      }
    } else if (product.SubCategory == kOfferwallKind || product.SubCategory == kVideoKind) {
      ShowButton(kAlias, product.DisplayText2.empty() ? std::string(kStoreCaption) : product.DisplayText2, true, kCovered);
    } else if (is_rented_) {
      // The buy-out price comes from the next grade if the rented item is upgraded, else from the
      // grade on display, and from the product itself when neither is there.
      const ShopItemPtr next = owned_ && owned_->IsUpgraded() ? NextGrade() : nullptr;
      const ShopItemPtr shown = next ? next : (owned_ && owned_->GetDisplayDefinition() ? owned_->GetDisplayDefinition() : product_);
      price(kBuyOut, shown->SkipPrice, Gems());
    } else if (is_owned_) {
      // Upgrades are offered once the player's upgrade switch is on.
      const ShopItemPtr next = is_upgradable_ && UpgradesShown() ? NextGrade() : nullptr;
      // An owned item without an upgrade to offer shows no button at all.
      if (next) {
        price(kUpgradeCoins, next->GetCoinPrice(), Coins());
        price(kUpgradeGems, next->GetPrice(), Gems());
      }
    } else {
      price(kCoins, product.GetCoinPrice(), Coins());
      price(kGems, product.GetPrice(), Gems());
    }
  }
  // Has to come last, because the layout depends on how many buttons were switched on above. It
  // also runs for an empty panel, where it finds nothing to place.
  LayOutButtons();
}

// Clears both texts, then fills one at most: the first case that fits returns, so the order of the
// cases is the order of precedence.
void PurchasePanel::ShowTexts() {
  for (const auto& label : {descriptionLabel, secondTextLabel}) {
    if (!label) continue;
    label->SetText("");
    label->gameObject()->SetActive(false);
  }
  if (!product_) return;
  const auto show = [](const Ref<LabelAlias>& label, const std::string& text, bool alias) {
    if (!label || text.empty()) return;
    label->gameObject()->SetActive(true);
    if (alias) {
      label->SetAlias(text);
    } else {
      label->SetText(text);
    }
  };
  const ShopItem& product = *product_;
  const bool offerwall = product.SubCategory == kOfferwallKind || product.SubCategory == kVideoKind;
  // Bundles, plain goods and the offer wall's products say what they are in the second text.
  if (product.Category == kBundleCategory && !product.Details.empty()) {
    show(secondTextLabel, Shown(product.Details), false);
    return;
  }
  // Checked before real money, so a video or offer wall product with Details shows them even if it
  // is sold for money. With empty Details it falls through to the cases below.
  if ((product.Category == kPlainCategory || offerwall) && !product.Details.empty()) {
    // A video names the gems it gives after what it is.
    if (product.SubCategory == kVideoKind) {
      show(secondTextLabel, Shown(product.Details) + kAmountOpen + NumberText::FormatLong(product.GemAmount) + kAmountClose,
           false);
    } else {
      show(secondTextLabel, Shown(product.Details), false);
    }
    return;
  }
  if (product.IsRealMoney()) {
    std::string amounts;
    if (product.GetGemAmount() > 0) amounts = Localization::Get("purchase_amount_gems", {engine::FormatInt(product.GetGemAmount())});
    // Coins, when both are granted, are what the line names.
    if (product.GetCoinAmount() > 0) amounts = Localization::Get("purchase_amount_coins", {engine::FormatInt(product.GetCoinAmount())});
    show(secondTextLabel, amounts, false);
    return;
  }
  if (IsPack(product)) {
    // When CapitalizeAfterMarker gives no value the text starts empty, and the content and the
    // saving are still appended to it.
    std::string text = TextUtils::CapitalizeAfterMarker(Shown(product.Details)).value_or(std::string());
    // What comes first in the pack, by its name (its amount when the data does not name it).
    if (const auto first = FirstContent(product)) {
      text += kAmountOpen + (first->title.empty() ? engine::FormatInt(first->amount) : Shown(first->title)) + kAmountClose;
    }
    // Done before the saving is added, so that brackets in the saving's text are not padded along
    // with the others.
    text = AlignBrackets(text);
    const SaleOfferPtr sale = product.StoreSale;
    // A discount text of "0" or an empty one counts as no saving.
    if (sale && sale->DiscountText != "0" && !sale->DiscountText.empty()) {
      text += " " + Localization::Get(kSavingAlias, {sale->DiscountText});
    }
    show(descriptionLabel, text, false);
    return;
  }
  // An upgraded rental can be upgradable as well; the rental text then wins.
  if (is_rented_) {
    show(descriptionLabel, kRentedAlias, true);
  } else if (is_rentable_) {
    show(descriptionLabel, kRentableAlias, true);
  } else if (is_upgradable_ && UpgradesShown()) {
    const ShopItemPtr next = NextGrade();
    show(descriptionLabel, Localization::Get(kUpgradeAlias, {engine::FormatInt(next ? next->ItemLevel : 0)}), false);
  }
}

// Finds what a pack gives first. A pack that names a record is read from that record alone: if it
// is missing or empty the answer is nullopt, even if the pack has contents of its own. Those are
// used only when no record is named.
std::optional<PurchasePanel::PackContent> PurchasePanel::FirstContent(const ShopItem& product) {
  const OfferItem* offer = AsOffer(product);
  if (!offer) return std::nullopt;
  const PackDef& pack = offer->GetOffer();
  const auto content = GameContent::Service();
  PackContent first;
  const LootContainerDef* record = pack.record.empty() || !content ? nullptr : content->FindRecord(pack.record);
  if (record && !record->items.empty()) {
    first.id = record->items.front().First;
    first.amount = record->items.front().Second;
  } else if (pack.record.empty() && !pack.contents.empty()) {
    first.id = pack.contents.front().first;
    first.amount = pack.contents.front().second;
  } else {
    return std::nullopt;
  }
  // If neither an item nor a counter has the id, the amount is still returned, and ShowTexts
  // prints it when the title is empty.
  const ItemIndexMatch match = content ? content->FindItemAny(first.id) : ItemIndexMatch{};
  if (match.item) {
    first.title = match.item->title;
    first.kind = match.item->type;
  } else if (match.counter) {
    first.title = match.counter->title;
    first.kind = match.counter->kind;
  }
  return first;
}

// Pads the text inside each pair of brackets on the left to the length of the longest, after
// formatting plain numbers. "a (x) b (xyz)" becomes "a (  x) b (xyz)": the longest inner text has
// 3 characters, so "x" gets two spaces. Text without a complete pair comes back unchanged.
std::string PurchasePanel::AlignBrackets(const std::string& text) {
  struct Bracketed {
    std::size_t open, close;
    std::string inner;
  };
  std::vector<Bracketed> parts;
  std::size_t longest = 0;
  // The step may use parts.back(), because a pass that gets as far as the step has just added a
  // part.
  for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', parts.back().close + 1)) {
    const std::size_t close = text.find(')', open + 1);
    // An opening bracket that is never closed ends the search; the last line copies it with the
    // rest of the text.
    if (close == std::string::npos) break;
    std::string inner = text.substr(open + 1, close - open - 1);
    // Up to 18 digits always fit a 64-bit number.
    const bool number = !inner.empty() && inner.size() <= 18 &&
                        std::all_of(inner.begin(), inner.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) inner = NumberText::FormatLong(ParseUtils::LongOrDefault(inner, 0));
    longest = std::max(longest, inner.size());
    parts.push_back({open, close, std::move(inner)});
  }
  if (parts.empty()) return text;
  std::string out;
  std::size_t from = 0;
  // from marks the end of what has been copied, so the text between two pairs goes over untouched.
  for (const Bracketed& part : parts) {
    out += text.substr(from, part.open - from);
    out += "(" + std::string(longest - part.inner.size(), ' ') + part.inner + ")";
    from = part.close + 1;
  }
  return out + text.substr(from);
}

// Gives the visible frame's size and its offset from the middle of the slot that SlotY places. Two
// buttons are a special case: their frames move 25 away from each other, the upper one up and the
// lower one down.
PurchasePanel::Frame PurchasePanel::FrameOf(int place, int count) {
  if (count <= 1) return {{kContainerWidth, 320.0f}, {0.0f, 20.0f}};
  if (count == 2) return {{kContainerWidth, 180.0f}, {0.0f, place == 0 ? 25.0f : -25.0f}};
  // More than two share the height evenly, a gap between each.
  const float height = kContainerHeight / static_cast<float>(count);
  return {{kContainerWidth, height - 20.0f}, {0.0f, 0.0f}};
}

// Middle of a slot, counted from the top with the container's centre as 0. With four buttons a
// slot is a quarter of the height, so the middles lie at 0.375, 0.125, -0.125 and -0.375 of
// kContainerHeight.
float PurchasePanel::SlotY(int place, int count) {
  if (count <= 1) return 0.0f;
  const float height = kContainerHeight / static_cast<float>(count);
  return kContainerHeight / 2.0f - (static_cast<float>(place) + 0.5f) * height;
}

void PurchasePanel::LayOutButtons() {
  const std::vector<const PriceButton*> shown = VisibleButtons();
  const int count = static_cast<int>(shown.size());
  for (int place = 0; place < count; ++place) {
    const PriceButton& button = *shown[static_cast<std::size_t>(place)];
    auto rect = button.button->GetComponent<engine::RectTransform>();
    const float height = count <= 1 ? kContainerHeight : kContainerHeight / static_cast<float>(count);
    // The button itself fills its whole slot, while the frame set below is the part the player
    // sees. Slots therefore meet without overlapping even when a frame is shorter.
    rect->set_sizeDelta({kContainerWidth, height});
    rect->set_anchoredPosition({0.0f, SlotY(place, count)});
    const Frame frame = FrameOf(place, count);
    button.frame->set_sizeDelta(frame.size);
    button.frame->set_anchoredPosition(frame.position);
  }
}

// Seconds left on the rental or on a timed sale, or 0 if there is nothing to count. The result can
// be negative once the end has passed; Update treats that like 0.
int64_t PurchasePanel::RemainingSeconds() const {
  if (!product_) return 0;
  const int64_t now = GameData::GetClock();
  // The rental comes first, so a rented item counts down its own timer even if it also has a sale.
  // The flag dates from the last UpdateView, while the clock is read anew.
  if (is_rented_ && owned_) return owned_->GetTimerEnd() - now;
  if (product_->Consumable || IsPack(*product_)) {
    const SaleOfferPtr sale = product_->GetActiveSale(0);
    if (sale && sale->Timed) {
      const int64_t reference = AsOffer(*product_) ? OfferItem::ServerNowSeconds() : now;
      // Offers are measured by the server's time, other products by the game clock, and the local
      // offset comes off in both cases. An end of 10000 at time 6000 with an offset of 3600 leaves
      // 400 seconds.
      return sale->EndTime - reference - OfferItem::LocalOffset();
    }
  }
  return 0;
}

// Sets the countdown anew from RemainingSeconds at each call and hides the label when there is
// nothing to show. It leaves the flags and the prices alone; those change in UpdateView.
void PurchasePanel::Update() {
  if (!timerLabel) return;
  const int64_t remaining = RemainingSeconds();
  // An end years away is the content's way of giving none: there is nothing to count down to.
  if (remaining <= 0 || remaining > kLongestCountDownSeconds) {
    if (timerLabel->gameObject()->activeSelf()) timerLabel->gameObject()->SetActive(false);
    return;
  }
  DurationFormat format;
  format.showSeconds = true;
  format.showMinutes = true;
  format.showHours = true;
  // Days appear from 86400 seconds on, and maxParts below grows with them. 90000 seconds is 1 day
  // and 1 hour, so up to four parts are allowed; 3700 seconds gets no days and three parts at
  // most.
  format.showDays = remaining >= 86400;
  format.separator = " ";
  // The units the item badges' count-downs use, in the player's language; the letters without
  // language files.
  const auto unit = [](const char* alias, const char* letter) {
    return Localization::Contains(alias) ? Localization::Get(alias) : std::string(letter);
  };
  format.daysUnit = unit(kDaysAlias, "d");
  format.hoursUnit = unit(kHoursAlias, "h");
  format.minutesUnit = unit(kMinutesAlias, "m");
  format.secondsUnit = unit(kSecondsAlias, "s");
  format.maxParts = remaining >= 86400 ? 4 : 3;
  timerLabel->gameObject()->SetActive(true);
  timerLabel->SetText(Localization::Get(kTimerAlias) + " " + TextFormatter::FormatDuration(remaining, format));
}

// Goes by kSelectOrder and not by the place on screen. Null if no button can take the selection,
// as when the panel is hidden or dimmed.
const PurchasePanel::PriceButton* PurchasePanel::SelectFirstButton() {
  for (int kind : kSelectOrder) {
    const PriceButton* button = FindButton(kind);
    if (!button || !button->button->gameObject()->activeInHierarchy() || !button->button->interactable()) continue;
    button->button->Select();
    return button;
  }
  return nullptr;
}

// Looks for a record under the product's own id. No content service or no such record counts as no
// contents.
bool PurchasePanel::HasContents(const ShopItem& product) {
  const auto content = GameContent::Service();
  const LootContainerDef* record = content ? content->FindRecord(product.Id) : nullptr;
  return record && record->HasContents();
}

// The topmost visible button's kind, with 0 for none, which Buy takes as nothing to press.
int PurchasePanel::DefaultKind() const {
  const auto shown = VisibleButtons();
  return shown.empty() ? 0 : shown.front()->kind;
}

void PurchasePanel::Buy() {
  const int kind = DefaultKind();
  if (kind != 0) Press(kind);
}

// Takes a press from its check to the dialog. Buy-out, store and alias kinds are dealt with at
// once and return; the others work out a price, compare it with the balance and ask for
// confirmation, so nothing is paid here for them.
void PurchasePanel::Press(int kind) {
  if (!product_) return;
  const PriceButton* button = FindButton(kind);
  // Buy and other callers get here without a click on the button, so a dimmed button has to be
  // refused here too.
  if (button && !button->button->interactable()) return;
  // A stage that reacts to the press takes the purchase over.
  {
    // Lives to the end of this block only, so the purchase steps below run after it is gone.
    const GameData::ScriptKeySwap swap;
    // Set before the trigger fires, so that a stage reacting to it can tell which product was
    // pressed.
    if (StageVariablesPtr context = GameData::GetScriptContext()) context->subject = product_->Id;
    if (GameData::FireTrigger(kPriceClickedTrigger)) {
      GameData::RunPendingScripts();
      return;
    }
  }
  // Set only when no stage has taken the press. The local copy keeps this press on the same
  // product even if target_ is set again later.
  target_ = product_;
  const ShopItemPtr target = target_;
  switch (kind) {
    case kBuyOut:
      // A buy-out has no confirmation dialog: the result goes straight to Finish.
      Finish(Shop::CheckOffer(target));
      return;
    case kStore:
      if (ServicePanel* overlay = ScreenHost().StoreOverlay()) {
        // The screen's overlay waits over the shop until the store has answered.
        overlay->Show();
        overlay->Buy(*target);
      } else {
        // Without the screen's overlay the rules' store panel takes the product.
        GameRules::PerformItemAction(target, owned_, kStore, 1, std::string());
      }
      return;
    case kAlias:
      // The only show with the busy blocker: the player pressed and waits for the ad.
      if (target->SubCategory == kOfferwallKind) OfferwallService::Instance().ShowPlacement(kOfferwallPlacement, true);
      if (target->SubCategory == kVideoKind) OfferwallService::Instance().ShowPlacement(kVideoPlacement, true);
      return;
    default:
      break;
  }
  // What the confirmation states: the price in its currency, whether it is an upgrade, and how
  // long a rental lasts.
  const ShopItemPtr next = kind == kUpgradeCoins || kind == kUpgradeGems ? NextGrade() : nullptr;
  // duration is filled in for the two coin kinds alone; for gems and online currency the dialog
  // gets 0.
  int64_t price = 0, balance = 0, duration = 0;
  int currency = 0, notEnough = Shop::kNotEnoughGems;
  switch (kind) {
    case kCoins:
      price = target->GetCoinPrice(), balance = Coins(), duration = target->Duration;
      currency = kDialogCoins, notEnough = Shop::kNotEnoughCoins;
      break;
    case kGems:
    case kBundle:
      price = target->GetPrice(), balance = Gems(), currency = kDialogGems;
      break;
    case kUpgradeCoins:
    case kUpgradeGems:
      // Without a next grade there is no price to state, so the press ends quietly.
      if (!next) return;
      if (kind == kUpgradeCoins) {
        price = next->GetCoinPrice(), balance = Coins(), duration = next->Duration;
        currency = kDialogCoins, notEnough = Shop::kNotEnoughCoins;
      } else {
        price = next->GetPrice(), balance = Gems(), currency = kDialogGems;
      }
      break;
    case kOnlineCurrency:
      if (target->CurrencyPrices.empty()) return;
      price = target->CurrencyPrices.front().second;
      balance = PackShop::Instance().GetCurrency(target->CurrencyPrices.front().first);
      currency = kDialogOnlineCurrency, notEnough = Shop::kNotEnoughOnlineGems;
      break;
    default:
      // An unknown kind asks for nothing and buys nothing.
      WindowHelpers::ShowWindow3(0, 0, 0, nullptr, 0);
      return;
  }
  // An equal balance passes, and so does a free pack with a balance of 0; it still goes on to the
  // confirmation.
  if (balance < price) {
    GameRules::ShowNotEnough(target, notEnough);
    return;
  }
  Ref<PurchasePanel> self(this);
  // The dialog buys the product it was opened for, even when the panel shows another by then.
  const auto confirmed = [self, kind, target](const WindowResult& result) {
    // No result, or one of 0 or less, means the player did not agree.
    if (!self || !result || *result <= 0) return;
    self->target_ = target;
    self->BuyConfirmed(kind);
  };
  const OfferItem* offer = AsOffer(*target);
  // An offer decides by its own itemDialog flag; other products by whether a record under their id
  // holds anything.
  if (offer ? offer->GetOffer().itemDialog : HasContents(*target)) {
    // What it may hold is shown first; only its first button buys.
    WindowHelpers::ShowShopItem(std::any(target), confirmed);
    return;
  }
  // The first argument is 1 for an upgrade and 0 for a plain purchase.
  WindowHelpers::ShowWindow3(next ? 1 : 0, currency, price, confirmed, duration);
}

// Pays for target_, which the dialog's callback has just set back to the product it was opened
// for. bought tells Finish whether the item still has to be added to the inventory.
void PurchasePanel::BuyConfirmed(int kind) {
  const ShopItemPtr target = target_;
  if (!target) return;
  bool bought = false;
  switch (kind) {
    case kCoins:
      bought = Shop::CheckPrice(target);
      break;
    case kGems:
    case kOnlineCurrency:
      if (AsOffer(*target)) {
        // An online pack is bought from the game server; its answer refreshes the panel.
        Ref<PurchasePanel> self(this);
        const PackCompletion done = [self](PackPurchase& purchase) {
          if (self) self->OnPackBought(purchase);
        };
        if (kind == kGems) {
          Shop::BuyWithCurrency2(target, nullptr, done);
        } else {
          Shop::BuyWithCurrency1(target, nullptr, done);
        }
        // Leaves without Finish, as the result is not known yet; OnPackBought calls it when the
        // answer is there.
        return;
      }
      bought = Shop::CheckPrice2(target);
      break;
    case kUpgradeCoins:
      bought = Shop::CheckItemPrice(target);
      break;
    case kUpgradeGems:
      bought = Shop::CheckItemPrice2(target);
      break;
    case kBundle:
      // bought stays false here, so Finish adds nothing to the inventory and only refreshes.
      Shop::CheckBundlePrice(target);
      break;
    default:
      break;
  }
  Finish(bought);
}

void PurchasePanel::OnPackBought(PackPurchase& purchase) {
  if (purchase.status == PackPurchaseStatus::Succeeded && purchase.loot) {
    // The loot is granted before the window opens and whether or not it opens; showLoot decides
    // only about showing it.
    PackShop::Instance().ApplyLoot(*purchase.loot);
    const OfferItem* offer = target_ ? AsOffer(*target_) : nullptr;
    if (offer && offer->GetOffer().showLoot) {
      LootRewardArgs args;
      args.title = ItemName(offer->Id, offer->Title);
      args.loot = purchase.loot;
      WindowHelpers::ShowWindow31(std::move(args));
    }
  }
  // False because the loot has been applied above; true would also add the pack itself to the
  // inventory. A failed purchase ends here too, so the panel is drawn again in either case.
  Finish(false);
}

void PurchasePanel::Finish(bool bought) {
  const auto& profile = GameData::Profile();
  // The item is added before the refresh, so that UpdateView finds it and sets the flags and
  // prices for an owned product.
  if (bought && target_ && profile) profile->GetInventory().AddItem(target_, true);
  Refresh();
}

void PurchasePanel::Refresh() {
  // Without the shop screen there is no list to keep in step, and nothing is shown again.
  PurchasePanelHost& host = ScreenHost();
  if (!host.HasShopScreen()) return;
  // The selection is noted before the redraw and the listeners, which may rebuild what is on
  // screen, and is restored only after both are done.
  host.RememberSelection(product_);
  UpdateView();
  changed_.Invoke();
  host.RestoreSelection();
  ProgressSync::MarkPending();
}

// A short text for the panel's state: "empty" without a product, else its id and the kinds of the
// visible buttons from top to bottom, each followed by a semicolon.
std::string PurchasePanel::DumpState() const {
  if (!product_) return "empty";
  std::string out = "product=" + product_->Id + " buttons=";
  for (const PriceButton* button : VisibleButtons()) out += engine::FormatInt(button->kind) + ";";
  return out;
}

}  // namespace riposte
