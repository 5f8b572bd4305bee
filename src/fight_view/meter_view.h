#pragma once
// Two widgets of a side panel: the win pips (a mark per round won) and the meter, one fill bar
// per level stacked on each other, filled by hits (less for a repeated move), levelling up when
// a bar overflows and decaying while the round clock runs.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class MoveData;

// The meter's tuning: one entry per level, the base gain, the decay per second and the base
// by which a repeated move's gain shrinks.
struct MeterLevelEntry {
  std::string name;
  std::string icon;
  float factor = 0.0f;
};

struct MeterSettings {
  std::vector<MeterLevelEntry> levels;
  float baseGain = 1.0f;
  float decayPerSecond = 0.0f;
  float decayBase = 2.0f;

  // The meter value of a move (its data's number); unset: 1 for every move.
  using MoveValue = std::function<float(const MoveData&)>;
  MoveValue moveValue;

  static MeterSettings& Current();
  static void ResetForTests() { Current() = MeterSettings(); }
  // The current settings' value of the move.
  static float MoveValueOf(const MoveData& move);
};

// What a side panel reports with its key-0 event: the meter after a hit (value 1) or a tick's
// decay (value 0).
struct MeterEvent {
  int32_t level = 0;
  std::string levelName;
  float fill = 0.0f;
  int32_t side = 0;
  int32_t value = 0;
};

class WinPips : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPipObject = "Pip";
  std::string wonSprite = "hud/pip_won";
  std::string versusWonSprite = "hud/pip_won_versus";
  std::string pipSprite = "hud/pip";

  void Build(int32_t count);
  void MarkWon(int32_t wins);
  const std::string& WonSprite() const { return fightKind_ == 18 ? versusWonSprite : wonSprite; }
  const std::string& GetPipSprite() const { return pipSprite; }
  const std::vector<engine::Ref<ResolutionImage>>& GetPips() const { return pips_; }
  void SetFightKind(int32_t kind) { fightKind_ = kind; }

 private:
  std::vector<engine::Ref<ResolutionImage>> pips_;
  int32_t fightKind_ = 0;
};

// A horizontally filled image that moves its fill linearly toward a target over some steps.
class FillImage : public ResolutionImage {
 public:
  void InitFill();
  void SetTarget(int32_t steps, float fill);
  void Step();
  float GetShownFill() const { return shownFill_; }
  float GetTargetFill() const { return targetFill_; }

 private:
  void Apply();
  float shownFill_ = 0.0f;
  float targetFill_ = 0.0f;
  int32_t fillSteps_ = 0;
};

class BarStack : public engine::MonoBehaviour {
 public:
  static constexpr float kBarSize = 25.0f;
  void ResetBars();
  void AddBarFor(const MeterLevelEntry& entry);
  void SetOne(int32_t steps, int32_t index, float fill);
  void SetAll(int32_t steps, float fill);
  float GetFill(int32_t index) const;
  void StepBars();
  const std::vector<engine::Ref<FillImage>>& GetBars() const { return stackBars_; }

 private:
  std::vector<engine::Ref<FillImage>> stackBars_;
};
using FillImageBar = BarStack;

class MeterView : public engine::MonoBehaviour {
 public:
  engine::Ref<BarStack> barStack;

  void Setup(engine::Ref<ResolutionImage> levelIcon);
  void SetLevel(int32_t level);
  void RefreshLevelIcon();
  float GainFor(const MoveData* move);
  void SetFill(float fill);
  void SetAllFills(float fill);
  float GetFill(int32_t index) const;
  void ResetRepeats() { repeats_.clear(); }
  const engine::Ref<ResolutionImage>& GetLevelIcon() const { return levelIcon_; }
  int32_t GetLevel() const { return level_; }
  int32_t GetMaxLevel() const { return maxLevel_; }
  std::string GetLevelName() const;
  float GetLevelFill() const;
  void AddForMove(const MoveData* move);
  void SetProgress(float progress);
  void Decay();
  void Reset();

 private:
  engine::Ref<ResolutionImage> levelIcon_;
  std::map<const MoveData*, int32_t> repeats_;
  int32_t maxLevel_ = 0;
  int32_t level_ = 0;
};

}  // namespace riposte
