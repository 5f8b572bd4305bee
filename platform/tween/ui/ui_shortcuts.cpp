/*
 * Builds tweens for interface objects by handing TweenOf a getter, a setter, an end value and a
 * duration. The functions return what TweenOf makes and keep no state of their own. Where only one
 * channel or axis is tweened, the setter reads the whole current value, replaces that part and
 * writes it back, so tweens of different parts can run on one object together.
 */
#include "platform/tween/ui/ui_shortcuts.h"

namespace engine::tween {

std::shared_ptr<Tweener> DOFade(const Ref<Graphic>& graphic, float end, float d) {
  return TweenOf<float, Graphic>(
      graphic, [](Graphic& g) { return g.color().a; },
      [](Graphic& g, float a) {
        // The colour is read afresh at every call, so a change made to red, green or blue between
        // steps survives the fade.
        Color c = g.color();
        c.a = a;
        g.set_color(c);
      },
      end, d);
}

std::shared_ptr<Tweener> DOColor(const Ref<Graphic>& graphic, Color end, float d) {
  return TweenOf<Color, Graphic>(
      graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.set_color(c); },
      end, d);
}

std::shared_ptr<Tweener> DOFade(const Ref<CanvasGroup>& group, float end, float d) {
  return TweenOf<float, CanvasGroup>(
      group, [](CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float a) { g.set_alpha(a); }, end, d);
}

std::shared_ptr<Tweener> DOAnchorPos(const Ref<RectTransform>& rect, Vector2 end, float d,
                                     bool snapping) {
  return TweenOf<Vector2, RectTransform>(
      rect, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.set_anchoredPosition(v); }, end, d, snapping);
}

std::shared_ptr<Tweener> DOAnchorPosX(const Ref<RectTransform>& rect, float end, float d,
                                      bool snapping) {
  return TweenOf<float, RectTransform>(
      rect, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float x) {
        // Replaces x alone: from (10, 40), a step to x = 25 writes (25, 40), which leaves y to a
        // DOAnchorPosY on the same rect.
        Vector2 p = r.anchoredPosition();
        p.x = x;
        r.set_anchoredPosition(p);
      },
      end, d, snapping);
}

std::shared_ptr<Tweener> DOAnchorPosY(const Ref<RectTransform>& rect, float end, float d,
                                      bool snapping) {
  return TweenOf<float, RectTransform>(
      rect, [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float y) {
        Vector2 p = r.anchoredPosition();
        p.y = y;
        r.set_anchoredPosition(p);
      },
      end, d, snapping);
}

std::shared_ptr<Tweener> DOSizeDelta(const Ref<RectTransform>& rect, Vector2 end, float d,
                                     bool snapping) {
  return TweenOf<Vector2, RectTransform>(
      rect, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.set_sizeDelta(v); }, end, d, snapping);
}

}  // namespace engine::tween
