/*
 * Builds a row of icon-and-amount entries from two amounts and a reward bundle, then keeps it laid
 * out, coloured and, when too wide, moving. Fill drops the old entries and makes new ones from a
 * template; the first visible product the player does not own then takes the row's place. Size
 * changes travel upward: a text change marks the entry dirty, its late update measures it and
 * writes its layout element, and SizeChanged marks the strip dirty for its next Update. Icons,
 * products and ownership come through the Source in FightViewHosts.
 */
#include "fight_view/reward_strip.h"

#include <algorithm>
#include <cmath>

#include "content/config/pre_fight_panel_settings.h"
#include "content/items/shop_catalog.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/fight_view_hosts.h"
#include "generic/object_util.h"
#include "profile/game_data.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

// The pointer is borrowed from the component's transform, and is null when that transform is not a
// RectTransform, so callers test it.
engine::RectTransform* RewardStripRectOf(const engine::Component* c) {
  return c ? dynamic_cast<engine::RectTransform*>(c->transform().get()) : nullptr;
}

}  // namespace

// --- RewardStripEntry ---

void RewardStripEntry::Setup(const std::string& iconName, int64_t amount, float textSize, float scale) {
  // The strip reads the entry's width from this element. An entry without one counts as 0 wide in
  // RewardStrip::Relayout, though its spacing is still added.
  layoutElement_ = GetComponent<engine::LayoutElement>();
  if (icon) {
    icon->SetPrefix(kIconFolder);
    icon->SetPath(iconName);
    icon->SetNativeSize();
    icon->transform()->set_localScale({scale, scale, 1.0f});
    icon->set_color(engine::Color(0.0f, 0.0f, 0.0f, kHiddenAlpha));
  }
  if (!amountText) return;
  // The two flags keep one handler per event when Setup is repeated; a second text handler would
  // signal each change twice.
  if (!subscribed_) {
    engine::Ref<RewardStripEntry> self(this);
    textChanged_ = engine::Delegate<void()>(this, [self]() {
      if (self) self->OnTextChanged();
    });
    amountText->TextChanged().Add(textChanged_);
    subscribed_ = true;
  }
  if (!styleSubscribed_) {
    Localization::LanguageChanged().Add(this, &RewardStripEntry::OnTextStyleChanged);
    styleSubscribed_ = true;
  }
  amountText->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
  amountText->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  amountText->set_resizeTextForBestFit(false);
  // Relayout writes the text's size itself, and an enabled fitter would be a second writer of the
  // same rect.
  if (auto fitter = amountText->GetComponent<engine::ContentSizeFitter>()) fitter->set_enabled(false);
  amountText->set_color(engine::Color(0.0f, 0.0f, 0.0f, kHiddenAlpha));
  amountText->Clear();
  amountText->scaleFontSize = true;
  // The cast drops the fraction: 32.9 gives a base size of 32.
  amountText->SetBaseFontSize(static_cast<int>(textSize));
  amountText->SetText(NumberText::FormatLong(amount));
  // The rebuild is the canvas's, later in the frame: the entry takes the new text as changed now,
  // so its layout and colours follow on the next two late updates whatever the canvas does.
  amountText->Rebuild();
  OnTextChanged();
}

// The countdown is capped, not set. From its start of 10000 it drops to 1, which brings the
// colours on the second late update from here; once it is negative it stays so, and a later text
// or language change only lays the entry out again.
void RewardStripEntry::OnTextChanged() {
  dirty_ = true;
  colourCountdown_ = std::min(colourCountdown_, 1);
  SizeChanged.Invoke();
}

// With the countdown at 1 after Setup, the first late update lays out and leaves 0, and the second
// applies the colours, so the parts are in place before they show. ApplyColours sets -1 and the
// decrement makes it -2, so the test for 0 does not match again.
void RewardStripEntry::LateUpdate() {
  if (dirty_) {
    dirty_ = false;
    Relayout();
  }
  if (colourCountdown_ == 0) ApplyColours();
  --colourCountdown_;
}

