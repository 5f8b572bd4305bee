#pragma once
// Tween shortcuts of the user-interface types: fades and colours of graphics, fades of canvas
// groups, anchored positions and sizes of rect transforms. Same rules as the transform
// shortcuts (shortcuts.h): the object is the target, and its destruction kills the tween.
#include <memory>

#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::tween {

// The alpha of the graphic's colour; red, green and blue as they are at each step.
std::shared_ptr<Tweener> DOFade(const Ref<Graphic>& graphic, float endValue, float duration);
std::shared_ptr<Tweener> DOColor(const Ref<Graphic>& graphic, Color endValue, float duration);
std::shared_ptr<Tweener> DOFade(const Ref<CanvasGroup>& group, float endValue, float duration);
std::shared_ptr<Tweener> DOAnchorPos(const Ref<RectTransform>& rect, Vector2 endValue,
                                     float duration, bool snapping = false);
std::shared_ptr<Tweener> DOAnchorPosX(const Ref<RectTransform>& rect, float endValue,
                                      float duration, bool snapping = false);
std::shared_ptr<Tweener> DOAnchorPosY(const Ref<RectTransform>& rect, float endValue,
                                      float duration, bool snapping = false);
std::shared_ptr<Tweener> DOSizeDelta(const Ref<RectTransform>& rect, Vector2 endValue,
                                     float duration, bool snapping = false);

}  // namespace engine::tween
