#include "screens/collection/collection_screen.h"

#include "core/sound/sound_cues.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "screens/hub/hub_screen.h"
#include "ui/collection_ui_settings.h"

namespace riposte {

void CollectionScreen::SelectCell(const engine::Ref<PulseCell>& cell) {
  if (cell.get() == selected_.get()) return;
  if (selected_) selected_->SetSelected(false);
  selected_ = cell;
  if (!cell) return;
  cell->SetSelected(true);
  if (!activeListHolder) return;
  if (auto row = engine::RefCast<CollectionRowCell>(cell->Owner())) activeListHolder->SetActiveList(row->List());
  activeListHolder->Select(cell);
}

bool CollectionScreen::StartCollect(const ChoiceSlotPtr& entry) {
  if (!entry || collecting_) return false;
  Log::Error("Collection: no collect sequence on this screen for " + entry->GetItemId());
  return false;
}

bool CollectionScreen::ClaimAchievement(const AchievementStagePtr& record) {
  if (!record) return false;
  bool paid = false;
  const auto& profile = GameData::Profile();
  if (!record->claimed && profile) {
    record->claimed = true;
    record->claimable = false;
    // The profile's claim record is made first: a stage it already holds pays nothing again.
    if (profile->GetRecordLists().AddId(record->id)) {
      GameServices::Current().AddJournalEvent(kClaimJournalKind, {record->id});
      if (record->firstReward > 0) profile->SetCoins(profile->GetCoins() + record->firstReward);
      if (record->secondReward > 0) {
        profile->SetGems(profile->GetGems() + record->secondReward, kClaimGemsReason);
      }
      profile->RequestSave(false);
      paid = true;
      if (auto hub = HubScreen::Instance()) hub->RefreshAll();
      SoundCues::PlayPurchase();
    }
  }
  if (achievementList) {
    if (auto row = achievementList->CellForRecord(record.get()); row && row->view) {
      row->view->RestoreImageAlpha();
      row->view->Activate();
    }
    achievementList->JumpToFirstClaimable(CollectionUiSettings::JumpDuration());
  }
  return paid;
}

}  // namespace riposte
