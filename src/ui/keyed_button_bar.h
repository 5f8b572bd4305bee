/*
 * Matches buttons to keys by their index in two parallel lists and drives clicks, badges,
 * visibility and interactivity through them. Setup comes first and wires the clicks. Show and Hide
 * then switch buttons on and off, record the hidden ones by instance id and, where wrapping is
 * possible, move buttons into or out of container items. Arrange comes last and chooses between
 * the scrolling container and the plain row; once it has done so, further Show, Hide or Arrange
 * calls log an error and still run.
 */
#pragma once
// A row of badge buttons bound to the values of a key type: a click calls OnKeyClicked with the
// button's key; keys are shown, hidden, enabled and disabled one by one or all together; each
// badge shows a per-key count. With a scrolling container and an item prefab, shown buttons are
// moved into container items so that a long row scrolls; a short row falls back to the plain
// row when the screen arranges the bar.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "platform/engine/object.h"
#include "platform/engine/vector2.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/badge_button.h"
#include "ui/lists/button_list_item.h"
#include "ui/lists/layout_container.h"
#include "ui/ui_behaviour_base.h"

namespace riposte {

// Keeps the parts that do not depend on the key type out of the template.
class KeyedButtonBarBase : public UiBehaviourBase {
 public:
  static constexpr const char* kAlreadyArranged = "The button bar is already arranged";
  // The container's move kind and duration of the show and hide moves.
  static constexpr int32_t kMiddleMoveKind = 8;
};

// TKey must be copyable and comparable with ==: look-ups compare by value, and each click handler
// keeps its own copy of the key.
template <class TKey>
class KeyedButtonBar : public KeyedButtonBarBase {
 public:
  // Set in the scene.
  int32_t scrollThreshold = 9;
  float moveDuration = 0.3f;
  int32_t moveMode = 5;
  engine::Vector2 itemSize{0.0f, 0.0f};
  engine::Ref<engine::Component> buttonParent;
  engine::Ref<LayoutContainer> container;
  engine::Ref<ButtonListItem> itemPrefab;
  std::vector<engine::Ref<BadgeButton>> buttons;
  std::vector<TKey> keys;

  // The short click sound; concrete bars call it first.
  virtual void OnKeyClicked(const TKey& key) {
    (void)key;
    SoundCues::Play2(1.0f);
  }
  // Setup already calls this through RefreshBadges, so a concrete bar needs its counts ready
  // before then.
  virtual int32_t GetBadgeCount(const TKey& key) = 0;
  // Evaluated afresh on each call. An override must not answer true without a container, because
  // showing, hiding and arranging then use it unchecked.
  virtual bool CanWrap() const { return container && itemPrefab; }

  const std::vector<engine::Ref<BadgeButton>>& Buttons() const { return buttons; }
  const std::vector<TKey>& Keys() const { return keys; }
  const engine::Ref<engine::Component>& ButtonParent() const { return buttonParent; }
  int32_t Count() const { return static_cast<int32_t>(buttons.size()); }
  // Knows only buttons hidden through this bar; one that is merely inactive in the scene does not
  // count.
  bool IsHidden(const engine::Ref<BadgeButton>& button) const {
    return button && hidden_.count(button->GetInstanceID()) > 0;
  }
  bool IsArranged() const { return arranged_; }

  // With duplicate keys the first match wins, whereas Show, Hide, Enable and Disable act on every
  // match.
  engine::Ref<BadgeButton> FindButton(const TKey& key) const {
    for (size_t i = 0; i < buttons.size() && i < keys.size(); ++i) {
      if (keys[i] == key) return buttons[i];
    }
    return nullptr;
  }

  // Run it once per bar, since each run adds another click listener to every wired button. Buttons
  // beyond the last key get neither a listener nor a badge.
  void Setup() override {
    UiBehaviourBase::Setup();
    if (container) {
      container->Rebuild();
      container->gameObject()->SetActive(CanWrap());
    }
    if (keys.size() < buttons.size()) Log::Error("The button bar has fewer keys than buttons");
    for (size_t i = 0; i < buttons.size() && i < keys.size(); ++i) WireButton(buttons[i], keys[i]);
    RefreshBadges();
  }

