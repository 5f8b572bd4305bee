#pragma once
// The engine's animation curve: keyframes sorted by time, cubic Hermite between neighbours.
#include <initializer_list>
#include <vector>

namespace engine {

// Only the non-weighted mode is evaluated; the weights are kept for callers that set them.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  float inWeight = 0.0f;
  float outWeight = 0.0f;
  WeightedMode weightedMode = WeightedMode::None;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

  friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// What a curve does outside its first and last key.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time (stable, so equal times keep their order).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys)
      : AnimationCurve(std::vector<Keyframe>(keys)) {}

  // Two keys from (timeStart, valueStart) to (timeEnd, valueEnd) joined by a straight line.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // The same two keys with flat tangents: an S-shaped ease.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // 0 without keys; the first / last value outside the keys in Clamp mode.
  float Evaluate(float time) const;

  // Index of the new key, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  // Adds a key with smooth tangents computed from its neighbours.
  int AddKey(float time, float value);
  // Replaces key `index` by `key` and returns its new index. When another key already sits
  // at key.time, the old key's time is kept instead. Throws std::out_of_range for a bad index.
  int MoveKey(int index, const Keyframe& key);
  // Throws std::out_of_range for a bad index.
  void RemoveKey(int index);

  // Throws std::out_of_range for a bad index.
  const Keyframe& operator[](int index) const;
  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);

  WrapMode preWrapMode() const { return pre_wrap_; }
  void set_preWrapMode(WrapMode mode) { pre_wrap_ = mode; }
  WrapMode postWrapMode() const { return post_wrap_; }
  void set_postWrapMode(WrapMode mode) { post_wrap_ = mode; }

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  int InsertSorted(const Keyframe& key);

  std::vector<Keyframe> keys_;
  WrapMode pre_wrap_ = WrapMode::Clamp;
  WrapMode post_wrap_ = WrapMode::Clamp;
};

}  // namespace engine
