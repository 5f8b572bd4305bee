#pragma once
// The achievements tab: per achievement group, the achievements the player claimed (at full
// progress), then the open ones up to the first the group's level does not reach. Each row
// wraps one AchievementView; AchievementInfo shows the selected one with its reward and the
// claim button.
#include <cstdint>
#include <string>
#include <vector>

#include "content/rules/achievements.h"
#include "platform/engine/event.h"
#include "screens/collection/collection_tab_list.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

class AchievementList;

struct AchievementRow {
  AchievementStagePtr record;
  int32_t level = 0;
};

class AchievementView : public PulseCell {
 public:
  static constexpr const char* kIconFolder = "ui/achievements/";
  static constexpr const char* kCountSeparator = " / ";
  static constexpr const char* kCompletedAlias = "collection_achievement_done";
  // Placed for the list's row: the count beside the picture, the bar above it.
  static constexpr int32_t kCountFontSize = 28;
  static constexpr float kCountX = 200.0f, kCountY = -25.0f, kBarY = 25.0f;

  // Set in the prefab; each may be absent.
  engine::Ref<ValueBar> progressBar;
  engine::Ref<LabelAlias> countLabel;

  void Setup(const AchievementStagePtr& record, float value);
  void SetProgress(float value);
  float Progress() const { return value_; }
  const AchievementStagePtr& Record() const { return record_; }
  // The image back at its upper alpha limit.
  void RestoreImageAlpha();
  void RefreshProgress();
  // "shown / target" below the target, else none (the completed text).
  static std::string CountText(float value, int32_t target);

  void PulseStep() override;

 private:
  AchievementStagePtr record_;
  float value_ = 0.0f;
};

class RecordRowCell : public CollectionRowCell {
 public:
  static constexpr float kViewX = -150.0f;

  // Set in the prefab.
  engine::Ref<AchievementView> view;

  void Bind(const AchievementStagePtr& record, int32_t level, const engine::Ref<CollectionTabList>& list);
  // The view's owner is this row, and its button's click reaches the row once.
  void Wire();
  void OnDestroy() override;

 private:
  void OnViewClicked() { Clicked().Invoke(Index()); }
};

class AchievementList : public CollectionTabList {
 public:
  static constexpr const char* kStateKey = "collection_achievements";
  using CellEvent = engine::Event<engine::Ref<RecordRowCell>>;

  // The rows of the groups for the profile's group levels (by group name) and claims.
  static std::vector<AchievementRow> BuildRowsFor(const std::vector<AchievementTrack>& groups,
                                                  const std::vector<std::pair<std::string, int32_t>>& levels,
                                                  const std::vector<std::string>& claimed);

  std::string StateKey() const override { return kStateKey; }
  void Init() override;
  void BuildRows() override;
  void OnCellFocused(const engine::Ref<ScrollerCell>& cell) override;
  bool FocusById(const std::string& id, float duration) override { return FocusByName(id, duration); }

  int GetItemCount(ScrollerView& view) override;
  float GetCellSize(ScrollerView& view, int index) override;
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override;

  const std::vector<AchievementRow>& Rows() const { return rows_; }
  void SetRows(std::vector<AchievementRow> rows) { rows_ = std::move(rows); }
  bool HasClaimable() const;
  bool JumpToFirstClaimable(float duration);
  int IndexOfName(const std::string& id) const;
  bool FocusByName(const std::string& id, float duration);
  int IndexOfRecord(const AchievementStage* record) const;
  engine::Ref<RecordRowCell> CellForRecord(const AchievementStage* record) const;
  CellEvent& CellFocused() { return cell_event_; }

 private:
  CellEvent cell_event_;
  std::vector<AchievementRow> rows_;
};

class AchievementInfo : public engine::MonoBehaviour {
 public:
  // The reward alias with its two inline arguments: the currency's name (a text reference)
  // and the amount.
  static constexpr const char* kRewardAlias = "collection_reward";
  static constexpr const char* kFirstCurrency = "currency_coins";
  static constexpr const char* kSecondCurrency = "currency_gems";

  // Set in the prefab; each may be absent.
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> rewardLabel;
  engine::Ref<engine::GameObject> claimButton;

  void Show(const AchievementStagePtr& record, float value);
  // Asks the live screen to pay the reward.
  void OnClaim();
  // Coins when the first amount pays, else gems.
  static std::string RewardAlias(const AchievementStage& record);
  const AchievementStagePtr& Record() const { return record_; }

 private:
  AchievementStagePtr record_;
  float value_ = 0.0f;
};

}  // namespace riposte
