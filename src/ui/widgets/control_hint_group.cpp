/*
 * Keeps a bar's hints in step with one input device and edits single hints by id or code. The
 * first show collects the hints, subscribes to device changes and reads the current record; later
 * changes take the same path through OnDeviceRecord, which updates the hints before it tells the
 * listeners. The entry methods work on the collected list, so they do nothing until the first show
 * or PrepareEntries has filled it. An id or code without a hint is ignored.
 */
#include "ui/widgets/control_hint_group.h"

#include <algorithm>

#include "core/input/gamepad_kinds.h"
#include "core/input/input_device_watcher.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// Relies on the anchors being numbered row by row with three columns: 0 is left, 1 is centre and 2
// is right. An anchor of value 5 gives 5 % 3 = 2, the right column.
int AnchorColumn(engine::TextAnchor anchor) { return static_cast<int>(anchor) % 3; }

}  // namespace

void ControlHintGroup::SetDeviceIndex(int32_t index) {
  if (index == device_index_) return;
  device_index_ = index;
  RefreshDevice();
}

void ControlHintGroup::SetPadding(int32_t value) {
  if (value == padding_) return;
  padding_ = value;
  ApplyPadding();
}

engine::TextAnchor ControlHintGroup::Alignment() const {
  return layout ? layout->childAlignment() : engine::TextAnchor::UpperLeft;
}

void ControlHintGroup::SetAlignment(engine::TextAnchor anchor) {
  if (!layout || layout->childAlignment() == anchor) return;
  layout->set_childAlignment(anchor);
  // The padding belongs to the side the hints are aligned to, so it has to move along with the
  // anchor.
  ApplyPadding();
}

std::string ControlHintGroup::Title() const { return title ? title->get_Alias() : std::string(); }

void ControlHintGroup::SetTitle(const std::string& alias) {
  if (!title) return;
  title->SetAlias(alias);
  // An empty alias also hides the title, together with its parent object if it has one.
  ShowTitle(!alias.empty());
}

bool ControlHintGroup::IsTitleShown() const {
  if (!title) return false;
  auto parent = title->transform()->parent();
  return parent ? parent->gameObject()->activeSelf() : title->gameObject()->activeSelf();
}

// Switches the title's parent when there is one, so that whatever surrounds the text goes with it.
// IsTitleShown reads the same object.
void ControlHintGroup::ShowTitle(bool show) {
  if (!title) return;
  auto parent = title->transform()->parent();
  (parent ? parent->gameObject() : title->gameObject())->SetActive(show);
}

void ControlHintGroup::SetDeviceKind(int32_t kind) {
  if (kind == device_kind_) return;
  device_kind_ = kind;
  // The unknown kind has been stored by now, so when the earlier kind returns it counts as a
  // change and is passed to the hints again.
  if (kind == GamepadKinds::kUnknownKind) return;
  for (const auto& hint : hints_) {
    if (hint) hint->SetDeviceKind(kind);
  }
}

// Sets every hint one way or the other, so an empty list hides them all. Hints that share a listed
// id are all shown, unlike in FindEntry, which stops at the first.
void ControlHintGroup::ShowOnly(const std::vector<int32_t>& ids) {
  for (const auto& hint : hints_) {
    if (!hint) continue;
    const bool listed = std::find(ids.begin(), ids.end(), hint->GetId()) != ids.end();
    hint->gameObject()->SetActive(listed);
  }
}

void ControlHintGroup::PrepareEntries() {
  if (hints_.empty()) CollectHints();
}

void ControlHintGroup::HideAll() {
  for (const auto& hint : hints_) {
    if (hint) hint->gameObject()->SetActive(false);
  }
  if (title) title->gameObject()->SetActive(false);
}

engine::Ref<ControlHint> ControlHintGroup::FindEntry(int32_t id) const {
  for (const auto& hint : hints_) {
    if (hint && hint->GetId() == id) return hint;
  }
  return nullptr;
}

// One shared code is enough for a match, and the first such hint in list order wins.
engine::Ref<ControlHint> ControlHintGroup::FindEntryByCodes(const std::vector<int32_t>& codes) const {
  for (const auto& hint : hints_) {
    if (hint && hint->HasAnyCode(codes)) return hint;
  }
  return nullptr;
}

void ControlHintGroup::SetEntryActive(int32_t id, bool active) {
  if (auto hint = FindEntry(id)) hint->gameObject()->SetActive(active);
}

void ControlHintGroup::SetEntryText(int32_t id, const std::string& alias, int mode) {
  auto hint = FindEntry(id);
  if (!hint || !hint->label) return;
  hint->label->SetMode(mode);
  hint->label->SetAlias(alias);
}

