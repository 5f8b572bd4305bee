#pragma once
// A small part of the saved player profile: language, tutorial state, shown feature hints and
// two flags of the scripted steps, each in one attribute of the user element. Setters write
// their attribute and ask the owner for a save. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/event.h"

namespace riposte {

class StoredData;

class ProfileSettings {
 public:
  static constexpr int kNoTutorialState = -20;
  static constexpr const char* kLanguageAttribute = "language";
  static constexpr const char* kTutorialAttribute = "tutorial";
  static constexpr const char* kMessageAttribute = "messageFlag";
  static constexpr const char* kHintsAttribute = "hints";
  static constexpr const char* kInventoryAttribute = "inventoryFlag";
  static constexpr const char* kRewardTakenAttribute = "rewardTaken";
  static constexpr const char* kValuesGrantedAttribute = "valuesGranted";
  // The words of the states -10, 0, 10, .. 50; any other word reads as no state.
  static constexpr const char* kTutorialWords[7] = {"intro", "first", "second", "third", "fourth", "fifth", "done"};
  static constexpr const char* kTutorialDefaultWord = "none";
  static constexpr const char* kFixedLanguage = "en";

  // The configured language codes (the first is the default); the owner asked for saves; the
  // online state told of a tutorial state (with its force flag).
  void SetLanguages(std::vector<std::string> codes) { languages_ = std::move(codes); }
  void SetOwner(StoredData* owner) { owner_ = owner; }
  void SetTutorialSender(std::function<void(int state, bool force)> sender) { sender_ = std::move(sender); }
  std::function<bool()> OnLanguageReset = [] { return true; };

  // Adds the missing attributes (empty, read as defaults).
  void Load(pugi::xml_node user);

  const std::string& GetLanguage() const { return language_; }
  void SetLanguage(const std::string& code);
  // The last configured language; with none, an error line and the language stays.
  bool ResetLanguage();
  bool LanguageWasReset() const { return language_was_reset_; }
  bool IsNotFixedLanguage() const { return language_ != kFixedLanguage; }

  int GetTutorialState() const { return tutorial_; }
  // Never backwards: a lower state changes nothing.
  void AdvanceTutorialState(int state);
  void SetTutorialState(int state, bool force);
  static int ReadTutorialWord(std::string_view word);
  static const char* TutorialWord(int state);

  bool GetMessageFlag() const { return message_; }
  void SetMessageFlag(bool value);
  int32_t GetShownHints() const { return hints_; }
  void SetShownHints(int32_t value);
  bool GetInventoryFlag() const { return inventory_; }
  void SetInventoryFlag(bool value);
  // The one-time gem reward of the tutorial dialog and the one-time grant of an item's values.
  bool RewardTaken() const { return reward_taken_; }
  void SetRewardTaken(bool value);
  bool ValuesGranted() const { return values_granted_; }
  void SetValuesGranted(bool value);

 public:
  // the tutorial's skip: a text kept with the state, the skip flag and its event (memory only;
  // raised once when the flag turns on).
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  bool IsSkipped() const { return skipped_; }
  void SetSkipped(bool skipped);
  engine::Event<> Skipped;

 private:
  std::string text_;
  bool skipped_ = false;

 private:
  void RequestSave();

  std::vector<std::string> languages_;
  StoredData* owner_ = nullptr;
  std::function<void(int, bool)> sender_;
  pugi::xml_attribute language_attr_, tutorial_attr_, message_attr_, hints_attr_, inventory_attr_;
  pugi::xml_attribute reward_taken_attr_, values_granted_attr_;
  bool reward_taken_ = false;
  bool values_granted_ = false;
  std::string language_;
  bool language_was_reset_ = false;
  int tutorial_ = kNoTutorialState;
  bool message_ = false;
  int32_t hints_ = 0;
  bool inventory_ = false;
};

using ProfileOptions = ProfileSettings;

}  // namespace riposte
