#pragma once
// Small numeric helpers in single precision: rounding to decimal places in four directions,
// step truncation, rounding to text, logarithms to a base, angles, clamping, and the extreme
// component over a run of vectors.
#include <cstdint>
#include <limits>
#include <string>

namespace riposte {

class NumberUtils {
 public:
  // p(n) = 10^n truncated to a 32-bit integer (saturating) as a float. Meaningful while
  // p(n) * |x| stays below 2^31 and n is at most 9.
  static float TruncateToDecimals(int n, float x);
  // Truncation corrected one unit of the last place downward for negative values.
  static float FloorToDecimals(int n, float x);
  static float CeilToDecimals(int n, float x);
  // Away from zero; 0 and -0 give +0 (the ceiling's -0, times -1 for a value not above 0).
  static float CeilMagnitudeToDecimals(int n, float x);
  static float TruncateToStep(int32_t steps, float x);

  // x rounded to n places (halves to even) in the general format with at most 15 significant
  // digits. n outside 0..15 throws std::out_of_range.
  static std::string FormatRounded(int n, float x);

  // ln a / ln b in double precision; 0 when a <= 0, b <= 0 or b == 1.
  static float LogBase(float a, float b);
  static float RadToDeg(float x);
  static float DegToRad(float x);
  // min when value < min, else max when value > max (the lower bound wins when they cross).
  static int64_t Clamp(int64_t value, int64_t min, int64_t max);

  // The smallest (largest) component `index` over the vectors; an empty run gives the largest
  // finite float (its negation). The index goes to the vector's indexer, which refuses others.
  template <class Vectors>
  static float MinComponent2(const Vectors& vectors, int index) {
    return Extreme(vectors, index, true);
  }
  template <class Vectors>
  static float MaxComponent2(const Vectors& vectors, int index) {
    return Extreme(vectors, index, false);
  }
  template <class Vectors>
  static float MinComponent3(const Vectors& vectors, int index) {
    return Extreme(vectors, index, true);
  }
  template <class Vectors>
  static float MaxComponent3(const Vectors& vectors, int index) {
    return Extreme(vectors, index, false);
  }

  // Float to 32-bit integer toward zero, saturating (NaN gives 0), back to float.
  static float Trunc(float x);

 private:
  template <class Vectors>
  static float Extreme(const Vectors& vectors, int index, bool smallest) {
    float best = smallest ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    for (const auto& v : vectors) {
      const float c = v[index];
      if (smallest ? c < best : c > best) best = c;
    }
    return best;
  }
};

}  // namespace riposte
