/*
 * Fits an object to the screen's aspect ratio at Start, scaling it and setting its anchored x from
 * clamped linear maps.
 */
#include "ui/internal/widgets/aspect_scaler.h"

#include "core/util/transform_extensions.h"
#include "generic/math_util.h"
#include "platform/engine/screen.h"

namespace riposte {

void AspectScaler::Start() {
  // Captured before the first Apply, which multiplies from this value, so repeated calls do not
  // compound the factor.
  baseScale_ = transform()->localScale();
  Apply();
}

engine::Ref<engine::RectTransform> AspectScaler::GetRectTransform() const {
  return engine::RefCast<engine::RectTransform>(transform());
}

void AspectScaler::Apply() {
  // Cast before dividing: 1920 by 1080 gives about 1.78, where integer division would give 1.
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float factor =
      MathUtil::LinearMapClamped(scaleValues.x, scaleValues.y, scaleAspectRange.x, scaleAspectRange.y, aspect);
  transform()->set_localScale(baseScale_ * factor);
  const float x = MathUtil::LinearMapClamped(positionValues.x, positionValues.y, positionAspectRange.x,
                                             positionAspectRange.y, aspect);
  if (auto rect = GetRectTransform()) TransformExtensions::SetAnchoredX(*rect, x);
}

}  // namespace riposte