void ControlHintGroup::SetEntryExtraActive(int32_t id, bool active) {
  auto hint = FindEntry(id);
  if (hint && hint->extra) hint->extra->SetActive(active);
}

// Switches only the icon objects; the hint itself and its label keep their state.
void ControlHintGroup::SetEntryState(int32_t id, bool shown) {
  auto hint = FindEntry(id);
  if (!hint) return;
  for (const auto& icon : hint->GetIcons()) {
    if (icon) icon->gameObject()->SetActive(shown);
  }
}

void ControlHintGroup::SetEntryCodes(int32_t id, std::vector<int32_t> codes) {
  if (auto hint = FindEntry(id)) hint->SetCodes(std::move(codes));
}

void ControlHintGroup::SetEntryEnabled(int32_t id, bool enabled) {
  if (auto hint = FindEntry(id)) hint->SetEnabled(enabled);
}

bool ControlHintGroup::IsEntryBlocked(int32_t id) const {
  auto hint = FindEntry(id);
  return hint && hint->IsBlocked();
}

void ControlHintGroup::SetEntryActiveByCode(int32_t code, bool active) {
  if (auto hint = FindEntryByCodes({code})) hint->gameObject()->SetActive(active);
}

void ControlHintGroup::OnFirstShow() {
  if (!layout) layout = GetComponent<engine::HorizontalLayoutGroup>();
  // Takes the larger side as the single padding value: left 0 and right 24 give 24. ApplyPadding
  // later puts it on the side that suits the alignment.
  if (layout) padding_ = std::max(layout->padding().right, layout->padding().left);
  // Collected before the device is read, because SetDeviceKind passes a new kind only to hints
  // already in the list.
  CollectHints();
  if (!subscribed_) {
    InputDeviceWatcher::Watch();
    InputDeviceWatcher::DeviceChanged().Add(this, &ControlHintGroup::OnDeviceRecord);
    subscribed_ = true;
  }
  RefreshDevice();
}

// The event holds a handler bound to this bar, so it must be removed before the bar goes away. The
// flag makes a release without a first show harmless.
void ControlHintGroup::OnRelease() {
  if (!subscribed_) return;
  InputDeviceWatcher::DeviceChanged().Remove(this, &ControlHintGroup::OnDeviceRecord);
  subscribed_ = false;
}

void ControlHintGroup::CollectHints() {
  hints_ = GetComponentsInChildren<ControlHint>(true);
  for (const auto& hint : hints_) {
    // A hint that never woke has no icons or handlers yet.
    if (hint && !hint->gameObject()->activeSelf()) {
      // Only hints that are switched off themselves are toggled, and they end up off again, so the
      // set of shown hints stays the same.
      hint->gameObject()->SetActive(true);
      hint->gameObject()->SetActive(false);
    }
  }
}

// Pulls the current record, since the event reports only changes. With index -1 nothing is read
// and the last name and kind remain.
void ControlHintGroup::RefreshDevice() {
  if (device_index_ == -1) return;
  const GamepadDeviceRecord device = GamepadKinds::GetDevice(device_index_);
  OnDeviceRecord(device_index_, device.name, device.kind);
}

void ControlHintGroup::OnDeviceRecord(int index, std::string name, int kind) {
  if (device_index_ == -1 || index != device_index_) return;
  device_name_ = std::move(name);
  SetDeviceKind(kind);
  Log::Info("Hint bar " + gameObject()->name() + ": device '" + device_name_ + "', kind " +
            engine::FormatInt(kind));
  // Raised for each accepted record, even if the kind is the same as before or unknown, so
  // listeners must cope with repeats.
  kind_changed_.Invoke(kind);
}

// Clears both sides before setting one, so no padding is left behind after a change of alignment.
// With padding 40, column 0 gives left 40 and right 0, column 2 the reverse, and column 1 none at
// all. Top and bottom are kept.
void ControlHintGroup::ApplyPadding() {
  if (!layout) return;
  engine::RectOffset offset = layout->padding();
  offset.left = 0;
  offset.right = 0;
  const int column = AnchorColumn(layout->childAlignment());
  if (column == 0) offset.left = padding_;
  if (column == 2) offset.right = padding_;
  layout->set_padding(offset);
}

std::string ControlHintGroup::DumpState() const {
  return "device=" + engine::FormatInt(device_index_) + " kind=" + engine::FormatInt(device_kind_) +
         " hints=" + engine::FormatInt(static_cast<int64_t>(hints_.size()));
}

}  // namespace riposte
