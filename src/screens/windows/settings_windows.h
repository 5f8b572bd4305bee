#pragma once
// The settings: window 9 (music and sound switches, the language stepped with a short preview,
// the platform sign-in, the social network, the help pages, the game's address and the
// scrolling text), its second page, window 10 (volumes, the level setting that asks for a
// restart, the settings-store and profile switches, a scripted entry), and window 11, the
// progress backup towards the platform. Window 9's first button opens the second page, its
// second closes with 0; each window it opens closes it too through its key 2. Main thread.
#include <any>
#include <string>

#include "platform/ui/slider.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

// A volume slider that reports the end of a drag.
class VolumeSlider : public engine::Slider, public engine::IEndDragHandler {
 public:
  engine::Event<float> dragEnded;
  void OnEndDrag(engine::PointerEventData&) override { dragEnded.Invoke(value()); }
};

class SettingsWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "SettingsWindow";
  static constexpr int kForcedClose = 2;
  static constexpr const char* kTitle = "settings_title";
  static constexpr const char* kFirstCaption = "settings_more";
  static constexpr const char* kCloseCaption = "settings_close";
  static constexpr const char* kProfilePrefix = "settings_profile_prefix";
  static constexpr const char* kSpriteFolder = "ui/settings/";
  static constexpr int kPreviewFrames = 60;
  static constexpr int kFacebookTrigger = 12;
  static constexpr int kLanguageTrigger = 16;
  static constexpr float kProfileShift = 37.0f;

  enum Option { kMusic = 0, kSound = 1, kText = 2, kSocial = 3, kLanguage = 4, kSignIn = 5, kHelp = 6, kAddress = 7 };

  // Fixed in the prefab.
  engine::Ref<WindowButton> musicButton, soundButton, textButton, socialButton, languageButton, signInButton,
      helpButton, addressButton;
  engine::Ref<LabelAlias> musicLabel, soundLabel, textLabel, languageLabel, socialLabel, signInLabel, addressLabel,
      helpLabel;
  engine::Ref<LabelAlias> profileLabel;
  engine::Ref<engine::GameObject> infoObject;

  LanguageInfoPtr previewLanguage;
  bool previewPending = false;
  int previewFrames = 0;
  engine::Ref<WindowBase> pageWindow;
  engine::Ref<WindowBase> backupWindow;
  // The prefab sets it: window 11 opens after a sign-in.
  bool openBackupAfterSignIn = false;
  // A sign-in this window asked for: its refusal is told to the player.
  bool signInAsked = false;

  void OpenFromArgs(const std::any& args) override;
  void TearDown() override;
  void CloseWithResult(const WindowResult& result) override;
  void RefreshContent() override;
  void PlaceSideObjects() override;
  void SetTitle(const std::string& text) override;
  void SetupButton(const engine::Ref<WindowButton>& button, int kind) override;
  void PlaceButtons() override;
  void FitBody() override {}
  void Update() override;

  virtual void OnOption(int id);
  void OnSignInChanged(bool signedIn);
  void RefreshMusicButton();
  void RefreshSoundButton();
  void RefreshSignInButton();
  void RefreshSocialButton();
  void RefreshTexts();
  void ApplyLanguage();
  void OpenSecondPage();
  void OpenBackup();
  void SetRowsHidden(bool hidden);
  bool ProfileLabelActive() const;

  // Shared with the second page.
  void MakeOption(const engine::Ref<WindowButton>& button, const std::string& normal, const std::string& pressed,
                  int id, float x, float y);
  static void SetLabel(const engine::Ref<LabelAlias>& label, const std::string& alias);
  // The four sprites of music and sound by their mute state.
  static std::string MusicSprite(bool muted, bool pressed);
  static std::string SoundSprite(bool muted, bool pressed);
  void ProfileLabelStep();
  void PlaceSideObjectsAt(float upper, float lower, float upperWidth, float lowerWidth);

  std::string DumpState() const override;
  static void RegisterPrefab();

 protected:
  void BuildOptions();
  void LabelStep();
  // The sub-window has closed or gone: the settings window takes over again.
  void OnPageClosed();
  void OnBackupClosed();
  void OnSubWindowForced(WindowResult result) { CloseWithResult(result); }
  void OnSocialStateChanged() { RefreshSocialButton(); }
  void OnButton(int value) { OnOption(value); }
  void OnFirstClicked(int) { OpenSecondPage(); }
  void OnSecondClicked(int) { CloseWithResult(0); }
  void SetBodyY(float y);
  // Where the page puts the music and sound buttons, and their ids.
  engine::Vector2 musicAt{-670.0f, 200.0f};
  engine::Vector2 soundAt{-670.0f, 0.0f};
  int musicId = kMusic;
  int soundId = kSound;
  bool subscribed_ = false;
};

