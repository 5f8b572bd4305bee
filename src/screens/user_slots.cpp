/*
 * Fills a row of numbered slots from the users saved in GameData and lights one of them: the
 * current user's, or the chosen one while a choice by keys is under way. The list pushes text and
 * number into each slot, and during a choice it then overrides the highlight that each slot worked
 * out for itself. LoadDocument replaces the texts only after its checks have passed, so a failure
 * leaves the earlier ones in use. It does not redraw, so new texts show at the next Refresh.
 */
#include "screens/user_slots.h"

#include <optional>

#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "storage/file_util.h"
#include "profile/game_data.h"

namespace riposte {
namespace {

namespace n = user_slot_names;

// Writes only values that differ, so a repeated refresh leaves a styled label untouched.
void Style(const engine::Ref<LabelAlias>& label, const engine::Color& colour, int size) {
  if (!label) return;
  if (label->color() != colour) label->set_color(colour);
  if (label->GetBaseFontSize() != size) label->SetBaseFontSize(size);
}

void ShowArrow(const engine::Ref<engine::Transform>& arrow, bool on) {
  if (arrow && arrow->gameObject()->activeSelf() != on) arrow->gameObject()->SetActive(on);
}

pugi::xml_node SavedUser(int i) { return GameData::Instance().GetUserElement(i); }

}  // namespace

// --- UserSlotButton ---

void UserSlotButton::SetHighlighted(bool on) {
  if (highlight && highlight->activeSelf() != on) highlight->SetActive(on);
  const engine::Color& colour = on ? highlightColour : normalColour;
  const int size = on ? highlightSize : normalSize;
  Style(label, colour, size);
  Style(numberLabel, colour, size);
}

void UserSlotButton::Refresh(int i) {
  // An index match alone is not enough: an empty node converts to false, so a current index
  // without a saved user stays unlit.
  SetHighlighted(i == GameData::GetUserIndex() && SavedUser(i));
  if (numberLabel) numberLabel->SetText(engine::FormatInt(static_cast<std::int64_t>(i) + 1));
}

void UserSlotButton::Start() {
  PlaceArrows();
  StartCoroutine(HideFarArrows());
}

engine::Routine UserSlotButton::HideFarArrows() {
  // Arrow positions are read at the end of the frame, once layout has had its chance to move them.
  co_yield engine::WaitForEndOfFrame{};
  const bool highlighted = highlight && highlight->activeSelf();
  // The right arrow goes only from a lit slot, the left one whatever the highlight: at x = 280 the
  // right arrow stays in an unlit slot, while a left arrow at -310 is hidden in both.
  if (rightArrow) ShowArrow(rightArrow, !(rightArrow->localPosition().x > kRightArrowLimit && highlighted));
  if (leftArrow) ShowArrow(leftArrow, !(leftArrow->localPosition().x < kLeftArrowLimit));
  arrowsChecked_ = true;
}

// --- UserSlotList ---

void UserSlotList::OnEnable() { Refresh(); }

void UserSlotList::Refresh() {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    slots[i]->SetAlias(SlotText(static_cast<int>(i)));
    slots[i]->Refresh(static_cast<int>(i));
  }
  // Must come last, because each slot's own Refresh has just marked the current user.
  if (choosing_) MarkChosen();
}

bool UserSlotList::Usable(int i) const {
  if (i < 0 || i >= static_cast<int>(slots.size())) return false;
  const auto& slot = slots[static_cast<std::size_t>(i)];
  return slot && slot->gameObject()->activeSelf();
}

void UserSlotList::MarkChosen() {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]) slots[i]->SetHighlighted(static_cast<int>(i) == chosen_);
  }
}

void UserSlotList::BeginChoice() {
  if (choosing_) return;
  const int count = static_cast<int>(slots.size());
  int start = GameData::GetUserIndex();
  // An index out of range would break the modulo below, so the search restarts at 0. With no slots
  // the loop does not run and nothing is divided by zero.
  if (!Usable(start)) start = 0;
  for (int tried = 0; tried < count && !Usable(start); ++tried) start = (start + 1) % count;
  if (!Usable(start)) return;
  chosen_ = start;
  choosing_ = true;
  MarkChosen();
}

void UserSlotList::MoveChoice(int delta) {
  if (!choosing_ || delta == 0) return;
  const int count = static_cast<int>(slots.size());
  const int step = delta < 0 ? -1 : 1;
  int index = chosen_;
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the index from going negative: with 4 slots, a step back from 0 gives (-1
    // % 4 + 4) % 4 = 3. After count steps the search is back at the chosen slot.
    index = ((index + step) % count + count) % count;
    if (Usable(index)) break;
  }
  if (!Usable(index)) return;
  chosen_ = index;
  MarkChosen();
}

void UserSlotList::EndChoice() {
  if (!choosing_) return;
  // Cleared before Refresh, which would otherwise mark the chosen slot again.
  choosing_ = false;
  Refresh();
}

std::string UserSlotList::SlotText(int i) const { return texts_.SlotText(SavedUser(i)); }

bool UserSlotList::LoadDocument() {
  const std::string folder = FilePaths::GetDataPath();
  // The size is known before anything is read: a downloaded copy or a file first, the built-in
  // text otherwise.
  const std::optional<std::uintmax_t> size = XmlUtils::SourceSize(folder, n::kFileName, XmlSourceKind::Auto);
  if (!size || *size > UserSlotTexts::kMaxDocumentBytes) {
    Log::Error(std::string("User slots: ") + n::kFileName + " is larger than its bound or cannot be read");
    return false;
  }
  XmlDocumentPtr document = XmlUtils::LoadAndVerify(folder, n::kFileName, XmlSourceKind::Auto, true);
  if (!document) {
    Log::Error(std::string("User slots: ") + n::kFileName + " could not be read");
    return false;
  }
  std::string error;
  std::optional<UserSlotTexts> texts = UserSlotTexts::Read(document->child(n::kRoot).child(n::kSlots), &error);
  if (!texts) {
    Log::Error(std::string("User slots: ") + n::kFileName + ": " + error);
    return false;
  }
  texts_ = std::move(*texts);
  document_.reset();
  // The root is copied and then emptied, which keeps its name and attributes; only the slots
  // element is put back. The copies belong to document_, so they outlive the loaded document.
  document_.append_copy(document->child(n::kRoot)).remove_children();
  document_.child(n::kRoot).append_copy(document->child(n::kRoot).child(n::kSlots));
  return true;
}

}  // namespace riposte
