#pragma once
// The full-screen layer the screen manager shows while it blocks input: a coloured background
// over everything and, when asked, a spinner that turns in fixed steps.
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/graphic.h"

namespace riposte {

class BusyIndicator : public engine::MonoBehaviour {
 public:
  static engine::Ref<BusyIndicator> Instance();
  // False (nothing changed) while no indicator has woken.
  static bool TryShow(bool visible, bool withSpinner);
  void Show(bool visible, bool withSpinner);

  void SetParts(const engine::Ref<engine::Graphic>& background, const engine::Ref<engine::GameObject>& spinner) {
    background_ = background;
    spinner_ = spinner;
  }
  void SetColours(const engine::Color& withSpinner, const engine::Color& without) {
    colour_with_ = withSpinner;
    colour_without_ = without;
  }
  // Degrees added at every step; the default turns a twelve-segment spinner.
  void SetStep(const engine::Vector3& euler, float interval) {
    step_ = euler;
    interval_ = interval;
  }
  bool spinning() const { return static_cast<bool>(spin_); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void SetSpinning(bool on);

  engine::Color colour_with_{0.0f, 0.0f, 0.0f, 0.6f};
  engine::Color colour_without_{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 step_{0.0f, 0.0f, -30.0f};
  float interval_ = 0.08f;
  engine::Ref<engine::Graphic> background_;
  engine::Ref<engine::GameObject> spinner_;
  engine::Routine spin_;
  bool asked_ = false;
};

}  // namespace riposte