class SettingsPageWindow : public SettingsWindow {
 public:
  static constexpr const char* kTypeName = "SettingsPageWindow";
  static constexpr const char* kTitle = "settings_first_title";
  static constexpr const char* kRestartTitle = "settings_restart_title";
  static constexpr const char* kRestartBody = "settings_restart_body";
  static constexpr const char* kRestartYes = "settings_restart_yes";
  static constexpr const char* kRestartNo = "settings_restart_no";
  static constexpr const char* kRestartReason = "level setting changed";
  static constexpr int kScriptTrigger = 48;
  enum PageOption { kLevel = 11, kStore = 12, kProfile = 13, kMusicMute = 14, kSoundMute = 15, kScript = 16 };

  engine::Ref<WindowButton> levelButton, storeButton, profileButton, scriptButton;
  engine::Ref<LabelAlias> levelLabel, storeLabel, profileSwitchLabel, fixedLabel;
  engine::Ref<VolumeSlider> soundSlider, musicSlider;
  std::string levelAtOpening;

  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  void PlaceSideObjects() override;
  void CloseWithResult(const WindowResult& result) override;
  void OnOption(int id) override;
  void OnSoundDragEnded(float value);
  void OnMusicDragEnded(float value);
  void OnConfirmation(WindowResult result);
  void RefreshLevelLabel();
  void RefreshStoreLabel();
  void RefreshProfileLabel();
  std::string DumpState() const override;
  static void RegisterPrefab();

 private:
  void SetupSlider(const engine::Ref<VolumeSlider>& slider, float volume, float y);
  bool restarting_ = false;
};

class ProgressBackupWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "ProgressBackupWindow";
  static constexpr const char* kTitle = "backup_title";
  static constexpr const char* kReplyTitle = "backup_reply_title";
  static constexpr const char* kReplyPrefix = "backup_reply_prefix";
  static constexpr const char* kReplySuffix = "backup_reply_suffix";
  static constexpr const char* kFailedText = "backup_failed";
  static constexpr const char* kBusyIconFormat = "backup_{0}";
  static constexpr const char* kBusyIconArgument = "busy";
  static constexpr int kReplyBodySize = 120;

  engine::Ref<WindowButton> backupButton;
  engine::Ref<ResolutionImage> backupIcon;
  engine::Ref<WindowButton> restoreButton;
  engine::Ref<LabelAlias> backupLabel, restoreLabel;

  void OpenFromArgs(const std::any& args) override;
  void TearDown() override;
  void RefreshContent() override;
  void SetButtonMode(int mode) override;
  void FitBody() override {}
  void Backup();
  void OnReply(const std::string& text);
  void CloseWithSync();
  void Restore();
  bool Subscribed() const { return subscribed_; }
  std::string DumpState() const override;
  static void RegisterPrefab();

 private:
  void OnBackupClicked(int) { Backup(); }
  void OnRestoreClicked(int) { Restore(); }
  void OnCloseClicked(int) { CloseWithSync(); }
  bool subscribed_ = false;
};

// The three windows' prefabs, registered before the stand-ins fill the rest.
void RegisterSettingsWindows();

}  // namespace riposte
