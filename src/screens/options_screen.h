#pragma once
// Screen 7: the options screen. Opens and shows; its tabs are not built yet. The choice of a
// user slot is: a slot picked here either goes back into the game (the current user's own slot)
// or, once the player confirms, restarts the game through the loader with that user.
#include <string>

#include "core/screens/simple_screen.h"
#include "platform/engine/routine.h"
#include "ui/text/localization.h"
#include "ui/windows/window_base.h"

namespace riposte {

class OptionsScreen : public SimpleScreen<OptionsScreen, 7> {
 public:
  const char* TypeName() const override { return "OptionsScreen"; }

  // The switch question's texts and captions.
  static constexpr const char* kSwitchTitle = "options_user_switch_title";
  static constexpr const char* kSwitchText = "options_user_switch_text";
  static constexpr const char* kSwitchConfirm = "options_user_switch_yes";
  static constexpr const char* kSwitchCancel = "options_user_switch_no";
  // The answer that confirms the switch.
  static constexpr int kConfirmed = 1;
  // The pause after a pick before it takes effect, in seconds.
  static constexpr float kSelectDelay = 0.12f;

  // A picked slot: starts the selection, unless one is under way (then the pick is dropped).
  void SelectUserSlot(int slot);
  bool IsSelectingSlot() const { return selecting_; }
  // The switch question's answer for the slot.
  void OnUserSwitchAnswer(const WindowResult& result, int slot);
  // The screen takes its keys and buttons back; counted, the pages are not built yet.
  void SetUpInputHandlers() { ++input_setups_; }
  int inputSetups() const { return input_setups_; }

  // --- the menu's small actions ---
  static constexpr float kScreen8Delay = 0.12f;
  static constexpr int kLanguageTrigger = 16;
  static constexpr const char* kLanguageArgument = "language";
  static constexpr const char* kVibrationLogText = "Vibration level chosen: ";
  static constexpr const char* kLanguageLogText = "Language chosen: ";
  // The vibration list's choice (levels 0 to 3): stored, saved later, felt at once, logged.
  void OnVibrationLevelChosen(int level);
  void ShowPopup();
  // The resource panel takes the pressed commands until it closes.
  void OpenPanel();
  void OnPanelClosed();
  // Screen 8 after a short pause; a second call while one is pending is dropped.
  void OpenScreen8Soon();
  bool IsScreen8Pending() const { return static_cast<bool>(screen8_); }
  void Quit();
  // The language list's choice: applied after the language delay, a later choice replacing it.
  void OnLanguageChosen(int index);
  bool IsLanguagePending() const { return static_cast<bool>(language_); }
  float languageDelay = 1.0f;
  // The screen's command handler of the pressed and released tables.
  void OnCommand(int source, int device, int command);

 private:
  engine::Routine SelectionRoutine(int slot);
  engine::Routine ConfirmationRoutine(WindowResult result, int slot);

  engine::Routine Screen8Routine(float delay);
  engine::Routine LanguageRoutine(LanguageInfoPtr language);

  bool selecting_ = false;
  int input_setups_ = 0;
  engine::Routine screen8_;
  engine::Routine language_;
};

using MenuScreen = OptionsScreen;
using SettingsScreen = OptionsScreen;

}  // namespace riposte
