/*
 * Turns the three preset elements of a configuration section into the shared presets, replacing
 * them one after another and leaving the vibration level as it was.
 */
#include "data/vibration_presets.h"

#include <string>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

void VibrationPresets::Load(pugi::xml_node section) {
  State().first = ReadPreset(section.child(kFirstElement));
  State().second = ReadPreset(section.child(kSecondElement));
  State().third = ReadPreset(section.child(kThirdElement));
}

VibrationPreset VibrationPresets::ReadPreset(pugi::xml_node element) {
  VibrationPreset preset;
  preset.Duration = XmlUtils::GetFloat(element.attribute(kDurationAttribute), 1.0f);
  preset.Amplitude = XmlUtils::GetFloat(element.attribute(kAmplitudeAttribute), 1.0f);
  preset.DeviceValue = XmlUtils::GetFloat(element.attribute(kDeviceValueAttribute), 500.0f);
  const pugi::xml_attribute curve = element.attribute(kCurveAttribute);
  // The default name stands in only for an absent attribute, so leaving the curve out logs no
  // error.
  preset.Curve = ParseCurve(curve ? std::string_view(curve.value()) : kDefaultCurve);
  return preset;
}

VibrationCurve VibrationPresets::ParseCurve(std::string_view text) {
  for (std::size_t i = 0; i < kCurveNames.size(); ++i) {
    // The index is the enum value, so kCurveNames must keep the order of VibrationCurve:
    // "HoldThenDrop" at index 1 becomes HoldThenDrop = 1.
    if (kCurveNames[i] == text) return static_cast<VibrationCurve>(i);
  }
  Log::Error("Unknown vibration curve: " + std::string(text));
  return VibrationCurve::Fade;
}

}  // namespace riposte
