/*
 * Computes eased values between two ends from a progress t that runs from 0 to 1. The curves share
 * one signature, so Evaluate can pick one by number from a table. They scale a shape by d = to -
 * from; the InOut forms join two half-size curves at t = 0.5, in several cases through w = 2t.
 * Spring clamps t and Linear leaves it to Mathf::Lerp; the others use t as given, so callers keep
 * it in range. Elastic, Back and Spring can pass beyond the two ends on the way.
 */
#include "device/easing.h"

#include <iterator>

#include "platform/engine/mathf.h"

namespace riposte {

using engine::Mathf;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;  // a quarter of the period
constexpr float kBack = 1.70158f;
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949094f;  // 1.70158 * 1.525
constexpr float kBackInOutPlusOne = 3.5949094f;
constexpr float kBounce = 7.5625f;

float Pow2(float x) {
  return Mathf::Pow(2.0f, x);
}

}  // namespace

float Easing::Linear(float from, float to, float t) {
  return Mathf::Lerp(from, to, t);
}

float Easing::SineIn(float from, float to, float t) {
  float d = to - from;
  return from + d - d * Mathf::Cos(t * kHalfPi);
}

float Easing::SineOut(float from, float to, float t) {
  float d = to - from;
  return from + d * Mathf::Sin(t * kHalfPi);
}

float Easing::SineInOut(float from, float to, float t) {
  float d = to - from;
  // The cosine falls from 1 to -1, so the bracket runs from 0 to -2 and the subtracted half
  // distance adds up to d.
  return from - (d / 2.0f) * (Mathf::Cos(kPi * t) - 1.0f);
}

float Easing::QuadIn(float from, float to, float t) {
  float d = to - from;
  return from + d * t * t;
}

float Easing::QuadOut(float from, float to, float t) {
  float d = to - from;
  // The same as d * t * (2 - t): from 0 to 10, t = 0.5 gives 7.5.
  return from - d * t * (t - 2.0f);
}

float Easing::QuadInOut(float from, float to, float t) {
  float d = to - from;
  float w = 2.0f * t;
  if (w < 1.0f) return from + (d / 2.0f) * w * w;
  // At w = 1 the bracket is -1 and meets the first half at d / 2; at w = 2 it is -2 and reaches
  // the end.
  return from - (d / 2.0f) * ((w - 1.0f) * (w - 3.0f) - 1.0f);
}

float Easing::CubicIn(float from, float to, float t) {
  float d = to - from;
  return from + d * t * t * t;
}

float Easing::CubicOut(float from, float to, float t) {
  float d = to - from;
  float u = t - 1.0f;
  // u runs from -1 to 0, so the cube plus 1 runs from 0 to 1; t = 0.5 gives 0.875 of the way.
  return from + d * (u * u * u + 1.0f);
}

float Easing::CubicInOut(float from, float to, float t) {
  float d = to - from;
  float w = 2.0f * t;
  if (w < 1.0f) return from + (d / 2.0f) * w * w * w;
  float v = w - 2.0f;
  return from + (d / 2.0f) * (v * v * v + 2.0f);
}

float Easing::QuartIn(float from, float to, float t) {
  float d = to - from;
  return from + d * t * t * t * t;
}

float Easing::QuartOut(float from, float to, float t) {
  float d = to - from;
  float u = t - 1.0f;
  // An even power loses the sign of u, so the bracket runs from 0 to -1 and is subtracted, where
  // the cubic and quintic forms add.
  return from - d * (u * u * u * u - 1.0f);
}

float Easing::QuartInOut(float from, float to, float t) {
  float d = to - from;
  float w = 2.0f * t;
  if (w < 1.0f) return from + (d / 2.0f) * w * w * w * w;
  float v = w - 2.0f;
  return from - (d / 2.0f) * (v * v * v * v - 2.0f);
}

float Easing::QuintIn(float from, float to, float t) {
  float d = to - from;
  return from + d * t * t * t * t * t;
}

