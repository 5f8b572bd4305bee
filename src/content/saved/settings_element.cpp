/*
 * Turns the attribute texts of the saved settings into typed values; the float, integer and
 * boolean readers give the caller's default where a text is missing or does not parse. ReadSound
 * is the one reader that also changes the document: through ReadChannel it appends a missing
 * channel with default values and reports that in a flag shared by both channels. Logging and
 * applying are left to the caller.
 */
#include "content/saved/settings_element.h"

#include "foundation/text/parse_utils.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

using N = SettingsNames;

std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view CutAtSeparator(std::string_view text) {
  // "12.7" and "12,7" both give "12", which truncates instead of rejecting; without a separator
  // find_first_of returns npos and substr keeps the whole text.
  return text.substr(0, text.find_first_of(".,"));
}

SoundChannel ReadChannel(pugi::xml_node sound, const char* name, bool& repaired) {
  pugi::xml_node channel = sound.child(name);
  if (!channel) {
    channel = sound.append_child(name);
    SettingsElement::WriteChannel(channel, SoundChannel{});
    repaired = true;
  }
  SoundChannel values;
  values.volume = SettingsElement::ReadFloat(channel.attribute(N::kVolume), 1.0f);
  values.muted = SettingsElement::ReadBool(channel.attribute(N::kMute), false);
  return values;
}

}  // namespace

float SettingsElement::ReadFloat(const pugi::xml_attribute& a, float def) {
  if (!a) return def;
  float value = 0.0f;
  // The text is not cut here, since a cut at the separator would lose the fraction: "0.5" would
  // read as 0.
  return ParseUtils::TryParseFloat(std::string_view(a.value()), value) ? value : def;
}

int32_t SettingsElement::ReadInt(const pugi::xml_attribute& a, int32_t def) {
  if (!a) return def;
  int32_t value = 0;
  return engine::TryParseInt32(CutAtSeparator(a.value()), engine::NumberStyles::Integer, value)
             ? value
             : def;
}

bool SettingsElement::ReadBool(const pugi::xml_attribute& a, bool def) {
  if (!a) return def;
  const std::string_view text = Trim(a.value());
  if (engine::EqualsIgnoreCaseAscii(text, "true")) return true;
  if (engine::EqualsIgnoreCaseAscii(text, "false")) return false;
  // "1" and "2.5" give true; "0.9" is cut to "0" and gives false, as does "-1".
  int32_t value = 0;
  if (engine::TryParseInt32(CutAtSeparator(a.value()), engine::NumberStyles::Integer, value)) {
    return value > 0;
  }
  return def;
}

SoundValues SettingsElement::ReadSound(pugi::xml_node sound) {
  SoundValues values;
  values.effects = ReadChannel(sound, N::kEffects, values.repaired);
  values.music = ReadChannel(sound, N::kMusic, values.repaired);
  return values;
}

std::optional<int> SettingsElement::ParseLevel(std::string_view name) {
  for (int level = 0; level < 3; ++level) {
    // Exact comparison, case included: "high" is not "High" and gives nullopt.
    if (name == N::kLevelNames[level]) return level;
  }
  return std::nullopt;
}

std::string_view SettingsElement::LevelName(int level) {
  // The check keeps the index inside the table; -1 or 3 gives "Medium".
  return level >= 0 && level < 3 ? N::kLevelNames[level] : N::kLevelNames[1];
}

int SettingsElement::ReadUserIndex(pugi::xml_node settings) {
  return ReadInt(settings.attribute(N::kUserIndex), 0);
}

std::optional<std::string> SettingsElement::ReadLanguage(pugi::xml_node settings) {
  const pugi::xml_attribute a = settings.attribute(N::kLanguage);
  // Missing and empty differ for the caller: SettingsStore asks for the profile's language only
  // when the attribute is missing.
  if (!a) return std::nullopt;
  return std::string(a.value());
}

void SettingsElement::WriteChannel(pugi::xml_node channel, const SoundChannel& values) {
  pugi::xml_attribute volume = channel.attribute(N::kVolume);
  if (!volume) volume = channel.append_attribute(N::kVolume);
  volume.set_value(engine::FormatFloat(values.volume).c_str());
  pugi::xml_attribute mute = channel.attribute(N::kMute);
  if (!mute) mute = channel.append_attribute(N::kMute);
  mute.set_value(values.muted ? N::kMuteOn : N::kMuteOff);
}

}  // namespace riposte
