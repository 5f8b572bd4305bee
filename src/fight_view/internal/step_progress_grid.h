#pragma once
// The steps of a multi-fight entry before its fight: a grid of state icons (done, to come,
// special), six to a row below 13 steps and eight from 13, smaller from six steps, with a
// caption such as the current step out of the total. Cells are made once and reused.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

// One step's icon: state 0 done, 1 to come, 2 special; scaled with the grid.
class StepCell : public engine::MonoBehaviour {
 public:
  static constexpr const char* kSprites[3] = {"ui/prefight/step_done", "ui/prefight/step_open", "ui/prefight/step_special"};

  engine::Ref<ResolutionImage> image;

  int32_t State() const { return state_; }
  void SetState(int32_t state);
  float Scale() const { return scale_; }
  void SetScale(float scale);

 private:
  int32_t state_ = 1;
  float scale_ = 1.0f;
};

class StepProgressGrid : public engine::MonoBehaviour {
 public:
  static constexpr float kCellSize = 96.0f;
  static constexpr float kCellSpacing = -5.0f;
  static constexpr const char* kStepAlias = "steps_progress";
  static constexpr const char* kLastStepAlias = "steps_final";

  // A step as the grid reads it: its state (1 = done) and special flag.
  struct Step {
    int32_t state = 0;
    bool special = false;
  };

  engine::Ref<LabelAlias> caption;
  engine::Ref<engine::GameObject> cellPrefab;

  // The entry's type code and sub-entries, and the prepared set-up's number (-1 when unset).
  void Fill(int32_t typeCode, const std::vector<Step>& steps, int32_t setupNumber);
  void EnsureCells(int n);

  struct Slot {
    bool inUse = false;
    engine::Ref<StepCell> cell;
  };
  const std::vector<Slot>& Slots() const { return slots_; }
  const std::string& CaptionAlias() const { return caption_alias_; }
  const std::vector<std::string>& CaptionArguments() const { return caption_arguments_; }

 private:
  void ApplySlots();
  void SetCaption(const std::string& alias, std::vector<std::string> arguments);

  std::vector<Slot> slots_;
  std::string caption_alias_;
  std::vector<std::string> caption_arguments_;
};

}  // namespace riposte
