#pragma once
// A sample window built by code, showing the interface's building blocks together: a title in a
// vertical gradient, a body with an inline icon, a line tag and a rich-text tag, two styled
// buttons with their controller hints, a layout container of 12 panels, a list scroller of 200
// cells, a clan emblem with its level badge, page buttons, a container of five slots kept full
// by a filler, a scroll list whose dragging can be blocked, a feed of striped rows, a count
// badge, an option selector with its arrows and an info box sized to its texts. The tests
// open it, compare its tree and draw its picture; developers open it to look at the widgets.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "ui/lists/layout_container.h"
#include "ui/lists/scroller_view.h"
#include "ui/text/text_ex.h"
#include "ui/internal/lists/layout_filler.h"
#include "ui/internal/widgets/control_hint_button.h"
#include "ui/widgets/count_badge.h"
#include "ui/widgets/feature_panels.h"
#include "ui/widgets/selectors.h"
#include "ui/widgets/emblem_view.h"
#include "ui/internal/widgets/gated_widgets.h"
#include "ui/internal/widgets/page_buttons.h"
#include "ui/widgets/ui_button.h"

namespace riposte {

class SampleWindow : public engine::MonoBehaviour, public IScrollerDataSource, public RowListModel {
 public:
  static constexpr const char* kPrefabPath = "ui/sample_window";
  static constexpr const char* kObjectName = "SampleWindow";
  static constexpr const char* kTitle = "Sample window";
  static constexpr const char* kBody =
      "Collect <icon folder=ui sprite=icon extent=32> and <line>rare gems</line> <b>today</b>!";
  static constexpr int kPanels = 12;
  static constexpr int kCells = 200;
  static constexpr float kCellSize = 40.0f;
  static constexpr const char* kEmblemCode = "1,2";
  static constexpr int kEmblemLevel = 7;
  static constexpr int kSlots = 5;
  static constexpr int kSlotsFilled = 3;
  static constexpr int kGatedRows = 6;
  static constexpr float kSlotSize = 36.0f;
  static constexpr float kSlotSpacing = 8.0f;
  static constexpr int kFeedKey = 1;
  static constexpr int kBadgeCount = 3;
  static constexpr const char* kInfoTitle = "sample_tip_title";
  static constexpr const char* kInfoBody = "sample_tip_body";

  // Registers the prefab under kPrefabPath (once is enough; again replaces it).
  static void RegisterPrefab();
  // A new window under the parent, built and filled.
  static engine::Ref<SampleWindow> Open(const engine::Ref<engine::Transform>& parent);

  int GetItemCount(ScrollerView& view) override;
  float GetCellSize(ScrollerView& view, int index) override;
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override;

  // Set by the builder.
  engine::Ref<TextEx> title;
  engine::Ref<TextEx> body;
  engine::Ref<UiButton> okButton;
  engine::Ref<UiButton> cancelButton;
  engine::Ref<LayoutContainer> panels;
  engine::Ref<ScrollerView> scroller;
  engine::Ref<ControlHintButton> hintButton;
  engine::Ref<EmblemView> emblem;
  engine::Ref<PageButtons> pager;
  engine::Ref<LayoutContainer> slots;
  engine::Ref<LayoutFiller> filler;
  engine::Ref<DragGateScrollRect> gatedList;
  engine::Ref<RowListPanel> feed;
  engine::Ref<CountBadge> badge;
  engine::Ref<OptionCycler> selector;
  engine::Ref<InfoBox> info;

  const std::vector<RowItem>* GetList(int32_t key) const override { return key == kFeedKey ? &feedItems_ : nullptr; }

  void Start() override;

 private:
  void Fill();
  bool filled_ = false;
  std::vector<RowItem> feedItems_;
};

// One row of the sample window's feed: a line of text.
class SampleFeedRow : public RowView {
 public:
  engine::Ref<TextEx> label;
  void Setup(const RowItem& item) override;
};

// One row of the sample window's scroller: its label shows the row number.
class SampleRowCell : public ScrollerCell {
 public:
  engine::Ref<TextEx> label;

 protected:
  void OnRefresh() override;
};

}  // namespace riposte
