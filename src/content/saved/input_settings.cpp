/*
 * Holds the input option in one function-local static and moves it between that and an attribute
 * of the settings element. SetOption refuses a bad value and keeps the current one, whereas Read
 * replaces a bad stored one with 0.
 */
#include "content/saved/input_settings.h"

#include <fmt/format.h>

#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

std::int32_t& Option() {
  static std::int32_t option = InputSettings::kMinOption;
  return option;
}

bool InRange(std::int64_t value) {
  return value >= InputSettings::kMinOption && value <= InputSettings::kMaxOption;
}

}  // namespace

std::int32_t InputSettings::GetOption() { return Option(); }

bool InputSettings::SetOption(std::int32_t option) {
  if (!InRange(option)) {
    Log::Error(fmt::format("Input option {} is not one of 0..3; it stays {}", option, Option()));
    return false;
  }
  Option() = option;
  return true;
}

void InputSettings::Read(pugi::xml_node settings) {
  pugi::xml_attribute attribute = settings.attribute(kAttribute);
  if (!attribute) return;
  std::int32_t value = 0;
  // "7" parses but fails InRange, and text that is no integer fails the parse; both end in the
  // same fallback.
  if (!engine::TryParseInt32(attribute.value(), engine::NumberStyles::Integer, value) || !InRange(value)) {
    Log::Warning(fmt::format("Input option '{}' is not one of 0..3; 0 is used", attribute.value()));
    Option() = kMinOption;
    return;
  }
  Option() = value;
}

void InputSettings::Write(pugi::xml_node settings) {
  if (!settings) return;
  pugi::xml_attribute attribute = settings.attribute(kAttribute);
  // A device that never changed it keeps its element as it was.
  if (!attribute && Option() == kMinOption) return;
  // An existing attribute gets 0 as well; otherwise going from 3 back to 0 would leave the 3
  // stored.
  if (!attribute) attribute = settings.append_attribute(kAttribute);
  attribute.set_value(engine::FormatInt(Option()).c_str());
}

void InputSettings::ResetForTests() { Option() = kMinOption; }

}  // namespace riposte
