/*
 * Runs one page of maps by tying together a sliding panel, a snapping list and a row of buttons.
 * Opening and closing only start the slide; the panel's Shown and Hidden events finish the job and
 * are passed on as Opened and Closed. Choosing a map goes through SelectIndex, which scrolls the
 * list and may select a node on the map. Any of the three parts may be missing, and the methods
 * then skip it or return a neutral value. The online variant shows a single group in the same
 * frame.
 */
#include "online/lists/list_screen_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/sound/sound_cues.h"
#include "foundation/job_runner.h"
#include "platform/engine/time.h"

namespace riposte {

ListScreenController::ListScreenController() {
  // Gives each event a listener that does nothing, so its list is not empty before anyone
  // subscribes.
  NodeSelected.Add(engine::Delegate<void(MapNodePtr)>([](MapNodePtr) {}));
  CurrentChanged.Add(engine::Delegate<void(engine::Ref<NodeMapPanel>)>([](engine::Ref<NodeMapPanel>) {}));
  Opened.Add(engine::Delegate<void()>([] {}));
  Closed.Add(engine::Delegate<void()>([] {}));
}

void ListScreenController::OnFirstShow() {
  PopupBase::OnFirstShow();
  if (listPanel) {
    // Comes before the slide panel's Bind, which needs the content list that Init makes.
    listPanel->Init(IsSingleMap());
    listPanel->NodeSelected.Add(this, &ListScreenController::OnListNode);
    listPanel->CurrentChanged.Add(this, &ListScreenController::OnListCurrent);
  }
  if (slidePanel) {
    slidePanel->Bind(listPanel, listPanel ? engine::Ref<engine::Component>(listPanel->ContentList())
                                          : engine::Ref<engine::Component>());
    slidePanel->Shown.Add(this, &ListScreenController::OnSlideShown);
    slidePanel->Hidden.Add(this, &ListScreenController::OnSlideHidden);
  }
  if (itemRow) {
    itemRow->Init();
    itemRow->ItemClicked.Add(this, &ListScreenController::OnRowClicked);
  }
  SetRowVisible(true);
}

// Mirrors OnFirstShow: a handler added there needs its removal here, or the part would go on
// calling a released page.
void ListScreenController::OnRelease() {
  PopupBase::OnRelease();
  if (listPanel) {
    listPanel->NodeSelected.Remove(this, &ListScreenController::OnListNode);
    listPanel->CurrentChanged.Remove(this, &ListScreenController::OnListCurrent);
  }
  if (slidePanel) {
    slidePanel->Shown.Remove(this, &ListScreenController::OnSlideShown);
    slidePanel->Hidden.Remove(this, &ListScreenController::OnSlideHidden);
  }
  if (itemRow) itemRow->ItemClicked.Remove(this, &ListScreenController::OnRowClicked);
}

void ListScreenController::SetViewsColor(float r, float g, float b, float a) {
  if (!listPanel) return;
  for (const auto& view : listPanel->Views()) {
    if (view) view->SetBackgroundColor(r, g, b, a);
  }
}

void ListScreenController::SetListVisible(bool visible) {
  if (listPanel) listPanel->gameObject()->SetActive(visible);
}

void ListScreenController::SetListEnabled(bool on) {
  if (listPanel) listPanel->SetInteractive(on);
}

void ListScreenController::SetRowVisible(bool visible) {
  if (itemRow) itemRow->gameObject()->SetActive(visible);
}

void ListScreenController::SetRowElementsVisible(bool visible) {
  if (itemRow) itemRow->SetVisible(visible);
}

bool ListScreenController::Open() {
  SetListVisible(true);
  if (!slidePanel || !slidePanel->Show()) return false;
  // Scrolling is off while the page moves; OnSlideShown turns it on again. If the panel shows
  // without a tween, scrolling is left as it is.
  if (listPanel && slidePanel->IsTweening()) listPanel->SetScrollEnabled(false);
  return true;
}

bool ListScreenController::Close() {
  if (!slidePanel || !slidePanel->Hide()) return false;
  if (slidePanel->IsTweening()) {
    // The list must stay visible while it slides out; OnSlideHidden switches it off at the end.
    SetListVisible(true);
    if (listPanel) listPanel->SetScrollEnabled(false);
  }
  return true;
}

void ListScreenController::SnapOpen() {
  SetListVisible(true);
  // Sets directly what Open leaves to the end of its slide, as no tween is started here.
  if (listPanel) listPanel->SetScrollEnabled(true);
  if (slidePanel) slidePanel->SnapShown();
  SetRowVisible(true);
}

void ListScreenController::SnapClosed() {
  if (listPanel) listPanel->SetScrollEnabled(false);
  if (slidePanel) slidePanel->SnapHidden();
  SetRowVisible(false);
  SetListVisible(false);
}

void ListScreenController::OnSlideShown() {
  // Before the event, so that listeners find the list ready to scroll.
  if (listPanel) listPanel->SetScrollEnabled(true);
  Opened.Invoke();
}

void ListScreenController::OnSlideHidden() {
  // Raised while the list is still active; it is switched off only after the listeners have run.
  Closed.Invoke();
  SetListVisible(false);
}

void ListScreenController::Refresh() {
  if (listPanel) listPanel->ReloadMaps();
  RebuildRow();
}

void ListScreenController::RebuildRow() {
  if (!listPanel || !itemRow) return;
  // One snapshot gives both the number of buttons and the maps to filter by, so button i belongs
  // to view i.
  const auto views = listPanel->Views();
  itemRow->ClearItems();
  itemRow->LayoutItems(static_cast<int>(views.size()));
  itemRow->Filter(views);
}

void ListScreenController::RefilterRow() {
  // Updates the existing buttons without making new ones, so the views must still match the last
  // RebuildRow.
  if (listPanel && itemRow) itemRow->Filter(listPanel->Views());
}

void ListScreenController::ClearList() {
  if (listPanel) listPanel->ClearViews();
}

void ListScreenController::UpdateRow() {
  if (itemRow) itemRow->Step();
}

void ListScreenController::SelectRow(int index, const std::string& captionText) {
  if (itemRow) itemRow->Select(index, captionText);
}

// Time grows with the distance from the row's selected button, up to a cap, and is cut to whole
// frames at 60 per second. Going from 1 to 4 takes three steps' worth of frames; staying put takes
// 0 seconds.
float ListScreenController::ScrollSeconds(int index) const {
  const int from = itemRow ? itemRow->SelectedIndex() : 0;
  const float frames = std::min(kMaxScrollFrames, kFramesPerStep * static_cast<float>(std::abs(from - index)));
  return static_cast<float>(static_cast<int>(frames)) / 60.0f;
}

void ListScreenController::SelectIndex(int index) {
  const float seconds = ScrollSeconds(index);
  // There is no wrapping: with 5 maps only 0 to 4 are accepted, and other indexes neither scroll
  // nor play a sound.
  if (index < 0 || index >= Count()) return;
  const auto view = ViewAt(index);
  ScrollTo(index, seconds);
  if (!view) return;
  if (const auto& map = view->Map(); map && MapHighlights::HasOpenPlayableNode(*map) &&
                                     MapHighlights::HighlightedNode(*map)) {
    SelectHighlightedNode(*view);
  }
  SoundCues::Play2(1.0f);
}

void ListScreenController::SelectHighlightedNode(NodeMapPanel& view) {
  if (!view.Map()) return;
  // The node may differ from the one HighlightedNode finds, since this search also accepts nodes
  // that are not open. If it finds none, the selection stays unchanged.
  if (auto node = MapHighlights::FirstNamedReadyNode(*view.Map())) view.SelectById(node->GetId());
}

// Stepping back from 0 gives -1, which SelectIndex ignores.
void ListScreenController::Step(int delta) { SelectIndex((itemRow ? itemRow->SelectedIndex() : 0) + delta); }

engine::Ref<NodeMapPanel> ListScreenController::ViewAt(int index) const {
  return listPanel ? listPanel->ViewAt(index) : engine::Ref<NodeMapPanel>();
}
void ListScreenController::ScrollTo(int index, float duration) {
  if (listPanel) listPanel->ScrollTo(index, duration);
}
// Without a list the answer is -1, the same as for a view or map name when there is no list to
// search.
int ListScreenController::CurrentIndex() const { return listPanel ? listPanel->CurrentIndex() : -1; }
engine::Ref<NodeMapPanel> ListScreenController::CurrentView() const {
  return listPanel ? listPanel->CurrentView() : engine::Ref<NodeMapPanel>();
}
int ListScreenController::IndexOfView(const engine::Ref<NodeMapPanel>& view) const {
  return listPanel ? listPanel->IndexOfView(view) : -1;
}
int ListScreenController::IndexOfMapName(const std::string& name) const {
  return listPanel ? listPanel->IndexOfMapName(name) : -1;
}
void ListScreenController::ScrollToNode(const MapNodePtr& node, float duration) {
  if (listPanel) listPanel->ScrollToNode(node, duration);
}
bool ListScreenController::ContainsNode(const MapNodePtr& node) const {
  return listPanel && listPanel->ContainsNode(node);
}
bool ListScreenController::ContainsView(const engine::Ref<NodeMapPanel>& view) const {
  return listPanel && listPanel->ContainsView(view);
}
void ListScreenController::MoveSelection(float x, float y) {
  if (listPanel) listPanel->MoveSelection(x, y);
}
int ListScreenController::Count() const { return listPanel ? static_cast<int>(listPanel->Views().size()) : 0; }

void ListScreenController::PlaySoundSoon() {
  // Calls made while a sound is waiting are dropped, so a burst of them plays it once.
  if (soundPending) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  // Set before the start: should the routine finish inside Start, setting it afterwards would
  // leave it stuck on true.
  soundPending = true;
  runner->Start(SoundAfterDelay());
}

engine::Routine ListScreenController::SoundAfterDelay() {
  // The page may be destroyed during the wait, so the reference is tested after each yield, before
  // any member is touched.
  const engine::Ref<ListScreenController> self(this);
  // Game time: the runner holds the wait while the game is paused.
  float remaining = soundDelay;
  // The small limit absorbs float rounding, which could otherwise cost an extra frame. A delay of
  // 0 plays without waiting.
  while (remaining >= 1e-7f) {
    co_yield nullptr;
    if (!self) co_return;
    remaining -= engine::Time::deltaTime();
  }
  SoundCues::Play6();
  soundPending = false;
}

void OnlineListScreenController::SetGroup(const EntryGroupPtr& group) {
  // The list is made by the first show; a page set before it is shown is made ready here.
  if (listPanel && !listPanel->Scroller()) Show();
  // The old views go first, then the new group is set, and the row is rebuilt last because it
  // counts the list's views.
  ClearList();
  group_ = group;
  if (listPanel) listPanel->SetSingleMap(group);
  RebuildRow();
}

std::string OnlineListScreenController::PageName() const {
  if (!group_) return kPagePrefix;
  // Group number 3 named "North" gives the prefix followed by "3_North"; without a group the name
  // is the bare prefix.
  return kPagePrefix + std::to_string(group_->Number) + "_" + group_->Name;
}

}  // namespace riposte
