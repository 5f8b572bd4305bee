/*
 * Pictures won loot and leads the player on through a button. ItemIconSpawner makes one
 * LootIconEntry per part of the loot, sums their widths and can shrink the row to its container,
 * while LootLookups turns server names into pictures through exchangeable functions. RewardLoot
 * converts reward totals into the loot record that ShowLoot reads. LootRevealPanel counts the
 * amounts up and offers its button after a delay, ItemProgressPanel after its progress has run,
 * and ResultOfferPanel at once. Each button drops its old listeners before it gets a new one, so
 * repeated shows don't raise an event twice.
 */
#include "fight_view/reward_panels.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "content/items/currency_entry.h"
#include "content/items/shop_catalog.h"
#include "content/rules/reward_totals.h"
#include "core/services/game_content.h"
#include "core/util/name_map.h"
#include "data/content_service.h"
#include "fight_view/fight_end_host.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "protocol/player_messages.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/layout_group.h"
#include "platform/tween/dotween.h"

namespace riposte {
namespace {

using engine::tween::DOTween;

// The content kind of items that the shop catalogue pictures.
constexpr const char* kInventoryType = "inventory";

// Gives null for a missing component and for a transform that isn't a RectTransform, so callers
// have one test for "no size to read or set".
engine::RectTransform* RectOf(const engine::Component* c) {
  return c ? dynamic_cast<engine::RectTransform*>(c->transform().get()) : nullptr;
}

bool HasPicture(const std::string& path) { return static_cast<bool>(ResolutionImage::FindSprite(path, {""})); }

// An item the host doesn't know gives an empty name; Fill still spawns an entry for it, with its
// amount.
std::string IconNameOf(const std::string& itemId) {
  ShopItemPtr item = FightEndHost::Current().FindItem(itemId);
  return item ? item->ResourceName : std::string();
}

}  // namespace

// --- LootIconEntry ---

void LootIconEntry::Setup(const std::string& spriteName, const std::string& text, float scale) {
  // The entry's own size is the starting value and stays in use where there is no icon to measure.
  auto* own = RectOf(this);
  engine::Vector2 size = own ? own->sizeDelta() : engine::Vector2{};
  float width = size.x;
  float height = size.y;
  if (icon) {
    icon->SetPath(spriteName);
    // The native size has to be set before the size is read below. The scale lies on the transform
    // and not in sizeDelta, so it is multiplied in by hand: a picture 200 wide at scale 0.5 counts
    // as 100.
    icon->SetNativeSize();
    icon->transform()->set_localScale({scale, scale, scale});
    if (auto* r = RectOf(icon.get())) {
      width = r->sizeDelta().x * scale;
      height = r->sizeDelta().y * scale;
    }
  }
  if (amountLabel) {
    // An empty text stands for "no count": the label is hidden and adds neither its width nor the
    // gap.
    if (text.empty()) {
      amountLabel->gameObject()->SetActive(false);
    } else {
      amountLabel->SetText(text);
      // Measured after SetText, since the preferred size depends on the text; the label gets five
      // percent more than it asks for.
      const engine::Vector2 preferred{amountLabel->preferredWidth() * 1.05f, amountLabel->preferredHeight() * 1.05f};
      if (auto* r = RectOf(amountLabel.get())) r->set_sizeDelta(preferred);
      width += preferred.x;
    }
  }
  // Moves the two apart so that the pair stays centred. With an icon of 50, a label of 42 and a
  // gap of 8, the icon goes 25 left and the label 29 right, so pieces that shared a centre now
  // span -50 to 50. The shifts add to the present positions, so they fit a fresh copy as Spawn
  // makes it.
  if (icon && amountLabel && amountLabel->gameObject()->activeSelf()) {
    const float labelWidth = RectOf(amountLabel.get()) ? RectOf(amountLabel.get())->sizeDelta().x : 0.0f;
    const float iconWidth = RectOf(icon.get()) ? RectOf(icon.get())->rect().width * scale : 0.0f;
    engine::Vector3 at = icon->transform()->localPosition();
    at.x -= (labelWidth + gap) / 2.0f;
    icon->transform()->set_localPosition(at);
    at = amountLabel->transform()->localPosition();
    at.x += (iconWidth + gap) / 2.0f;
    amountLabel->transform()->set_localPosition(at);
    width += gap;
  }
  if (own) own->set_sizeDelta({width, height});
}

// Reads back the width that Setup stored, so it is meaningful for a row's sum only after Setup has
// run.
float LootIconEntry::GetWidth() const {
  auto* own = RectOf(this);
  return own ? own->rect().width : 0.0f;
}

void LootIconEntry::StopTween() {
  if (tween_ && tween_->IsActive()) tween_->Kill();
  tween_.reset();
}

void LootIconEntry::CountUp(float duration, float from, float to) {
  // Two counts on one label would overwrite each other, so the earlier one is stopped first.
  StopTween();
  // The running value is shared by the two tween functions and not kept in the entry, so the tween
  // can still read and write it when the entry is gone.
  auto value = std::make_shared<float>(from);
  engine::Ref<LootIconEntry> self(this);
  tween_ = DOTween::Sequence();
  tween_->Append(DOTween::To([value]() { return *value; },
                             [self, value](float v) {
                               *value = v;
                               if (self && self->amountLabel) {
                                 // The cast drops the fraction, so 9.7 shows as 9. With the InQuad
                                 // ease the count starts slowly: half way through the time, a
                                 // count from 0 to 100 stands at 25.
                                 self->amountLabel->SetText(engine::FormatInt(static_cast<int64_t>(v)));
                               }
                             },
                             to, duration)
                     ->SetEase(engine::tween::Ease::InQuad));
  // Lets go of the finished sequence, so that StopTween has nothing left to kill.
  tween_->AppendCallback([self]() {
    if (self) self->tween_.reset();
  });
}

// --- ItemIconSpawner ---

engine::Ref<LootIconEntry> ItemIconSpawner::Spawn(const std::string& spriteName, const std::string& text,
                                                  float scale) {
  if (!entryPrefab) return nullptr;
  // Without a container the entries hang under the spawner's own transform.
  engine::Ref<engine::Transform> parent = container ? engine::Ref<engine::Transform>(container) : transform();
  auto go = engine::Object::Instantiate(entryPrefab, parent, false);
  if (!go) return nullptr;
  go->SetActive(true);
  auto entry = go->GetComponent<LootIconEntry>();
  // The colour is given to the copy, not to the shared template, so rows with different colours
  // can use one prefab.
  if (entry && countColour_ && entry->amountLabel) entry->amountLabel->set_color(*countColour_);
  if (entry) entry->Setup(spriteName, text, scale);
  return entry;
}

void ItemIconSpawner::Fill(const std::vector<WonItem>& entries, float duration, float scale) {
  int count = 0;
  float widthSum = 0.0f;
  for (const WonItem& loot : entries) {
    // The entry is spawned with its final amount, so its width is measured for the full text and
    // not for the 0 from which the count starts.
    auto entry = Spawn(IconNameOf(loot.itemId), engine::FormatInt(loot.amount), scale);
    // An entry that couldn't be made is left out of the count and the sum, so the layout reserves
    // no room for it.
    if (!entry) continue;
    entries_.push_back(entry);
    widthSum += entry->GetWidth();
    ++count;
    entry->CountUp(duration, 0.0f, static_cast<float>(loot.amount));
  }
  Layout(count, widthSum);
}

void ItemIconSpawner::FitWidth(int count, float widthSum) {
  if (!container || count <= 0) return;
  const float spacing = layoutGroup ? layoutGroup->spacing() : 0.0f;
  // There is one gap fewer than there are entries: five entries with a width sum of 900 and a
  // spacing of 25 make 1000.
  const float total = widthSum + spacing * static_cast<float>(count - 1);
  const float available = container->rect().width;
  // A row that fits is left alone. The second test keeps a zero or negative total away from the
  // division below.
  if (total <= available || total <= 0.0f) return;
  const float factor = available / total;
  // Stored just the first time, so a second fit before Clear doesn't take the already shrunk state
  // for the original one.
  if (!unfitted_) unfitted_ = std::make_pair(container->localScale(), container->localPosition());
  container->set_localScale({factor, factor, factor});
  engine::Vector3 at = container->localPosition();
  // For a total of 1000 in a width of 800 the factor is 0.8 and the row moves left by 200 / 2 *
  // 0.8 = 80.
  at.x -= (total - available) / 2.0f * factor;
  container->set_localPosition(at);
}

void ItemIconSpawner::Clear() {
  if (!container) return;
  // Runs from the last child to the first, so removing one doesn't shift the indices still to be
  // visited.
  for (int i = container->childCount() - 1; i >= 0; --i) {
    const auto child = container->GetChild(i);
    if (!child || !child->gameObject()) continue;
    // Hidden before it is destroyed, so that the old icon is out of sight even if the object is
    // removed later than this call.
    child->gameObject()->SetActive(false);
    engine::Object::Destroy(child->gameObject());
  }
  entries_.clear();
  // A row shrunk to fit stands as it was before, for the next loot to fit anew.
  if (unfitted_) {
    container->set_localScale(unfitted_->first);
    container->set_localPosition(unfitted_->second);
    unfitted_.reset();
  }
}

namespace {

// One icon of a page's loot row: the picture at its native size, its count to the right of it,
// in the colour the row's count label is given after the copy.
void BuildRowIcon(engine::GameObject& root) {
  // The sizes here are starting values; Setup replaces them with those of the picture and the
  // text.
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({120.0f, 120.0f});
  auto entry = root.AddComponent<LootIconEntry>();
  auto icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", root.transform());
  icon->GetComponent<engine::RectTransform>()->set_sizeDelta({120.0f, 120.0f});
  entry->icon = icon->AddComponent<ResolutionImage>();
  // Neither the picture nor the count takes pointer input, so a click on the row reaches what lies
  // behind it.
  entry->icon->set_raycastTarget(false);
  auto amount = engine::GameObject::CreateWith<engine::RectTransform>("Amount", root.transform());
  amount->GetComponent<engine::RectTransform>()->set_sizeDelta({120.0f, 60.0f});
  entry->amountLabel = amount->AddComponent<LabelAlias>();
  entry->amountLabel->SetBaseFontSize(40);
  entry->amountLabel->set_fontSize(40);
  // Left alignment puts the digits next to the icon, with the spare width of the label at the far
  // end.
  entry->amountLabel->set_alignment(engine::TextAnchor::MiddleLeft);
  entry->amountLabel->set_raycastTarget(false);
}

}  // namespace

engine::Ref<ItemIconSpawner> ItemIconSpawner::MakeRow(engine::GameObject& parent, engine::Vector2 size,
                                                      engine::Vector2 at, const engine::Color& countColour) {
  // The template is registered by the first row and shared by later ones.
  if (!engine::Prefabs::IsRegistered(kRowIconPrefab)) engine::Prefabs::Register(kRowIconPrefab, "LootRowIcon", BuildRowIcon);
  auto row = engine::GameObject::CreateWith<engine::RectTransform>("LootRow", parent.transform());
  auto* rect = row->GetComponent<engine::RectTransform>().get();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  auto spawner = row->AddComponent<ItemIconSpawner>();
  auto layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->set_spacing(kRowSpacing);
  layout->set_childAlignment(engine::TextAnchor::MiddleCenter);
  // With expanding and size control off, the group just places the entries and leaves their sizes
  // alone. FitWidth relies on this, as it adds up the widths that the entries set for themselves.
  layout->set_childForceExpandWidth(false);
  layout->set_childForceExpandHeight(false);
  layout->set_childControlWidth(false);
  layout->set_childControlHeight(false);
  spawner->layoutGroup = layout;
  // The row is its own container, so `size` is the width that its icons are fitted into, and a fit
  // scales the row as a whole.
  spawner->container = row->GetComponent<engine::RectTransform>();
  spawner->entryPrefab = engine::Prefabs::Template(kRowIconPrefab);
  spawner->countColour_ = countColour;
  return spawner;
}

// --- the loot row ---

LootLookups LootLookups::Defaults() {
  LootLookups lookups;
  // Sources are tried in order: content items and counters, then the currency's definition if it
  // has a sprite, then a picture under the currency's own name. The last two give full paths,
  // which ShowLoot uses unchanged. No result makes ShowLoot log a warning and leave the part out.
  lookups.currency = [](const std::string& name) -> std::optional<LootContent> {
    const auto content = GameContent::Service();
    // Without a content service the match is empty, and the search goes on with the currency
    // definitions.
    const ItemIndexMatch match = content ? content->FindItemAny(name) : ItemIndexMatch{};
    if (match) return LootContent{match.item ? match.item->id : match.counter->id, false};
    const CurrencyDefinition* currency = CurrencyDefinition::Find(name);
    if (currency && !currency->sprite.empty()) return LootContent{currency->sprite, false, true};
    // A currency only the server names is pictured by its name among the item icons.
    if (const std::string own = ItemIconSpawner::kNamedFolder + name; HasPicture(own)) return LootContent{own, false, true};
    return std::nullopt;
  };
  lookups.consumable = [](const std::string& name) -> std::optional<LootContent> {
    const auto content = GameContent::Service();
    if (const ItemIndexEntry* item = content ? content->FindItem(name) : nullptr) {
      // A counted item has its picture among the items' pictures, under its id.
      const std::string own = ItemIconSpawner::kCatalogueFolder + item->id;
      // Inventory items skip this test even if such a picture exists, because they are shown
      // through the catalogue's product image. Another item without a picture here falls back to
      // its bare id.
      if (item->type != kInventoryType && HasPicture(own)) return LootContent{own, false};
      return LootContent{item->id, item->type == kInventoryType};
    }
    // Reached just for names that the content doesn't know, so a content item takes precedence
    // over a shop product of the same name.
    const ShopItemPtr product = ShopCatalog::Instance().FindById(name);
    if (!product) return std::nullopt;
    // Used up or counted products show their count; kept ones their product's picture.
    if (product->Consumable || product->Category == GameData::kCounterKind) {
      return LootContent{ItemIconSpawner::kCatalogueFolder + product->Id, false};
    }
    return LootContent{product->Id, true};
  };
  lookups.productImage = [](const std::string& name) -> std::optional<std::string> {
    const ShopItemPtr product = ShopCatalog::Instance().FindById(name);
    if (!product) return std::nullopt;
    // A product without a picture of its own is pictured under its id.
    return product->ResourceName.empty() ? product->Id : product->ResourceName;
  };
  return lookups;
}

LootLookups LootLookups::ForFightRewards() {
  LootLookups lookups = Defaults();
  // The capture copies the default function before the assignment replaces it, so the fallback
  // calls the old lookup and not itself. An item that the host knows with a resource name is shown
  // with its count, whatever its kind.
  lookups.consumable = [fallback = lookups.consumable](const std::string& name) -> std::optional<LootContent> {
    const ShopItemPtr item = FightEndHost::Current().FindItem(name);
    if (item && !item->ResourceName.empty()) return LootContent{item->ResourceName, false};
    return fallback ? fallback(name) : std::nullopt;
  };
  return lookups;
}

// Looks at the lists and not at the amounts, so an entry with an amount of zero counts as a part
// too.
bool HasLootParts(const RewardTotals& totals) {
  return !totals.items.empty() || !totals.currencies.empty() || !totals.counters.empty();
}

protocol::Loot RewardLoot(const RewardTotals& totals) {
  protocol::Loot loot;
  const auto part = [](const std::string& name, int64_t amount) {
    auto out = std::make_shared<protocol::CountableItem>();
    out->set_name(name);
    // A count past the record's range shows at its top.
    out->set_value(static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX)));
    return out;
  };
  // Items carry no amount of their own here: each entry becomes a part with the value 1, and the
  // same id twice gives two parts.
  for (const RewardItemEntry& item : totals.items) loot.get_consumables().push_back(part(item.itemId, 1));
  // Counters go into the same list as currencies, behind them, and are therefore looked up and
  // drawn as currencies.
  for (const auto* list : {&totals.currencies, &totals.counters}) {
    for (const RewardAmountEntry& entry : *list) loot.get_currencies().push_back(part(entry.name, entry.amount));
  }
  return loot;
}

