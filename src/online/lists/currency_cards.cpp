/*
 * Builds the currency card as a prefab made in code, fills instances from a CurrencyEntry and
 * holds what the two panels share. A panel gets its data through SetItems, which drops the old
 * cards, stores the entries and calls the derived Build; that makes its cards with CreateCard.
 * Each card measures itself in Update and raises SizeChanged, which only sets the owner's dirty
 * flag, so several cards changing in one frame cost one layout rebuild.
 */
#include "online/lists/currency_cards.h"

#include <algorithm>
#include <cmath>

#include "device/resources.h"
#include "online/online_session.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "ui/prefab_kit.h"

namespace riposte {

namespace {

// The interface's dark text colour.
const engine::Color kCurrencyCardsDarkText(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f);

// The label takes no raycasts, so a tap on the text is left for the button plate.
engine::Ref<LabelAlias> CardLabel(const engine::Ref<engine::Transform>& parent, const char* name, engine::Vector2 size,
                                  int fontSize) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  go->GetComponent<engine::RectTransform>()->set_sizeDelta(size);
  auto label = go->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  label->SetBaseFontSize(fontSize);
  label->set_fontSize(fontSize);
  label->set_alignment(engine::TextAnchor::MiddleLeft);
  label->set_raycastTarget(false);
  return label;
}

void BuildCard(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({120.0f, 44.0f});
  auto card = root.AddComponent<CurrencyCard>();
  card->layoutGroup = prefab_kit::Row(root, 6.0f, engine::TextAnchor::MiddleLeft);
  auto buttonObject = engine::GameObject::CreateWith<engine::RectTransform>("Button", root.transform());
  // The row must arrange only the icon and the amount; the plate and the tooltip opt out of it, or
  // each would take a slot of its own.
  buttonObject->AddComponent<engine::LayoutElement>()->set_ignoreLayout(true);
  auto plate = buttonObject->AddComponent<engine::Image>();
  plate->set_color(engine::Color(0.93f, 0.88f, 0.76f, 1.0f));
  card->button = buttonObject->AddComponent<engine::Button>();
  card->button->set_targetGraphic(plate);
  // A card that takes no tap (the dropdown's) looks as one that does.
  engine::ColorBlock colours = card->button->colors();
  colours.disabledColor = colours.normalColor;
  card->button->set_colors(colours);
  auto iconObject = engine::GameObject::CreateWith<engine::RectTransform>("Icon", root.transform());
  iconObject->GetComponent<engine::RectTransform>()->set_sizeDelta({40.0f, 40.0f});
  card->icon = iconObject->AddComponent<ResolutionImage>();
  card->icon->SetPrefix("ui/");
  card->icon->set_raycastTarget(false);
  card->amountLabel = CardLabel(root.transform(), "Amount", {70.0f, 40.0f}, 24);
  card->tooltip = engine::GameObject::CreateWith<engine::RectTransform>("Tooltip", root.transform());
  card->tooltip->AddComponent<engine::LayoutElement>()->set_ignoreLayout(true);
  auto tipRect = card->tooltip->GetComponent<engine::RectTransform>();
  tipRect->set_sizeDelta({180.0f, 36.0f});
  tipRect->set_anchoredPosition({0.0f, -44.0f});
  card->tooltip->AddComponent<engine::Image>()->set_color(engine::Color(0.1f, 0.1f, 0.14f, 0.9f));
  card->tooltipLabel = CardLabel(card->tooltip->transform(), "Text", {170.0f, 32.0f}, 18);
  card->tooltipLabel->set_color(engine::Color::white());
}

}  // namespace

// Registers the prefab on first use, so no start-up step has to come before Create.
engine::Ref<engine::GameObject> CurrencyCard::Prefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, "CurrencyCard", BuildCard);
  return engine::Prefabs::Template(kPrefabPath);
}

engine::Ref<CurrencyCard> CurrencyCard::Create(const engine::Ref<engine::Transform>& parent, const CurrencyEntry& entry) {
  auto object = engine::Object::Instantiate(Prefab(), parent);
  auto card = object ? object->GetComponent<CurrencyCard>() : engine::Ref<CurrencyCard>();
  if (card) card->Setup(entry);
  return card;
}

