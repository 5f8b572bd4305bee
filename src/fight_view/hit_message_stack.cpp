/*
 * Runs a column of message items that slide in from a screen edge, wait and slide out again. The
 * Show calls find or create an entry, Place hangs a new one below the last, and Tick does the
 * moving, counting down and removing. Beside the entries stands a combo count with a pause timer
 * of its own, so the end of a combo is reported independently of its message on screen. SetSide
 * has to come before the first message, as new items take their side, anchor and hidden position
 * from it.
 */
#include "fight_view/hit_message_stack.h"

#include <algorithm>
#include <cmath>

#include "content/rules/rule_state.h"
#include "fight_view/hud_names.h"
#include "fight_view/internal/hud_text.h"
#include "generic/object_util.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// Null when the transform is not a rect transform; the size getters then answer 0 and Resize does
// nothing.
engine::RectTransform* HitMessageStackRectOf(const engine::Component& c) {
  return dynamic_cast<engine::RectTransform*>(c.transform().get());
}

}  // namespace

// --- HitMessageItem ---

void HitMessageItem::Setup(int32_t kind, int32_t side) {
  kind_ = kind;
  side_ = side;
  if (icon) {
    // The sprite and caption tables are read for kinds 0 to 5 only; another kind gets an empty
    // path and no caption.
    icon->SetPath(kind >= 0 && kind < 6 ? hud_names::kHitKindSprites[kind] : "");
    icon->Reload();
  }
  if (captionLabel) {
    const char* caption = kind >= 0 && kind < 6 ? hud_names::kHitKindCaptions[kind] : "";
    captionLabel->SetAlias(caption);
    captionLabel->gameObject()->SetActive(*caption != '\0');
  }
  if (highlight) highlight->SetActive(kind == kHitValue);
  if (numberLabel) {
    if (kind == kHitValue) {
      numberLabel->set_color(highlightColour);
      numberLabel->SetBaseFontSize(highlightFontSize);
    }
    // The number stands on the inner side of the icon.
    if (side == 1) {
      numberLabel->transform()->SetAsFirstSibling();
    } else {
      numberLabel->transform()->SetAsLastSibling();
    }
  }
  Resize();
}

// The text is set before Resize, which measures it: an icon 100 wide and a number 45 wide make a
// badge 145 wide. The height is the icon's alone, so a new count does not upset the spacing of the
// column.
void HitMessageItem::SetCount(int32_t n) {
  if (!numberLabel) return;
  numberLabel->SetText(hud_text::Digits(n));
  numberLabel->gameObject()->SetActive(true);
  Resize();
}

void HitMessageItem::Resize() {
  if (!icon || !numberLabel) return;
  auto* iconRect = HitMessageStackRectOf(*icon);
  auto* own = HitMessageStackRectOf(*this);
  if (iconRect == nullptr || own == nullptr) return;
  float width = iconRect->rect().width;
  const float height = iconRect->rect().height;
  if (!numberLabel->GetText().empty()) width += numberLabel->preferredWidth();
  own->set_sizeDelta({width, height});
}

float HitMessageItem::GetHeight() const {
  auto* own = HitMessageStackRectOf(*this);
  return own ? own->rect().height : 0.0f;
}

float HitMessageItem::GetWidth() const {
  auto* own = HitMessageStackRectOf(*this);
  return own ? own->rect().width : 0.0f;
}

float HitMessageItem::GetPivotY() const {
  auto* own = HitMessageStackRectOf(*this);
  return own ? own->pivot().y : 0.5f;
}

// --- HitMessageStack ---

HitMessageStack::HitMessageStack() : statistics_(std::make_shared<SideStatistics>()) {}

void HitMessageStack::SetSide(int32_t side) {
  side_ = side;
  // Read once here, so a later change of the combo window reaches the pause timer only through
  // another SetSide.
  comboHoldTicks_ = GetDuration(kHitCombo, 0);
  hiddenX_ = side == 0 ? -600.0f : 600.0f;
  const float anchorX = side == 0 ? 0.0f : 1.0f;
  itemAnchor_ = {anchorX, 0.5f};
  itemPivot_ = {side == 1 ? 1.0f : 0.0f, 0.5f};
}

