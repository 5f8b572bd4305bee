#include "device/device_condition.h"

#include <cmath>
#include <stdexcept>

#include "device/internal/base_config_names.h"
#include "device/build_config.h"
#include "device/debug_log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace names = base_config;

namespace {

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
  NullableText expected = AttributeText(element, names::kExpected);
  expected_ = !expected || (*expected != names::kFalseText && *expected != names::kFalseDigit);
}

int32_t DeviceCondition::ParseOperator(NullableText text) {
  if (!text) return kNone;
  if (*text == names::kEqual) return kEqual;
  if (*text == names::kGreater) return kGreater;
  if (*text == names::kGreaterOrEqual) return kGreaterOrEqual;
  if (*text == names::kLess) return kLess;
  if (*text == names::kLessOrEqual) return kLessOrEqual;
  return kNone;
}

bool DeviceCondition::Evaluate() const {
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
  return result == expected_;
}

DeviceMetricCondition::DeviceMetricCondition(const pugi::xml_node& element)
    : DeviceCondition(element) {
  metric_ = ParseMetric(AttributeText(element, names::kMetric));
  set_threshold(ParseUtils::ParseFloat(AttributeText(element, names::kThreshold)));
  ReadMetric();
}

int32_t DeviceMetricCondition::ParseMetric(NullableText text) {
  if (!text || text->empty()) {
    DebugLog::LogError("A device condition has no metric");
    return kNoMetric;
  }
  if (*text == names::kMetricMemory) return kMemory;
  if (*text == names::kMetricFreeMemory) return kFreeMemory;
  if (*text == names::kMetricProcessors) return kProcessors;
  DebugLog::LogError(engine::Format("Unknown device metric \"{0}\"", *text));
  return kNoMetric;
}

void DeviceMetricCondition::ReadMetric() {
  const DeviceRecord& d = BuildConfig::Device();
  switch (metric_) {
    case kMemory:
      set_value(static_cast<float>(d.MemoryBytes / 1024));
      break;
    case kFreeMemory:
      set_value(static_cast<float>(d.FreeMemoryEstimate / 1024));
      break;
    case kProcessors:
      set_value(static_cast<float>(d.ProcessorCount));
      break;
    default:
      DebugLog::LogError(engine::Format("No device value for metric {0}", metric_));
      break;
  }
}

}  // namespace riposte
