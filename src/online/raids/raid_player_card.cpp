#include "online/raids/raid_player_card.h"

#include <utility>

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_cues.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/event_hub.h"
#include "online/online_names.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/localization.h"
#include "rules/pack_shop.h"
#include "ui/images/resolution_image.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace cn = raid_card_names;
// Aliases between block markers are translated, the rest kept.
constexpr int kBlockMode = 1;

engine::Ref<engine::GameObject> Part(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return go;
}

engine::Ref<LabelAlias> Text(engine::GameObject& go, int size) {
  auto label = go.AddComponent<LabelAlias>();
  label->SetBaseFontSize(size);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  return label;
}

engine::Ref<WindowButton> MakeButton(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                     engine::Vector2 at, engine::Color colour, int fontSize) {
  auto go = Part(name, parent, size, at);
  go->AddComponent<engine::Image>()->set_color(colour);
  auto button = go->AddComponent<WindowButton>();
  button->caption = Text(*Part("Caption", *go, {size.x - 8.0f, size.y - 4.0f}, {0.0f, 0.0f}), fontSize);
  return button;
}

engine::Ref<engine::Button> Arrow(engine::GameObject& parent, const char* name, engine::Vector2 at, const char* mark) {
  auto go = Part(name, parent, {30.0f, 40.0f}, at);
  go->AddComponent<engine::Image>()->set_color(engine::Color(0.20f, 0.25f, 0.40f, 1.0f));
  auto button = go->AddComponent<engine::Button>();
  Text(*Part("Mark", *go, {30.0f, 40.0f}, {0.0f, 0.0f}), 24)->SetText(mark);
  return button;
}

std::vector<RaidCardVariant> ContentVariants(const std::string& kind) {
  std::vector<RaidCardVariant> variants;
  const auto content = ServiceLocator::ContentService();
  const auto& index = content ? content->GetItemIndex() : nullptr;
  if (!index) return variants;
  // The kind's own item and the items that name it as their kind, in content order.
  for (const ItemIndexEntry& item : index->items) {
    if (item.id != kind && item.second != kind) continue;
    variants.push_back({item.id, "ui/items/" + item.id, item.title, item.description});
  }
  return variants;
}

std::vector<RaidCardOffer> ContentOffers() {
  std::vector<RaidCardOffer> offers;
  const auto content = ServiceLocator::ContentService();
  const auto& index = content ? content->GetItemIndex() : nullptr;
  if (!index) return offers;
  const std::int64_t now = EventHub::Now();
  for (const PackDef& pack : index->packs) {
    if (pack.contents.empty()) continue;
    RaidCardOffer offer{pack.id, pack.contents.front().first, pack.contents.front().second, pack.price, true};
    offer.available = (pack.startTime == 0 || pack.startTime <= now) && (pack.endTime == 0 || now < pack.endTime);
    offers.push_back(std::move(offer));
  }
  return offers;
}

const RaidCardVariant& Placeholder() {
  static const RaidCardVariant placeholder{cn::kPlaceholderName, "", "", ""};
  return placeholder;
}

}  // namespace

void RaidPlayerCard::EnsureParts() {
  engine::GameObject& root = *gameObject();
  if (!root.GetComponent<engine::Image>()) root.AddComponent<engine::Image>()->set_color(engine::Color(0.18f, 0.22f, 0.34f, 1.0f));
  if (!title) title = Text(*Part("Title", root, {220.0f, 34.0f}, {0.0f, 96.0f}), 22);
  if (!icon) {
    auto marker = Part("Selected", root, {78.0f, 78.0f}, {0.0f, 40.0f});
    marker->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 0.82f, 0.30f, 1.0f));
    marker->SetActive(false);
    selectedMarker = marker;
    auto go = Part("Icon", root, {70.0f, 70.0f}, {0.0f, 40.0f});
    icon = go->AddComponent<ResolutionImage>();
    icon->set_preserveAspect(true);
    icon->set_raycastTarget(false);
  }
  if (!count) count = Text(*Part("Count", root, {60.0f, 28.0f}, {60.0f, 14.0f}), 20);
  if (!emptyGroup) {
    auto go = Part("Empty", root, {200.0f, 70.0f}, {0.0f, 40.0f});
    Text(*Part("Text", *go, {200.0f, 70.0f}, {0.0f, 0.0f}), 18)->SetAlias(cn::kEmptyAlias);
    go->SetActive(false);
    emptyGroup = go;
  }
  if (!previousButton) previousButton = Arrow(root, "Previous", {-90.0f, 40.0f}, "<");
  if (!nextButton) nextButton = Arrow(root, "Next", {90.0f, 40.0f}, ">");
  if (!description) description = Text(*Part("Description", root, {220.0f, 30.0f}, {0.0f, -16.0f}), 16);
  if (!button) button = MakeButton(root, "Button", {124.0f, 52.0f}, {-48.0f, -80.0f}, engine::Color(0.08f, 0.32f, 0.15f, 1.0f), 18);
  if (!shopButton) {
    shopButton = MakeButton(root, "Shop", {84.0f, 52.0f}, {66.0f, -80.0f}, engine::Color(0.36f, 0.28f, 0.52f, 1.0f), 18);
    shopButton->caption->SetAlias(cn::kShopAlias);
  }
}

