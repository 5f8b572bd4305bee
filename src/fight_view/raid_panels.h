#pragma once
// The two views of a raid before its fight: the raid's facts (the boss's health, how long the
// raid lasts, its level, a note when the boss brings helpers) and three stat rows, each an icon
// by its kind and a value of the raid's scale, with the raid's top value after an arrow where
// the row's level is still below the raid's.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fight/setup/fight_setup.h"
#include "platform/engine/behaviour.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

// One step of a raid's stats: at a level, a value, and the content record that pictures it.
struct RaidStatRecord {
  int32_t level = 0;
  float value = 0.0f;
  std::string contentName;
};

// What the raid views read of a raid entry (the raid node with its settings and its fight).
struct RaidEntry {
  int64_t duration = 0;  // seconds
  int32_t level = 0;
  FightSetupPtr setup;
  float statBase = 0.0f;
  float statFactor = 1.0f;
  std::vector<RaidStatRecord> stats;
};

struct RaidPanelTexts {
  static constexpr const char* kHeaderAlias = "raid_facts_header";
  static constexpr const char* kNoteAlias = "raid_facts_note";
  static constexpr const char* kDurationPrefix = "";
  static constexpr const char* kDurationSeparator = ":";
  static constexpr const char* kLevelFormat = "{0}";
  static constexpr const char* kIconFolder = "icons/";
  static constexpr std::array<const char*, 3> kKindSprites{"raid_stat_attack", "raid_stat_health", "raid_stat_reward"};
  static constexpr std::array<const char*, 3> kKindTitles{"raid_stat_attack_title", "raid_stat_health_title",
                                                          "raid_stat_reward_title"};
  static constexpr const char* kIconOpen = "<icon=";
  static constexpr const char* kIconSize = " size=";
  static constexpr const char* kIconClose = ">";
  static constexpr const char* kValueSeparator = " ";
  static constexpr const char* kArrow = " > ";
  // Hours, minutes and seconds of the part of a day (whole days are dropped), two digits each.
  static std::string FormatDuration(int64_t seconds);
};

class StatRow {
 public:
  int32_t kind = 0;
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> valueLabel;

  void Reset();
  void SetScale(float base, float factor);
  void SetCurrent(std::optional<RaidStatRecord> record) { current_ = std::move(record); }
  void SetTop(std::optional<RaidStatRecord> record) { top_ = std::move(record); }
  void SetLimit(int32_t limit) { levelLimit_ = limit; }
  void Refresh();
  // The row's title by its kind: the kind's text as a block of the title's block mode.
  void ComposeTitle();

 private:
  std::optional<RaidStatRecord> current_;
  std::optional<RaidStatRecord> top_;
  int32_t levelLimit_ = 0;
  float base_ = 0.0f;
  float factor_ = 0.0f;
};

class RaidInfoPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> headerLabel;
  engine::Ref<ValueBar> bar;
  engine::Ref<LabelAlias> bossHealthLabel;
  engine::Ref<LabelAlias> durationLabel;
  engine::Ref<LabelAlias> levelLabel;
  engine::Ref<LabelAlias> noteLabel;

  void Clear();
  void Fill(const RaidEntry* entry);
  void ShowDuration(const RaidEntry& entry);
};

class RaidStatRows : public engine::MonoBehaviour {
 public:
  std::array<StatRow, 3> rows;

  void Reset();
  void Fill(const RaidEntry* entry);
};

}  // namespace riposte
