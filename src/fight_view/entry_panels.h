#pragma once
// The entry panels the offer panel chooses between, one per kind of entry: a stage of a ladder,
// a fight (with its title and grade taking turns), a fight online, a series, a raid, and an
// entry waiting on its clock. Each setup rebuilds the panel from the entry and its set-up.
#include <cstdint>
#include <string>

#include "fight/setup/fight_setup.h"
#include "fight_view/pre_fight_panels.h"
#include "fight_view/raid_panels.h"
#include "platform/ui/canvas.h"
#include "profile/map_node.h"
#include "profile/progress_record.h"
#include "ui/text/label_alias.h"

namespace riposte {

class FightSetupPanel;
class RaidNode;

// What the panels read of an entry beyond the node's plain fields.
struct EntryReads {
  // The entry's saved number (its position; 0 without a saved state).
  static int32_t Number(const MapNode& entry);
  // The run count of the entry's saved state (0 without one).
  static int32_t SavedCounter(const MapNode& entry);
  // Whether the saved state closes the entry (its locked flag).
  static bool IsClosed(const MapNode& entry);
  // The alias shown for a closed entry, or one of type 17.
  static const std::string& TitleAlias(const MapNode& entry) { return entry.GetStatusAlias(); }
  static const std::string& Name(const MapNode& entry) { return entry.GetCaptionAlias(); }
  // The completions the set-up's record counts (0 without a record).
  static int32_t Progress(const FightSetup& setup);
  // Types 2, 11 and 22 show a stage when the entry's number is the set-up's next one.
  static bool IsNextStage(const MapNode& entry, const FightSetup& setup) {
    return Number(entry) == Progress(setup) + 1;
  }
  // Whether the last stage pays, at the player's level, a product the catalogue sells.
  static bool HasCatalogProductReward(const FightSetup& setup);
  // The amounts show on the set-up panel, except for the ladder types paying a catalogue product.
  static bool ShowAmounts(const MapNode& entry, const FightSetup& setup);
};

// The mode of the fight and its opponents, above the set-up panel.
class FightSetupSummary : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "FightSetupSummary"; }
  engine::Ref<ModeIcon> modeIcon;
  engine::Ref<LabelAlias> opponentsLabel;

  static constexpr const char* kOpponentsFormat = "x{0}";
  // Training for kind 0, a series for the series types, else a fight.
  static int ModeFor(int32_t type);
  void Fill(const MapNode& entry, const FightSetup* setup);
};

struct EntryPanelTexts {
  static constexpr const char* kStagePrefix = "^";
  static constexpr const char* kStageSuffix = "^";
  static constexpr const char* kCountFormat = "{0}";
  static constexpr const char* kTimedTitleFirst = "prefight_timed_first";
  static constexpr const char* kTimedTitleDone = "prefight_timed_done";
  static constexpr const char* kTimedTitleWait = "prefight_timed_wait";
  static constexpr const char* kRaidRequirement = "prefight_raid_requirement";
  static constexpr const char* kSeriesPictureFolder = "icons/";
};

// Types 19 and 20, and the ladder types on their next stage.
class StageEntryPanel : public PreFightEntryPanel {
 public:
  const char* TypeName() const override { return "StageEntryPanel"; }
  engine::Ref<LabelAlias> countLabel;
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<FightSetupPanel> setupPanel;

  void Setup(MapNode& entry, const FightSetupPtr& setup);
  void ShowCount(const MapNode& entry);
};

// An entry whose set-up is not ready: its title and the time left, until the set-up is ready
// and the offer panel is asked to show the entry again.
class TimedEntryPanel : public PreFightEntryPanel {
 public:
  const char* TypeName() const override { return "TimedEntryPanel"; }
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> countdownLabel;
  engine::Ref<engine::GameObject> marker;

  void Setup(const MapNodePtr& entry, const TwoPartKey& key);
  void Update() override { UpdateTimer(); }
  void UpdateTimer();
  engine::Ref<engine::GameObject> GetMarker() const { return marker; }
  const TwoPartKey& GetKey() const { return key_; }
  // The help button: a sound and script trigger 23.
  static void OnHelp();

 private:
  MapNodePtr entry_;
  TwoPartKey key_;
};

// Type 7: a fight against another player's profile.
class OnlineEntryPanel : public PreFightEntryPanel {
 public:
  const char* TypeName() const override { return "OnlineEntryPanel"; }
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<GradeBadge> gradeBadge;
  engine::Ref<FightSetupPanel> setupPanel;
  engine::Ref<engine::Button> developerButton;

  void Setup(const MapNodePtr& entry, const FightSetupPtr& setup);
  // The developer's reset: every timed entry starts again, then the entry shows again.
  void OnResetClick();

 private:
  MapNodePtr entry_;
};

// The fight panel: the summary, the set-up panel, and the title and grade taking turns.
class FightEntryPanel : public SwapViewPanel {
 public:
  const char* TypeName() const override { return "FightEntryPanel"; }
  engine::Ref<LabelAlias> countLabel;
  engine::Ref<FightSetupSummary> summary;
  engine::Ref<GradeBadge> gradeBadge;
  engine::Ref<engine::CanvasGroup> gradeGroup;
  engine::Ref<FightSetupPanel> setupPanel;
  engine::Ref<LabelAlias> titleLabel;

  void Setup(const MapNode& entry, const FightSetupPtr& setup);
  void ShowTitleView(const MapNode& entry, const FightSetup& setup);
  void ShowCount(const MapNode& entry);
};

// Type 9: a series, its counter and grade, its title and grade taking turns.
class SeriesEntryPanel : public SwapViewPanel {
 public:
  const char* TypeName() const override { return "SeriesEntryPanel"; }
  engine::Ref<FightSetupSummary> summary;
  engine::Ref<CounterBar> counterBar;
  engine::Ref<GradeBadge> gradeBadge;
  engine::Ref<engine::CanvasGroup> gradeGroup;
  engine::Ref<ResolutionImage> picture;
  engine::Ref<LabelAlias> titleLabel;

  void Setup(const MapNode& entry, const FightSetupPtr& setup);

 protected:
  void OnSwapped() override;
};

// Type 21: the raid's facts and stats taking turns, or what dan it asks for.
class RaidEntryPanel : public SwapViewPanel {
 public:
  const char* TypeName() const override { return "RaidEntryPanel"; }
  engine::Ref<RaidInfoPanel> infoPanel;
  engine::Ref<RaidStatRows> statRows;
  engine::Ref<engine::GameObject> requirementBlock;
  engine::Ref<LabelAlias> requirementSentence;
  engine::Ref<LabelAlias> requiredDanLabel;
  engine::Ref<engine::CanvasGroup> statGroup;
  engine::Ref<engine::CanvasGroup> infoGroup;

  void Setup(RaidNode& entry);
  // Rebuilds the requirement sentence from its alias; it follows language changes while shown.
  void RefreshRequirementText();
  void OnDestroy() override;
  // What the raid views read of the node.
  static RaidEntry FactsOf(RaidNode& entry);

 protected:
  void OnSwapped() override;

 private:
  RaidEntry facts_;
  int32_t requiredDan_ = 0;
};

}  // namespace riposte