// The extra ticks count for combos alone and may be negative: a window of 40 with -50 extra gives
// 0, not -10.
int32_t HitMessageStack::GetDuration(int32_t kind, int32_t extraTicks) {
  if (kind == kHitCombo) return std::max(extraTicks + RuleState::GetComboWindowTicks(), 0);
  if (kind == kHitValue) return RuleState::GetHudMessageTicksKind4();
  return RuleState::GetHudMessageTicks();
}

void HitMessageStack::ShowDecoration(int32_t kind) {
  // The count comes first, so it changes even when no message can be shown.
  switch (kind) {
    case kHitFirst: ++statistics_->firstHits; break;
    case kHitHead: ++statistics_->headHits; break;
    case kHitCritical: ++statistics_->criticals; break;
    case kHitKnockdown: ++statistics_->knockdowns; break;
    default: break;
  }
  if (auto item = CreateItem(kind)) Place(item);
}

void HitMessageStack::ShowFirstHit() { ShowDecoration(kHitFirst); }
void HitMessageStack::ShowHead() { ShowDecoration(kHitHead); }
void HitMessageStack::ShowCritical() { ShowDecoration(kHitCritical); }
void HitMessageStack::ShowKnockdown() { ShowDecoration(kHitKnockdown); }

// Also finds an entry that is already sliding out; once its ticks are refilled, Tick brings it
// back in.
HitMessageStack::Entry* HitMessageStack::FindKind(int32_t kind) {
  for (auto& e : entries_) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

void HitMessageStack::ShowCombo(int32_t count, int32_t extraTicks) {
  comboCount_ = count;
  if (count > 0) comboTicks_ = 0;
  // A shorter combo is remembered but gets no message, report or record, and Tick later ends it
  // silently.
  if (count < RuleState::GetComboMinHits()) return;
  int32_t state = 1;
  Entry* entry = FindKind(kHitCombo);
  if (entry == nullptr) {
    state = 0;
    if (auto item = CreateItem(kHitCombo)) entry = Place(item);
  }
  if (entry != nullptr) {
    // Each further hit restarts the message's full time.
    entry->remainingTicks = std::max(0, RuleState::GetComboWindowTicks() + extraTicks);
    if (entry->item) entry->item->SetCount(count);
  }
  statistics_->longestCombo = std::max(statistics_->longestCombo, comboCount_);
  Dispatch(0, ComboReport{comboCount_, state});
}

void HitMessageStack::ShowValue(int32_t value) {
  value_ = value;
  Entry* entry = FindKind(kHitValue);
  if (entry == nullptr) {
    if (auto item = CreateItem(kHitValue)) entry = Place(item);
  }
  // Without a usable template there is no entry, but the value has been stored.
  if (entry == nullptr) return;
  entry->remainingTicks = RuleState::GetHudMessageTicksKind4();
  if (entry->item) entry->item->SetCount(value_);
}

void HitMessageStack::TrackLevel(int32_t level, const std::string& levelName) {
  // An equal level passes too, so the name kept is the latest one given for the highest level.
  if (level >= statistics_->highestLevel) {
    statistics_->highestLevel = level;
    statistics_->highestLevelName = levelName;
  }
}

HitMessageStack& HitMessageStack::CountRoundWon() {
  ++statistics_->roundsWon;
  return *this;
}

void HitMessageStack::CountExtra() { ++statistics_->extraCount; }

// Drops the messages at once, without sliding. The combo count and the statistics stay.
void HitMessageStack::Clear() {
  for (auto& e : entries_) {
    if (e.item) ObjectUtil::DestroyAndDeactivate(e.item->gameObject());
  }
  entries_.clear();
}

engine::Ref<HitMessageItem> HitMessageStack::CreateItem(int32_t kind) {
  if (!itemTemplate) return nullptr;
  auto copy = engine::Object::Instantiate(itemTemplate);
  if (!copy) return nullptr;
  auto item = copy->GetComponent<HitMessageItem>();
  if (!item) {
    ObjectUtil::DestroyAndDeactivate(copy);
    return nullptr;
  }
  item->Setup(kind, side_);
  return item;
}

// The returned pointer leads into the entry vector and holds only until entries are next added or
// removed.
HitMessageStack::Entry* HitMessageStack::Place(const engine::Ref<HitMessageItem>& item) {
  if (!item) return nullptr;
  if (auto* rect = HitMessageStackRectOf(*item)) {
    rect->set_pivot(itemPivot_);
    rect->set_anchorMin(itemAnchor_);
    rect->set_anchorMax(itemAnchor_);
  }
  float y = startPosition_.y;
  if (!entries_.empty() && entries_.back().item) {
    const auto& last = *entries_.back().item;
    // With both heights 100, both pivots 0.5 and the last item at -40, the new one lands at -40 -
    // 50 - 50 - 40 = -180. This needs the pivot set above. Items keep their height when one above
    // them leaves.
    y = last.transform()->localPosition().y - last.GetHeight() * last.GetPivotY() -
        item->GetHeight() * item->GetPivotY() - kGap;
  }
  item->transform()->SetParent(transform(), false);
  item->transform()->set_localPosition({hiddenX_, y, 0.0f});
  Entry entry;
  entry.item = item;
  entry.kind = item->GetKind();
  entry.remainingTicks = GetDuration(entry.kind, 0);
  entry.sticky = entry.kind == kHitValue;
  entry.arrived = false;
  entries_.push_back(entry);
  return &entries_.back();
}

// Side 1 negates the x target: 245 becomes -245, and the way out to minus the width becomes plus
// the width.
bool HitMessageStack::MoveTowards(HitMessageItem& item, float tx, float ty, float step) const {
  if (side_ == 1) tx = -tx;
  const engine::Vector3 at = item.transform()->localPosition();
  auto axis = [step](float from, float to) {
    const float d = to - from;
    // Landing exactly on the target prevents swinging around it by a step.
    if (std::fabs(d) <= step) return to;
    return d > 0.0f ? from + step : from - step;
  };
  const float nx = axis(at.x, tx);
  const float ny = axis(at.y, ty);
  // An item at rest is not written again.
  if (nx != at.x || ny != at.y || at.z != 0.0f) item.transform()->set_localPosition({nx, ny, 0.0f});
  const float dx = nx - tx;
  const float dy = ny - ty;
  return dx * dx + dy * dy < 1e-10f;
}

void HitMessageStack::Tick() {
  std::vector<size_t> leaving;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (holdOthers_ && !e.sticky) continue;
    e.arrived = false;
    if (!e.item) {
      leaving.push_back(i);
      continue;
    }
    const float y = e.item->transform()->localPosition().y;
    if (e.remainingTicks <= 0) {
      // Out past the edge it came from.
      if (MoveTowards(*e.item, -e.item->GetWidth(), y, kSlideStep)) leaving.push_back(i);
      continue;
    }
    // Time on screen counts only once the item is in place: from -600 to 245 at 30 a tick, that is
    // the 29th tick.
    if (!MoveTowards(*e.item, shownX_, y, kSlideStep)) continue;
    // A value message waits while the fight runs slowed down.
    if (e.kind == kHitValue && FightHosts::Rules().GetTimeDivisor() != 1) continue;
    e.arrived = true;
    --e.remainingTicks;
  }
  // Erasing from the back keeps the smaller indices still in the list valid.
  for (size_t k = leaving.size(); k-- > 0;) {
    Entry& e = entries_[leaving[k]];
    if (e.item) ObjectUtil::DestroyAndDeactivate(e.item->gameObject());
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(leaving[k]));
  }
  // ShowCombo sets the timer back to 0 for a positive count. With a hold of 30, thirty ticks pass
  // without a hit and the next one ends the combo. This runs even while other messages are held.
  if (comboCount_ > 0) {
    if (comboTicks_ < comboHoldTicks_) {
      ++comboTicks_;
    } else {
      // The report goes out before the count is cleared, because it carries the final length.
      if (comboCount_ >= RuleState::GetComboMinHits()) Dispatch(0, ComboReport{comboCount_, 2});
      comboTicks_ = 0;
      comboCount_ = 0;
    }
  }
}

}  // namespace riposte
