/*
 * Evaluates a cubic curve through keyframes and edits its key list. Evaluate() first brings an
 * outside time into the key range by the wrap mode, then finds the two keys around it by binary
 * search and blends their values and tangents with Hermite(). That search and the one in
 * InsertSorted() need keys_ sorted by time, so set_keys() sorts, and AddKey() and MoveKey() go
 * through InsertSorted().
 */
#include "platform/engine/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/mathf.h"

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

// Equal times give a flat slope; an infinite one would make Evaluate() treat the segment as a
// step.
float SafeSlope(float dy, float dx) {
  return dx != 0.0f ? dy / dx : 0.0f;
}

// s runs from 0 to 1, and m0 and m1 are slopes per unit of s. The result is p0 at 0 and p1 at 1;
// at 0.5 the weights are 0.5, 0.125, -0.125 and 0.5.
float Hermite(float s, float p0, float m0, float m1, float p1) {
  float s2 = s * s;
  float s3 = s2 * s;
  float a = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float b = s3 - 2.0f * s2 + s;
  float c = s3 - s2;
  float d = -2.0f * s3 + 3.0f * s2;
  return a * p0 + b * m0 + c * m1 + d * p1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  set_keys(std::move(keys));
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Equal times are all kept here, while InsertSorted() refuses a second key at a time.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  // Equal times would give an infinite slope: a single key is the sound answer.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // From (1, 2) to (3, 6) the slope is 4 / 2 = 2. The two outer tangents stay 0, as no segment
  // reads them.
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  float span = last.time - first.time;
  if (time < first.time || time > last.time) {
    WrapMode mode = time < first.time ? pre_wrap_ : post_wrap_;
    // Offsets count from the first key, which need not be at 0: with keys at 1 and 3, a time of
    // 4.5 goes in as 3.5 with a span of 2. A zero span can't be wrapped, so it clamps.
    if (span > 0.0f && mode == WrapMode::Loop) {
      time = first.time + Mathf::Repeat(time - first.time, span);
    } else if (span > 0.0f && mode == WrapMode::PingPong) {
      time = first.time + Mathf::PingPong(time - first.time, span);
    } else {
      return time < first.time ? first.value : last.value;
    }
  }
  // NaN (given, or from wrapping an infinite time) has no segment.
  if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
  // These two returns leave a time strictly between the end keys, so the search below has a key on
  // each side.
  if (time >= last.time) return last.value;
  if (time <= first.time) return first.value;
  // The segment [k0, k1) holding time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // An infinite tangent makes the segment a step that holds the first key's value.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k0.value;
  float s = (time - k0.time) / dt;
  // Tangents are per unit of time, so dt rescales them to s. From (0, 0) to (2, 4) with slope 2,
  // time 1 gives s = 0.5 and 0.125 * 4 - 0.125 * 4 + 0.5 * 4 = 2.
  return Hermite(s, k0.value, k0.outTangent * dt, k1.inTangent * dt, k1.value);
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(const Keyframe& key) {
  return InsertSorted(key);
}

int AnimationCurve::AddKey(float time, float value) {
  int i = InsertSorted(Keyframe(time, value));
  if (i < 0 || keys_.size() < 2) return i;
  Keyframe& k = keys_[i];
  float slope;
  if (i == 0) {
    slope = SafeSlope(keys_[1].value - k.value, keys_[1].time - k.time);
  } else if (i == length() - 1) {
    slope = SafeSlope(k.value - keys_[i - 1].value, k.time - keys_[i - 1].time);
  } else {
    // Mean of the slopes to both neighbours.
    float before = SafeSlope(k.value - keys_[i - 1].value, k.time - keys_[i - 1].time);
    float after = SafeSlope(keys_[i + 1].value - k.value, keys_[i + 1].time - k.time);
    // A key (1, 2) put between (0, 0) and (2, 2) has slopes 2 and 0, so it gets 1. The neighbours'
    // own tangents stay as they were.
    slope = 0.5f * before + 0.5f * after;
  }
  k.inTangent = slope;
  k.outTangent = slope;
  return i;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds.");
  Keyframe moved = key;
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[i].time == key.time) {
      moved.time = keys_[index].time;
      break;
    }
  }
  // Erased first, or an edit that keeps its time would find that time taken. The index can change:
  // with keys at 0, 1 and 2, moving key 0 to time 3 returns 2.
  keys_.erase(keys_.begin() + index);
  return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds.");
  keys_.erase(keys_.begin() + index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
  if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds.");
  return keys_[index];
}

}  // namespace engine
