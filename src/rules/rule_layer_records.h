#pragma once
// Small records of the rule layer that others fill: a setting entry with its defaults, three
// floats of the loadout code, a value holder and an empty marker type.
#include <cstdint>
#include <string>
#include <utility>

namespace riposte {

// A configuration setting entry before its reader fills it: no texts, one of it, six of the
// second number and no third (-1).
struct CountedSettingRecord {
  static constexpr int32_t kDefaultCount = 1;
  static constexpr int32_t kDefaultSecond = 6;
  static constexpr int32_t kNoThird = -1;

  std::string Text1;
  std::string Text2;
  int32_t Count = kDefaultCount;
  int32_t Second = kDefaultSecond;
  int32_t Third = kNoThird;

  bool HasThird() const { return Third != kNoThird; }
};

// Three floats handed over by the loadout code, kept exactly as given.
struct FloatTriple {
  FloatTriple() = default;
  FloatTriple(float a, float b, float c) : A(a), B(b), C(c) {}
  bool operator==(const FloatTriple&) const = default;

  float A = 0.0f;
  float B = 0.0f;
  float C = 0.0f;
};

// One value given at construction.
template <class T>
class ValueRecord {
 public:
  explicit ValueRecord(T value) : value_(std::move(value)) {}
  const T& Get() const { return value_; }

 private:
  T value_;
};

// Carries no data: only its type tells.
struct RuleLayerMarker {};

}  // namespace riposte