std::optional<RaidCardOffer> RaidPlayerCard::FindOffer(const std::vector<RaidCardOffer>& offers,
                                                       const std::string& variant) {
  std::optional<RaidCardOffer> best;
  for (const RaidCardOffer& offer : offers) {
    if (!offer.available || offer.item != variant || offer.pieces <= 0) continue;
    if (!best || offer.pieces < best->pieces) best = offer;
  }
  return best;
}

void RaidPlayerCard::Fill(const std::string& consumable) {
  name_ = consumable;
  kind_ = -1;
  for (std::size_t i = 0; i < online_names::kRaidConsumables.size(); ++i) {
    if (online_names::kRaidConsumables[i] == consumable) kind_ = static_cast<int>(i);
  }
  if (kind_ < 0) return;
  if (button) {
    button->SetValue(kind_);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(this, &RaidPlayerCard::OnButton);
  }
  if (shopButton) {
    shopButton->onClick().RemoveAllListeners();
    shopButton->onClick().AddListener(this, &RaidPlayerCard::OpenShop);
  }
  if (title) title->SetAlias(kTitlePrefix + engine::FormatInt(kind_));
  variants_ = sources.variants ? sources.variants(name_) : ContentVariants(name_);
  empty_ = variants_.empty();
  if (emptyGroup) emptyGroup->SetActive(empty_);
  if (icon) icon->gameObject()->SetActive(!empty_);
  if (empty_) variants_.push_back(Placeholder());
  // Back on the variant the player looked at last.
  const std::string selected = PlayerState::GetSelections()[static_cast<std::size_t>(kind_)];
  index_ = 0;
  if (variants_.size() >= 2 && !selected.empty()) {
    for (std::size_t i = 0; i < variants_.size(); ++i) {
      if (variants_[i].name == selected) index_ = static_cast<int>(i);
    }
  }
  const bool arrows = !empty_ && variants_.size() >= 2;
  for (const auto* arrow : {&previousButton, &nextButton}) {
    if (!*arrow) continue;
    (*arrow)->gameObject()->SetActive(arrows);
    (*arrow)->onClick().RemoveAllListeners();
  }
  if (previousButton) previousButton->onClick().AddListener([this] { Previous(true); });
  if (nextButton) nextButton->onClick().AddListener([this] { Next(true); });
  if (description) description->gameObject()->SetActive(false);
  Refresh();
}

const std::string& RaidPlayerCard::CurrentName() const {
  if (variants_.empty()) return Placeholder().name;
  return variants_[static_cast<std::size_t>(index_)].name;
}

void RaidPlayerCard::Next(bool sound) { MoveBy(1, sound); }
void RaidPlayerCard::Previous(bool sound) { MoveBy(-1, sound); }

void RaidPlayerCard::MoveBy(int step, bool sound) {
  if (variants_.size() < 2) return;
  const int n = static_cast<int>(variants_.size());
  index_ = ((index_ + step) % n + n) % n;
  if (sound) SoundCues::Play2(1.0f);
  Refresh();
}

void RaidPlayerCard::Refresh() {
  if (kind_ < 0) return;
  pulsing_ = false;
  if (button) button->gameObject()->SetActive(false);
  const RaidCardVariant& shown = variants_[static_cast<std::size_t>(index_)];
  if (icon && !empty_) icon->SetPath(shown.icon);
  if (count) {
    count->gameObject()->SetActive(!empty_);
    const std::int64_t owned = sources.owned ? sources.owned(shown.name) : PlayerState::GetConsumable(shown.name);
    count->SetText("x" + engine::FormatInt(owned));
  }
  ShowItem();
}

