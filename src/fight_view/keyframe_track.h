#pragma once
// A looping list of keys (duration in seconds, value, curvature) that an animated scene object
// reads once per update: each key runs from its value to the next key's value (the last back to
// the first) over its duration, straight for curvature 0, else along c * (t + shift)^2 + offset.
#include <cstddef>
#include <vector>

namespace riposte {

struct TrackKey {
  float duration = 0.0f;
  float value = 0.0f;
  float curvature = 0.0f;
  // The piece towards the next key: shift * t + offset (straight) or
  // curvature * (t + shift)^2 + offset (curved).
  float shift = 0.0f;
  float offset = 0.0f;
};

class KeyframeTrack {
 public:
  using Key = TrackKey;

  // False for a negative duration; else the key is appended and every piece recomputed.
  bool AddKey(float duration, float value, float curvature);
  // False for a negative or non-finite step; else the time moves on, passing the keys it
  // outlasts and wrapping (a step of many loops drops the whole loops first).
  bool Advance(float seconds);
  bool HasKeys() const { return !keys_.empty(); }
  // The value of the current key's piece now; 0 without keys.
  float Evaluate() const;
  float Value() const { return Evaluate(); }
  const std::vector<TrackKey>& Keys() const { return keys_; }
  std::size_t CurrentIndex() const { return current_; }
  float Time() const { return time_; }

 private:
  void Rebuild();

  std::vector<TrackKey> keys_;
  std::size_t current_ = 0;
  float time_ = 0.0f;  // within the current key
  float loop_ = 0.0f;  // the sum of the durations
};

// The scene layers' name for it.
using MotionTrack = KeyframeTrack;

}  // namespace riposte
