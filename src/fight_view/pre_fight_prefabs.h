#pragma once
// The prefabs of the pre-fight panels, built by code: the reward strip and its entry.
namespace riposte {

struct PreFightPrefabs {
  static constexpr const char* kRewardStripPrefab = "ui/prefight/reward_strip";
  static constexpr const char* kRewardStripEntryPrefab = "ui/prefight/reward_strip_entry";
  // The strip's size in its panel.
  static constexpr float kStripWidth = 700.0f;
  static constexpr float kStripHeight = 110.0f;
  static void Register();
};

}  // namespace riposte
