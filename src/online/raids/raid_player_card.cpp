/*
 * Runs a card on which the player leafs through the variants of one raid consumable and chooses or
 * buys the one in the middle. Fill turns a consumable's name into kind_ and variants_ and builds
 * one carousel item per variant. When another item reaches the middle, OnCentered moves index_ and
 * calls Refresh, which redraws through ShowItem and ShowButton. ShowButton leaves in choosing_
 * what a press will mean, and OnButton acts on it. Callbacks set in sources take the place of the
 * game's content, player state and shop. After a Fill with a known name variants_ is never empty,
 * as a placeholder stands in, so index_ can be used without a check.
 */
#include "online/raids/raid_player_card.h"

#include <utility>

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "core/sound/sound_cues.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/event_hub.h"
#include "online/online_names.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "content/rules/settings_sections.h"
#include "platform/engine/input.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/prefab_kit.h"
#include "ui/text/item_names.h"
#include "ui/text/localization.h"
#include "rules/pack_shop.h"
#include "ui/images/resolution_image.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace cn = raid_card_names;
// Aliases between block markers are translated, the rest kept.
constexpr int kBlockMode = 1;

using prefab_kit::Child;

engine::Ref<LabelAlias> Text(engine::GameObject& go, int size) {
  auto label = go.AddComponent<LabelAlias>();
  label->SetBaseFontSize(size);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  return label;
}

// The caption is 8 narrower and 4 lower than the plate: a 124 by 52 button gets a 116 by 48
// caption.
engine::Ref<WindowButton> RaidPlayerCardMakeButton(engine::GameObject& parent, const char* name,
                                                   engine::Vector2 size, engine::Vector2 at,
                                                   engine::Color colour, int fontSize) {
  auto go = Child(parent, name, size, at);
  go->AddComponent<engine::Image>()->set_color(colour);
  auto button = go->AddComponent<WindowButton>();
  button->caption = Text(*Child(*go, "Caption", {size.x - 8.0f, size.y - 4.0f}, {0.0f, 0.0f}), fontSize);
  return button;
}

engine::Ref<engine::Button> Arrow(engine::GameObject& parent, const char* name, engine::Vector2 at, const char* mark) {
  auto go = Child(parent, name, {30.0f, 40.0f}, at);
  go->AddComponent<engine::Image>()->set_color(engine::Color(0.20f, 0.25f, 0.40f, 1.0f));
  auto button = go->AddComponent<engine::Button>();
  Text(*Child(*go, "Mark", {30.0f, 40.0f}, {0.0f, 0.0f}), 24)->SetText(mark);
  return button;
}

// Without loaded content the list comes back empty, and Fill then shows the card as empty.
std::vector<RaidCardVariant> ContentVariants(const std::string& kind) {
  std::vector<RaidCardVariant> variants;
  const auto content = GameContent::Service();
  const auto& index = content ? content->GetItemIndex() : nullptr;
  if (!index) return variants;
  // The kind's own item and the items that name it as their kind, in content order, named in
  // the player's language.
  for (const ItemIndexEntry& item : index->items) {
    if (item.id != kind && item.second != kind) continue;
    variants.push_back({item.id, "ui/items/" + item.id, ItemName(item.id, item.title), ItemDetails(item.id, item.description)});
  }
  return variants;
}

// A pack is offered under its first content entry only; further entries are not looked at, and the
// price is that of the whole pack. Packs outside their sale time stay in the list marked as not
// available, and FindOffer passes over them.
std::vector<RaidCardOffer> ContentOffers() {
  std::vector<RaidCardOffer> offers;
  const auto content = GameContent::Service();
  const auto& index = content ? content->GetItemIndex() : nullptr;
  if (!index) return offers;
  const std::int64_t now = EventHub::Now();
  for (const PackDef& pack : index->packs) {
    if (pack.contents.empty()) continue;
    RaidCardOffer offer{pack.id, pack.contents.front().first, pack.contents.front().second, pack.price, true};
    // A time of 0 means no limit on that side. The start is included and the end is not: with 100
    // and 200 the pack is on sale at 100 and at 199, but no longer at 200.
    offer.available = (pack.startTime == 0 || pack.startTime <= now) && (pack.endTime == 0 || now < pack.endTime);
    offers.push_back(std::move(offer));
  }
  return offers;
}

