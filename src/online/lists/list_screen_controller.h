#pragma once
// The list screen's composite: a snapping list of map views that slides in and out of view,
// with a row of buttons underneath (one per listed map, a marker on the current one, glows on
// maps with something ready). A row button scrolls the list to its map. The list's events and
// the slide's completions come out as the controller's own four events.
#include <string>

#include "online/lists/item_row_view.h"
#include "online/lists/snap_list_panel.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "ui/lists/slide_panel.h"
#include "ui/popup_base.h"

namespace riposte {

class ListScreenController : public PopupBase {
 public:
  // Frames a scroll takes per index stepped, and at most.
  static constexpr float kFramesPerStep = 20.0f;
  static constexpr float kMaxScrollFrames = 50.0f;

  ListScreenController();

  engine::Ref<SlidePanel> slidePanel;
  engine::Ref<SnapListPanel> listPanel;
  engine::Ref<ItemRowView> itemRow;
  // The delayed sound of a selection: its delay and whether it is still to play.
  float soundDelay = 0.0f;
  bool soundPending = false;
  // Plays the selection sound once the delay has passed, unless one is still to play. A routine
  // stopped before it plays leaves the flag set, so no later sound plays.
  void PlaySoundSoon();
  engine::Routine SoundAfterDelay();

  engine::Event<MapNodePtr> NodeSelected;
  engine::Event<engine::Ref<NodeMapPanel>> CurrentChanged;
  engine::Event<> Opened;
  engine::Event<> Closed;

  // The caption of the list; every concrete controller answers its own.
  virtual std::string CaptionText() const = 0;
  virtual void SetViewsColor(float r, float g, float b, float a);
  // True only for the single-map panel.
  virtual bool IsSingleMap() const { return false; }

  void SetListVisible(bool visible);
  // The list's scrolling and its markers take input exactly when on.
  void SetListEnabled(bool on);
  void SetRowVisible(bool visible);
  void SetRowElementsVisible(bool visible);
  bool Open();
  bool Close();
  void SnapOpen();
  void SnapClosed();
  bool IsTweening() const { return slidePanel && slidePanel->IsTweening(); }
  bool IsShowing() const { return slidePanel && slidePanel->IsShowing(); }
  bool IsHiding() const { return slidePanel && slidePanel->IsHiding(); }
  bool IsOpen() const { return slidePanel && slidePanel->IsShown(); }
  bool IsClosed() const { return slidePanel && slidePanel->IsHidden(); }

  void Refresh();
  void RebuildRow();
  void RefilterRow();
  void ClearList();
  void UpdateRow();
  void SelectRow(int index, const std::string& captionText);
  void SelectIndex(int index);
  void Step(int delta);
  // The seconds a scroll from the row's selected index to the index takes.
  float ScrollSeconds(int index) const;

  engine::Ref<NodeMapPanel> ViewAt(int index) const;
  void ScrollTo(int index, float duration);
  int CurrentIndex() const;
  engine::Ref<NodeMapPanel> CurrentView() const;
  int IndexOfView(const engine::Ref<NodeMapPanel>& view) const;
  int IndexOfMapName(const std::string& name) const;
  void ScrollToNode(const MapNodePtr& node, float duration);
  bool ContainsNode(const MapNodePtr& node) const;
  bool ContainsView(const engine::Ref<NodeMapPanel>& view) const;
  void MoveSelection(float x, float y);
  int Count() const;

  // Picks the first highlighted node of the map on the view, without notice.
  static void SelectHighlightedNode(NodeMapPanel& view);
  static void PreselectFeatured(NodeMapPanel& view) { SelectHighlightedNode(view); }

 protected:
  void OnFirstShow() override;
  void OnRelease() override;

 private:
  void OnListNode(MapNodePtr node) { NodeSelected.Invoke(node); }
  void OnListCurrent(engine::Ref<NodeMapPanel> view) { CurrentChanged.Invoke(view); }
  void OnSlideShown();
  void OnSlideHidden();
  void OnRowClicked(std::int32_t index) { SelectIndex(index); }
};

// The controller of the list screen's own list: its caption is a fixed text.
class FixedListScreenController : public ListScreenController {
 public:
  static constexpr const char* kCaption = "list_caption";
  std::string CaptionText() const override { return kCaption; }
};

// One page of the online list: a single map that does not scroll, named after its group.
class OnlineListScreenController : public FixedListScreenController {
 public:
  static constexpr const char* kPagePrefix = "Page_";
  bool IsSingleMap() const override { return true; }
  // Shows the group's map (made ready first when the page has not been shown yet).
  void SetGroup(const EntryGroupPtr& group);
  const EntryGroupPtr& Group() const { return group_; }
  std::string PageName() const;

 private:
  EntryGroupPtr group_;
};

}  // namespace riposte
