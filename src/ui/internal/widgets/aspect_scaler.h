#pragma once
// Scales an element and moves it horizontally by the screen's aspect ratio when it starts, so
// that an element laid out for a wide screen keeps its place on narrower ones.
#include "platform/engine/behaviour.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class AspectScaler : public engine::MonoBehaviour {
 public:
  engine::Vector2 positionAspectRange{1.3f, 1.5f};
  engine::Vector2 positionValues{-850.0f, -890.0f};
  engine::Vector2 scaleAspectRange{1.3f, 1.5f};
  engine::Vector2 scaleValues{0.75f, 1.0f};

  void Start() override;
  // The local scale is the base scale times the factor of the aspect, the anchored x the
  // position of the aspect (each the low value at or below the low aspect, the high value at or
  // above the high one, linear between).
  void Apply();
  engine::Ref<engine::RectTransform> GetRectTransform() const;
  const engine::Vector3& BaseScale() const { return baseScale_; }

 private:
  engine::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace riposte
