#include "services/purchase_panel.h"

#include "core/services/service_locator.h"
#include "data/content_service.h"
#include "device/resources.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "rules/game_rules.h"
#include "ui/images/resolution_image.h"
#include "ui/text/localization.h"
#include "ui/widgets/ui_element.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr const char* kFontPath = "fonts/Ui";
const engine::Color kPlate(0.12f, 0.15f, 0.25f, 0.95f);
const engine::Color kBuy(0.12f, 0.42f, 0.20f, 1.0f);

Ref<GameObject> Child(const char* name, engine::Transform& parent, engine::Vector2 size, engine::Vector2 at) {
  auto go = GameObject::CreateWith<engine::RectTransform>(name, Ref<engine::Transform>(&parent));
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

Ref<LabelAlias> Label(GameObject& go, int size) {
  auto label = go.AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(kFontPath));
  label->SetBaseFontSize(size);
  label->set_fontSize(size);
  label->set_color(engine::Color::white());
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_raycastTarget(false);
  return label;
}

// A product's title may be an alias of the language files.
std::string Shown(const std::string& text) {
  return !text.empty() && Localization::Contains(text) ? Localization::Get(text) : text;
}

}  // namespace

Ref<PurchasePanel> PurchasePanel::Build(engine::Transform& parent) {
  auto root = Child(kObjectName, parent, {270.0f, 150.0f}, {0.0f, 0.0f});
  root->AddComponent<engine::Image>()->set_color(kPlate);
  auto panel = root->AddComponent<PurchasePanel>();
  panel->titleLabel = Label(*Child("Title", *root->transform(), {260.0f, 34.0f}, {0.0f, 50.0f}), 22);
  panel->priceLabel = Label(*Child("Price", *root->transform(), {260.0f, 30.0f}, {0.0f, 16.0f}), 22);
  auto buy = Child("Buy", *root->transform(), {200.0f, 56.0f}, {0.0f, -40.0f});
  // The art set's green button, state colours on its white tint; the plain green without it.
  auto plate = buy->AddComponent<ResolutionImage>();
  plate->SetPrefix("ui/");
  plate->SetPath("ui/buttons/button_green");
  // Tinted darker: a white caption stays legible on the light green.
  plate->set_color(plate->sprite() ? engine::Color(0.72f, 0.72f, 0.72f, 1.0f) : kBuy);
  if (plate->sprite()) plate->set_type(engine::Image::Type::Sliced);
  // An element of the interface: the tutorial marks it and switches its highlight.
  buy->AddComponent<MarkerFlag>();
  panel->buyButton = buy->AddComponent<UiElement>();
  panel->buyButton->set_targetGraphic(plate);
  Label(*Child("Caption", *buy->transform(), {190.0f, 50.0f}, {0.0f, 0.0f}), 24)->SetAlias(kBuyCaption);
  Ref<PurchasePanel> self = panel;
  panel->buyButton->onClick().AddListener([self] {
    if (self) self->Buy();
  });
  root->SetActive(false);
  return panel;
}

void PurchasePanel::SetProduct(ShopItemPtr product) {
  product_ = std::move(product);
  gameObject()->SetActive(product_ != nullptr);
  Refresh();
}

void PurchasePanel::Refresh() {
  if (product_) {
    if (titleLabel) titleLabel->SetText(Shown(product_->Title.empty() ? product_->Id : product_->Title));
    const int type = PurchaseType(*product_);
    if (priceLabel) {
      if (type == kStorePurchase) {
        priceLabel->SetText(product_->GetDisplayPrice());
      } else {
        const bool coins = type == kCoinPurchase;
        priceLabel->SetText(Localization::Get(
            coins ? kPriceCoins : kPriceGems, {engine::FormatInt(coins ? product_->GetCoinPrice() : product_->GetPrice())}));
      }
    }
  }
  changed_.Invoke();
}

bool PurchasePanel::HasContents(const ShopItem& product) {
  const auto content = ServiceLocator::ContentService();
  const LootContainerDef* record = content ? content->FindRecord(product.Id) : nullptr;
  return record && record->HasContents();
}

void PurchasePanel::Buy() {
  if (!product_) return;
  if (!HasContents(*product_)) {
    BuyNow();
    return;
  }
  // A container shows what it may hold first; only its first button buys, and only the product
  // still shown.
  Ref<PurchasePanel> self(this);
  WindowHelpers::ShowShopItem(std::any(product_), [self, product = product_](const WindowResult& result) {
    if (self && self->product_ == product && result == 1) self->BuyNow();
  });
}

int PurchasePanel::PurchaseType(const ShopItem& product) {
  if (product.IsRealMoney()) return kStorePurchase;
  return product.CoinPrice > 0 || product.GemPrice <= 0 ? kCoinPurchase : kGemPurchase;
}

void PurchasePanel::BuyNow() {
  if (!product_) return;
  // A refusal changes nothing and tells the player what was missing.
  GameRules::PerformItemActionForRecord(product_, PurchaseType(*product_), 1, std::string());
  Refresh();
}

std::string PurchasePanel::DumpState() const {
  return product_ ? "product=" + product_->Id : std::string("empty");
}

}  // namespace riposte