float Easing::QuintOut(float from, float to, float t) {
  float d = to - from;
  float u = t - 1.0f;
  return from + d * (u * u * u * u * u + 1.0f);
}

float Easing::QuintInOut(float from, float to, float t) {
  float d = to - from;
  float w = 2.0f * t;
  if (w < 1.0f) return from + (d / 2.0f) * w * w * w * w * w;
  float v = w - 2.0f;
  return from + (d / 2.0f) * (v * v * v * v * v + 2.0f);
}

float Easing::ExpoIn(float from, float to, float t) {
  float d = to - from;
  // Starts slightly off: t = 0 gives 2^-10, about 0.001 of the distance. ExpoOut has the same gap
  // at its end.
  return from + d * Pow2(10.0f * (t - 1.0f));
}

float Easing::ExpoOut(float from, float to, float t) {
  float d = to - from;
  return from + d * (1.0f - Pow2(-10.0f * t));
}

float Easing::ExpoInOut(float from, float to, float t) {
  float d = to - from;
  float w = 2.0f * t;
  if (w < 1.0f) return from + (d / 2.0f) * Pow2(10.0f * (w - 1.0f));
  return from + (d / 2.0f) * (2.0f - Pow2(-10.0f * (w - 1.0f)));
}

float Easing::CircIn(float from, float to, float t) {
  float d = to - from;
  // The root needs t within -1 to 1; beyond that it is not a number.
  return from - d * (Mathf::Sqrt(1.0f - t * t) - 1.0f);
}

float Easing::CircOut(float from, float to, float t) {
  float d = to - from;
  float u = t - 1.0f;
  return from + d * Mathf::Sqrt(1.0f - u * u);
}

float Easing::CircInOut(float from, float to, float t) {
  float d = to - from;
  float w = 2.0f * t;
  if (w < 1.0f) return from - (d / 2.0f) * (Mathf::Sqrt(1.0f - w * w) - 1.0f);
  float v = w - 2.0f;
  return from + (d / 2.0f) * (Mathf::Sqrt(1.0f - v * v) + 1.0f);
}

float Easing::ElasticIn(float from, float to, float t) {
  float d = to - from;
  // The formula would leave about -0.0005 of the distance at t = 0, so the start is returned
  // exactly.
  if (t == 0.0f) return from;
  if (t == 1.0f) return from + d;
  float u = t - 1.0f;
  // sin(x * -2pi / p) is -sin(x * 2pi / p) exactly, so this is from - d * 2^(10u) * sin(...).
  float s = Mathf::Sin((u - kElasticShift) * -kTwoPi / kElasticPeriod);
  return from + d * Pow2(10.0f * u) * s;
}

float Easing::ElasticOut(float from, float to, float t) {
  float d = to - from;
  if (t == 0.0f) return from;
  if (t == 1.0f) return from + d;
  float s = Mathf::Sin((t - kElasticShift) * kTwoPi / kElasticPeriod);
  // The quarter-period shift makes the sine -1 at t = 0, which cancels d. At t = 0.15 the sine is
  // 1 and the value overshoots to about 1.35 of the distance.
  return from + d + d * Pow2(-10.0f * t) * s;
}

float Easing::ElasticInOut(float from, float to, float t) {
  float d = to - from;
  if (t == 0.0f) return from;
  float w = 2.0f * t;
  if (w == 2.0f) return from + d;
  float v = w - 1.0f;
  // At t = 0.5, v is 0 and the sine is -1, so both branches give from + d / 2.
  float s = Mathf::Sin((v - kElasticShift) * kTwoPi / kElasticPeriod);
  if (w < 1.0f) return from - (d / 2.0f) * Pow2(10.0f * v) * s;
  return from + d + (d / 2.0f) * Pow2(-10.0f * v) * s;
}

float Easing::BackIn(float from, float to, float t) {
  float d = to - from;
  // Negative until t is about 0.63: from 0 to 10, t = 0.5 gives about -0.88.
  return from + d * t * t * (kBackPlusOne * t - kBack);
}

