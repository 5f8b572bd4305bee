/*
 * Runs four small panels. The row list copies a prefab for each item, takes items from a keyed
 * source and tells the source's listener after each row added or removed. The source itself is
 * never altered here, so its owner must keep it in step with the rows. The other panels pass text
 * to a handler, scroll a container to a button and loop a fade on a graphic.
 */
#include "ui/widgets/feature_panels.h"

#include <algorithm>

#include "foundation/log.h"
#include "platform/tween/dotween.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "ui/widgets/ui_button.h"

namespace riposte {

const std::vector<RowItem>* RowListSource::GetList() const {
  if (model == nullptr) {
    Log::Error("Row list: no list model");
    return nullptr;
  }
  return model->GetList(key);
}

int32_t RowListSource::Count() const {
  const auto* list = GetList();
  return list ? static_cast<int32_t>(list->size()) : 0;
}

// Null for a missing list or an index out of range, which a caller cannot tell from a stored null
// item.
RowItem RowListSource::GetItem(int32_t index) const {
  const auto* list = GetList();
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(index)];
}

int32_t RowListSource::IndexOf(const RowItem& item) const {
  const auto* list = GetList();
  if (!list) return -1;
  const auto at = std::find(list->begin(), list->end(), item);
  return at == list->end() ? -1 : static_cast<int32_t>(at - list->begin());
}

void RowListSource::Notify() const {
  if (listener) listener(key);
}

void RowView::SetColour(const engine::Color32& colour) {
  if (auto graphic = GetComponent<engine::Graphic>()) graphic->set_color(colour);
}

void RowListPanel::SetMarkerVisible(bool visible) {
  if (marker) marker->SetActive(visible);
}

std::vector<engine::Ref<RowView>> RowListPanel::Rows() const {
  std::vector<engine::Ref<RowView>> out;
  if (!rows) return out;
  std::vector<engine::Ref<PanelBase>> children = rows->Children();
  // AddRow appends the child to the container but puts its transform first, so the order from the
  // top has to come from the sibling index.
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
  });
  for (const auto& child : children) {
    if (auto row = engine::Ref<RowView>(dynamic_cast<RowView*>(child.get()))) out.push_back(row);
  }
  return out;
}

void RowListPanel::AddRow(const RowItem& item) {
  if (!rowPrefab || !rows) return;
  engine::Ref<engine::GameObject> object =
      engine::Object::Instantiate(engine::Ref<engine::GameObject>(rowPrefab->gameObject()));
  engine::Ref<RowView> row = object ? object->GetComponent<RowView>() : nullptr;
  if (!row) return;
  row->Setup(item);
  // Counted before the row is added: the first row sees 0 and is even, the second sees 1 and is
  // odd.
  row->SetColour(rows->ChildCount() % 2 == 0 ? evenRowColour : oddRowColour);
  rows->AddChild(row, true);
  row->transform()->SetAsFirstSibling();
  if (source) source->Notify();
}

// The row that shows the item takes it again. Rows stand newest first, so the item's place in
// the source is not its row's place.
void RowListPanel::OnItemChanged(const RowItem& item) {
  // An item that has left the source is ignored, even if a row still shows it.
  if (!source || source->IndexOf(item) < 0) return;
  for (const auto& row : Rows()) {
    if (row->Item() == item) row->Refresh(item);
  }
}

// The index counts from the top, not in source order: after Rebuild with three items, row 0 shows
// item 2.
void RowListPanel::RemoveRow(int32_t index) {
  if (!rows) return;
  const auto shown = Rows();
  if (index < 0 || static_cast<std::size_t>(index) >= shown.size()) return;
  rows->RemoveChild(shown[static_cast<std::size_t>(index)]);
  // The rows below the gap have moved up by one, so their stripes would no longer alternate.
  Recolour();
  if (source) source->Notify();
}

void RowListPanel::Recolour() {
  const auto shown = Rows();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i]->SetColour(i % 2 == 0 ? evenRowColour : oddRowColour);
  }
}

void RowListPanel::Rebuild() {
  if (!source || !rows) return;
  rows->Clear();
  const int32_t count = source->Count();
  // Each AddRow notifies, so three items call the listener three times and an empty source not at
  // all. The listener must not call Rebuild, or the two would call each other without end.
  for (int32_t i = 0; i < count; ++i) AddRow(source->GetItem(i));
}

void TextSubmitPanel::Submit() {
  if (!handler || !input) return;
  // The handler runs before the field is emptied, so text it writes into the field is lost.
  handler(input->text(), argument);
  input->set_text("");
  UiButton::PlayClickSound();
}

// Takes text from the caller and leaves the field as it is, without a sound.
void TextSubmitPanel::OnSubmit(const std::string& text) {
  if (handler) handler(text, argument);
}

void ScrollToButton::SetContainer(const engine::Ref<LayoutContainer>& container) {
  container_ = container;
  // Without this, a second SetContainer would start the move twice per click. Listeners added by
  // others go too.
  onClick().RemoveAllListeners();
  onClick().AddListener(this, &ScrollToButton::OnScrollClick);
}

void ScrollToButton::OnScrollClick() {
  if (!container_) return;
  container_->MoveToChild(engine::Ref<PanelBase>(this), LayoutContainer::kLinearEase, kMoveSeconds);
}

void PulsingTapArea::StartPulse() {
  // Ends a running loop first, so two sequences never fade the same graphic.
  StopPulse();
  if (!target) return;
  pulse_ = engine::tween::DOTween::Sequence();
  pulse_->AppendInterval(kPause);
  pulse_->Append(engine::tween::DOFade(target, kLowAlpha, kFadeSeconds));
  pulse_->Append(engine::tween::DOFade(target, 1.0f, kFadeSeconds));
  // Repeats without end; one round lasts 0.2 + 0.9 + 0.9 = 2 seconds.
  pulse_->SetLoops(-1);
}

void PulsingTapArea::StopPulse() {
  if (!pulse_) return;
  // The member is emptied before the kill, so code run by the kill sees Pulsing() as false, while
  // the local keeps the sequence alive through the call.
  std::shared_ptr<engine::tween::Sequence> pulse = std::move(pulse_);
  pulse_ = nullptr;
  pulse->Kill(true);
}

// Does not stop the pulse itself; disabling or destroying the area does.
void PulsingTapArea::OnTap() {
  UiButton::PlayClickSound();
  if (onReset) onReset();
}

}  // namespace riposte
