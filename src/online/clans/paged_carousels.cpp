/*
 * Builds and drives two carousels that each centre one item in a circular row. BuildParts creates
 * the container and arrows, and InitCommon then wires the container's Moved event and the arrow
 * clicks, so a carousel's Init has to follow its build. An arrow step or an item tap only asks the
 * container to move; the result comes back through OnMoved, which rescales the items and refreshes
 * the arrows. SetItems discards the old row, fills a new one and lays it out before positioning
 * it.
 */
#include "online/clans/paged_carousels.h"

#include <algorithm>

#include "core/sound/sound_cues.h"
#include "core/util/transform_extensions.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "profile/raid_node.h"
#include "ui/prefab_kit.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

constexpr float kArrowSide = 64.0f;
constexpr int32_t kSelectEase = 8;

engine::Ref<engine::GameObject> Part(const std::string& name, engine::GameObject& parent, engine::Vector2 size,
                                     engine::Vector2 at = {0.0f, 0.0f}) {
  return prefab_kit::Child(parent.transform(), name.c_str(), size, at);
}

// A white centred label of the interface font, filling its own child.
engine::Ref<LabelAlias> CarouselLabel(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                      engine::Vector2 at, int fontSize) {
  return prefab_kit::Label(parent.transform(), name, size, at, fontSize, engine::Color::white());
}

// The x offset is measured from the root's centre to the arrow's centre. The image becomes the
// button's target graphic, the one the button changes with its state.
engine::Ref<engine::Button> MakeArrow(const char* name, engine::GameObject& root, float x, bool pointsRight) {
  auto go = Part(name, root, {kArrowSide, kArrowSide}, {x, 0.0f});
  auto image = go->AddComponent<ResolutionImage>();
  image->SetPrefix(PagedCarousel::kArrowFolder);
  image->SetPath(pointsRight ? "arrow_right" : "arrow_left");
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  return button;
}

// The root of an item: a clickable panel of the item size with its content child.
template <class T>
engine::Ref<T> MakeItem(const std::string& name) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name);
  auto item = go->AddComponent<T>();
  item->SetSize(PagedCarousel::kItemWidth, PagedCarousel::kItemHeight);
  auto content = Part("Content", *go, {PagedCarousel::kItemWidth, PagedCarousel::kItemHeight});
  item->SetContent(content->transform());
  return item;
}

engine::Ref<ResolutionImage> Swatch(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                    engine::Vector2 at) {
  auto image = Part(name, parent, size, at)->AddComponent<ResolutionImage>();
  // The picture itself does not catch the pointer, so it cannot take a tap meant for the item that
  // holds it.
  image->set_raycastTarget(false);
  return image;
}

// The alternative held by the variant picks the widget, and no data is bound here: SetItems does
// that after adding the item. For index 3 a colour pair gives "Colour3". Its swatches, 48 high and
// centred at 26 and -26, cover 2 to 50 and -50 to -2, which leaves a gap of 4 inside the 120
// frame.
engine::Ref<CarouselItem> MakeIconItem(const IconLayerEntry& entry, int32_t index) {
  if (const auto* pair = std::get_if<ColourPair>(&entry)) {
    auto item = MakeItem<IconColorItem>("Colour" + engine::FormatInt(index));
    auto& content = *item->Content()->gameObject();
    item->frame = Swatch(content, "Frame", {120.0f, 120.0f}, {0.0f, 0.0f});
    item->firstColour = Swatch(content, "First", {100.0f, 48.0f}, {0.0f, 26.0f});
    item->secondColour = Swatch(content, "Second", {100.0f, 48.0f}, {0.0f, -26.0f});
    (void)pair;
    return item;
  }
  auto item = MakeItem<IconImageItem>("Icon" + engine::FormatInt(index));
  item->image = Swatch(*item->Content()->gameObject(), "Image", {130.0f, 130.0f}, {0.0f, 0.0f});
  item->image->SetPrefix(EmblemView::kPrefix);
  return item;
}

}  // namespace

// ---- the shared parts ----

void PagedCarousel::SetScales(float selected, float other) {
  selectedScale = selected;
  otherScale = other;
}

