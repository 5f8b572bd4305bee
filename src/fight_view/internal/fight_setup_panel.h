#pragma once
// The reward line of the panel before a fight: the two currency amounts the prepared set-up pays
// (the first rounded up to the profile's precision) and what its final opponent gives at the
// player's level. Kinds 2 and 22 get the wider line. The prefab holds the line over a step grid.
#include <cstdint>

#include "fight_view/reward_strip.h"
#include "fight_view/internal/step_progress_grid.h"
#include "platform/engine/behaviour.h"

namespace riposte {

class FightSetup;

// The pre-fight panels call the reward strip their reward line.
using PreFightRewardLine = RewardStrip;

class FightSetupPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefab = "ui/prefight/fight_setup_panel";
  static constexpr const char* kStepCellPrefab = "ui/prefight/step_cell";
  static constexpr float kTextSize = 105.0f;
  static constexpr float kWideLine = 300.0f;
  static constexpr float kNarrowLine = 200.0f;

  engine::Ref<PreFightRewardLine> rewardLine;
  // Not read by Fill: the panel's owner fills it with the entry's steps.
  engine::Ref<StepProgressGrid> steps;

  // A multiplier of 0 or less leaves the amounts as they are; without amounts the line still
  // shows the opponent's rewards. A missing set-up does nothing.
  void Fill(int32_t multiplier, bool showAmounts, const FightSetup* setup);

  // The line's width for a fight kind.
  static float LineWidthFor(int32_t kind) { return kind == 2 || kind == 22 ? kWideLine : kNarrowLine; }
  // The panel, its reward line and its step grid (with the reward strip's prefabs).
  static void RegisterPrefabs();
};

}  // namespace riposte
