/*
 * Turns the achievement tracks and the profile's levels and claims into one flat vector of rows,
 * and binds those rows to the cells the scroller asks for. BuildRows fills rows_; the scroller's
 * queries, the look-ups and the jumps all use positions in it, so a row's index there is its place
 * in the list. A focused cell activates its view and is announced through cell_event_.
 * AchievementInfo stands apart from the list and shows whichever record it is handed.
 */
#include "screens/collection/achievement_list.h"

#include <algorithm>

#include "content/rules/rule_state.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "screens/collection/collection_screen.h"
#include "ui/collection_ui_settings.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

void AchievementListSetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// ---- view

void AchievementView::Setup(const AchievementStagePtr& record, float value) {
  SetupPulse();
  record_ = record;
  // Stored before RefreshProgress runs, because the count text is made from value_.
  value_ = value;
  SetImageFolder(kIconFolder);
  SetImageName(record ? record->icon : std::string());
  // Scaled like the other cells' limits, so the claimable pulse shows.
  const LimitPair limits = CollectionUiSettings::ImageLimits();
  // The limits come on a scale of 255 and the image takes shares of 1: a limit of 51 becomes 0.2.
  SetImageLimits(limits.first / 255.0f, limits.second / 255.0f);
  ShowImage();
  RefreshProgress();
  SetProgress(value);
}

void AchievementView::SetProgress(float value) {
  value_ = value;
  if (progressBar) progressBar->SetValue(value);
}

void AchievementView::RestoreImageAlpha() {
  if (image) image->SetAlpha(ImageMax());
}

std::string AchievementView::CountText(float value, int32_t target) {
  // The value is capped at the target and its fraction cut off: 7.9 of 10 gives "7 / 10", while 12
  // of 10 is capped to 10 and gives the empty text. A target of 0 counts as reached from the
  // start.
  const int32_t shown = static_cast<int32_t>(std::min(value, static_cast<float>(target)));
  if (shown >= target) return std::string();
  return engine::FormatInt(shown) + kCountSeparator + engine::FormatInt(target);
}

void AchievementView::RefreshProgress() {
  // Without a bar the count label is left alone too, not only the range.
  if (!record_ || !progressBar) return;
  progressBar->SetRange(0.0f, static_cast<float>(record_->threshold));
  auto bar = progressBar->transform();
  const engine::Vector3 at = bar->localPosition();
  // Only the height is fixed here; x and z stay as the prefab placed them.
  bar->set_localPosition({at.x, kBarY, at.z});
  if (!countLabel) return;
  std::string text = CountText(value_, record_->threshold);
  if (text.empty()) text = Localization::Get(kCompletedAlias);
  countLabel->set_color(UiColours::CountText());
  countLabel->SetBaseFontSize(kCountFontSize);
  countLabel->SetText(text);
  countLabel->transform()->set_localPosition({kCountX, kCountY, 0.0f});
}

void AchievementView::PulseStep() {
  PulseCell::PulseStep();
  // The picture pulses in addition to the base cell's own step, and only for a record that can be
  // claimed.
  if (record_ && record_->claimable) ImagePulse();
}

// ---- row

void RecordRowCell::Bind(const AchievementStagePtr& record, int32_t level,
                         const engine::Ref<CollectionTabList>& list) {
  SetList(list);
  Wire();
  if (view) view->Setup(record, static_cast<float>(level));
}

void RecordRowCell::Wire() {
  if (!view) return;
  view->SetOwner(engine::Ref<engine::Component>(this));
  view->transform()->set_localPosition({kViewX, 0.0f, 0.0f});
  // Bind may run many times on one row as it is given other records. Removing the listener before
  // adding it keeps a single one, so a click is not reported once per binding.
  view->onClick().RemoveListener(this, &RecordRowCell::OnViewClicked);
  view->onClick().AddListener(this, &RecordRowCell::OnViewClicked);
}