void PagedCarousel::SetArrowsVisible(bool visible) {
  for (const auto& arrow : {firstArrow, secondArrow}) {
    // A missing arrow is skipped, and an arrow already in the wanted state is not switched again.
    if (arrow && arrow->gameObject()->activeSelf() != visible) arrow->gameObject()->SetActive(visible);
  }
}

bool PagedCarousel::ArrowsVisible() const {
  return firstArrow && secondArrow && firstArrow->gameObject()->activeSelf() && secondArrow->gameObject()->activeSelf();
}

// Hides the arrows as the move starts. Nothing here shows them again: that waits for Moved, whose
// OnMoved calls RefreshArrows.
void PagedCarousel::Step(int32_t step) {
  if (!container) return;
  // One item along the row, whatever the centred item's place among the children.
  container->MoveByItems(step, kStepEase, kStepSeconds);
  SetArrowsVisible(false);
  SoundCues::Play2(1.0f);
}

void PagedCarousel::InitCommon() {
  // Each Init puts both scales back to 1, so a caller that wants a larger centred item has to call
  // SetScales after Init.
  SetScales(1.0f, 1.0f);
  if (!container) return;
  container->Rebuild();
  // Wiring happens once. A second pass would add the listeners again, and one tap would then step
  // two items. Without a container the flag stays false, so a later Init can still wire.
  if (wired_) return;
  wired_ = true;
  container->Moved() += engine::Delegate<void(engine::Ref<PanelBase>)>(
      this, [this](engine::Ref<PanelBase> centred) { OnMoved(centred); });
  const engine::Ref<PagedCarousel> self(this);
  const auto wire = [&](const engine::Ref<engine::Button>& arrow, int32_t step) {
    if (!arrow) return;
    ResolutionButton::SetPressedSprite(arrow.get(), kArrowFolder, kArrowPressed);
    ResolutionButton::SetDisabledSprite(arrow.get(), kArrowFolder, kArrowDisabled);
    arrow->onClick().AddListener([self, step] {
      if (self) self->Step(step);
    });
  };
  // The first arrow is the right-hand one built as "Next", so pointing right goes with +1 and
  // pointing left with -1.
  wire(firstArrow, 1);
  wire(secondArrow, -1);
  SetArrowsVisible(true);
}

// Each arrow takes 64 plus a margin of 8 from the width. A width of 600 leaves a view of 600 - 144
// = 456, reaching 228 from the centre. The arrows sit at 268 and -268, with inner edges at 236, 8
// clear of the view.
void PagedCarousel::BuildParts(PagedCarousel& carousel, engine::GameObject& root, float width) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  root.GetComponent<engine::RectTransform>()->set_sizeDelta({width, kItemHeight + 40.0f});
  const float viewWidth = width - 2.0f * (kArrowSide + 8.0f);
  auto view = Part("View", root, {viewWidth, kItemHeight + 40.0f});
  view->AddComponent<engine::RectMask2D>();
  auto viewRect = view->GetComponent<engine::RectTransform>();
  auto content = Part("Content", *view, {0.0f, kItemHeight});
  prefab_kit::Row(*content, 10.0f);
  auto list = view->AddComponent<LayoutContainer>();
  list->set_content(content->GetComponent<engine::RectTransform>());
  list->set_viewport(viewRect);
  list->set_horizontal(true);
  list->set_vertical(false);
  // A circular row has no end to stop at, so the scrolling must not be clamped or pulled back at
  // the content's edges. Inertia is off so that a released drag does not coast on while the
  // container snaps to an item.
  list->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
  list->set_inertia(false);
  list->SetSnap(true);
  list->SetViewRect(viewRect);
  carousel.container = list;
  carousel.firstArrow = MakeArrow("Next", root, width / 2.0f - kArrowSide / 2.0f, true);
  carousel.secondArrow = MakeArrow("Previous", root, -width / 2.0f + kArrowSide / 2.0f, false);
}

// ---- the boss entry ----

