/*
 * Turns a configuration element into a numeric comparison and decides whether it holds. The base
 * constructor reads the operator and the expected outcome; the metric constructor then adds the
 * metric, the threshold and a copy of the device's value. Because that value is taken at
 * construction, the device record must be filled before a metric condition is built.
 */
#include "device/device_condition.h"

#include <cmath>
#include <stdexcept>

#include "device/internal/base_config_names.h"
#include "device/build_config.h"
#include "device/debug_log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace base_config_n = base_config;

namespace {

// Keeps a missing attribute apart from an empty one. The view points into the document's memory
// and must not outlive it.
NullableText AttributeText(const pugi::xml_node& element, const char* name) {
  pugi::xml_attribute a = element.attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

}  // namespace

DeviceCondition::DeviceCondition(const pugi::xml_node& element) {
  if (element.type() != pugi::node_element) {
    throw std::invalid_argument("A device condition must be an element");
  }
  op_ = ParseOperator(element.name());
  NullableText expected = AttributeText(element, base_config_n::kExpected);
  // Only the two false texts turn the expectation round; a missing attribute or other text expects
  // true.
  expected_ = !expected ||
              (*expected != base_config_n::kFalseText && *expected != base_config_n::kFalseDigit);
}

int32_t DeviceCondition::ParseOperator(NullableText text) {
  if (!text) return kNone;
  if (*text == base_config_n::kEqual) return kEqual;
  if (*text == base_config_n::kGreater) return kGreater;
  if (*text == base_config_n::kGreaterOrEqual) return kGreaterOrEqual;
  if (*text == base_config_n::kLess) return kLess;
  if (*text == base_config_n::kLessOrEqual) return kLessOrEqual;
  return kNone;
}

bool DeviceCondition::Evaluate() const {
  // With both operands 0 the difference is 0: equal, greater-or-equal and less-or-equal come out
  // true, greater and less false.
  const float d = value_ - threshold_;
  bool result;
  switch (op_) {
    case kEqual:
      result = std::fabs(d) < kTolerance;
      break;
    case kGreater:
      result = d > kTolerance;
      break;
    case kGreaterOrEqual:
      result = d > -kTolerance;
      break;
    case kLess:
      result = d < -kTolerance;
      break;
    case kLessOrEqual:
      result = d < kTolerance;
      break;
    default:
      result = true;
      break;
  }
  // An unknown operator compares true, so it fails the condition when false is expected.
  return result == expected_;
}

DeviceMetricCondition::DeviceMetricCondition(const pugi::xml_node& element)
    : DeviceCondition(element) {
  metric_ = ParseMetric(AttributeText(element, base_config_n::kMetric));
  set_threshold(ParseUtils::ParseFloat(AttributeText(element, base_config_n::kThreshold)));
  // Must follow ParseMetric, since metric_ selects the record field.
  ReadMetric();
}

int32_t DeviceMetricCondition::ParseMetric(NullableText text) {
  if (!text || text->empty()) {
    DebugLog::LogError("A device condition has no metric");
    return kNoMetric;
  }
  if (*text == base_config_n::kMetricMemory) return kMemory;
  if (*text == base_config_n::kMetricFreeMemory) return kFreeMemory;
  if (*text == base_config_n::kMetricProcessors) return kProcessors;
  DebugLog::LogError(engine::Format("Unknown device metric \"{0}\"", *text));
  return kNoMetric;
}

void DeviceMetricCondition::ReadMetric() {
  const DeviceRecord& d = BuildConfig::Device();
  switch (metric_) {
    case kMemory:
      // 4294967296 bytes give 4194304 KiB. Above 16777216 KiB a float no longer holds each whole
      // number, so large sizes are rounded.
      set_value(static_cast<float>(d.MemoryBytes / 1024));
      break;
    case kFreeMemory:
      set_value(static_cast<float>(d.FreeMemoryEstimate / 1024));
      break;
    case kProcessors:
      set_value(static_cast<float>(d.ProcessorCount));
      break;
    default:
      // The value keeps what it had, which is 0 during construction, and Evaluate then compares
      // that with the threshold.
      DebugLog::LogError(engine::Format("No device value for metric {0}", metric_));
      break;
  }
}

}  // namespace riposte
