#pragma once
// The list scroller view as far as the list views need it: its data source and the cells it
// shows by item index.
#include <map>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "ui/ui_behaviour_base.h"

namespace riposte {

class ScrollerView;

// What feeds a list scroller view; the screens implement it.
class IScrollerDataSource {
 public:
  virtual ~IScrollerDataSource() = default;
  virtual int GetItemCount(ScrollerView& view) {
    (void)view;
    return 0;
  }
};

// The base of the cells a list scroller view shows.
class ScrollerCell : public UiBehaviourBase {
 public:
  int itemIndex = -1;
};

class ScrollerView : public engine::MonoBehaviour {
 public:
  IScrollerDataSource* get_DataSource() const { return data_source_; }
  IScrollerDataSource* DataSource() const { return data_source_; }
  void SetDataSource(IScrollerDataSource* source) { data_source_ = source; }

  // The cell shown for the item index; null when none is (or it was destroyed).
  engine::Ref<ScrollerCell> GetCellAt(int index) const;
  // The view's cell for an index (the shown range as the view lays it out).
  void SetCellAt(int index, const engine::Ref<ScrollerCell>& cell);
  void ClearCells() { cells_.clear(); }

 private:
  IScrollerDataSource* data_source_ = nullptr;
  std::map<int, engine::Ref<ScrollerCell>> cells_;
};

}  // namespace riposte