engine::Ref<BossEntry> BossEntry::BuildInto(engine::GameObject& root) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  auto entry = root.AddComponent<BossEntry>();
  // The extra 40 makes room for the name. In a height of 190 the picture, raised by 20, covers -55
  // to 95, and the name label covers -94 to -58 below it.
  entry->SetSize(PagedCarousel::kItemWidth, PagedCarousel::kItemHeight + 40.0f);
  auto content = Part("Content", root, {PagedCarousel::kItemWidth, PagedCarousel::kItemHeight + 40.0f});
  entry->SetContent(content->transform());
  // Picture, lock and minimum dan hang under this part, while the name hangs under the content.
  // SetScale therefore enlarges the first three and leaves the name at its size.
  auto scaled = Part("Scaled", *content, {PagedCarousel::kItemWidth, PagedCarousel::kItemHeight}, {0.0f, 20.0f});
  entry->scaledPart = scaled->transform();
  entry->bossImage = scaled->AddComponent<ResolutionImage>();
  entry->nameLabel = CarouselLabel(*content, "Name", {PagedCarousel::kItemWidth + 40.0f, 36.0f}, {0.0f, -76.0f}, 24);
  entry->lockImage = Part("Lock", *scaled, {56.0f, 56.0f}, {0.0f, 10.0f})->AddComponent<ResolutionImage>();
  entry->minDanLabel = CarouselLabel(*scaled, "MinDan", {80.0f, 36.0f}, {0.0f, -40.0f}, 28);
  return entry;
}

// The defaults go in first, so a null boss leaves a blank entry. Such a new entry also gets no
// owner and no click listener, so it does not react to taps.
void BossEntry::Init(const std::shared_ptr<const RaidBossDef>& boss, const engine::Ref<LayoutContainer>& owner) {
  if (bossImage) bossImage->SetPrefix(kImageFolder);
  if (nameLabel) nameLabel->SetText("");
  if (lockImage) lockImage->SetPath(kLockImage);
  if (minDanLabel) minDanLabel->SetText(kInitialDanText);
  if (!boss) return;
  SetData(boss);
  owner_ = owner;
  if (!wired_) {
    wired_ = true;
    const engine::Ref<BossEntry> self(this);
    onClick().RemoveAllListeners();
    onClick().AddListener([self] {
      if (self) self->OnClick();
    });
  }
  // The object name is built from the picture's path, so this has to come after SetData has set
  // it.
  gameObject()->set_name(kObjectPrefix + (bossImage ? bossImage->GetPath() : std::string()));
}

void BossEntry::SetData(const std::shared_ptr<const RaidBossDef>& boss) {
  boss_ = boss;
  if (!boss_) return;
  if (bossImage) bossImage->SetPath(GetImagePath());
  if (nameLabel) nameLabel->SetAlias(boss_->GetCaptionAlias());
  Refresh();
}

// The lock is a snapshot: call this again when the player's dan changes. The comparison is strict,
// so a minimum of 5 locks dan 4 and opens dan 5. Without a boss the minimum is 0.
void BossEntry::Refresh() {
  const int32_t minDan = boss_ ? boss_->GetMinDan() : 0;
  locked_ = PlayerState::GetDan() < minDan;
  if (bossImage) bossImage->set_color(locked_ ? LockedTint() : engine::Color::white());
  if (lockImage) lockImage->gameObject()->SetActive(locked_);
  if (minDanLabel) {
    minDanLabel->SetText(engine::FormatInt(minDan));
    minDanLabel->gameObject()->SetActive(locked_);
  }
}

std::string BossEntry::GetImagePath() const { return boss_ ? boss_->GetImageName() : std::string(); }

void BossEntry::SetScale(float scale) {
  if (scaledPart) TransformExtensions::SetUniformScale(*scaledPart, scale);
}

// A tap only scrolls the entry to the middle, and a locked entry scrolls too. Listeners learn of
// the new boss from the carousel's Centred event, not from the tap.
void BossEntry::OnClick() {
  if (owner_) owner_->MoveToChild(engine::Ref<PanelBase>(this), LayoutContainer::kLinearEase, CarouselItem::kMoveSeconds);
}

std::string BossEntry::DumpState() const {
  return "boss " + GetImagePath() + (locked_ ? " locked" : "");
}

// ---- the boss carousel ----