// An empty list gives true. A name shorter than the prefix compares unequal and gives false.
bool ItemIconSpawner::AllNamesStartWith(const std::vector<std::string>& names, const std::string& prefix) {
  for (const std::string& name : names) {
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
  }
  return true;
}

void ItemIconSpawner::ShowLoot(const protocol::Loot& loot) { ShowLoot(loot, LootLookups::Defaults()); }

// Draws the rating first, then currencies, consumables and gems. Parts that can't be resolved are
// logged and skipped, so one unknown name doesn't cost the rest of the row.
void ItemIconSpawner::ShowLoot(const protocol::Loot& loot, const LootLookups& lookups) {
  using protocol::CountableItem;
  int count = 0;
  float widthSum = 0.0f;
  const auto add = [&](const std::string& sprite, const std::string& text, float scale) {
    auto entry = Spawn(sprite, text, scale);
    if (!entry) return;
    entries_.push_back(entry);
    widthSum += entry->GetWidth();
    ++count;
  };
  // The parts in list order, or by name when every name carries the part's prefix.
  const auto ordered = [](const std::vector<std::shared_ptr<CountableItem>>& parts, const char* prefix) {
    // The pointers are borrowed from the loot record, which outlives the loops that use them. Null
    // parts are dropped here, so those loops needn't check.
    std::vector<const CountableItem*> out;
    std::vector<std::string> names;
    for (const auto& part : parts) {
      if (!part) continue;
      out.push_back(part.get());
      names.push_back(part->get_name().value_or(""));
    }
    if (AllNamesStartWith(names, prefix)) {
      // The names compare as text, so after a common prefix "10" comes before "2"; parts with
      // equal names keep their list order.
      std::stable_sort(out.begin(), out.end(), [](const CountableItem* a, const CountableItem* b) {
        return a->get_name().value_or("") < b->get_name().value_or("");
      });
    }
    return out;
  };
  if (loot.HasRating()) add(kRatingIcon, engine::FormatInt(loot.get_rating()), kCurrencyScale);
  for (const CountableItem* part : ordered(loot.get_currencies(), kCurrencyPrefix)) {
    const std::string name = part->get_name().value_or("");
    const std::optional<LootContent> item = lookups.currency ? lookups.currency(name) : std::nullopt;
    if (!item) {
      Log::Warning("Loot row: no content item for the currency \"" + name + "\"");
      continue;
    }
    const bool marked = item->image.compare(0, std::strlen(kIconMarker), kIconMarker) == 0;
    // A full path is used as it stands, a name with the icon marker is looked for in the icon
    // folder, and the rest go through the name map.
    const std::string sprite = item->fullPath ? item->image
                               : marked       ? kIconFolder + item->image
                                              : NameMap::GetIconPath(std::string_view(item->image));
    add(sprite, engine::FormatInt(part->get_value()), kCurrencyScale);
  }
  for (const CountableItem* part : ordered(loot.get_consumables(), kConsumablePrefix)) {
    const std::string name = part->get_name().value_or("");
    const std::optional<LootContent> item = lookups.consumable ? lookups.consumable(name) : std::nullopt;
    if (!item) {
      Log::Warning("Loot row: no content item for the consumable \"" + name + "\"");
      continue;
    }
    // Counted goods show their picture with the number; inventory items continue below, where the
    // catalogue supplies the picture.
    if (!item->inventoryItem) {
      add(item->image, engine::FormatInt(part->get_value()), kConsumableScale);
      continue;
    }
    const std::optional<std::string> image = lookups.productImage ? lookups.productImage(name) : std::nullopt;
    if (!image) {
      Log::Warning("Loot row: no catalogue product for \"" + name + "\"");
      continue;
    }
    // The empty text hides the label, since a product that is kept has no count to show.
    add(kProductFolder + *image, std::string(), kConsumableScale);
  }
  if (loot.HasGems()) add(kGemsIcon, engine::FormatInt(loot.get_gems()), kGemsScale);
  // Fitting needs the finished sum, so it comes after the last part.
  FitWidth(count, widthSum);
}

