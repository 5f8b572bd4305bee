#pragma once
// The saved device-level settings: sound volumes and mutes, the current user index, named
// counters, the display language and the two graphics quality levels. Built from the settings
// element of the user document and saved back into it. The sound facade, the game object's
// music flag, the localisation and the signed save of the user document live above this
// folder: the sound and language through `ContentHosts`, the save through its own hook, which
// the game data load installs. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "content/saved/settings_element.h"
#include "data/preference_store.h"
#include "storage/stored_data.h"

namespace riposte {

class SettingsStore : public StoredData {
 public:
  struct SoundHooks {
    std::function<void(float)> set_sound_volume;
    std::function<void(bool)> set_sound_muted;
    std::function<void(float)> set_music_volume;
    std::function<void(bool)> set_music_muted;
    std::function<bool()> is_music_muted;
    std::function<void(bool)> set_game_music_muted;  // the game object's music flag
    // The current values, written by Save.
    std::function<SoundChannel()> current_effects;
    std::function<SoundChannel()> current_music;
  };
  // Languages are named by their codes.
  struct LanguageHooks {
    std::function<bool(std::string_view code)> find_language;
    std::function<std::string()> profile_language;
    // The language whose device locale code is the given device language code.
    std::function<std::optional<std::string>(std::string_view device_code)> device_language;
    std::function<std::string()> default_code;
    std::function<bool(std::string_view code)> is_usable;  // its three fonts exist
    std::function<void(std::string_view code)> set_language;
    std::function<std::string()> current_code;
  };
  // The profile's signed save of the whole user document (user file and backup).
  using SaveDocument = std::function<void(pugi::xml_node settings)>;

  static void SetSaveDocument(SaveDocument save);
  static void ResetForTests();

  // Registers, applies the sound, reads the counters (moved over from `older` when given) and
  // both quality levels, then the user index. The language comes later: ApplyStoredLanguage.
  explicit SettingsStore(pugi::xml_node element, pugi::xml_node older = {});

  // A missing sound element logs an error and applies nothing; a missing child is repaired.
  static void ApplySound(pugi::xml_node sound);
  void ReadCounters(pugi::xml_node element, pugi::xml_node older);
  void ReadQuality1(pugi::xml_node element);
  void ReadQuality2(pugi::xml_node element);
  void ReadVibrationLevel(pugi::xml_node element);

  int GetUserIndex() const { return user_index_; }
  // Saved at once.
  void SetUserIndex(int index);
  int GetQuality1() const { return quality1_; }
  int GetQuality2() const { return quality2_; }
  // A new value is stored, saved later and applied; an equal one does nothing.
  void SetQuality1(int level);
  void SetQuality2(int level);
  // The controllers' vibration level (0 off .. 3 full); a change asks for a save.
  // The controllers' vibration level (0 off .. 3 full), kept with the settings; a new one is
  // saved later.
  static constexpr int kMaxVibrationLevel = 3;
  int GetVibrationLevel() const;
  void SetVibrationLevel(int level);

  static void ApplyLanguage(pugi::xml_node element);
  void ApplyStoredLanguage() { ApplyLanguage(element_); }
  static std::string GetLanguageCode();

  NameCounter& Counters() { return *counters_; }
  // The seen texts (the videos already played, ...) are the named counters: false and
  // nothing for an empty text; marking and clearing ask for a save.
  bool HasSeen(std::string_view text) const { return !text.empty() && counters_->Has(text); }
  void MarkSeen(std::string_view text);
  void ClearSeen();
  pugi::xml_node SettingsElementNode() const { return element_; }

  // Marks clean, writes sound, language, levels and user index, saves the user document.
  void Save() override;

 private:
  static int DefaultLevel(int mode);
  int ReadLevel(pugi::xml_node element, const char* attribute, int mode);

  int user_index_ = 0;
  std::unique_ptr<NameCounter> counters_;
  int quality1_ = 1;
  int quality2_ = 1;
};

}  // namespace riposte