engine::Ref<BossCarousel> BossCarousel::BuildInto(engine::GameObject& root, float width) {
  auto carousel = root.AddComponent<BossCarousel>();
  BuildParts(*carousel, root, width);
  return carousel;
}

void BossCarousel::Init() { InitCommon(); }

// The definitions are stored even without a container, but entries are built only with one.
void BossCarousel::SetItems(const std::vector<std::shared_ptr<const RaidBossDef>>& bosses) {
  entries_ = bosses;
  if (!container) return;
  container->Clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("BossEntry" + engine::FormatInt(static_cast<int64_t>(i)));
    auto entry = BossEntry::BuildInto(*go);
    entry->Init(entries_[i], container);
    container->AddChild(entry, true);
  }
  // The layout is brought up to date once after the loop. Rotating then changes the order of the
  // children, so the row is laid out again.
  container->ApplyPendingLayout();
  container->Rotate(1);
  container->ForceLayout();
}

// A single boss has nowhere to step to, so the arrows need at least two children.
void BossCarousel::RefreshArrows() { SetArrowsVisible(container && container->ChildCount() >= 2); }

void BossCarousel::MoveToIndex(int32_t index, float duration) {
  if (container) container->MoveToIndex(index, kStepEase, duration);
}

// Reports the centred child, not the leftmost one in view. The index starts at -1, which is the
// answer without a container and whenever the search leaves it untouched.
int32_t BossCarousel::GetFirstVisibleIndex() const {
  if (!container) return -1;
  int32_t index = -1;
  container->FindCenteredChild(index);
  return index;
}

void BossCarousel::OnMoved(const engine::Ref<PanelBase>& centred) {
  const engine::Ref<BossEntry> entry(dynamic_cast<BossEntry*>(centred.get()));
  // Raised before the null check, so listeners also hear that nothing is centred. It comes before
  // the rescaling, so a listener still sees the entries at their previous scales.
  Centred.Invoke(entry);
  if (!centred) return;
  RefreshArrows();
  // After ClearEntries the event and the arrows still work, but the entries left in the row keep
  // their scales.
  if (entries_.empty() || !container) return;
  // Every entry first drops to the other scale, then the centred one is raised. The reverse order
  // would shrink the centred entry again.
  for (const auto& child : container->Children()) {
    if (auto* other = dynamic_cast<BossEntry*>(child.get())) other->SetScale(otherScale);
  }
  if (entry) entry->SetScale(selectedScale);
}

std::string BossCarousel::DumpState() const {
  int32_t index = -1;
  if (container) container->FindCenteredChild(index);
  return "bosses=" + engine::FormatInt(static_cast<int64_t>(entries_.size())) + " centred=" + engine::FormatInt(index) +
         (ArrowsVisible() ? " arrows" : "");
}

// ---- the icon layer carousel ----

engine::Ref<IconLayerCarousel> IconLayerCarousel::BuildInto(engine::GameObject& root, float width) {
  auto carousel = root.AddComponent<IconLayerCarousel>();
  BuildParts(*carousel, root, width);
  return carousel;
}

void IconLayerCarousel::Init(int32_t layer, std::function<void(int32_t)> handler) {
  InitCommon();
  layer_ = layer;
  // Clearing first makes a repeated Init replace the handler instead of adding a second one. It
  // also drops listeners that others had added to the event.
  LayerMoved.Clear();
  if (handler) LayerMoved += engine::Delegate<void(int32_t)>(std::move(handler));
}

void IconLayerCarousel::SetItems(const std::vector<IconLayerEntry>& entries) {
  // Not ready while the row is built: a Moved event raised by the layout or by the centring below
  // must not reach LayerMoved as if the player had chosen.
  ready_ = false;
  entries_ = entries;
  items_.clear();
  if (container) {
    container->Clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      auto item = MakeIconItem(entries_[i], static_cast<int32_t>(i));
      container->AddChild(item, true);
      // Item i always comes from entry i. SelectIndex and GetCurrentIndex rely on this match,
      // whatever order the row takes later.
      items_.push_back(item);
      if (auto* colour = dynamic_cast<IconColorItem*>(item.get())) {
        // The cast succeeds only for items that MakeIconItem made from a colour pair, so this
        // std::get cannot meet the other alternative.
        colour->SetData(std::get<ColourPair>(entries_[i]), container);
      } else if (auto* image = dynamic_cast<IconImageItem*>(item.get())) {
        image->SetData(std::any(std::get<IconEntry>(entries_[i])), container);
      }
    }
    container->ApplyPendingLayout();
    container->ForceLayout();
    container->MoveToMiddle(kSelectEase, 0.0f);
  }
  ready_ = true;
}

