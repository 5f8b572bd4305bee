#pragma once
// The moves tab: the player's moves (the loadout's list 9) by their order value, each row a
// MoveCell with the move's title and its input steps as icons. A move a reward unlocked pulses
// while it is new. MoveDetailPanel is the info panel's part for the selected move: its text,
// its effect shares in percent and the preview button.
#include <cstdint>
#include <string>
#include <vector>

#include "fight/loadout/move_list.h"
#include "platform/engine/event.h"
#include "screens/collection/collection_tab_list.h"
#include "screens/collection/move_input_icon.h"
#include "ui/text/label_alias.h"

namespace riposte {

class MoveCell : public PulseCell {
 public:
  static constexpr const char* kImageFolder = "ui/moves/";
  static constexpr int32_t kShareEffectKind = 4;

  // Set in the prefab; each may be absent.
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<engine::GameObject> iconRoot;
  engine::Ref<engine::GameObject> iconPrefab;

  void SetRecord(const std::string& imageName, const LoadoutMove& entry);
  const LoadoutMove& Entry() const { return entry_; }
  bool HasEntry() const { return has_entry_; }
  bool IsNew() const { return is_new_; }
  const std::vector<engine::Ref<MoveInputIcon>>& Icons() const { return icons_; }
  // The values of the definition's share effects, in order; none without a definition.
  static std::vector<float> EffectPercentages(const LoadoutMove& entry);

  void PulseStep() override;
  void OnDestroy() override;

 private:
  LoadoutMove entry_;
  bool has_entry_ = false;
  bool is_new_ = false;
  std::vector<engine::Ref<MoveInputIcon>> icons_;
};

class MoveRow : public CollectionRowCell {
 public:
  // The cell at the row's left end (the rows are 440 wide).
  static constexpr float kCellX = -165.0f;

  // Set in the prefab.
  engine::Ref<MoveCell> cell;

  void Bind(const LoadoutMove& entry, const engine::Ref<CollectionTabList>& list);
  void OnDestroy() override;

 private:
  void OnCellClicked() { Clicked().Invoke(Index()); }
};

class MovesTab : public CollectionTabList {
 public:
  static constexpr const char* kStateKey = "collection_moves";
  static constexpr float kStepSeconds = 0.3f;
  using CellEvent = engine::Event<engine::Ref<MoveRow>>;

  // The list's moves by order value (ties keep their list order), each new when the profile
  // holds its id among the new moves.
  static std::vector<LoadoutMove> Ordered(std::vector<LoadoutMove> moves, const std::vector<std::string>& newIds);

  std::string StateKey() const override { return kStateKey; }
  void Init() override;
  void BuildRows() override;
  void OnCellFocused(const engine::Ref<ScrollerCell>& cell) override;
  bool FocusById(const std::string& id, float duration) override;
  // The tab shown: the unlocked moves are seen.
  void OnTabShown() override { MarkAllSeen(); }
  // Every new move of the unlock list loses its mark in the profile, saved once.
  void MarkAllSeen();
  // To the first move the profile holds as unlocked; false when none is listed.
  bool FocusFirstUnlocked(float duration);

  int GetItemCount(ScrollerView& view) override {
    (void)view;
    return static_cast<int>(moves_.size());
  }
  float GetCellSize(ScrollerView& view, int index) override;
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override;

  bool Move(int direction) override;
  int IndexOfId(const std::string& id) const;
  const std::vector<LoadoutMove>& Moves() const { return moves_; }
  void SetMoves(std::vector<LoadoutMove> moves) { moves_ = std::move(moves); }
  CellEvent& CellFocused() { return cell_event_; }

 private:
  CellEvent cell_event_;
  std::vector<LoadoutMove> moves_;
};

class MoveDetailPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kShareAlias = "collection_move_share";
  static constexpr const char* kShareSeparator = ", ";
  static constexpr float kTallTitleY = 155.0f;
  static constexpr float kTallLimit = 400.0f;

  // Set in the prefab; each may be absent.
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> percentLabel;
  engine::Ref<engine::GameObject> previewButton;

  void Start() override;
  void Show(const LoadoutMove& entry, const std::vector<float>& percentages);
  // Asks the live screen to play the shown move.
  void OnPreview();
  const engine::Ref<engine::GameObject>& PreviewButton() const { return previewButton; }
  bool HasEntry() const { return has_entry_; }
  const LoadoutMove& Entry() const { return entry_; }
  // The prefix's text before each value times 100, the separator between them.
  static std::string PercentText(const std::string& prefix, const std::vector<float>& percentages);

 private:
  LoadoutMove entry_;
  bool has_entry_ = false;
  std::vector<float> percentages_;
  float title_x_ = 0.0f;
  float title_y_ = 0.0f;
};

}  // namespace riposte
