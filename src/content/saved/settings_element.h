#pragma once
// The values of the saved settings element, read without trusting it: sound volumes and mutes
// (a missing effects or music child is repaired with volume 1 and mute off), the two quality
// level names, the user index and the language code. No engine, no game state: the settings
// store applies what this reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace riposte {

// The stored layout, shared with the user document of assets/.
struct SettingsNames {
  static constexpr const char* kElement = "UserSettings";
  static constexpr const char* kSound = "Sound";
  static constexpr const char* kEffects = "Effects";
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kVolume = "volume";
  static constexpr const char* kMute = "mute";
  static constexpr const char* kMuteOn = "true";
  static constexpr const char* kMuteOff = "false";
  static constexpr const char* kCounters = "Counters";
  static constexpr const char* kLanguage = "language";
  static constexpr const char* kQuality1 = "quality";
  static constexpr const char* kQuality2 = "textureQuality";
  static constexpr const char* kUserIndex = "user";
  static constexpr const char* kVibration = "vibration";
  // Level names by level: 0 high (scale 2, the suffix), 1 medium, 2 low.
  static constexpr std::string_view kLevelNames[3] = {"High", "Medium", "Low"};
};

struct SoundChannel {
  float volume = 1.0f;
  bool muted = false;
};

struct SoundValues {
  SoundChannel effects;
  SoundChannel music;
  bool repaired = false;  // a child was missing and has been added
};

class SettingsElement {
 public:
  // Adds a missing effects or music child (volume 1, mute off) to the sound element.
  static SoundValues ReadSound(pugi::xml_node sound);
  // The level of a level name; nullopt for a missing or unknown name.
  static std::optional<int> ParseLevel(std::string_view name);
  static std::string_view LevelName(int level);
  static int ReadUserIndex(pugi::xml_node settings);
  static std::optional<std::string> ReadLanguage(pugi::xml_node settings);
  // Writes one channel's attributes.
  static void WriteChannel(pugi::xml_node channel, const SoundChannel& values);

  // The readers of the stored texts: floats in the invariant form (whole text), integers cut at
  // the first separator, booleans true/false in any case or an integer above 0.
  static float ReadFloat(const pugi::xml_attribute& a, float def);
  static int32_t ReadInt(const pugi::xml_attribute& a, int32_t def);
  static bool ReadBool(const pugi::xml_attribute& a, bool def);
};

}  // namespace riposte