void RaidPlayerCard::ShowItem() {
  if (empty_) {
    if (button) button->gameObject()->SetActive(false);
    if (description) description->gameObject()->SetActive(false);
    return;
  }
  const RaidCardVariant& shown = variants_[static_cast<std::size_t>(index_)];
  PlayerState::SetChosenConsumable(kind_, shown.name, true);
  if (description) {
    if (kind_ == 0) {
      description->gameObject()->SetActive(true);
      description->SetMode(kBlockMode);
      description->SetText(shown.description);
    } else if (kind_ == 1) {
      description->gameObject()->SetActive(true);
      description->SetText(shown.title);
    } else {
      description->gameObject()->SetActive(false);
    }
  }
  const std::int64_t owned = sources.owned ? sources.owned(shown.name) : PlayerState::GetConsumable(shown.name);
  const auto offers = sources.offers ? sources.offers() : ContentOffers();
  const std::optional<RaidCardOffer> offer = FindOffer(offers, shown.name);
  // The second kind chooses what it owns, offer or not.
  if (!offer && !(kind_ == kChoosingKind && owned > 0)) return;
  ShowButton(offer.value_or(RaidCardOffer{}), owned);
}

void RaidPlayerCard::ShowButton(const RaidCardOffer& offer, std::int64_t owned) {
  choosing_ = false;
  if (!button || kind_ == 2) return;
  button->gameObject()->SetActive(true);
  if (kind_ == kChoosingKind && owned > 0) {
    choosing_ = true;
    const std::string round = sources.roundConsumable ? sources.roundConsumable() : PlayerState::GetRoundPotion();
    const bool chosen = round == CurrentName();
    if (button->caption) button->caption->SetAlias(chosen ? kChosenAlias : kChooseAlias);
    if (selectedMarker) selectedMarker->SetActive(chosen);
    button->SetStyle(chosen ? 3 : 2);
    pulsing_ = !chosen;
    return;
  }
  if (selectedMarker) selectedMarker->SetActive(false);
  if (button->caption) {
    const std::string price = engine::FormatInt(offer.price);
    if (offer.pieces > 1) {
      button->caption->SetText(Localization::Get(cn::kBuyManyAlias, {engine::FormatInt(offer.pieces), price}));
    } else {
      button->caption->SetText(Localization::Get(cn::kBuyAlias, {price}));
    }
  }
  button->SetStyle(2);
}

bool RaidPlayerCard::ButtonShown() const { return button && button->gameObject()->activeSelf(); }

void RaidPlayerCard::OnButton() {
  if (kind_ < 0 || empty_) return;
  if (choosing_) {
    pulsing_ = false;
    if (kind_ != kChoosingKind) return;
    const std::string round = sources.roundConsumable ? sources.roundConsumable() : PlayerState::GetRoundPotion();
    if (!round.empty() && round != CurrentName()) {
      engine::Ref<RaidPlayerCard> self(this);
      const auto answer = [self](int result) {
        if (self) self->OnReplaceConfirmed(result);
      };
      if (sources.askReplace) {
        sources.askReplace(answer);
      } else {
        WindowHelpers::ShowDialog41(cn::kReplaceTitle, cn::kReplaceText, std::string(cn::kConfirm),
                                    std::string(cn::kCancel),
                                    [answer](const WindowResult& result) { answer(result.value_or(0)); });
      }
      return;
    }
    OnReplaceConfirmed(1);
    return;
  }
  const auto offers = sources.offers ? sources.offers() : ContentOffers();
  const std::optional<RaidCardOffer> offer = FindOffer(offers, CurrentName());
  if (!offer) return;
  if (sources.buy) {
    sources.buy(offer->pack);
  } else {
    PackShop::Instance().BuyPack(offer->pack, nullptr);
  }
}

void RaidPlayerCard::OnReplaceConfirmed(int result) {
  if (result != 1 || empty_) return;
  if (sources.setRoundConsumable) {
    sources.setRoundConsumable(CurrentName());
  } else {
    PlayerState::SetRoundPotion(CurrentName());
  }
  SoundCues::PlayRaidCard();
  Refresh();
}

void RaidPlayerCard::OpenShop() {
  if (kind_ < 0) return;
  if (sources.openShop) {
    sources.openShop(kind_);
    return;
  }
  // The shop's section of the card's kind: the kind's item type names it.
  if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->Show(cn::kShopScreen, ScreenArgs{cn::kShopSection, {},
                                                 std::string(online_names::kConsumableKinds[static_cast<std::size_t>(kind_)]), {}});
  }
}

std::string RaidPlayerCard::DumpState() const {
  std::string out = "kind=" + engine::FormatInt(kind_) + " item=" + CurrentName();
  if (empty_) out += " empty";
  if (ButtonShown() && button->caption) out += " button=" + button->caption->text();
  return out;
}

}  // namespace riposte