// A static, because CurrentName hands out a reference to its name, which must outlive the call.
const RaidCardVariant& Placeholder() {
  static const RaidCardVariant placeholder{cn::kPlaceholderName, "", "", ""};
  return placeholder;
}

}  // namespace

// ---- the item view ----

engine::Ref<RaidCardItemView> RaidCardItemView::BuildInto(engine::GameObject& root) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  auto view = root.AddComponent<RaidCardItemView>();
  view->SetSize(kWidth, kHeight);
  // A clear plate takes the taps.
  root.AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  auto content = Child(root, "Content", {kWidth, kHeight}, {0.0f, 0.0f});
  view->SetContent(content->transform());
  // Made before the icon so that it is drawn behind it. At 78 against the icon's 70 it shows as a
  // rim of 4 on each side.
  auto marker = Child(*content, "Selected", {78.0f, 78.0f}, {0.0f, 0.0f});
  marker->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 0.82f, 0.30f, 1.0f));
  marker->SetActive(false);
  view->selectedMarker = marker;
  auto go = Child(*content, "Icon", {70.0f, 70.0f}, {0.0f, 0.0f});
  view->icon = go->AddComponent<ResolutionImage>();
  view->icon->set_preserveAspect(true);
  // The icon lets taps through to the clear plate on the root.
  view->icon->set_raycastTarget(false);
  view->countGroup = Child(*content, "Count", {60.0f, 28.0f}, {60.0f, -26.0f});
  view->countLabel = Text(*view->countGroup, 20);
  return view;
}

void RaidCardItemView::Fill(const std::string& recordName, const std::string& iconPath, int index,
                            const engine::Ref<LayoutContainer>& owner) {
  recordName_ = recordName;
  index_ = index;
  owner_ = owner;
  if (icon) {
    engine::tween::DOKill(icon->transform());
    icon->SetPath(iconPath);
  }
  gameObject()->set_name("Item_" + recordName);
  // The click handler is hooked once per view. OnTapped reads owner_ at the time of the tap, so a
  // later Fill needs no new listener.
  if (wired_) return;
  wired_ = true;
  const engine::Ref<RaidCardItemView> self(this);
  onClick().RemoveAllListeners();
  onClick().AddListener([self] {
    if (self) self->OnTapped();
  });
}

void RaidCardItemView::OnTapped() {
  // SetInteractable(false) disables the carousel, and this check makes taps on items stop with it.
  // The tap only starts the move; index_ changes later, in OnCentered.
  if (owner_ && owner_->enabled()) {
    owner_->MoveToChild(engine::Ref<PanelBase>(this), RaidPlayerCard::kMoveEase, RaidPlayerCard::kMoveSeconds);
  }
}

std::string RaidCardItemView::DumpState() const {
  std::string out = "item " + recordName_;
  if (countGroup && countGroup->activeSelf() && countLabel) out += " count=" + countLabel->GetText();
  if (selectedMarker && selectedMarker->activeSelf()) out += " chosen";
  return out;
}

// ---- the card ----

