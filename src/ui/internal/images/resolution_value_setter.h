#pragma once
// Sets the one float of skewed resolution images: on a single image, on the image at an index,
// or on every image of an instance id.
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class ResolutionValueSetter : public engine::MonoBehaviour {
 public:
  engine::Ref<SkewedResolutionImage> single;
  std::vector<engine::Ref<SkewedResolutionImage>> components;

  void SetSingle(float x) {
    if (single) single->SetSkewAngle(x);
  }
  void SetAt(int32_t i, float x) {
    if (i < 0 || static_cast<std::size_t>(i) >= components.size()) return;
    if (const auto& c = components[static_cast<std::size_t>(i)]) c->SetSkewAngle(x);
  }
  void SetWhere(int32_t id, float x) {
    for (const auto& c : components) {
      if (c && c->GetInstanceID() == id) c->SetSkewAngle(x);
    }
  }
};

}  // namespace riposte
