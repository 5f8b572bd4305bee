#pragma once
// The fight screen's circular gauges: they fill from 0 to 100 and, while full and available,
// pulse (colour, alpha, a slight breathing of the scale), with a flash copy of the full look
// that grows and fades once when the gauge becomes full. A side holds two gauges.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/routine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/unity_event.h"
#include "ui/popup_base.h"
#include "ui/widgets/controller_slots.h"

namespace riposte {

class FightGauge : public engine::MonoBehaviour {
 public:
  static constexpr float kFlashLength = 2.5f;  // pulse-time units (six per second)
  static constexpr float kShrinkSeconds = 0.5f;

  engine::Ref<engine::Image> fillImage;
  engine::Color pulseColor{1, 1, 1, 1};
  engine::Ref<engine::Component> normalLook;
  engine::Ref<engine::Graphic> fullLook;
  engine::Ref<engine::GameObject> lockedOverlay;
  float pulsePhase = 0.0f;
  int32_t eventArgument = 0;
  engine::Color restColor{0, 0, 0, 0};

  engine::UnityEvent<int32_t>& Pressed() { return pressed_; }
  engine::UnityEvent<int32_t>& Released() { return released_; }

  void Awake() override;
  void OnDisable() override;
  void SetValue(float value);
  void SetAvailable(bool on);
  bool IsFull() const;
  float GetValue() const { return value_; }
  bool IsAvailable() const { return available_; }
  void Press();
  void Release();
  void Refresh();

  bool IsPulsing() const { return static_cast<bool>(pulse_); }
  float PulseTime() const { return pulse_time_; }
  const engine::Ref<engine::Graphic>& FlashCopy() const { return flash_; }
  std::string DumpState() const override;

 private:
  engine::Routine Pulse();
  void StopPulse();

  engine::UnityEvent<int32_t> pressed_;
  engine::UnityEvent<int32_t> released_;
  float value_ = 0.0f;
  bool available_ = true;
  engine::Ref<engine::Graphic> flash_;
  bool was_full_ = false;
  float pulse_time_ = 0.0f;
  engine::Routine pulse_;
};

class FightGaugeSide : public engine::MonoBehaviour {
 public:
  int32_t bindingId = -1;
  engine::Ref<FightGauge> first;
  engine::Ref<FightGauge> second;
  // Shown while the side is available; its behaviour is on while the second gauge is full.
  engine::Ref<engine::GameObject> holder;
  engine::Ref<engine::Behaviour> holderBehaviour;
  // The registered slot of the binding id, found by Init.
  std::optional<ControllerSlot> slot;

  void Init();
  void SetActive(bool secondOn, bool firstOn);
  void SetAvailable(bool on);
  bool IsAvailable() const;
  // Kind 14 feeds the second gauge (and the holder's behaviour), kind 12 the first; other
  // kinds change nothing.
  void OnGaugeValue(int32_t kind, float value);
};

}  // namespace riposte

namespace riposte {

// The fight screen's two gauge sides; the shown panel is the class-wide instance.
class FightGaugePanel : public PopupBase {
 public:
  engine::Ref<FightGaugeSide> side0;
  engine::Ref<FightGaugeSide> side1;

  static engine::Ref<FightGaugePanel> Instance() { return instance_; }
  void SetSideActive(int32_t side, bool panelOn, bool secondOn, bool firstOn);
  // Side -1 is ignored; 0 selects side 0, any other value side 1.
  void OnGaugeValue(int32_t side, int32_t kind, float value);
  void SetSideAvailable(int32_t side, bool on);
  bool IsSideAvailable(int32_t side) const;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  const engine::Ref<FightGaugeSide>& Side(int32_t side) const { return side == 0 ? side0 : side1; }
  static inline engine::Ref<FightGaugePanel> instance_;
};

}  // namespace riposte
