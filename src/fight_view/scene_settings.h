#pragma once
// The fight scene's settings: the default arena, the two arena switches (particles off,
// animations off), the three shakes by name, the shake calibration by screen size and the
// marker blink period. Read from assets/data/fight_scene.xml at start-up; the defaults are
// the shipped values, so a run without the file looks the same.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace riposte {

struct ShakeDef {
  std::string name;
  int32_t debrisDelay = 0;  // ticks
  int32_t duration = 0;     // ticks
  float amplitudeX = 0.0f, amplitudeY = 0.0f;
  float frequencyX = 0.0f, frequencyY = 0.0f;
};

struct ZoomPulse {
  int32_t duration = 0;
  int32_t counter = 0;
  float startZoom = 0.0f;
  float currentZoom = 0.0f;
  float targetZoom = 0.0f;
};

// Shake amplitude and frequency factors mapped from the screen diagonal in centimetres.
struct ShakeCalibration {
  float a0 = 1.0f, a1 = 1.0f;
  float f0 = 1.0f, f1 = 1.0f;
  float d0 = 15.0f, d1 = 30.0f;
  float AmplitudeFactor(float diagonalCm) const;
  float FrequencyFactor(float diagonalCm) const;
  // Of the device's own screen.
  float AmplitudeFactor() const;
  float FrequencyFactor() const;
};

struct SceneSettings {
  // The shake names the controller picks by: a killing, a critical and a heavy hit.
  static constexpr const char* kShakeKill = "kill";
  static constexpr const char* kShakeCritical = "critical";
  static constexpr const char* kShakeHeavy = "heavy";
  static constexpr const char* kFileName = "fight_scene.xml";

  std::string defaultArenaName = "dojo";
  bool particlesOff = false;
  bool animationsOff = false;
  std::vector<ShakeDef> shakes;
  ShakeCalibration calibration;
  int32_t markerBlinkPeriod = 30;
  float heightScale = 1.0f;

  SceneSettings();
  static SceneSettings& Current();
  static void Reset();
  // Null: nothing changes. Unreadable numbers keep their defaults; at most 64 shakes.
  void Load(const pugi::xml_node& root);
  // Reads data/fight_scene.xml from the engine's resources into Current(); false (defaults
  // kept) when it is missing or does not parse.
  static bool LoadShipped();
  const ShakeDef* FindShake(const std::string& name) const;
};

}  // namespace riposte
