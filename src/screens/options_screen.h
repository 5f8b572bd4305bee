#pragma once
// Screen 7: the options screen. Tabs of option lists (volumes, controller, user, language),
// moved through with the direction actions and the tab popup, the other actions going to the
// selected option. The choice of a user slot is: a slot picked here either goes back into the
// game (the current user's own slot) or, once the player confirms, restarts the game through the
// loader with that user.
#include <array>
#include <string>
#include <vector>

#include "core/screens/simple_screen.h"
#include "platform/engine/assets.h"
#include "platform/engine/routine.h"
#include "screens/options/option_list.h"
#include "ui/text/localization.h"
#include "ui/windows/window_base.h"

namespace riposte {

class ControlHintGroup;
class QuestStage;
class TabPopup;
class UserSlotList;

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
  // A hint at the bottom pressed by the pointer: the action its key would send, to the popup
  // while it is shown, else to the selected option (select, change, back, the next tab).
  void OnHintPressed(int hintId);
  // The slots chosen by keys: the user row's confirm starts the choice on the current user's
  // slot, left and right move it, confirm picks the chosen slot and back ends the choice; the
  // rest of the screen hears nothing meanwhile.
  void BeginSlotChoice();
  void EndSlotChoice();
  bool IsChoosingSlot() const;
  // The switch question's answer for the slot.
  void OnUserSwitchAnswer(const WindowResult& result, int slot);
  // The screen takes its keys and buttons back (counted).
  void SetUpInputHandlers() {
    ++input_setups_;
    RegisterInput();
  }
  int inputSetups() const { return input_setups_; }

  // --- tabs, options and input ---
  static constexpr const char* kMenuMusic = "menu";
  // The options' videos: the screen's three clips, else a file of the streaming assets.
  static constexpr const char* kVideoPathFormat = "videos/{0}.mp4";
  static constexpr const char* kVideoClipFolder = "StreamingAssets/videos/";
  static constexpr const char* kVideoNames[3] = {"tutorial_basics", "tutorial_combos", "credits"};
  static constexpr const char* kControllerPrefix = "options_controller_";
  static constexpr const char* kControllerNames[4] = {"off", "light", "medium", "strong"};
  static constexpr const char* kTabNames[5] = {"sound", "game", "", "", ""};
  static constexpr int kNoTab = 5;
  static constexpr const char* kBadTabText = "No such options tab: ";
  static constexpr const char* kTabLogText = "Options tab ";
  static constexpr const char* kNoUserText = "No user with index ";
  static constexpr const char* kSwitchStage = "user_switch";
  static constexpr int kSwitchUserTrigger = 59;
  static constexpr float kTabSeconds = 0.2f;

  // Fixed in the prefab.
  engine::Ref<engine::GameObject> userButton;
  engine::Ref<UserSlotList> userSlots;
  std::vector<engine::Ref<OptionList>> tabs;
  engine::Ref<OptionValueList> soundOption, musicOption, languageOption, controllerOption;
  std::string videoPathFormat = kVideoPathFormat;
  std::array<engine::Ref<engine::VideoClip>, 3> videoClips;
  // Found when the screen opens.
  engine::Ref<ControlHintGroup> hintBar;
  engine::Ref<TabPopup> tabPopup;
  int32_t previousTab = 0;
  int32_t currentTab = 0;

  int GetScreenId() const { return ScreenId(); }
  const engine::Ref<ControlHintGroup>& GetHintBar() const { return hintBar; }
  void InitOptions();
  void ShowTab(int tab);
  void SwapTabs();
  void RegisterInput();
  void UnregisterInput();
  // The pressed handler: up and down move through the tab, left and right go to the option.
  void OnDirectionAction(int source, int device, int action);
  // The released handler: every other action goes to the selected option.
  void OnOtherAction(int source, int device, int action);
  // While a slot is being chosen: directions move it, confirm picks it, back ends the choice.
  void OnSlotAction(int action);
  void StartUserSwitch(int userIndex);
  bool IsUserSwitchPending() const { return static_cast<bool>(user_switch_); }
  // 5 for a name that is no tab; any letter case.
  static int ParseTab(const std::string& name);
  void ShowTabByName(const std::string& name);
  void ShowNextTab();
  void ShowPreviousTab();
  void RefreshTab();
  void RefreshCurrentPanel();
  void AnimateTabChangeForward() { AnimateTabChange(true); }
  void AnimateTabChangeBackward() { AnimateTabChange(false); }
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  void SelectLanguage(int index) { OnLanguageChosen(index); }
  void ShowUserIndex();
  // A saved user's index: the switch goes through trigger 59 (below); another index changes nothing.
  void SwitchUser(int index);
  // The switch of a slot the player confirmed (an empty slot makes a new user): trigger 59 fires;
  // a script that takes it runs first and the switch follows when its `user_switch` stage
  // completes, else the switch follows at once: the index stored, the settings saved, the loader
  // shown.
  void SwitchUserThroughScripts(int index);
  bool IsSwitchWaitingForScript() const { return switch_waiting_; }
  // Only while the intro-video switch is on and no video controller exists. The clip of that
  // name is chosen (a name of none keeps the last choice) and wins over the streaming-assets
  // file of the name; the controller goes when the video ends.
  void PlayVideoByName(const std::string& name);
  void CloseVideo();
  const engine::Ref<engine::VideoClip>& chosenClip() const { return chosen_clip_; }
  void OnControllerChosen(int level) { OnVibrationLevelChosen(level); }
  float TabAlpha(int tab) const;
  void SetTabAlpha(int tab, float alpha);
  void Close();
  void OnDestroy() override;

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

  // Base opening, hint bar and popup found, tabs hidden, options and input set up, tab 0 shown,
  // the menu music started unless some music plays.
  void Open(const std::any& args) override;

 private:
  engine::Routine UserSwitchRoutine(int userIndex);
  void AnimateTabChange(bool forward);
  engine::Routine SelectionRoutine(int slot);
  engine::Routine ConfirmationRoutine(WindowResult result, int slot);
  void OnSwitchStageCompleted(QuestStage* stage);
  void FinishUserSwitch(int index);
  void OnVideoFinished();

  engine::Routine Screen8Routine(float delay);
  engine::Routine LanguageRoutine(LanguageInfoPtr language);

  bool selecting_ = false;
  int input_setups_ = 0;
  engine::Routine screen8_;
  engine::Routine language_;
  engine::Routine user_switch_;
  bool input_registered_ = false;
  bool switch_waiting_ = false;
  int switch_index_ = -1;
  engine::Ref<engine::VideoClip> chosen_clip_;
};

using MenuScreen = OptionsScreen;
using SettingsScreen = OptionsScreen;

}  // namespace riposte