void RaidPlayerCard::EnsureParts() {
  // Each part is made only while its field is empty, so parts that are already set are kept and a
  // second call adds nothing. New children are drawn over earlier ones, which is why the order
  // counts.
  engine::GameObject& root = *gameObject();
  if (!root.GetComponent<engine::Image>()) root.AddComponent<engine::Image>()->set_color(engine::Color(0.18f, 0.22f, 0.34f, 1.0f));
  if (!title) title = Text(*Child(root, "Title", {220.0f, 34.0f}, {0.0f, 96.0f}), 22);
  if (!carousel) {
    // One item wide: the neighbours slide in from behind the mask.
    auto view = Child(root, "Carousel", {RaidCardItemView::kWidth, RaidCardItemView::kHeight}, {0.0f, 40.0f});
    view->AddComponent<engine::RectMask2D>();
    auto viewRect = view->GetComponent<engine::RectTransform>();
    auto content = Child(*view, "Content", {0.0f, RaidCardItemView::kHeight}, {0.0f, 0.0f});
    prefab_kit::Row(*content, 0.0f);
    auto list = view->AddComponent<LayoutContainer>();
    list->set_content(content->GetComponent<engine::RectTransform>());
    list->set_viewport(viewRect);
    list->set_horizontal(true);
    list->set_vertical(false);
    list->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
    list->set_inertia(false);
    list->SetSnap(true);
    list->SetSnapDuration(kMoveSeconds);
    list->SetViewRect(viewRect);
    carousel = list;
  }
  if (!emptyGroup) {
    auto go = Child(root, "Empty", {200.0f, 70.0f}, {0.0f, 40.0f});
    Text(*Child(*go, "Text", {200.0f, 70.0f}, {0.0f, 0.0f}), 18)->SetAlias(cn::kEmptyAlias);
    go->SetActive(false);
    emptyGroup = go;
  }
  if (!previousButton) previousButton = Arrow(root, "Previous", {-90.0f, 40.0f}, "<");
  if (!nextButton) nextButton = Arrow(root, "Next", {90.0f, 40.0f}, ">");
  if (!infoButton) infoButton = Arrow(root, "Info", {95.0f, 96.0f}, cn::kInfoMark);
  if (!description) description = Text(*Child(root, "Description", {220.0f, 30.0f}, {0.0f, -16.0f}), 16);
  if (!button)
    button = RaidPlayerCardMakeButton(root, "Button", {124.0f, 52.0f}, {-48.0f, -80.0f},
                                      engine::Color(0.08f, 0.32f, 0.15f, 1.0f), 18);
  if (!shopButton) {
    shopButton = RaidPlayerCardMakeButton(root, "Shop", {84.0f, 52.0f}, {66.0f, -80.0f},
                                          engine::Color(0.36f, 0.28f, 0.52f, 1.0f), 18);
    shopButton->caption->SetAlias(cn::kShopAlias);
  }
  // The tips stand over the card's top, last so that they cover it.
  const auto tip = [&root](const char* name) {
    auto go = Child(root, name, {230.0f, 76.0f}, {0.0f, 150.0f});
    go->AddComponent<engine::Image>()->set_color(engine::Color(0.06f, 0.07f, 0.12f, 0.95f));
    auto label = Text(*Child(*go, "Text", {220.0f, 70.0f}, {0.0f, 0.0f}), 16);
    go->SetActive(false);
    return std::make_pair(go, label);
  };
  if (!tooltip) {
    auto [go, label] = tip("Tooltip");
    label->SetAlias(cn::kEmptyTipAlias);
    tooltip = go;
  }
  if (!descriptionTooltip) {
    auto [go, label] = tip("DescriptionTooltip");
    descriptionTooltip = go;
    descriptionTooltipLabel = label;
  }
}

// Picks the smallest pack of the variant, not the cheapest: of packs with 10, 1 and 5 pieces the
// one with 1 wins. Between equal sizes the first in the list stays. No value comes back when
// nothing fits.
std::optional<RaidCardOffer> RaidPlayerCard::FindOffer(const std::vector<RaidCardOffer>& offers,
                                                       const std::string& variant) {
  std::optional<RaidCardOffer> best;
  for (const RaidCardOffer& offer : offers) {
    if (!offer.available || offer.item != variant || offer.pieces <= 0) continue;
    if (!best || offer.pieces < best->pieces) best = offer;
  }
  return best;
}

