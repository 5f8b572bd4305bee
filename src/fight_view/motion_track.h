#pragma once
// A looping list of keys (duration in seconds, value, curvature) that an animated scene object
// reads once per update: each key runs from its value to the next key's value (the last back to
// the first) over its duration, straight for curvature 0, else along value + c * (t + k)^2.
#include <vector>

namespace riposte {

class MotionTrack {
 public:
  struct Key {
    float duration = 0.0f;
    float value = 0.0f;
    float curvature = 0.0f;
    // The segment towards the next key: value at t is a + c * (t + k)^2 (curved) or
    // value + slope * t (straight).
    float a = 0.0f;
    float k = 0.0f;
    float slope = 0.0f;
  };

  // False for a negative duration; else the key is appended and every segment recomputed.
  bool AddKey(float duration, float value, float curvature);
  // False for a negative step; else the time moves on, passing used-up keys and wrapping.
  bool Advance(float seconds);
  bool HasKeys() const { return !keys_.empty(); }
  // The value now; 0 without keys.
  float Value() const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  void Rebuild();

  std::vector<Key> keys_;
  std::size_t index_ = 0;
  float time_ = 0.0f;  // within the current key
};

}  // namespace riposte