// Leaves the card untappable with its tooltip hidden, so EnableClick has to come after it. It also
// caches the rect that Update resizes.
void CurrencyCard::Setup(const CurrencyEntry& entry) {
  own_rect_ = GetComponent<engine::RectTransform>();
  entry_ = entry;
  if (amountLabel) amountLabel->set_color(kCurrencyCardsDarkText);
  if (icon) icon->SetPath(entry.icon);
  if (amountLabel) amountLabel->SetText(engine::FormatInt(entry.amount));
  if (button) button->set_interactable(false);
  if (tooltip) tooltip->SetActive(false);
  if (tooltipLabel) tooltipLabel->SetAlias("");
}

// Old listeners go first, so calling it twice still leaves one handler.
void CurrencyCard::EnableClick() {
  if (!button) return;
  button->set_interactable(true);
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener(this, &CurrencyCard::OnClick);
}

void CurrencyCard::OnClick() {
  // One update of grace: the finger that tapped may still be down, and the next Update only counts
  // 1 down to 0 instead of closing the tooltip for it. From the update after that, a touch closes
  // it.
  tooltip_timer_ = 1;
  if (tooltip) tooltip->SetActive(true);
  if (tooltipLabel) tooltipLabel->SetAlias(entry_.alias);
}

engine::Vector2 CurrencyCard::PreferredSize() const {
  const float spacing = layoutGroup ? layoutGroup->spacing() : 0.0f;
  const auto iconRect = icon ? icon->rectTransform()->rect() : engine::Rect();
  const auto labelRect = amountLabel ? amountLabel->rectTransform()->rect() : engine::Rect();
  return {spacing + iconRect.width + labelRect.width, std::max(iconRect.height, labelRect.height)};
}

// Works from the entry alone, so a panel can be chosen before a card exists: 1250 has four digits
// and gives 50 * 4 + 100 = 300.
float CurrencyCard::EstimateWidth(const CurrencyEntry& entry) {
  if (entry.amount < 1) return 0.0f;
  return 50.0f * static_cast<float>(engine::FormatInt(entry.amount).size()) + 100.0f;
}

void CurrencyCard::Update() {
  if ((tooltip_timer_ <= 0 && engine::Input::touchCount() > 0) || engine::Input::anyKeyDown()) {
    if (tooltip) tooltip->SetActive(false);
    tooltip_timer_ = 0;
  } else {
    --tooltip_timer_;
  }
  const auto size = PreferredSize();
  bool changed = false;
  if (button) {
    auto rect = button->GetComponent<engine::RectTransform>();
    // Content of 116 by 40 (icon 40, amount 70, spacing 6) gives a plate of 106 by 50.
    const engine::Vector2 wanted(size.x - 10.0f, size.y + 10.0f);
    // The tolerance keeps rounding differences from raising SizeChanged, and so a panel rebuild,
    // every frame.
    if (rect && (rect->sizeDelta() - wanted).magnitude() > kSizeTolerance) {
      rect->set_sizeDelta(wanted);
      changed = true;
    }
  }
  if (own_rect_ && std::fabs(own_rect_->rect().width - size.x) > kSizeTolerance) {
    own_rect_->set_sizeDelta({size.x, own_rect_->sizeDelta().y});
    changed = true;
  }
  if (changed) SizeChanged.Invoke();
}

void CurrencyPanelBase::Clear() {
  items_.clear();
  ClearCards();
}

// The list comes by value, so a caller may pass this panel's own Items(): the copy exists before
// Clear empties items_. Build reads items_, so it runs after the assignment.
void CurrencyPanelBase::SetItems(std::vector<CurrencyEntry> items) {
  Clear();
  items_ = std::move(items);
  Build();
  // The flag is only read here; opening the dropdown resets it, so until then the marker returns
  // with each new list.
  if (PlayerState::NewCurrencyFlag()) ShowAttention();
}

engine::Ref<CurrencyCard> CurrencyPanelBase::CreateCard(CurrencyPanelBase& owner, const CurrencyEntry& entry,
                                                       const engine::Ref<engine::GameObject>& parent) {
  if (!parent) return {};
  auto card = CurrencyCard::Create(parent->transform(), entry);
  if (card) card->SizeChanged.Add(&owner, &CurrencyPanelBase::MarkDirty);
  return card;
}

}  // namespace riposte
