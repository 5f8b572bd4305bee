#pragma once
// The fight HUD's on-screen stick: a pointer's offset from the stick centre becomes one of
// eight sector codes (1 up, then clockwise; 0 inside the dead zone), the knob follows the
// pointer, and Pressed, Held and Released carry the codes to the HUD. A pulsing hint can be
// shown for tutorials.
#include <cstdint>
#include <map>
#include <vector>

#include "fight/fighter/control_input.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace riposte {

class TouchStick : public engine::MonoBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler {
 public:
  engine::Event<const ControlEvent&> Pressed;
  engine::Event<const ControlEvent&> Held;
  engine::Event<const ControlEvent&> Released;

  engine::Ref<engine::Image> idleBase;
  engine::Ref<engine::Image> activeBase;
  engine::Ref<engine::Image> idleKnob;
  engine::Ref<engine::Image> knob;
  engine::Ref<engine::Image> hint;
  engine::Ref<engine::Image> touchMarker;

  static TouchStick* Instance();
  static float ClampStraightAngle(float x);
  static float ClampAreaFactor(float x);
  static float SetTouchAreaFactor(float x);
  static float GetTouchAreaFactor();
  static bool GetShowTouchMarker();
  static void SetShowTouchMarker(bool on);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // Sector widths from the straight angle (degrees) and the radii from the active base's width
  // and the inner factor (Start reads both from the switch configuration).
  void Configure(float straightAngle, float innerFactor);
  int32_t GetDirection(float x, float y) const;
  void SetKnob(float x, float y);
  // The knob pushed toward a sector (0: back in the middle) by the keys or a game controller,
  // as a finger would push it; a finger on the stick keeps it where the finger is.
  void ShowSector(int32_t sector);
  void ShowActive(bool active);
  void Reset();
  void SetHintShown(bool shown);
  bool IsHintShown() const { return hintShown_; }

  // Pointer handling on local points (the pointer callbacks convert to these).
  void PointerDownAt(int pointerId, engine::Vector2 local);
  void DragAt(int pointerId, engine::Vector2 local);
  void PointerUp(int pointerId);

  int32_t GetCurrentDirection() const { return direction_; }
  float GetDeadZoneRadius() const { return deadZoneRadius_; }
  void SetDeadZoneRadius(float r) { deadZoneRadius_ = r, deadZoneSq_ = r * r; }
  float GetRelativeRadius() const { return relativeRadius_; }
  void SetRelativeRadius(float r) { relativeRadius_ = r, relativeSq_ = r * r; }
  float GetAreaRadius() const { return areaRadius_; }
  void SetAreaRadius(float r) { areaRadius_ = r, areaSq_ = r * r; }
  float GetKnobTravel() const { return knobTravel_; }
  void SetKnobTravel(float t) { knobTravel_ = t; }
  int32_t GetHintAlpha() const { return hintAlpha_; }
  void SetHintAlpha(int32_t a) { hintAlpha_ = a; }
  int32_t GetHintAlphaStep() const { return hintAlphaStep_; }
  void SetHintAlphaStep(int32_t s) { hintAlphaStep_ = s; }
  bool IsHintRising() const { return hintRising_; }
  void SetHintRising(bool r) { hintRising_ = r; }

 private:
  engine::Vector2 LocalPoint(const engine::PointerEventData& e) const;
  static void SetShown(const engine::Ref<engine::Image>& image, bool shown);
  void ShowHintIfSet();

  int32_t direction_ = 0;
  float deadZoneRadius_ = 0.0f, deadZoneSq_ = 0.0f;
  float relativeRadius_ = 0.0f, relativeSq_ = 0.0f;
  float knobTravel_ = 0.0f;
  float areaRadius_ = 0.0f, areaSq_ = 0.0f;
  int32_t hintAlpha_ = 0;
  int32_t hintAlphaStep_ = 10;
  bool hintShown_ = false;
  bool hintRising_ = false;
  float diagonalWidthDegrees_ = 0.0f;
  float straightWidthRadians_ = 0.0f;
  float diagonalWidthRadians_ = 0.0f;
  float halfStraightCos_ = 1.0f;
  float halfStraightSin_ = 0.0f;
  float diagonalTan_ = 0.0f;
  engine::Vector3 markerScale_{1.0f, 1.0f, 1.0f};
  std::map<int, engine::Vector2> pointerStarts_;
  std::vector<int> activePointers_;
};

}  // namespace riposte