// Sets icon and text side by side around the entry's middle. With a text of 60 by 30, an icon of
// 50 by 50 and spacing 10, the text box becomes 60 by 40, the icon goes to x = -35, the text to x
// = 30, and the entry measures 120 by 50.
void RewardStripEntry::Relayout() {
  if (!amountText) return;
  const float textW = std::max(amountText->preferredWidth(), 20.0f);
  const float textH = std::max(amountText->preferredHeight(), 40.0f);
  if (auto* r = RewardStripRectOf(amountText.get())) r->set_sizeDelta({textW, textH});
  // The text box keeps its full height, but only the capped part counts towards the entry: a text
  // 130 high counts as 100 with the default cap.
  const float capH = std::min(heightCap, textH);
  float iconW = 0.0f, iconH = 0.0f;
  if (auto* r = icon ? RewardStripRectOf(icon.get()) : nullptr) {
    // The rect ignores the local scale, so it is multiplied in: a 100 wide icon at scale 0.5 takes
    // up 50.
    iconW = r->rect().width * icon->transform()->localScale().x;
    iconH = r->rect().height * icon->transform()->localScale().y;
    engine::Vector3 at = icon->transform()->localPosition();
    at.x = -(textW + spacing) / 2.0f;
    icon->transform()->set_localPosition(at);
  }
  engine::Vector3 at = amountText->transform()->localPosition();
  at.x = (iconW + spacing) / 2.0f;
  amountText->transform()->set_localPosition(at);
  const float width = textW + iconW + spacing;
  const float height = std::max(iconH, capH);
  if (layoutElement_) {
    // The strip lays its row out from these sizes: it hears of each change.
    const bool changed = layoutElement_->preferredWidth() != width || layoutElement_->preferredHeight() != height;
    layoutElement_->set_minWidth(width);
    layoutElement_->set_preferredWidth(width);
    layoutElement_->set_minHeight(height);
    layoutElement_->set_preferredHeight(height);
    if (changed) SizeChanged.Invoke();
  }
}

void RewardStripEntry::ApplyColours() {
  if (amountText) amountText->set_color(UiPalette::TextColor());
  if (icon) icon->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  colourCountdown_ = -1;
}

// LanguageChanged does not belong to the entry, so the handler has to come off before the entry
// goes. The cleared flags make a second call do nothing.
void RewardStripEntry::Unsubscribe() {
  if (subscribed_ && amountText) amountText->TextChanged().Remove(textChanged_);
  subscribed_ = false;
  if (styleSubscribed_) Localization::LanguageChanged().Remove(this, &RewardStripEntry::OnTextStyleChanged);
  styleSubscribed_ = false;
}

void RewardStripEntry::OnDestroy() { Unsubscribe(); }

// --- RewardStrip ---

RewardStrip::Source RewardStrip::Source::Defaults() {
  Source source;
  source.primaryIcon = []() { return FightEndHost::Current().CurrencyIconName(); };
  // An id the catalogue lacks gives nullopt, and Fill then leaves that piece out instead of
  // showing an amount without an icon.
  const auto catalogueIcon = [](const std::string& id) -> std::optional<std::string> {
    const ShopItemPtr item = ShopCatalog::Instance().FindById(id);
    if (!item) return std::nullopt;
    return item->ResourceName;
  };
  source.itemIcon = catalogueIcon;
  source.counterIcon = catalogueIcon;
  source.product = [](const std::string& id) -> std::optional<Product> {
    const ShopItemPtr item = ShopCatalog::Instance().FindById(id);
    if (!item) return std::nullopt;
    return Product{item->Category, item->ResourceName};
  };
  source.owned = [](const std::string& id) { return GameData::FindInventoryItem(id) != nullptr; };
  return source;
}

void RewardStrip::ResetForTests() {
  FightViewHosts::Modify([](FightViewHosts& hosts) { hosts.rewardStrip = nullptr; });
}

// The strip's delegate comes off before the entry is destroyed, so an entry on its way out cannot
// mark the strip dirty.
void RewardStrip::ClearEntries() {
  for (const auto& entry : entries_) {
    if (!entry) continue;
    entry->remove_SizeChanged(markDirty_);
    ObjectUtil::DestroyAndDeactivate(entry->gameObject());
  }
  entries_.clear();
}

// Returns null without a template, a copy or an entry component, and AddEntry ignores null. Setup
// raises SizeChanged before AddEntry has subscribed, so the strip hears of the entry's size only
// from its later signals.
engine::Ref<RewardStripEntry> RewardStrip::NewEntry(const std::string& iconName, int64_t amount, float textSize) {
  if (!entryTemplate) return nullptr;
  auto go = engine::Object::Instantiate(entryTemplate, content ? content->transform() : transform(), false);
  if (!go) return nullptr;
  go->SetActive(true);
  auto entry = go->GetComponent<RewardStripEntry>();
  if (entry) entry->Setup(iconName, amount, textSize, 1.0f);
  return entry;
}