// May be called again for another consumable, so the buttons' listeners are cleared before new
// ones are added. An unknown name leaves kind_ at -1 and the parts as they were; Refresh, OnButton
// and OpenShop then do nothing.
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
  if (empty_) variants_.push_back(Placeholder());
  if (infoButton) {
    infoButton->onClick().RemoveAllListeners();
    infoButton->onClick().AddListener(this, &RaidPlayerCard::OnInfo);
  }
  if (carousel) {
    carousel->set_horizontal(!empty_);
    carousel->SetSnap(!empty_);
    // The carousel outlives a refill, unlike its items. Hooking these again would run both
    // handlers twice for each move.
    if (!wired_) {
      wired_ = true;
      carousel->Moved() += engine::Delegate<void(engine::Ref<PanelBase>)>(
          this, [this](engine::Ref<PanelBase> item) { OnCentered(item); });
      carousel->MoveFinished() += engine::Delegate<void()>(this, [this] { OnCarouselStopped(); });
    }
  }
  Populate();
  // Back on the variant the player looked at last.
  const std::string selected = PlayerState::GetSelections()[static_cast<std::size_t>(kind_)];
  index_ = 0;
  // A single variant needs no search. A remembered name that is no longer among the variants
  // leaves found at 0, the first item.
  if (variants_.size() >= 2 && !selected.empty()) {
    int found = 0;
    for (std::size_t i = 0; i < variants_.size(); ++i) {
      if (variants_[i].name == selected) found = static_cast<int>(i);
    }
    const auto& profile = GameData::Profile();
    const int step = profile ? profile->GetOptions().GetTutorialState() : 0;
    index_ = StartIndex(kind_, step, found, static_cast<int>(variants_.size()));
  }
  const auto items = Items();
  // Set before the carousel moves, so that a Moved event for this same item ends early in
  // OnCentered. The Refresh at the end of Fill does the drawing.
  centred_ = index_ < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index_)] : nullptr;
  if (carousel && !items.empty()) carousel->MoveToIndex(index_, kMoveEase, 0.0f);
  ShowArrows(!empty_ && variants_.size() >= 2);
  for (const auto* arrow : {&previousButton, &nextButton}) {
    if (*arrow) (*arrow)->onClick().RemoveAllListeners();
  }
  if (previousButton) previousButton->onClick().AddListener([this] { Previous(true); });
  if (nextButton) nextButton->onClick().AddListener([this] { Next(true); });
  if (description) description->gameObject()->SetActive(false);
  Refresh();
}

// Only kind 0 at the tutorial's start step wraps the index: 5 of 3 gives 2 there, and stays 5 in
// other cases. The check on count also keeps the remainder from dividing by zero.
int RaidPlayerCard::StartIndex(int kind, int tutorialStep, int index, int count) {
  if (count <= 0) return 0;
  return kind == 0 && tutorialStep == kTutorialStartStep ? index % count : index;
}

// Throws the old items away and builds one view per variant. The view's index is its place in
// variants_, which is how Items and OnCentered find the way back from a view to its data.
void RaidPlayerCard::Populate() {
  if (!carousel) return;
  carousel->Clear();
  for (std::size_t i = 0; i < variants_.size(); ++i) {
    const RaidCardVariant& variant = variants_[i];
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Item");
    auto view = RaidCardItemView::BuildInto(*go);
    const std::string iconPath = empty_ ? cn::kPlaceholderIcon + engine::FormatInt(kind_) : variant.icon;
    view->Fill(variant.name, iconPath, static_cast<int>(i), carousel);
    carousel->AddChild(view, true);
  }
  // The layout is run now and not left pending, because Fill moves the carousel to an item right
  // after this returns and the items need their places by then.
  carousel->ApplyPendingLayout();
  carousel->ForceLayout();
  if (empty_) carousel->MoveToMiddle(kMoveEase, 0.0f);
}

