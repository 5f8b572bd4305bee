#pragma once
// Ease curves of the tween kit: normalised time 0..1 to normalised progress.
//
// The numbers are the kit's, and the game passes them as ints (cubic in 8, cubic out 9).
// Every curve answers exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween's last step
// lands on its end value. Between, back, elastic and the flash eases leave 0..1.
//   - back: overshoot s (default 1.70158);
//   - elastic: amplitude a (values below 1 act as 1) and period p (0: 0.3, 0.45 for in-out);
//   - flash: round(overshoot) flashes (at least 1); each flash runs to the end value and
//     back, the last one stops at the end. In, Out and InOut shape each stroke with the
//     quadratic curve of that kind. The period is not used.
// Ints outside the list behave as the default ease (DOTween::defaultEaseType).
namespace engine::tween {

enum class Ease : int {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  Flash = 32,
  InFlash = 33,
  OutFlash = 34,
  InOutFlash = 35,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress of the curve at normalised time t. Unset and unknown values are the default
// ease's curve.
float EaseEvaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = 0.0f);

}  // namespace engine::tween
