#pragma once
// The base of the collection screen's four tab lists: it feeds a list scroller with rows,
// keeps where the player left it (under the list's state key, for the process), and answers
// the focus moves of controller navigation. The active list holder forwards directional input
// and activation to whichever list has the focus. Main thread.
#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "screens/collection/pulse_cell.h"
#include "ui/lists/scroller_view.h"

namespace riposte {

class CollectionTabList;

// What the holder asks of a list. Directions: 0 the previous entry, 1 the next one, 2 and 3
// sideways inside a row.
class FocusList {
 public:
  virtual ~FocusList() = default;
  virtual bool IsFocused() const = 0;
  virtual void SetFocused(bool on) = 0;
  virtual engine::Ref<PulseCell> CurrentItem() = 0;
  virtual void Select(const engine::Ref<PulseCell>& item) = 0;
  // Whether something was selected.
  virtual bool Move(int direction) = 0;
  // Still scrolling: moves wait.
  virtual bool IsLocked() = 0;
  // At the edge in that direction.
  virtual bool IsBlocked(int direction) = 0;
};

// A row of a tab list: it knows its list.
class CollectionRowCell : public ScrollerCell {
 public:
  const engine::Ref<CollectionTabList>& List() const { return list_; }
  void SetList(const engine::Ref<CollectionTabList>& list) { list_ = list; }
  // Rebinding fills the row again from its data.
  void RefreshRow() { SetIndex(Index()); }

 private:
  engine::Ref<CollectionTabList> list_;
};

class CollectionTabList : public engine::MonoBehaviour,
                          public IScrollerDataSource,
                          public IScrollerListener,
                          public FocusList {
 public:
  static constexpr float kAnimatedJumpSeconds = 0.3f;
  static constexpr float kLockShare = 0.45f;

  // Set in the prefab.
  engine::Ref<ScrollerView> scroller;
  engine::Ref<engine::GameObject> cellPrefab;

  // The key its position is kept under.
  virtual std::string StateKey() const = 0;
  virtual void Init();
  virtual void Shutdown();
  // Each time the screen shows this list's tab, before the tab counts are refreshed.
  virtual void OnTabShown() {}
  virtual void BuildRows() = 0;
  virtual void OnCellFocused(const engine::Ref<ScrollerCell>& cell);
  virtual bool FocusById(const std::string& id, float duration) = 0;

  void Rebuild();
  void RefreshVisibleCells();
  void OnScrollerFocus();
  void SaveFocus();
  void RestoreFocus();
  void JumpTo(int index, float duration);
  void JumpToFirst(float duration);
  void JumpToLast(float duration);
  bool JumpToNext(float duration);
  bool JumpToPrevious(float duration);
  void JumpToIndexAnimated(ScrollerView& view, int index);
  engine::Ref<ScrollerCell> NextCell(const engine::Ref<ScrollerCell>& cell) const;
  engine::Ref<ScrollerCell> PreviousCell(const engine::Ref<ScrollerCell>& cell) const;
  // The row of the current item, else the scroller's focused cell.
  engine::Ref<ScrollerCell> CurrentCell();
  template <class T>
  engine::Ref<T> GetCurrentCell() {
    engine::Ref<ScrollerCell> cell = CurrentCell();
    T* typed = cell ? dynamic_cast<T*>(cell.get()) : nullptr;
    return engine::Ref<T>(typed);
  }
  bool SelectPrevious();
  bool SelectNext();
  bool IsScrolledPastMiddle();
  bool IsAtFirst() const;
  bool IsAtLast() const;
  int FocusedIndex() const { return focused_index_; }
  int Count() { return scroller ? scroller->GetItemCount() : 0; }

  // The selectable view of a row; the base takes the row's first pulse cell.
  virtual engine::Ref<PulseCell> ItemOf(const engine::Ref<ScrollerCell>& cell) const;

  // FocusList.
  bool IsFocused() const override { return focused_; }
  void SetFocused(bool on) override { focused_ = on; }
  engine::Ref<PulseCell> CurrentItem() override;
  void Select(const engine::Ref<PulseCell>& item) override { SetCurrentItem(item); }
  virtual void SetCurrentItem(const engine::Ref<PulseCell>& item) { current_item_ = item; }
  bool Move(int direction) override;
  bool IsLocked() override { return IsScrolledPastMiddle(); }
  bool IsBlocked(int direction) override;
  virtual bool MoveSideways(int direction) {
    (void)direction;
    return false;
  }
  virtual bool IsBlockedSideways(int direction) {
    (void)direction;
    return true;
  }

  // IScrollerListener: a cell's action scrolls to it.
  void OnCellAction(ScrollerView& view, int index) override { JumpToIndexAnimated(view, index); }
  void OnCellAlternateAction(ScrollerView&, int) override {}
  void OnCenteredCellAction(ScrollerView&, int) override {}

  void OnDestroy() override;

 protected:
  // The height of the cell prefab's rectangle, measured once it is above 0.
  float PrefabCellHeight();

 private:
  void HandleFocusedCell(engine::Ref<ScrollerCell> cell) { OnCellFocused(cell); }

  int focused_index_ = 0;
  bool focused_ = false;
  engine::Ref<PulseCell> current_item_;
  bool subscribed_ = false;
  float prefab_cell_height_ = 0.0f;
};

class ActiveListHolder : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNoListText = "Collection: no list holds the focus";

  const engine::Ref<CollectionTabList>& ActiveList() const { return list_; }
  // The old list loses the focus before the new one gains it.
  void SetActiveList(const engine::Ref<CollectionTabList>& list);
  // None without a list (logged).
  engine::Ref<PulseCell> CurrentItem();
  void Select(const engine::Ref<PulseCell>& item);
  bool IsBlocked(int direction) const;
  // The sound first, so a list without a current item still plays it.
  void ActivateCurrent(bool withSound);
  // Locked or at the edge: nothing; else the sound and the list's move. A failure is logged
  // and nothing moves.
  void MoveInDirection(int direction);

 private:
  engine::Ref<CollectionTabList> list_;
};

}  // namespace riposte