// Sorted by each view's own index, not by the order of the children: children with the indexes 2,
// 0, 1 come back as 0, 1, 2. The list is as long as variants_, and a place without a view stays
// null, so callers must check each entry.
std::vector<engine::Ref<RaidCardItemView>> RaidPlayerCard::Items() const {
  std::vector<engine::Ref<RaidCardItemView>> items(variants_.size());
  if (!carousel || !carousel->content()) return items;
  const auto& content = carousel->content();
  for (int i = 0; i < content->childCount(); ++i) {
    auto view = content->GetChild(i)->gameObject()->GetComponent<RaidCardItemView>();
    if (view && view->Index() >= 0 && static_cast<std::size_t>(view->Index()) < items.size()) {
      items[static_cast<std::size_t>(view->Index())] = view;
    }
  }
  return items;
}

// Before the first Fill this is the placeholder's name. The reference points into variants_ and
// must not be kept across a Fill.
const std::string& RaidPlayerCard::CurrentName() const {
  if (variants_.empty()) return Placeholder().name;
  return variants_[static_cast<std::size_t>(index_)].name;
}

void RaidPlayerCard::Next(bool sound) { MoveBy(1, sound); }
void RaidPlayerCard::Previous(bool sound) { MoveBy(-1, sound); }

// The arrows are hidden while the carousel moves, and OnCarouselStopped brings them back. index_
// is not touched here; it follows when OnCentered hears of the new item.
void RaidPlayerCard::MoveBy(int step, bool sound) {
  if (variants_.size() < 2 || !carousel) return;
  ShowArrows(false);
  carousel->MoveByItems(step, kMoveEase, kMoveSeconds);
  if (sound) SoundCues::Play2(1.0f);
}

void RaidPlayerCard::OnCentered(const engine::Ref<PanelBase>& item) {
  const auto view = item ? item->gameObject()->GetComponent<RaidCardItemView>() : nullptr;
  // A repeated event for the item already in the middle is dropped, which saves a Refresh and the
  // write to the player state that goes with it.
  if (!view || (centred_ && view == centred_)) return;
  centred_ = view;
  index_ = view->Index();
  Refresh();
}

// A move that ends with a finger or the mouse button still down closes both tips. Otherwise they
// are left to their own timers.
void RaidPlayerCard::OnCarouselStopped() {
  if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) {
    HideTooltip();
    HideDescription();
  }
  ShowArrows(!empty_ && variants_.size() >= 2);
}

void RaidPlayerCard::ShowArrows(bool shown) {
  for (const auto* arrow : {&previousButton, &nextButton}) {
    if (*arrow) (*arrow)->gameObject()->SetActive(shown);
  }
}

bool RaidPlayerCard::ArrowsShown() const { return nextButton && nextButton->gameObject()->activeSelf(); }

// Covers the carousel, and with it taps on items, and the two arrows. The main, shop and info
// buttons keep working.
void RaidPlayerCard::SetInteractable(bool on) {
  if (carousel) carousel->set_enabled(on);
  for (const auto* arrow : {&previousButton, &nextButton}) {
    if (*arrow) (*arrow)->set_interactable(on);
  }
}

