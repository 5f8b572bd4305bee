/*
 * Loads the saved settings element into the running game and writes the current values back. The
 * constructor reads sound, counters, quality levels, user index, vibration and input option; the
 * language waits for a separate ApplyLanguage call. Setters and counter changes request a save,
 * and Save gathers the values from members, hooks and other classes into the element before
 * handing it to the document save. Sound, language and saving go through ContentHosts hooks, which
 * may be absent, so they are tested before use.
 */
#include "content/saved/settings_store.h"

#include "content/content_hosts.h"
#include "content/saved/input_settings.h"
#include "core/util/resource_names.h"
#include "data/vibration_presets.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "device/locale.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/system_info.h"

namespace riposte {
namespace {

using N = SettingsNames;

// The sound and language are calls above content (`ContentHosts`); the save is the profile's.
const SettingsStore::SaveDocument& DocumentSave() { return ContentHosts::Current().settingsSave; }

template <class F, class... Args>
void Call(const F& f, Args&&... args) {
  // A hook that is not installed is skipped instead of called.
  if (f) f(std::forward<Args>(args)...);
}

pugi::xml_node ChildOrAppend(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.append_child(name);
}

void SetAttribute(pugi::xml_node node, const char* name, std::string_view value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(std::string(value).c_str());
}

}  // namespace

void SettingsStore::ResetForTests() {
  ContentHosts::Modify([](ContentHosts& hosts) {
    hosts.settingsSave = nullptr;
    hosts.settingsSound = {};
    hosts.settingsLanguage = {};
  });
}

SettingsStore::SettingsStore(pugi::xml_node element, pugi::xml_node older) {
  element_ = element;
  ApplySound(element.child(N::kSound));
  ReadCounters(element, older);
  ReadQuality1(element);
  ReadQuality2(element);
  user_index_ = SettingsElement::ReadUserIndex(element);
  ReadVibrationLevel(element);
  InputSettings::Read(element);
}

void SettingsStore::ReadVibrationLevel(pugi::xml_node element) {
  // Off unless the player chose a level; a value out of range is taken as the nearest level.
  const int level = XmlUtils::GetInt(element.attribute(N::kVibration), 0);
  VibrationPresets::SetLevel(level < 0 ? 0 : level > kMaxVibrationLevel ? kMaxVibrationLevel : level);
}

void SettingsStore::ApplySound(pugi::xml_node sound) {
  if (!sound) {
    Log::Error("Settings have no sound element");
    return;
  }
  const SoundValues values = SettingsElement::ReadSound(sound);
  if (values.repaired) Log::Warning("Settings sound element was incomplete and has been repaired");
  const SoundHooks& hooks = ContentHosts::Current().settingsSound;
  Call(hooks.set_sound_volume, values.effects.volume);
  Call(hooks.set_sound_muted, values.effects.muted);
  Call(hooks.set_music_volume, values.music.volume);
  Call(hooks.set_music_muted, values.music.muted);
  if (hooks.set_game_music_muted) {
    // Asked after set_music_muted has run, so the hook can answer with the state that call
    // produced; without the hook the stored mute is used.
    hooks.set_game_music_muted(hooks.is_music_muted ? hooks.is_music_muted() : values.music.muted);
  }
}

void SettingsStore::ReadCounters(pugi::xml_node element, pugi::xml_node older) {
  if (older) {
    counters_ = std::make_unique<NameCounter>(older);
    // The element's own counters give way to the older ones. Its child is removed first, because
    // append_child adds a second element of that name instead of replacing the first.
    if (pugi::xml_node old_child = element.child(N::kCounters)) element.remove_child(old_child);
    counters_->Rewrite(element.append_child(N::kCounters));
    return;
  }
  counters_ = std::make_unique<NameCounter>(ChildOrAppend(element, N::kCounters));
}

void SettingsStore::MarkSeen(std::string_view text) {
  if (text.empty()) return;
  counters_->Increment(text);
  RequestSave(false);
}

void SettingsStore::ClearSeen() {
  counters_->Clear();
  RequestSave(false);
}

int SettingsStore::DefaultLevel(int mode) {
  if (mode == 0 || mode == 1) return mode;
  const bool high = engine::SystemInfo::systemMemorySize() >= BuildConfig::MemoryThresholdMb();
  return high ? 1 : 0;
}

int SettingsStore::ReadLevel(pugi::xml_node element, const char* attribute, int mode) {
  const int fallback = DefaultLevel(mode);
  const pugi::xml_attribute a = element.attribute(attribute);
  if (!a) return fallback;
  // A missing attribute and an unknown name end in the same fallback, the one DefaultLevel picks
  // for the build's mode.
  return SettingsElement::ParseLevel(a.value()).value_or(fallback);
}

void SettingsStore::ReadQuality1(pugi::xml_node element) {
  quality1_ = ReadLevel(element, N::kQuality1, BuildConfig::Current().PrimaryMode);
  QualityAssets::ApplyLevel1(quality1_);
}

void SettingsStore::ReadQuality2(pugi::xml_node element) {
  quality2_ = ReadLevel(element, N::kQuality2, BuildConfig::Current().SecondaryMode);
  QualityAssets::ApplyLevel2(quality2_);
}

void SettingsStore::SetUserIndex(int index) {
  // Unlike the quality setters this has no check for an unchanged value, and it passes true to
  // RequestSave where they pass false.
  user_index_ = index;
  RequestSave(true);
}

void SettingsStore::SetQuality1(int level) {
  // An unchanged level costs neither a save request nor another ApplyLevel1. Otherwise the member
  // is set before the request, because Save writes from it.
  if (level == quality1_) return;
  quality1_ = level;
  RequestSave(false);
  QualityAssets::ApplyLevel1(level);
}

void SettingsStore::SetQuality2(int level) {
  if (level == quality2_) return;
  quality2_ = level;
  RequestSave(false);
  QualityAssets::ApplyLevel2(level);
}

void SettingsStore::ApplyLanguage(pugi::xml_node element) {
  const LanguageHooks& h = ContentHosts::Current().settingsLanguage;
  if (!h.find_language || !h.set_language) {
    Log::Warning("No localisation installed: the language stays");
    return;
  }
  // An empty code counts as not found without asking the hook.
  auto find = [&h](std::string_view code) { return !code.empty() && h.find_language(code); };
  const std::string fallback = h.default_code ? h.default_code() : std::string();
  std::optional<std::string> chosen;
  std::optional<std::string> code = SettingsElement::ReadLanguage(element);
  // The order is the stored code, the profile's, the device's, then the default. An attribute that
  // is present but unknown or empty does not bring in the profile: an unknown "xx" goes straight
  // on to the device's language.
  if (!code && h.profile_language) {
    std::string profile = h.profile_language();
    if (!profile.empty()) code = std::move(profile);
  }
  if (code && find(*code)) chosen = *code;
  if (!chosen && h.device_language) {
    chosen = h.device_language(Locale::LanguageCode().value_or(std::string()));
  }
  if (!chosen && find(fallback)) chosen = fallback;
  if (!chosen) {
    Log::Error("No language found for the settings");
    return;
  }
  // A chosen language that is not usable gives way to the default only if that one is found;
  // otherwise it stays.
  if (h.is_usable && !h.is_usable(*chosen) && find(fallback)) chosen = fallback;
  h.set_language(*chosen);
}

std::string SettingsStore::GetLanguageCode() {
  const LanguageHooks& h = ContentHosts::Current().settingsLanguage;
  return h.current_code ? h.current_code() : std::string();
}

void SettingsStore::Save() {
  MarkClean();
  const SoundHooks& s = ContentHosts::Current().settingsSound;
  pugi::xml_node sound = ChildOrAppend(element_, N::kSound);
  // ReadSound also adds missing channels, so both exist for the writes below. Its values serve
  // where no current_effects or current_music hook is installed, which keeps the stored volume and
  // mute.
  const SoundValues stored = SettingsElement::ReadSound(sound);
  SettingsElement::WriteChannel(ChildOrAppend(sound, N::kEffects),
                                s.current_effects ? s.current_effects() : stored.effects);
  SettingsElement::WriteChannel(ChildOrAppend(sound, N::kMusic),
                                s.current_music ? s.current_music() : stored.music);
  const std::string language = GetLanguageCode();
  // With no current language known, the stored attribute stays instead of being overwritten by an
  // empty text.
  if (!language.empty()) SetAttribute(element_, N::kLanguage, language);
  SetAttribute(element_, N::kQuality1, SettingsElement::LevelName(quality1_));
  SetAttribute(element_, N::kQuality2, SettingsElement::LevelName(quality2_));
  SetAttribute(element_, N::kUserIndex, engine::FormatInt(user_index_));
  // The level lives in VibrationPresets and not in this store, so it is fetched from there; the
  // input option likewise sits in InputSettings.
  SetAttribute(element_, N::kVibration, engine::FormatInt(VibrationPresets::GetLevel()));
  InputSettings::Write(element_);
  if (DocumentSave()) {
    DocumentSave()(element_);
  } else {
    Log::Error("Settings not saved: no user document save is installed");
  }
}

int SettingsStore::GetVibrationLevel() const { return VibrationPresets::GetLevel(); }

void SettingsStore::SetVibrationLevel(int level) {
  VibrationPresets::SetLevel(level);
  RequestSave(false);
}

}  // namespace riposte