  void WireButton(const engine::Ref<BadgeButton>& button, TKey key) {
    if (!button) return;
    engine::Ref<KeyedButtonBar> self(this);
    // The key is captured by copy, so later edits to keys do not change what a wired button
    // reports. The bar reference is tested again at click time, and an empty one makes the click
    // do nothing.
    button->onClick().AddListener([self, key] {
      if (self) self->OnKeyClicked(key);
    });
  }

  bool IsWrapped(const engine::Ref<BadgeButton>& button) const { return static_cast<bool>(ItemOf(button)); }

  // Does nothing for a button that already has an item, so showing it twice is harmless. Callers
  // check CanWrap first.
  void Wrap(const engine::Ref<BadgeButton>& button) {
    if (!button || IsWrapped(button)) return;
    engine::Ref<ButtonListItem> item = engine::Object::Instantiate(itemPrefab);
    if (!item) return;
    if (auto layout = button->template GetComponent<engine::LayoutElement>()) {
      layout->set_enabled(false);
      if (auto rect = engine::RefCast<engine::RectTransform>(button->transform())) {
        // With both anchors on one point, sizeDelta is the button's whole size, so itemSize has to
        // be set: its default of (0, 0) leaves no area.
        rect->set_sizeDelta(itemSize);
        rect->set_anchorMin(engine::Vector2(0.5f, 0.5f));
        rect->set_anchorMax(engine::Vector2(0.5f, 0.5f));
        rect->set_pivot(engine::Vector2(0.5f, 0.5f));
      }
    }
    engine::Ref<engine::Transform> parent = buttonParent ? buttonParent->transform() : engine::Ref<engine::Transform>();
    item->Setup(engine::Ref<engine::Button>(button.get()), parent, container, moveMode, moveDuration);
    container->AddChild(item, true);
    items_.push_back(item);
  }

  void Unwrap(const engine::Ref<BadgeButton>& button) {
    engine::Ref<ButtonListItem> item = ItemOf(button);
    if (!item) return;
    // ItemOf took the item from this same list, so the search finds it. The local reference is
    // still needed for the two calls below.
    items_.erase(std::find(items_.begin(), items_.end(), item));
    item->Unwire();
    container->RemoveChild(item);
    // Hands sizing back to the layout; the size, anchors and pivot given by Wrap are not restored
    // here.
    if (auto layout = button->template GetComponent<engine::LayoutElement>()) layout->set_enabled(true);
  }

  void Arrange() {
    if (!CanWrap()) return;
    CheckArranged();
    arranged_ = true;
    // With the default threshold of 9, nine children keep the scrolling container and eight fall
    // back to the plain row. The bar counts as arranged either way.
    if (container->ChildCount() >= scrollThreshold) return;
    for (const auto& button : buttons) Unwrap(button);
    for (int32_t i = 0; i < Count(); ++i) {
      const auto& button = buttons[static_cast<size_t>(i)];
      if (!button) continue;
      // Going up in list order puts the buttons back in their original sequence; an empty entry is
      // skipped but still uses up its index.
      button->transform()->SetSiblingIndex(i);
      // Activates every button not recorded as hidden, including one that was inactive without
      // going through Hide.
      button->gameObject()->SetActive(!IsHidden(button));
    }
    container->gameObject()->SetActive(false);
  }

  void ShowAll() { ShowWhere([](size_t) { return true; }); }
  void Show(const TKey& key) { ShowWhere([&](size_t i) { return i < keys.size() && keys[i] == key; }); }
  void HideAll() { HideWhere([](size_t) { return true; }); }
  void Hide(const TKey& key) { HideWhere([&](size_t i) { return i < keys.size() && keys[i] == key; }); }