void RecordRowCell::OnDestroy() {
  ClearListeners();
  if (view) view->ClearHandlers();
  ScrollerCell::OnDestroy();
}

// ---- list

std::vector<AchievementRow> AchievementList::BuildRowsFor(
    const std::vector<AchievementTrack>& groups, const std::vector<std::pair<std::string, int32_t>>& levels,
    const std::vector<std::string>& claimed) {
  // Example: stages at 10, 50 and 100, the first one claimed, level 60. The claimed stage comes
  // first with the value 10, then 50 and 100 follow with the value 60, and the group ends there
  // because 60 is below 100.
  std::vector<AchievementRow> rows;
  std::vector<std::pair<std::string, int32_t>> progress = levels;
  for (const AchievementTrack& group : groups) {
    // A working copy: claimed stages are taken out of it below, and the track's own list must stay
    // whole.
    std::vector<AchievementStagePtr> remaining = group.stages;
    int32_t level = 0;
    const auto entry = std::find_if(progress.begin(), progress.end(),
                                    [&group](const auto& p) { return p.first == group.name; });
    if (entry != progress.end()) {
      level = entry->second;
      // A level is used up by the first group with its name. A later group of the same name takes
      // the next entry of that name, or level 0 when there is none.
      progress.erase(entry);
    }
    // Going through the claims rather than the stages puts claimed rows in the order of the
    // claims. Every group sees the whole list, so ids that belong to other groups are simply
    // passed over.
    for (const std::string& id : claimed) {
      const auto found = std::find_if(remaining.begin(), remaining.end(), [&id](const AchievementStagePtr& r) {
        return r && r->IsListed() && r->id == id;
      });
      if (found == remaining.end()) continue;
      // A claimed stage shows its own threshold as progress, whatever the group's level is.
      rows.push_back({*found, (*found)->threshold});
      // Taken out so that the loop over the open stages does not list it a second time.
      remaining.erase(found);
    }
    for (const AchievementStagePtr& record : remaining) {
      if (!record || !record->IsListed()) continue;
      rows.push_back({record, level});
      // The first stage out of reach is still listed, as the next goal, and ends the group. A
      // level equal to the threshold counts as reached, so the loop goes on.
      if (level < record->threshold) break;
    }
  }
  return rows;
}

void AchievementList::Init() {
  CollectionTabList::Init();
  RestoreFocus();
}

void AchievementList::BuildRows() {
  std::vector<std::pair<std::string, int32_t>> levels;
  std::vector<std::string> claimed;
  // With no profile both lists stay empty: each level counts as 0, and a group shows its listed
  // stages up to the first with a threshold above 0.
  if (const auto& profile = GameData::Profile()) {
    for (const auto& record : profile->GetRecordLists().GetAmountRecords()) {
      if (record) levels.emplace_back(record->GetId(), record->GetAmount());
    }
    for (const auto& record : profile->GetRecordLists().GetIdRecords()) {
      if (record) claimed.push_back(record->GetId());
    }
  }
  rows_ = BuildRowsFor(RuleState::GetAchievementTracks().Tracks(), levels, claimed);
}

void AchievementList::OnCellFocused(const engine::Ref<ScrollerCell>& cell) {
  if (!cell) return;
  CollectionTabList::OnCellFocused(cell);
  auto row = engine::RefCast<RecordRowCell>(cell);
  if (row && row->view) row->view->Activate();
  // The event is sent even when the cell is not a RecordRowCell, so listeners must be ready for a
  // null row.
  cell_event_.Invoke(row);
}

int AchievementList::GetItemCount(ScrollerView&) { return static_cast<int>(rows_.size()); }

float AchievementList::GetCellSize(ScrollerView&, int) { return PrefabCellHeight(); }

