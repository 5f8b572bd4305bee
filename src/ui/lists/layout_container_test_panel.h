#pragma once
// A developer panel for trying layout containers in a test scene: it holds several containers
// and shows one at a time, fills the shown one with numbered items from a prefab, empties it,
// scrolls it item by item, flips the loop and snap settings of all of them and shows the two
// settings, and can repeat one operation on the job runner. Developer mode only: the developer
// commands open it; no game screen does.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"

namespace riposte {

class LayoutContainerTestPanel : public engine::MonoBehaviour {
 public:
  struct Entry {
    engine::Ref<engine::GameObject> root;
    engine::Ref<LayoutContainer> container;
  };
  // The buttons, one per operation.
  enum Operation {
    kNext = 0, kAddItem, kAddFive, kAddTen, kClear, kMoveNext, kMovePrevious, kToggleLoop, kToggleSnap,
    kStartRepeat, kStopRepeat, kOperationCount
  };
  static constexpr const char* kItemPrefix = "Item";
  static constexpr const char* kTextMarker = "label";
  static constexpr const char* kNumberPrefix = "Item ";
  static constexpr const char* kSnapPrefix = "Snap: ";
  static constexpr const char* kLoopPrefix = "Loop: ";
  static constexpr const char* kOnText = "on";
  static constexpr const char* kOffText = "off";

  std::vector<Entry> entries;
  engine::Ref<PanelBase> itemPrefab;
  std::array<engine::Ref<engine::Button>, kOperationCount> buttons;
  engine::Ref<LabelAlias> snapLabel;
  engine::Ref<LabelAlias> loopLabel;
  int moveEase = LayoutContainer::kLinearEase;
  float moveDuration = 0.2f;
  float repeatInterval = 0.5f;

  void Start() override;
  engine::Ref<LayoutContainer> GetCurrentContainer() const;
  int CurrentIndex() const { return current_; }
  void NextContainer();
  void AddItem();
  void AddFive();
  void AddTen();
  void ClearItems();
  void MoveBy(int items);
  void MoveNext() { MoveBy(1); }
  void MovePrevious() { MoveBy(-1); }
  void ToggleLoop();
  void ToggleSnap();
  void RefreshLabels();
  // Repeats AddItem every interval until stopped.
  void StartAutoRepeat();
  void StopAutoRepeat();
  bool IsRepeating() const { return static_cast<bool>(repeat_); }

 private:
  int current_ = -1;
  engine::Routine repeat_;
};

}  // namespace riposte