void IconLayerCarousel::RefreshArrows() { SetArrowsVisible(true); }

// Centres an entry at once without raising LayerMoved; a caller that wants the handler to run can
// follow with NotifyCentered. An index out of range is clamped: with five items, 9 selects 4 and
// -2 selects 0.
void IconLayerCarousel::SelectIndex(int32_t index) {
  ready_ = false;
  const int32_t n = static_cast<int32_t>(items_.size());
  if (container && n > 0) {
    // An item at either end of the row gets a neighbour on its outer side before it is
    // centred. Its place in the row counts, not its index: earlier selections rotated the row.
    const int32_t clamped = std::clamp(index, 0, n - 1);
    const auto& item = items_[static_cast<std::size_t>(clamped)];
    // With spacers, child 0 is a spacer and the items start at place 1. An item at place 1 then
    // counts as first and the row rotates by 1; an item at the last place rotates it by -1.
    const int32_t first = container->HasSpacers() ? 1 : 0;
    const int32_t place = item ? item->transform()->GetSiblingIndex() : first;
    if (n > 1 && place <= first) {
      container->Rotate(1);
      container->StopMove();
    } else if (n > 1 && place >= container->GetLastChildSiblingIndex()) {
      container->Rotate(-1);
      container->StopMove();
    }
    // The row may just have been rotated, so positions are refreshed before the move uses them.
    container->ForceLayout();
    container->MoveToChild(engine::Ref<PanelBase>(item.get()), kSelectEase, 0.0f);
  }
  ready_ = true;
}

// Dragging, tapping and stepping are three separate ways to move the row, so all three are
// switched together. The container's enabled flag doubles as the stored state that IsInteractable
// reads.
void IconLayerCarousel::SetInteractable(bool interactable) {
  if (container) container->set_enabled(interactable);
  for (const auto& item : items_) {
    if (item) item->set_interactable(interactable);
  }
  for (const auto& arrow : {firstArrow, secondArrow}) {
    if (arrow) arrow->set_interactable(interactable);
  }
}

bool IconLayerCarousel::IsInteractable() const { return !container || container->enabled(); }

// Goes the same way as a real move: Moved, OnMoved, then LayerMoved if the carousel is ready.
void IconLayerCarousel::NotifyCentered() {
  if (container) container->RaiseMoved();
}

// Matches the item itself, not its place, because rotations make the row's order differ from the
// entries' order.
int32_t IconLayerCarousel::GetCurrentIndex() const {
  if (!container || items_.empty()) return -1;
  const engine::Ref<PanelBase> centred = container->FindNearestChild();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == centred.get()) return static_cast<int32_t>(i);
  }
  return -1;
}

void IconLayerCarousel::OnMoved(const engine::Ref<PanelBase>& centred) {
  // A move without a centred item (no items) does nothing.
  if (!centred) return;
  // Only the notification depends on readiness. Arrows and scales are updated for silent moves
  // too, so a selection made by code still looks right.
  if (ready_) LayerMoved.Invoke(layer_);
  RefreshArrows();
  for (const auto& item : items_) {
    if (!item) continue;
    const float scale = item.get() == centred.get() ? selectedScale : otherScale;
    if (auto* colour = dynamic_cast<IconColorItem*>(item.get())) colour->SetScale(scale);
    if (auto* image = dynamic_cast<IconImageItem*>(item.get())) image->SetScale(scale);
  }
}

std::string IconLayerCarousel::DumpState() const {
  return "layer=" + engine::FormatInt(layer_) + " items=" + engine::FormatInt(get_ItemCount()) +
         " current=" + engine::FormatInt(GetCurrentIndex()) + (IsInteractable() ? "" : " locked");
}

}  // namespace riposte
