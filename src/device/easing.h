#pragma once
// Penner's easing curves, a linear kind and a spring curve, all in 32-bit floats. Only the
// linear kind and the spring clamp t; every other curve extrapolates outside 0..1. Pure
// functions, any thread.
namespace riposte {

enum class EaseKind : int {
  Linear = 1,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  CircIn,
  CircOut,
  CircInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BackIn,
  BackOut,
  BackInOut,
  BounceIn,
  BounceOut,
  BounceInOut,  // 31
};

class Easing {
 public:
  // The value that kinds outside 1..31 give, whatever the other arguments.
  static constexpr float kInvalid = 100.0f;

  static float Evaluate(int kind, float from, float to, float t);
  static float Evaluate(EaseKind kind, float from, float to, float t) {
    return Evaluate(static_cast<int>(kind), from, to, t);
  }
  // Evaluate from 0 to 1: the form the view code uses.
  static float EvaluateUnit(int kind, float t) { return Evaluate(kind, 0.0f, 1.0f, t); }
  static float EvaluateUnit(EaseKind kind, float t) { return Evaluate(kind, 0.0f, 1.0f, t); }

  static float Linear(float from, float to, float t);
  static float SineIn(float from, float to, float t);
  static float SineOut(float from, float to, float t);
  static float SineInOut(float from, float to, float t);
  static float QuadIn(float from, float to, float t);
  static float QuadOut(float from, float to, float t);
  static float QuadInOut(float from, float to, float t);
  static float CubicIn(float from, float to, float t);
  static float CubicOut(float from, float to, float t);
  static float CubicInOut(float from, float to, float t);
  static float QuartIn(float from, float to, float t);
  static float QuartOut(float from, float to, float t);
  static float QuartInOut(float from, float to, float t);
  static float QuintIn(float from, float to, float t);
  static float QuintOut(float from, float to, float t);
  static float QuintInOut(float from, float to, float t);
  static float ExpoIn(float from, float to, float t);
  static float ExpoOut(float from, float to, float t);
  static float ExpoInOut(float from, float to, float t);
  static float CircIn(float from, float to, float t);
  static float CircOut(float from, float to, float t);
  static float CircInOut(float from, float to, float t);
  static float ElasticIn(float from, float to, float t);
  static float ElasticOut(float from, float to, float t);
  static float ElasticInOut(float from, float to, float t);
  static float BackIn(float from, float to, float t);
  static float BackOut(float from, float to, float t);
  static float BackInOut(float from, float to, float t);
  static float BounceIn(float from, float to, float t);
  static float BounceOut(float from, float to, float t);
  static float BounceInOut(float from, float to, float t);
  // No kind number; not reachable through Evaluate.
  static float Spring(float from, float to, float t);
};

}  // namespace riposte
