#pragma once
// A device test of the base configuration document: compares a device value with a threshold
// by one of five comparisons and holds when the outcome is the expected one. The plain
// condition leaves both operands 0, so its comparison alone decides; the metric condition reads
// the device record's memory or processor count.
#include <cstdint>

#include <pugixml.hpp>

#include "foundation/text/nullable_text.h"

namespace riposte {

class DeviceCondition {
 public:
  enum Operator : int32_t {
    kNone = 0,
    kEqual = 1,
    kGreater = 2,
    kGreaterOrEqual = 3,
    kLess = 4,
    kLessOrEqual = 5,
  };
  // The single-precision 1e-5.
  static constexpr float kTolerance = 9.99999975e-6f;

  DeviceCondition() = default;
  // The operator from the element's name, the expected outcome from its attribute. A node
  // that is not an element (a comment, a text) is refused with std::invalid_argument.
  explicit DeviceCondition(const pugi::xml_node& element);
  virtual ~DeviceCondition() = default;

  // 1 to 5 for the five element names (exact), 0 for anything else.
  static int32_t ParseOperator(NullableText text);
  // The comparison of value - threshold, equal to the expected outcome. Comparisons with NaN
  // are false; operator 0 compares true.
  bool Evaluate() const;

  bool expected() const { return expected_; }
  void set_expected(bool expected) { expected_ = expected; }
  int32_t op() const { return op_; }
  void set_op(int32_t op) { op_ = op; }
  float value() const { return value_; }
  void set_value(float value) { value_ = value; }
  float threshold() const { return threshold_; }
  void set_threshold(float threshold) { threshold_ = threshold; }

 private:
  bool expected_ = true;
  int32_t op_ = kNone;
  float value_ = 0.0f;
  float threshold_ = 0.0f;
};

class DeviceMetricCondition : public DeviceCondition {
 public:
  enum Metric : int32_t { kNoMetric = 0, kMemory = 1, kFreeMemory = 2, kProcessors = 3 };

  // The plain condition, then the metric and the threshold (ParseUtils::ParseFloat: a bad or
  // missing threshold throws), then the device value.
  explicit DeviceMetricCondition(const pugi::xml_node& element);

  // 1 to 3 for the three metric texts; 0 with an error line (debug log) for anything else.
  static int32_t ParseMetric(NullableText text);
  // Fills the value from the device record: memory and free memory in KiB, processors.
  void ReadMetric();

  int32_t metric() const { return metric_; }
  void set_metric(int32_t metric) { metric_ = metric; }

 private:
  int32_t metric_ = kNoMetric;
};

}  // namespace riposte