  void EnableAll() { SetInteractableWhere([](size_t) { return true; }, true); }
  void Enable(const TKey& key) {
    SetInteractableWhere([&](size_t i) { return i < keys.size() && keys[i] == key; }, true);
  }
  void DisableAll() { SetInteractableWhere([](size_t) { return true; }, false); }
  void Disable(const TKey& key) {
    SetInteractableWhere([&](size_t i) { return i < keys.size() && keys[i] == key; }, false);
  }

  void RefreshBadges() {
    if (Count() < 1) return;
    for (size_t i = 0; i < buttons.size() && i < keys.size(); ++i) {
      if (buttons[i]) buttons[i]->SetBadgeCount(GetBadgeCount(keys[i]));
    }
  }

  // The first usable button from `from` up; fallback when none.
  int32_t NextActive(int32_t from, int32_t fallback) const {
    // A negative start is raised to 0; a start past the end skips the loop and gives the fallback.
    for (int32_t i = std::max(from, 0); i < Count(); ++i) {
      if (Usable(i)) return i;
    }
    return fallback;
  }
  // The first usable button from `from` down; a `from` at or past the end starts at the last
  // button.
  int32_t PrevActive(int32_t from, int32_t fallback) const {
    // In an empty bar the start is at most -1, so the loop never runs.
    for (int32_t i = std::min(from, Count() - 1); i >= 0; --i) {
      if (Usable(i)) return i;
    }
    return fallback;
  }

 private:
  engine::Ref<ButtonListItem> ItemOf(const engine::Ref<BadgeButton>& button) const {
    if (!button) return nullptr;
    engine::Ref<engine::Button> asButton(button.get());
    for (const auto& item : items_) {
      if (item && item->HasButton(asButton)) return item;
    }
    return nullptr;
  }

  // Only reports; the caller carries on with its work.
  void CheckArranged() const {
    if (arranged_) Log::Error(kAlreadyArranged);
  }

  // The index must be in range. Tests the button's own active flag, so an inactive parent does not
  // make it unusable.
  bool Usable(int32_t i) const {
    const auto& button = buttons[static_cast<size_t>(i)];
    return button && button->gameObject()->activeSelf() && button->enabled() && button->interactable();
  }

  template <class Pred>
  void ShowWhere(Pred matches) {
    CheckArranged();
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& button = buttons[i];
      if (!button || !matches(i)) continue;
      button->gameObject()->SetActive(true);
      if (CanWrap()) Wrap(button);
      hidden_.erase(button->GetInstanceID());
    }
    // Runs once after the loop, when the container already holds its final set of items, even if
    // nothing matched.
    if (CanWrap()) container->MoveToMiddle(kMiddleMoveKind, 0.0f);
  }

  template <class Pred>
  void HideWhere(Pred matches) {
    CheckArranged();
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& button = buttons[i];
      if (!button || !matches(i)) continue;
      button->gameObject()->SetActive(false);
      // Needs no CanWrap test, because Unwrap returns at once for a button without an item.
      Unwrap(button);
      hidden_.insert(button->GetInstanceID());
    }
    if (CanWrap()) container->MoveToMiddle(kMiddleMoveKind, 0.0f);
  }

  // Leaves visibility and wrapping alone, so it may also be used after Arrange without an error
  // being logged.
  template <class Pred>
  void SetInteractableWhere(Pred matches, bool on) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i] && matches(i)) buttons[i]->set_interactable(on);
    }
  }

  // Arrange reads this to keep hidden buttons inactive when it rebuilds the plain row.
  std::set<int32_t> hidden_;  // instance ids
  bool arranged_ = false;
  // At most one item per button: Wrap adds it, Unwrap takes it out.
  std::vector<engine::Ref<ButtonListItem>> items_;
};

// The name other code uses for the same bar.
template <class TKey>
using TabBarBase = KeyedButtonBar<TKey>;

}  // namespace riposte
