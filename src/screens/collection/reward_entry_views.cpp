/*
 * Draws one reward entry as a track cell and fills the info panel for the selected one. Showing an
 * entry in the cell drops the subscription to the previous one, subscribes to the new one and
 * derives picture, badge, lock and colours; later changes come back through that subscription and
 * refresh the cell in place. A cell blocked by level and an entry in the hidden state both get the
 * alternate look. The panel takes its blocked flag from the caller.
 */
#include "screens/collection/reward_entry_views.h"

#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/collection/collection_screen.h"
#include "ui/collection_ui_settings.h"

namespace riposte {
namespace {

int32_t RewardEntryViewsPlayerLevel() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetProtectedInt() : 0;
}

std::string PictureOf(const ItemDefinitionPtr& definition) {
  return definition ? definition->GetIconName() : std::string();
}

const MoveEntry* MoveOf(const ChoiceSlotPtr& entry) {
  return entry ? MoveList::Instance().FindById(entry->GetItemId()) : nullptr;
}

int32_t CountOf(const ChoiceSlotPtr& entry) {
  return entry && entry->GetDefinition() ? entry->GetDefinition()->amount : 1;
}

void RewardEntryViewsSetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void RewardTrackView::Show(const ChoiceSlotPtr& entry) {
  SetupPulse();
  if (countBadge) countBadge->gameObject()->SetActive(false);
  // Must run before entry_ changes, as it removes the handler from the entry that entry_ still
  // points to. It also zeroes the slot, so a row sets the slot after Show.
  Release();
  entry_ = entry;
  if (entry_) {
    const engine::Ref<RewardTrackView> self(this);
    handler_ = entry_->Changed().Add(this, [self](int key, int state) {
      if (self) self->OnEntryChanged(key, state);
    });
  }
  move_ = MoveOf(entry_);
  SetImageName(PictureOf(entry_ ? entry_->GetDefinition() : ItemDefinitionPtr()));
  blocked_ = false;
  dim_ = false;
  // The settings hold alpha on a 0 to 255 scale and the image takes 0 to 1, so 51 becomes 0.2.
  const LimitPair limits = CollectionUiSettings::ImageLimits();
  SetImageLimits(limits.first / 255.0f, limits.second / 255.0f);
  ShowImage();
  ApplyColours();
  RefreshCountBadge();
  // Needed for a null entry too: RefreshState returns at once without an entry, so this call is
  // what hides a lock mark left by the previous one.
  SetBlocked(entry_ && RewardEntryViewsPlayerLevel() < entry_->GetLevel());
  RefreshState();
}

void RewardTrackView::Release() {
  if (entry_ && handler_) entry_->Changed().Remove(handler_);
  handler_ = nullptr;
  slot_ = 0;
}

void RewardTrackView::OnEntryChanged(int key, int state) {
  (void)state;
  if (key == ChoiceSlot::kItemChanged) {
    move_ = MoveOf(entry_);
    SetImageName(PictureOf(entry_ ? entry_->GetDefinition() : ItemDefinitionPtr()));
    ShowImage();
    RefreshCountBadge();
  }
  SetAltState(blocked_ || (entry_ && entry_->GetState() == ChoiceSlot::kHidden));
  RefreshState();
}

void RewardTrackView::SetBlocked(bool on) {
  blocked_ = on;
  lock_state_ = on;
  RewardEntryViewsSetActive(lockMark, on);
  SetAltState(on || (entry_ && entry_->GetState() == ChoiceSlot::kHidden));
}

bool RewardTrackView::IsLocked() const {
  // A taken or passed entry is not locked and can still be clicked.
  if (blocked_ || !entry_) return true;
  return entry_->GetState() == ChoiceSlot::kHidden;
}

void RewardTrackView::RefreshState() {
  if (!entry_) return;
  const auto full = [this] {
    // Only an open entry's image swings, so the passed and taken states put the alpha back to its
    // upper limit; otherwise it would stay where the last step left it.
    if (image) image->SetAlpha(ImageMax());
  };
  switch (entry_->GetState()) {
    case ChoiceSlot::kOpen:
      dim_ = false;
      set_firstOption(true);
      break;
    case ChoiceSlot::kPassed:
      dim_ = false;
      full();
      set_firstOption(false);
      break;
    case ChoiceSlot::kTaken:
      dim_ = true;
      full();
      set_firstOption(true);
      break;
    case ChoiceSlot::kHidden:
      set_firstOption(true);
      set_secondOption(false);
      break;
    default:
      break;
  }
  lock_state_ = blocked_;
  RewardEntryViewsSetActive(lockMark, blocked_);
  ApplyColours();
}

void RewardTrackView::ApplyColours() {
  if (!image) return;
  const float shade = dim_ ? 0.5f : 1.0f;
  // Keeps the alpha the image has now, so the shade changes without disturbing the swing.
  // RefreshState therefore sets the alpha first and the colour last.
  image->set_color(engine::Color(shade, shade, shade, image->GetAlpha()));
}

std::string RewardTrackView::CountPicture(int32_t count) {
  return std::string(MoveInputPictures::kCountPrefix) + engine::FormatInt(count);
}

void RewardTrackView::RefreshCountBadge() {
  if (!countBadge) return;
  // A count of 1 gets a badge only for kinds 2 and 3: amount 5 shows the badge for 5, amount 1 of
  // kind 0 hides it. A missing entry counts as 1 of kind 0, so it has no badge.
  const int32_t count = CountOf(entry_);
  const int32_t kind = entry_ ? entry_->GetKind() : 0;
  // The pictures go from 1 to 9; a larger count shows no badge rather than a blank one.
  if (count <= 0 || count > 9 || (count == 1 && kind != 2 && kind != 3)) {
    countBadge->gameObject()->SetActive(false);
    return;
  }
  countBadge->gameObject()->SetActive(true);
  countBadge->SetPath(CountPicture(count));
  countBadge->transform()->set_localPosition({kBadgeX, kBadgeY, 0.0f});
}

// The alternate look makes the glow the last of its siblings; leaving it puts the glow back at the
// index Start recorded.
void RewardTrackView::RefreshAltState() {
  PulseCell::RefreshAltState();
  if (!glowFrame) return;
  const auto glow = glowFrame->transform();
  if (IsAltState()) {
    glow->SetAsLastSibling();
  } else {
    glow->SetSiblingIndex(glow_sibling_);
  }
}

void RewardTrackView::PulseStep() {
  PulseCell::PulseStep();
  if (entry_ && entry_->GetState() == ChoiceSlot::kOpen) ImagePulse();
}

void RewardTrackView::Start() {
  PulseCell::Start();
  if (glowFrame) glow_sibling_ = glowFrame->transform()->GetSiblingIndex();
}

void RewardTrackView::OnDestroy() {
  PulseCell::OnDestroy();
  Release();
}

void RewardTrackView::PerformClick(engine::PointerEventData& eventData) {
  if (IsLocked()) return;
  PulseCell::PerformClick(eventData);
}

std::string RewardTrackView::DumpState() const {
  std::string out = PulseCell::DumpState() + " slot=" + engine::FormatInt(slot_);
  if (entry_) out += " entry=" + entry_->GetItemId() + " status=" + engine::FormatInt(entry_->GetState());
  if (blocked_) out += " blocked";
  return out;
}

void RewardEntryInfo::Show(const ChoiceSlotPtr& entry, int32_t blocked) {
  entry_ = entry;
  blocked_ = blocked;
  move_ = MoveOf(entry_);
  const int status = entry_ ? entry_->GetState() : ChoiceSlot::kOpen;
  RewardEntryViewsSetActive(collectButton, status != ChoiceSlot::kPassed &&
                                               status != ChoiceSlot::kTaken &&
                                               status != ChoiceSlot::kHidden && blocked_ == 0);
  // Must come before showName, which reads whether the icon row is active; a missing row counts as
  // inactive, so the name is shown.
  RefreshIcons();
  // A blocked entry has no icons, so it still tells what it is by its name.
  const bool showName = status != ChoiceSlot::kHidden && !(iconRow && iconRow->activeSelf());
  if (nameLabel) {
    nameLabel->gameObject()->SetActive(showName);
    if (showName && entry_) nameLabel->SetAlias(entry_->GetAlias());
  }
  RewardEntryViewsSetActive(collectedMark, status == ChoiceSlot::kTaken);
}

void RewardEntryInfo::RefreshIcons() {
  MoveInputIcon::DestroyIcons(icons_);
  const bool show = move_ != nullptr && move_->input != nullptr && blocked_ == 0;
  if (show && iconRow) MoveInputIcon::BuildIcons(*move_->input, iconPrefab, iconRow->transform(), icons_);
  RewardEntryViewsSetActive(iconRow, show);
}

void RewardEntryInfo::OnCollect() {
  const auto screen = CollectionScreen::Instance();
  // The button and the mark switch only once the screen has accepted the request; a refusal leaves
  // the panel as it was.
  if (!screen || !screen->StartCollect(entry_)) return;
  RewardEntryViewsSetActive(collectButton, false);
  RewardEntryViewsSetActive(collectedMark, true);
}

}  // namespace riposte