float Easing::BackOut(float from, float to, float t) {
  float d = to - from;
  float u = t - 1.0f;
  // BackIn mirrored, with the overshoot at the end: from 0 to 10, t = 0.5 gives about 10.88.
  return from + d * (u * u * (kBackPlusOne * u + kBack) + 1.0f);
}

float Easing::BackInOut(float from, float to, float t) {
  float d = to - from;
  float w = 2.0f * t;
  if (w < 1.0f) return from + (d / 2.0f) * (w * w * (kBackInOutPlusOne * w - kBackInOut));
  float v = w - 2.0f;
  return from + (d / 2.0f) * (v * v * (kBackInOutPlusOne * v + kBackInOut) + 2.0f);
}

float Easing::BounceOut(float from, float to, float t) {
  float d = to - from;
  float b;
  // 7.5625 is 2.75 squared, so the first parabola reaches 1 at 1 / 2.75. The later ones dip to
  // 0.75, 0.9375 and 0.984375 and come back to 1 at their edges; breaks, centres and offsets must
  // change together.
  if (t < 0.36363637f) {
    b = kBounce * t * t;
  } else if (t < 0.72727275f) {
    float x = t - 0.54545456f;
    b = kBounce * x * x + 0.75f;
  } else if (static_cast<double>(t) < 0.9090909090909091) {  // this one test is in double
    float x = t - 0.8181818f;
    b = kBounce * x * x + 0.9375f;
  } else {
    float x = t - 0.95454544f;
    b = kBounce * x * x + 0.984375f;
  }
  return from + d * b;
}

float Easing::BounceIn(float from, float to, float t) {
  float d = to - from;
  // BounceOut runs backwards from 0, so it returns a bare distance: all of d at t = 0, none at t =
  // 1.
  return from + d - BounceOut(0.0f, d, 1.0f - t);
}

float Easing::BounceInOut(float from, float to, float t) {
  float d = to - from;
  if (t < 0.5f) return from + 0.5f * (d - BounceOut(0.0f, d, 1.0f - 2.0f * t));
  return from + 0.5f * d + 0.5f * BounceOut(0.0f, d, 2.0f * t - 1.0f);
}

float Easing::Spring(float from, float to, float t) {
  float d = to - from;
  // Beyond 1, rest would be negative and its power 2.2 not a number.
  float c = Mathf::Clamp01(t);
  float rest = 1.0f - c;
  // The swing fades with rest: at c = 0 the product is 0, at c = 1 it is 1. From 0 to 10, t = 0.5
  // gives about 10.5.
  float s = (Mathf::Sin(c * kPi * (0.2f + 2.5f * c * c * c)) * Mathf::Pow(rest, 2.2f) + c) *
            (1.0f + 1.2f * rest);
  return from + d * s;
}

float Easing::Evaluate(int kind, float from, float to, float t) {
  using F = float (*)(float, float, float);
  // The position is the curve's number, so an entry put in between renumbers those after it: 5 is
  // QuadIn, 29 BounceIn. Spring has no number and is called directly.
  static constexpr F kCurves[] = {
      nullptr,   Linear,    SineIn,     SineOut,     SineInOut,    QuadIn,    QuadOut,
      QuadInOut, CubicIn,   CubicOut,   CubicInOut,  QuartIn,      QuartOut,  QuartInOut,
      QuintIn,   QuintOut,  QuintInOut, ExpoIn,      ExpoOut,      ExpoInOut, CircIn,
      CircOut,   CircInOut, ElasticIn,  ElasticOut,  ElasticInOut, BackIn,    BackOut,
      BackInOut, BounceIn,  BounceOut,  BounceInOut,
  };
  static_assert(std::size(kCurves) == 32);
  // Keeps the index inside the table and off the null entry at 0; callers get kInvalid instead of
  // a value.
  if (kind < 1 || kind > 31) return kInvalid;
  return kCurves[kind](from, to, t);
}

}  // namespace riposte