// --- LootRevealPanel ---

void LootRevealPanel::Show(const std::vector<WonItem>& entries) {
  if (continueButton) {
    // The button stays hidden and without listeners while the loot is revealed; Delay brings both
    // back.
    continueButton->onClick().RemoveAllListeners();
    continueButton->gameObject()->SetActive(false);
  }
  if (iconStrip) iconStrip->Fill(entries, revealDuration, iconScale);
  StartDelay();
}

void LootRevealPanel::ShowLoot(const protocol::Loot& loot, const LootLookups& lookups) {
  if (continueButton) {
    continueButton->onClick().RemoveAllListeners();
    continueButton->gameObject()->SetActive(false);
  }
  if (iconStrip) {
    iconStrip->ShowLoot(loot, lookups);
    // ShowLoot has written the final amounts as text, so they are read back from the labels.
    // Entries with a hidden label have nothing to count, and a text that doesn't parse as an
    // integer stays as it is.
    for (const auto& entry : iconStrip->GetEntries()) {
      int64_t amount = 0;
      if (!entry || !entry->amountLabel || !entry->amountLabel->gameObject()->activeSelf()) continue;
      if (!engine::TryParseInt64(entry->amountLabel->GetText(), engine::NumberStyles::Integer, amount)) continue;
      entry->CountUp(revealDuration, 0.0f, static_cast<float>(amount));
    }
  }
  StartDelay();
}

