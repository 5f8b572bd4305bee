/*
 * Turns a tween's progress t into the eased fraction of its change. EaseEvaluate settles both ends
 * first, so the curves below it only see t strictly between 0 and 1. The parameter s serves as the
 * overshoot, amplitude or flash count and p as the elastic period; the other curves ignore them.
 * The result depends on the arguments alone, except that an unset or unknown ease takes the kit's
 * default from DOTween. Back and elastic curves may leave the range 0 to 1.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/tween/dotween.h"

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four arcs of one parabola; each branch moves t to its arc's lowest point and adds the height
// there. Since 2.75 squared is 7.5625, neighbouring arcs meet at 1. For t = 0.5 the second arc
// gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// OutBounce turned half around: t = 0.5 gives 1 - 0.765625 = 0.234375.
float InBounce(float t) {
  return 1.0f - OutBounce(1.0f - t);
}

// s for the elastic curves: where the sine starts so that the curve meets 0 and 1.
float ElasticShift(float& a, float p) {
  // The amplitude is raised in the caller's variable as well. Below 1 the wave could not reach the
  // end value and asin would get an argument above 1, which is NaN. p / 4 is what the formula
  // below yields for a = 1.
  if (a < 1.0f) {
    a = 1.0f;
    return p / 4.0f;
  }
  return p / kTwoPi * std::asin(1.0f / a);
}

// Plain Flash takes the default branch and runs in straight lines.
float Quad(Ease shape, float t) {
  switch (shape) {
    case Ease::InFlash:
      return t * t;
    case Ease::OutFlash:
      return -t * (t - 2.0f);
    case Ease::InOutFlash:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    default:
      return t;
  }
}

// An odd number of strokes (out, back, out ...) so that the curve ends at 1.
float FlashCurve(Ease shape, float t, float overshoot) {
  // With overshoot 2 there are 3 strokes: t = 0.4 gives scaled = 1.2, stroke 1 and u = 0.2, and as
  // the stroke is odd it runs back, to 0.8.
  long flashes = std::lround(overshoot);
  if (flashes < 1) flashes = 1;
  const long strokes = flashes * 2 - 1;
  const float scaled = t * static_cast<float>(strokes);
  long stroke = static_cast<long>(std::floor(scaled));
  // Near t = 1 the product can round up to `strokes`; the last stroke is then kept, with u = 1.
  if (stroke >= strokes) stroke = strokes - 1;
  const float u = scaled - static_cast<float>(stroke);
  const float q = Quad(shape, u);
  return stroke % 2 == 0 ? q : 1.0f - q;
}

}  // namespace

float EaseEvaluate(Ease ease, float t, float s, float p) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  // Both ends are exact, which some formulas are not: InExpo would give about 0.001 at 0.
  // ValueOf::Apply compares with 0 and 1 to write the start or end value without arithmetic.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    // The two halves of an in-out curve must meet at t = 0.5: here 4 * 0.125 = 0.5 and, with u =
    // -1, 0.5 * -1 + 1 = 0.5.
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f + 16.0f * u * u * u * u * u;
    }
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
      // With t between 0 and 1 the root never gets a negative argument.
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: {
      // A copy, because ElasticShift may raise it. A period of 0, the kit's default, selects the
      // curve's own period.
      float a = s;
      if (p == 0.0f) p = 0.3f;
      const float shift = ElasticShift(a, p);
      const float u = t - 1.0f;
      return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      float a = s;
      if (p == 0.0f) p = 0.3f;
      const float shift = ElasticShift(a, p);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      float a = s;
      if (p == 0.0f) p = 0.45f;
      const float shift = ElasticShift(a, p);
      const float u = 2.0f * t - 1.0f;
      const float wave = std::sin((u - shift) * kTwoPi / p);
      if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * wave);
      return a * std::pow(2.0f, -10.0f * u) * wave * 0.5f + 1.0f;
    }
    case Ease::InBack:
      // Below 0 until t = s / (s + 1): with s = 1, t = 0.25 gives 0.0625 * -0.5 = -0.03125.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      const float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
      const float v = u - 2.0f;
      return 0.5f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f);
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
      return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return FlashCurve(ease, t, s);
    case Ease::Unset:
    default: {
      Ease fallback = DOTween::defaultEaseType();
      const int n = static_cast<int>(fallback);
      // A default that is itself unset would call this function without end. The test relies on
      // the curves being numbered without gaps from Linear to InOutFlash.
      if (n < static_cast<int>(Ease::Linear) || n > static_cast<int>(Ease::InOutFlash)) {
        fallback = Ease::OutQuad;
      }
      return EaseEvaluate(fallback, t, s, p);
    }
  }
}

}  // namespace engine::tween