void RewardStrip::Fill(int64_t primary, int64_t secondary, const RewardBundle& bundle, float textSize,
                       float height) {
  ClearEntries();
  if (productPicture) productPicture->gameObject()->SetActive(false);
  pictureHeight = height;
  contentWidth_ = 0.0f;
  const Source& source = *FightViewHosts::Current().rewardStrip;
  // Amounts of zero or less get no entry.
  if (primary > 0) AddEntry(NewEntry(source.primaryIcon ? source.primaryIcon() : std::string(), primary, textSize));
  if (secondary > 0) AddEntry(NewEntry(kSecondaryIcon, secondary, textSize));
  for (const auto& piece : bundle.currencyPieces) {
    if (!piece || piece->GetHidden()) continue;
    if (auto iconName = source.itemIcon ? source.itemIcon(piece->name) : std::nullopt) {
      AddEntry(NewEntry(*iconName, piece->amount, textSize));
    }
  }
  for (const auto& piece : bundle.counterPieces) {
    if (!piece || piece->GetHidden()) continue;
    if (auto iconName = source.counterIcon ? source.counterIcon(piece->name) : std::nullopt) {
      AddEntry(NewEntry(*iconName, piece->amount, textSize));
    }
  }
  // The entries measure their text only in LateUpdate, so this pass works with the widths their
  // layout elements hold now; the SizeChanged that follows a new measurement has the strip lay the
  // row out again.
  Relayout();
  UpdateOverflow();
  // Comes after the entries are added, because showing a picture deactivates them. Hidden, unknown
  // and owned products are passed over, and the first one left ends the loop.
  for (const auto& piece : bundle.itemPieces) {
    if (!piece || piece->GetHidden()) continue;
    const std::optional<Product> product = source.product ? source.product(piece->itemId) : std::nullopt;
    if (!product) continue;
    if (source.owned && source.owned(piece->itemId)) continue;
    ShowProductPicture(*product);
    break;
  }
}

void RewardStrip::AddEntry(const engine::Ref<RewardStripEntry>& entry) {
  // The width reads 0 until the next Relayout, even when the entry passed is null.
  contentWidth_ = 0.0f;
  if (!entry) return;
  if (content) entry->transform()->SetParent(content->transform(), false);
  // One delegate is made on first use and shared by the entries, so ClearEntries can remove
  // exactly what was added here.
  if (!markDirty_) {
    engine::Ref<RewardStrip> self(this);
    markDirty_ = engine::Delegate<void()>(this, [self]() {
      if (self) self->MarkDirty();
    });
  }
  entry->add_SizeChanged(markDirty_);
  entries_.push_back(entry);
}

// Adds the spacing after each entry and takes the last one off: widths 120 and 80 with spacing 20
// give 220. An empty row would come to -20 and is held at 1.
void RewardStrip::Relayout() {
  float width = 0.0f;
  for (const auto& entry : entries_) {
    const auto element = entry ? entry->GetLayoutElement() : nullptr;
    width += (element ? element->preferredWidth() : 0.0f) + spacing;
  }
  width -= spacing;
  contentWidth_ = std::max(width, 1.0f);
  if (!content) return;
  engine::Vector3 at = content->localPosition();
  at.x = 0.0f;
  content->set_localPosition(at);
  if (auto layout = content->GetComponent<engine::HorizontalLayoutGroup>()) layout->set_spacing(spacing);
  content->set_sizeDelta({contentWidth_, content->sizeDelta().y});
}

// Compares the content's rect with the strip's own, so Relayout has to set the content's size
// first.
void RewardStrip::UpdateOverflow() {
  auto* own = RewardStripRectOf(this);
  overflow_ = content && own && content->rect().width > own->rect().width;
  if (productPicture) {
    if (auto* r = RewardStripRectOf(productPicture.get()))
      r->set_sizeDelta({kPictureWidth, pictureHeight});
  }
}

void RewardStrip::Update() {
  // Several signals between two updates cost one layout. Relayout puts the row back at x = 0, and
  // ScrollStep then returns an overflowing row to its place in the swing within the same Update.
  if (dirty_) {
    dirty_ = false;
    Relayout();
    UpdateOverflow();
  }
  if (overflow_) ScrollStep();
}

// The row swings by half its excess width to either side: 700 in a strip of 500 moves between x =
// -100 and 100. The angle grows with each call, not with elapsed time, so the pace follows the
// frame rate.
void RewardStrip::ScrollStep() {
  ++scrollSteps_;
  auto* own = RewardStripRectOf(this);
  if (!content || !own) return;
  const float speed = PreFightPanelSettings::Get().swingSpeed;
  engine::Vector3 at = content->localPosition();
  at.x = (content->rect().width - own->rect().width) / 2.0f * std::cos(speed * static_cast<float>(scrollSteps_));
  content->set_localPosition(at);
}

void RewardStrip::ShowProductPicture(const Product& product) {
  if (productPicture) {
    const bool full = product.kind == kFullPictureKind;
    productPicture->SetPrefix(full ? kFullPictureFolder : kProductFolder);
    productPicture->SetPath(product.picture);
    productPicture->set_preserveAspect(true);
    productPicture->gameObject()->SetActive(true);
  }
  // The entries are only deactivated; they stay in the list until the next Fill or the strip's
  // end.
  for (const auto& entry : entries_) {
    if (entry) entry->gameObject()->SetActive(false);
  }
  UpdateOverflow();
}

void RewardStrip::OnDestroy() { ClearEntries(); }

}  // namespace riposte
