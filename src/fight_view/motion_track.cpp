/*
 * Plays a looping list of keys: Rebuild prepares each segment when a key is added, Advance moves
 * the position and Value reads it.
 */
#include "fight_view/motion_track.h"

namespace riposte {

bool MotionTrack::AddKey(float duration, float value, float curvature) {
  if (duration < 0.0f) return false;
  Key key;
  key.duration = duration;
  key.value = value;
  key.curvature = curvature;
  keys_.push_back(key);
  Rebuild();
  return true;
}

void MotionTrack::Rebuild() {
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Key& key = keys_[i];
    const float next = keys_[(i + 1) % n].value;
    const float d = key.duration;
    key.slope = d > 0.0f ? (next - key.value) / d : 0.0f;
    key.k = 0.0f;
    key.a = key.value;
    // For a curve from 0 to 8 with curvature 1 over 2 seconds, k = (8 - 4) / 4 = 1 and a = -1, so
    // t = 0 gives 0 and t = 2 gives 8. A zero duration would divide by zero.
    if (key.curvature != 0.0f && d > 0.0f) {
      // a + c k^2 = v0 and a + c (d + k)^2 = v1.
      key.k = ((next - key.value) / key.curvature - d * d) / (2.0f * d);
      key.a = key.value - key.curvature * key.k * key.k;
    }
  }
}

bool MotionTrack::Advance(float seconds) {
  if (seconds < 0.0f) return false;
  if (keys_.empty()) return true;
  time_ += seconds;
  // A track whose keys all last 0 is outside its domain: stop after one full pass.
  std::size_t passed = 0;
  // Reaching a key's duration exactly already moves on. The remainder carries over: 1.5 seconds
  // into 1-second keys ends 0.5 into the second key.
  while (time_ >= keys_[index_].duration && passed <= keys_.size()) {
    const float d = keys_[index_].duration;
    if (d > 0.0f) {
      passed = 0;
    } else {
      ++passed;
    }
    time_ -= d;
    index_ = (index_ + 1) % keys_.size();
    if (d <= 0.0f && passed > keys_.size()) break;
  }
  if (passed > keys_.size()) time_ = 0.0f;
  return true;
}

float MotionTrack::Value() const {
  if (keys_.empty()) return 0.0f;
  const Key& key = keys_[index_];
  if (key.duration <= 0.0f) return key.value;
  if (key.curvature == 0.0f) return key.value + key.slope * time_;
  const float u = time_ + key.k;
  return key.a + key.curvature * u * u;
}

}  // namespace riposte