void LootRevealPanel::StartDelay() {
  // A second show starts its wait anew, so the button can't appear early through the first one's
  // delay.
  StopDelay();
  if (gameObject()->activeInHierarchy()) {
    delay_ = StartCoroutine(Delay(revealDuration));
    // Delay yields before it clears this flag, so the flag set here holds until the wait is over.
    delayRunning_ = true;
  }
}

engine::Routine LootRevealPanel::Delay(float seconds) {
  // The wait runs in real time, so a slowed or paused game time doesn't hold the button back.
  co_yield engine::WaitForSecondsRealtime{seconds};
  // Cleared as soon as the wait ends, even without a button, so StopDelay doesn't try to stop a
  // routine that has run out.
  delayRunning_ = false;
  if (!continueButton) co_return;
  continueButton->onClick().RemoveAllListeners();
  continueButton->onClick().AddListener([this]() { ContinueEvent.Invoke(); });
  continueButton->gameObject()->SetActive(true);
}

void LootRevealPanel::StopDelay() {
  if (delayRunning_) StopCoroutine(delay_);
  delayRunning_ = false;
}

// --- ItemProgressPanel ---

void ItemProgressPanel::Show(const std::vector<WonItem>& entries) {
  // A second show starts over: the first one's count-up stops where it is.
  if (tween_ && tween_->IsActive()) tween_->Kill();
  tween_.reset();
  if (button) button->gameObject()->SetActive(false);
  int previous = 0, current = 0, required = 0;
  // Just the first won item is shown. The test for an empty list comes first, because front()
  // needs an element.
  if (entries.empty() || !FightEndHost::Current().GetItemProgress(entries.front().itemId, previous, current, required)) {
    // Nothing to count up: the player still gets the button that goes on.
    Log::Warning(entries.empty() ? "item progress: no won item to show; the button is shown at once"
                                 : "item progress: no owned record of " + entries.front().itemId +
                                       "; the button is shown at once");
    ShowButton();
    return;
  }
  // The bar runs from 0 to the required amount and starts at the progress held before this win.
  maximum_ = static_cast<float>(required);
  value_ = static_cast<float>(previous);
  if (progressView) {
    progressView->SetRange(0.0f, maximum_);
    progressView->SetValue(value_);
  }
  // The requirement was already met, say 10 of 10, so there is nothing to animate and the button
  // appears at once.
  if (previous >= required) {
    ShowButton();
    return;
  }
  engine::Ref<ItemProgressPanel> self(this);
  // The tween keeps its value in the panel's value_ and checks the Ref on each access, so a step
  // after the panel's end changes nothing.
  tween_ = DOTween::To([self]() { return self ? self->value_ : 0.0f; },
                       [self](float v) {
                         if (!self) return;
                         self->value_ = v;
                         if (self->progressView) self->progressView->SetValue(v);
                       },
                       static_cast<float>(current), 1.0f);
  // The button comes only when the bar has reached its new value.
  tween_->OnComplete([self]() {
    if (self) self->ShowButton();
  });
}

void ItemProgressPanel::ShowButton() {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([this]() { ButtonEvent.Invoke(); });
  button->gameObject()->SetActive(true);
}

// Drops the listener and the running tween with the panel's disabling; the next Show sets up both
// again.
void ItemProgressPanel::OnDisable() {
  if (button) button->onClick().RemoveAllListeners();
  if (tween_ && tween_->IsActive()) tween_->Kill();
  tween_.reset();
}

// --- ResultOfferPanel ---

void ResultOfferPanel::Show(const std::vector<std::string>& itemIds) {
  items_ = itemIds;
  if (iconStrip) {
    std::vector<WonItem> entries;
    for (const std::string& id : itemIds) entries.push_back({id, 1});
    // Each offered item goes in with an amount of 1; the duration of 0 leaves no time for a
    // count-up, and the scale of 1 keeps the pictures at native size.
    iconStrip->Fill(entries, 0.0f, 1.0f);
  }
  if (closeButton) {
    closeButton->onClick().RemoveAllListeners();
    closeButton->onClick().AddListener([this]() { Closed.Invoke(); });
    // Nothing here has to finish first, so the player can close the panel at once.
    closeButton->gameObject()->SetActive(true);
  }
}

}  // namespace riposte