// An open description is written again for the new item, which also restarts its timer. The main
// button is hidden up front and comes back only if ShowButton finds something for it to do.
void RaidPlayerCard::Refresh() {
  if (kind_ < 0) return;
  if (DescriptionShown()) ShowDescription();
  StopPulse();
  if (button) button->gameObject()->SetActive(false);
  for (const auto& view : Items()) {
    // Items leaves a null where a variant has no view.
    if (!view) continue;
    const bool real = !empty_;
    if (view->countGroup) view->countGroup->SetActive(real);
    if (real && view->countLabel) {
      const std::string& name = view->RecordName();
      const std::int64_t owned = sources.owned ? sources.owned(name) : PlayerState::GetConsumable(name);
      view->countLabel->SetText("x" + engine::FormatInt(owned));
    }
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
  // Bringing an item to the middle is enough to record it as the chosen one of its kind. Taking it
  // for the round is a separate step, made with the button.
  PlayerState::SetChosenConsumable(kind_, shown.name, true);
  // Kind 0 shows the variant's description, kind 1 its title, and the others show no line at all.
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
  // The blank offer is passed only when the kind chooses and something is owned. ShowButton
  // returns on that path before it reads a price or a piece count.
  ShowButton(offer.value_or(RaidCardOffer{}), owned);
}

// Kind 2 never gets the main button, even with an offer. For the choosing kind, owning at least
// one comes before buying: with 3 owned the button chooses, with 0 owned it shows the offer.
void RaidPlayerCard::ShowButton(const RaidCardOffer& offer, std::int64_t owned) {
  choosing_ = false;
  if (!button || kind_ == 2) return;
  button->gameObject()->SetActive(true);
  if (kind_ == kChoosingKind && owned > 0) {
    choosing_ = true;
    const std::string round = sources.roundConsumable ? sources.roundConsumable() : PlayerState::GetRoundPotion();
    const bool chosen = round == CurrentName();
    if (button->caption) button->caption->SetAlias(chosen ? kChosenAlias : kChooseAlias);
    if (centred_ && centred_->selectedMarker) centred_->selectedMarker->SetActive(chosen);
    button->SetStyle(chosen ? 3 : 2);
    // Only a choice still open pulses; the item already taken for the round gets style 3 and stays
    // still.
    if (!chosen) StartPulse();
    return;
  }
  if (centred_ && centred_->selectedMarker) centred_->selectedMarker->SetActive(false);
  if (button->caption) {
    const std::string price = engine::FormatInt(offer.price);
    // Five pieces at 100 use the text with both numbers, while one piece at 100 uses the text with
    // the price alone.
    if (offer.pieces > 1) {
      button->caption->SetText(Localization::Get(cn::kBuyManyAlias, {engine::FormatInt(offer.pieces), price}));
    } else {
      button->caption->SetText(Localization::Get(cn::kBuyAlias, {price}));
    }
  }
  button->SetStyle(2);
}

bool RaidPlayerCard::ButtonShown() const { return button && button->gameObject()->activeSelf(); }

// Does what ShowButton last set up, either choosing or buying. The placeholder and an unknown kind
// are turned away first.
void RaidPlayerCard::OnButton() {
  if (kind_ < 0 || empty_) return;
  if (choosing_) {
    StopPulse();
    if (kind_ != kChoosingKind) return;
    const std::string round = sources.roundConsumable ? sources.roundConsumable() : PlayerState::GetRoundPotion();
    // The question comes up only if another consumable is already set for the round. With none
    // set, or with this same one, the choice goes through at once as if answered with 1.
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
  // The offer is looked up again at the press, as its sale time may have run out since the button
  // was drawn. In that case nothing is bought.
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
  // ShowButton sets the marker of the middle item only, so the marker on the item chosen before
  // has to be cleared here. Refresh then puts it on the new one.
  for (const auto& view : Items()) {
    if (view && view->selectedMarker) view->selectedMarker->SetActive(false);
  }
  SoundCues::PlayRaidCard();
  Refresh();
}

// Waits, grows and shrinks back, over and over. Any earlier pulse is stopped first so that two
// never work on the same scale.
void RaidPlayerCard::StartPulse() {
  StopPulse();
  if (!button) return;
  pulsing_ = true;
  const engine::Ref<engine::Transform> target = button->transform();
  auto pulse = engine::tween::DOTween::Sequence();
  pulse->AppendInterval(kPulseDelay);
  pulse->Append(engine::tween::DOScale(target, engine::Vector3(kPulseScale, kPulseScale, 1.0f), kPulseSeconds));
  pulse->Append(engine::tween::DOScale(target, engine::Vector3(1.0f, 1.0f, 1.0f), kPulseSeconds));
  pulse->SetLoops(-1);
  // DOKill finds a sequence by its target. Without this line StopPulse could not end the loop.
  pulse->SetTarget(target);
}

void RaidPlayerCard::StopPulse() {
  if (!pulsing_) return;
  pulsing_ = false;
  if (!button) return;
  engine::tween::DOKill(button->transform());
  // The pulse can be cut off halfway through growing, so the scale is put back by hand.
  button->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

void RaidPlayerCard::OnInfo() {
  if (empty_) {
    ShowTooltip();
  } else {
    ShowDescription();
  }
}

// The object is taken by value, so the coroutine holds its own reference during the wait. It is
// checked afterwards, as the object may be gone by then.
engine::Routine RaidPlayerCard::HideLater(engine::Ref<engine::GameObject> shown) {
  co_yield engine::WaitForSeconds{UiTimings::GetPopupSeconds()};
  if (shown) shown->SetActive(false);
}

void RaidPlayerCard::ShowTooltip() {
  // Ends the timer of an earlier showing. With a popup time of 3 seconds and taps at 0 and 2, the
  // tip stays until 5 and is not cut off at 3 by the first timer.
  HideTooltip();
  if (!tooltip) return;
  tooltip->SetActive(true);
  tooltipTimer_ = StartCoroutine(HideLater(tooltip));
}

void RaidPlayerCard::HideTooltip() {
  if (tooltipTimer_) StopCoroutine(tooltipTimer_);
  tooltipTimer_ = {};
  if (tooltip) tooltip->SetActive(false);
}

// Called by the info button and by Refresh while the tip is open. The old timer is stopped before
// anything else, so a tip that moves on to another item gets its full time. An item without a
// description closes the tip.
void RaidPlayerCard::ShowDescription() {
  if (descriptionTimer_) StopCoroutine(descriptionTimer_);
  descriptionTimer_ = {};
  if (empty_ || !descriptionTooltip || !descriptionTooltipLabel) return;
  const RaidCardVariant& shown = variants_[static_cast<std::size_t>(index_)];
  if (shown.description.empty()) {
    descriptionTooltip->SetActive(false);
    return;
  }
  // A content description is an alias where the language has it, else its own text.
  const std::string text = ContentTableParsers::Hooks().CapitalizeAfterMarker(shown.description);
  // The lookup uses the text as the hook returned it, not the raw description.
  if (Localization::Contains(text)) {
    descriptionTooltipLabel->SetAlias(text);
  } else {
    descriptionTooltipLabel->SetText(text);
  }
  descriptionTooltip->SetActive(true);
  descriptionTimer_ = StartCoroutine(HideLater(descriptionTooltip));
}

void RaidPlayerCard::HideDescription() {
  if (descriptionTimer_) StopCoroutine(descriptionTimer_);
  descriptionTimer_ = {};
  if (descriptionTooltip) descriptionTooltip->SetActive(false);
}

bool RaidPlayerCard::TooltipShown() const { return tooltip && tooltip->activeSelf(); }
bool RaidPlayerCard::DescriptionShown() const { return descriptionTooltip && descriptionTooltip->activeSelf(); }

// The pulse loops without end on the button's transform and the tips' timers may still be waiting,
// so all of them are ended with the card.
void RaidPlayerCard::OnDestroy() {
  StopPulse();
  HideTooltip();
  HideDescription();
}

void RaidPlayerCard::OpenShop() {
  // Also guards the use of kind_ as an index into kConsumableKinds below. Without a screen manager
  // the tap does nothing.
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

// Can be called before Fill, since CurrentName falls back to the placeholder. The button's caption
// is added only while the button is on show.
std::string RaidPlayerCard::DumpState() const {
  std::string out = "kind=" + engine::FormatInt(kind_) + " item=" + CurrentName();
  if (empty_) out += " empty";
  if (ButtonShown() && button->caption) out += " button=" + button->caption->text();
  return out;
}

}  // namespace riposte