engine::Ref<ScrollerCell> AchievementList::GetCellView(ScrollerView& view, int index) {
  auto row = view.GetCell<RecordRowCell>(index);
  // An index outside rows_ returns the cell unbound instead of reading past the vector.
  if (!row || index < 0 || index >= static_cast<int>(rows_.size())) return row;
  const AchievementRow& data = rows_[static_cast<size_t>(index)];
  row->Bind(data.record, data.level, engine::Ref<CollectionTabList>(this));
  return row;
}

bool AchievementList::HasClaimable() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const AchievementRow& r) { return r.record && r.record->claimable; });
}

bool AchievementList::JumpToFirstClaimable(float duration) {
  const auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [](const AchievementRow& r) { return r.record && r.record->claimable; });
  if (found == rows_.end()) return false;
  const int index = static_cast<int>(found - rows_.begin());
  // rows_ can be replaced through SetRows on its own, so the index is also held against the list's
  // own count before the jump.
  if (index >= Count()) return false;
  JumpTo(index, duration);
  return true;
}

int AchievementList::IndexOfName(const std::string& id) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].record && rows_[i].record->id == id) return static_cast<int>(i);
  }
  return -1;
}

bool AchievementList::FocusByName(const std::string& id, float duration) {
  const int index = IndexOfName(id);
  if (index < 0 || index >= Count()) return false;
  JumpTo(index, duration);
  // The row is activated only if its cell is visible right after the jump begins. The result is
  // true either way: it tells that the id was found and the jump asked for.
  if (auto row = engine::RefCast<RecordRowCell>(scroller->GetVisibleCell(index))) {
    if (row->view) row->view->Activate();
  }
  return true;
}

int AchievementList::IndexOfRecord(const AchievementStage* record) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Compares addresses, not ids: another record with the same id is not found. A null argument
    // gives -1 even if a row holds a null record.
    if (record != nullptr && rows_[i].record.get() == record) return static_cast<int>(i);
  }
  return -1;
}

engine::Ref<RecordRowCell> AchievementList::CellForRecord(const AchievementStage* record) const {
  const int index = IndexOfRecord(record);
  // Null also comes back for a listed record whose row has no visible cell at the moment.
  if (index < 0 || !scroller) return nullptr;
  return engine::RefCast<RecordRowCell>(scroller->GetVisibleCell(index));
}

// ---- info

std::string AchievementInfo::RewardAlias(const AchievementStage& record) {
  // A first amount of 50 gives "collection_reward{%currency_coins}{50}"; a first amount of 0 and a
  // second of 5 give "collection_reward{%currency_gems}{5}". When both are set, only the first is
  // named.
  const bool first = record.firstReward >= 1;
  const std::string currency = first ? kFirstCurrency : kSecondCurrency;
  const int32_t amount = first ? record.firstReward : record.secondReward;
  return std::string(kRewardAlias) + "{%" + currency + "}{" + engine::FormatInt(amount) + "}";
}

void AchievementInfo::Show(const AchievementStagePtr& record, float value) {
  record_ = record;
  value_ = value;
  if (nameLabel && record) nameLabel->SetAlias(record->name);
  // The reward line needs an unclaimed record with a reward; the button needs the threshold as
  // well. At 9 of 10 the line shows without the button, at 10 both show.
  const bool reward = record && !record->claimed && record->HasReward();
  if (rewardLabel) {
    rewardLabel->gameObject()->SetActive(reward);
    if (reward) rewardLabel->SetAlias(RewardAlias(*record));
  }
  AchievementListSetActive(claimButton, reward && value >= static_cast<float>(record->threshold));
}

void AchievementInfo::OnClaim() {
  if (auto screen = CollectionScreen::Instance()) screen->ClaimAchievement(record_);
  // Button and reward line go away right after the request, so the claim cannot be pressed again
  // until Show brings the button back.
  AchievementListSetActive(claimButton, false);
  if (rewardLabel) rewardLabel->gameObject()->SetActive(false);
}

}  // namespace riposte
