#pragma once
// The controller vibration presets of the master configuration and the player's vibration
// level (0 off .. 3 full). The presets are zero until the configuration is read.
#include <array>
#include <string_view>

#include <pugixml.hpp>

namespace riposte {

enum class VibrationCurve : int { Fade = 0, HoldThenDrop = 1 };

struct VibrationPreset {
  float Duration = 0.0f;     // seconds of unscaled time
  float Amplitude = 0.0f;    // factor of the curve's value
  float DeviceValue = 0.0f;  // stored on the device before the vibration starts
  VibrationCurve Curve = VibrationCurve::Fade;
};

class VibrationPresets {
 public:
  static constexpr std::array<std::string_view, 2> kCurveNames = {"Fade", "HoldThenDrop"};
  static constexpr std::string_view kDefaultCurve = "Fade";
  static constexpr char kFirstElement[] = "light";
  static constexpr char kSecondElement[] = "medium";
  static constexpr char kThirdElement[] = "test";
  static constexpr char kDurationAttribute[] = "duration";
  static constexpr char kAmplitudeAttribute[] = "amplitude";
  static constexpr char kDeviceValueAttribute[] = "deviceValue";
  static constexpr char kCurveAttribute[] = "curve";

  static int GetLevel() { return State().level; }
  static void SetLevel(int level) { State().level = level; }
  // Level x 0.33333334: level 3 plays a preset at its configured amplitude.
  static float LevelFactor() { return static_cast<float>(State().level) * 0.33333334f; }

  static const VibrationPreset& First() { return State().first; }
  static const VibrationPreset& Second() { return State().second; }
  // What the level selector plays.
  static const VibrationPreset& Third() { return State().third; }
  static void SetFirst(const VibrationPreset& p) { State().first = p; }
  static void SetSecond(const VibrationPreset& p) { State().second = p; }
  static void SetThird(const VibrationPreset& p) { State().third = p; }

  // The three presets from the section's three children (a missing child reads as defaults).
  static void Load(pugi::xml_node section);
  // Duration 1, amplitude 1, device value 500 and the default curve for missing attributes.
  static VibrationPreset ReadPreset(pugi::xml_node element);
  // The curve of that exact name; another text logs an error and gives Fade.
  static VibrationCurve ParseCurve(std::string_view text);
  static void ResetForTests() { State() = {}; }

 private:
  struct Values {
    int level = 0;
    VibrationPreset first, second, third;
  };
  static Values& State() {
    static Values values;
    return values;
  }
};

}  // namespace riposte
