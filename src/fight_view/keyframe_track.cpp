#include "fight_view/keyframe_track.h"

#include <cmath>

namespace riposte {

bool KeyframeTrack::AddKey(float duration, float value, float curvature) {
  if (!(duration >= 0.0f)) return false;
  TrackKey key;
  key.duration = duration;
  key.value = value;
  key.curvature = curvature;
  keys_.push_back(key);
  loop_ += duration;
  Rebuild();
  return true;
}

void KeyframeTrack::Rebuild() {
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TrackKey& key = keys_[i];
    const float w = keys_[(i + 1) % n].value;
    const float v = key.value;
    const float d = key.duration;
    const float a = key.curvature;
    if (d == 0.0f) {
      // A key of no length has no piece; the keys after it keep what they had.
      key.shift = 0.0f;
      key.offset = 0.0f;
      return;
    }
    if (a == 0.0f) {
      key.shift = (w - v) / d;
      key.offset = v;
    } else {
      key.shift = ((w - v) - a * d * d) / (2.0f * a * d);
      key.offset = v - a * key.shift * key.shift;
    }
  }
}

bool KeyframeTrack::Advance(float seconds) {
  // An infinite or undefined step would never leave the loop below.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) return false;
  time_ += seconds;
  if (keys_.empty()) return true;
  // Whole loops end where they began: drop them before walking the keys.
  if (loop_ > 0.0f && std::isfinite(loop_) && time_ > loop_) time_ = std::fmod(time_, loop_);
  // Keys that all last 0: one pass over them, then stop.
  std::size_t zeroRun = 0;
  while (time_ > keys_[current_].duration && zeroRun <= keys_.size()) {
    const float d = keys_[current_].duration;
    zeroRun = d > 0.0f ? 0 : zeroRun + 1;
    time_ -= d;
    current_ = (current_ + 1) % keys_.size();
  }
  return true;
}

float KeyframeTrack::Evaluate() const {
  if (keys_.empty()) return 0.0f;
  const TrackKey& key = keys_[current_];
  if (key.curvature == 0.0f) return key.shift * time_ + key.offset;
  const float u = time_ + key.shift;
  return key.curvature * u * u + key.offset;
}

}  // namespace riposte
