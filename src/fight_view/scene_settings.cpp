/*
 * Holds one shared set of fight scene settings and fills it from XML on top of built-in defaults.
 * LoadShipped reads the text asset, checks its size, parses it and hands the root element to Load,
 * which writes into the object returned by Current. Load works in place: an absent section or
 * attribute leaves the value already there, so loading twice layers the second document over the
 * first unless Reset runs between. Shakes are the exception, replaced as a whole list and then
 * looked up by name.
 */
#include "fight_view/scene_settings.h"

#include "data/xml_utils.h"
#include "device/device_info.h"
#include "generic/math_util.h"
#include "platform/engine/assets.h"
#include "platform/engine/resources.h"

namespace riposte {

namespace {

constexpr std::size_t kMaxShakes = 64;

std::vector<ShakeDef> DefaultShakes() {
  return {
      {SceneSettings::kShakeKill, 6, 40, 14.0f, 6.0f, 0.9f, 0.7f},
      {SceneSettings::kShakeCritical, 4, 30, 10.0f, 4.0f, 0.8f, 0.6f},
      {SceneSettings::kShakeHeavy, 3, 20, 6.0f, 3.0f, 0.7f, 0.5f},
  };
}

}  // namespace

float ShakeCalibration::AmplitudeFactor(float cm) const {
  return MathUtil::LinearMapClamped(a0, a1, d0, d1, cm);
}
float ShakeCalibration::FrequencyFactor(float cm) const {
  return MathUtil::LinearMapClamped(f0, f1, d0, d1, cm);
}
float ShakeCalibration::AmplitudeFactor() const { return AmplitudeFactor(DeviceInfo::ScreenSizeCm()); }
float ShakeCalibration::FrequencyFactor() const { return FrequencyFactor(DeviceInfo::ScreenSizeCm()); }

SceneSettings::SceneSettings() : shakes(DefaultShakes()) {}

SceneSettings& SceneSettings::Current() {
  static SceneSettings settings;
  return settings;
}

// Assigns into the one static object, so references to Current() stay valid, but pointers from
// FindShake do not outlive the replaced list.
void SceneSettings::Reset() { Current() = SceneSettings(); }

void SceneSettings::Load(const pugi::xml_node& root) {
  if (!root) return;
  if (pugi::xml_node arena = root.child("arena")) {
    defaultArenaName = XmlUtils::GetString(arena.attribute("default"), defaultArenaName);
    particlesOff = XmlUtils::ParseBool(arena.attribute("particlesOff"), particlesOff);
    animationsOff = XmlUtils::ParseBool(arena.attribute("animationsOff"), animationsOff);
  }
  if (pugi::xml_node marker = root.child("marker")) {
    markerBlinkPeriod = XmlUtils::GetInt(marker.attribute("blinkPeriod"), markerBlinkPeriod);
  }
  if (pugi::xml_node c = root.child("shakeCalibration")) {
    calibration.a0 = XmlUtils::GetFloat(c.attribute("amplitudeMin"), calibration.a0);
    calibration.a1 = XmlUtils::GetFloat(c.attribute("amplitudeMax"), calibration.a1);
    calibration.f0 = XmlUtils::GetFloat(c.attribute("frequencyMin"), calibration.f0);
    calibration.f1 = XmlUtils::GetFloat(c.attribute("frequencyMax"), calibration.f1);
    calibration.d0 = XmlUtils::GetFloat(c.attribute("diagonalMin"), calibration.d0);
    calibration.d1 = XmlUtils::GetFloat(c.attribute("diagonalMax"), calibration.d1);
    heightScale = XmlUtils::GetFloat(c.attribute("heightScale"), heightScale);
  }
  if (pugi::xml_node list = root.child("shakes")) {
    std::vector<ShakeDef> read;
    for (pugi::xml_node s : list.children("shake")) {
      // Entries past the 64th are dropped without failing the load.
      if (read.size() >= kMaxShakes) break;
      ShakeDef d;
      d.name = XmlUtils::GetString(s.attribute("name"));
      d.debrisDelay = XmlUtils::GetInt(s.attribute("debrisDelay"), 0);
      d.duration = XmlUtils::GetInt(s.attribute("duration"), 0);
      d.amplitudeX = XmlUtils::GetFloat(s.attribute("amplitudeX"), 0.0f);
      d.amplitudeY = XmlUtils::GetFloat(s.attribute("amplitudeY"), 0.0f);
      d.frequencyX = XmlUtils::GetFloat(s.attribute("frequencyX"), 0.0f);
      d.frequencyY = XmlUtils::GetFloat(s.attribute("frequencyY"), 0.0f);
      read.push_back(std::move(d));
    }
    // A present list replaces the defaults even when empty: one holding only "kill" makes
    // FindShake("heavy") return null.
    shakes = std::move(read);
  }
}

bool SceneSettings::LoadShipped() {
  engine::Ref<engine::TextAsset> asset =
      engine::Resources::Load<engine::TextAsset>(std::string("data/") + kFileName);
  // The cap is 64 * 1024 = 65536 bytes; a larger text counts as a failed load and leaves Current()
  // untouched.
  if (!asset || asset->text().size() > (64u << 10)) return false;
  XmlDocumentPtr document = XmlUtils::LoadText(asset->text(), true, false, false, kFileName);
  if (!document) return false;
  Current().Load(document->document_element());
  return true;
}

const ShakeDef* SceneSettings::FindShake(const std::string& name) const {
  // With duplicate names the earliest entry wins. The pointer refers into the vector and lasts
  // only until the list is replaced.
  for (const ShakeDef& s : shakes) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace riposte
