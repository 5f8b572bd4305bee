/*
 * Builds and runs the settings window, its second page and the progress backup window. The
 * builders make the object trees with the option buttons and labels switched off; RefreshContent
 * later gives the options their pictures, places and handlers and switches them on, and it can run
 * again at any time. An option's id selects its case in OnOption, which changes the stored setting
 * and redraws just the part concerned. The second page derives from the settings window and reuses
 * its music and sound buttons with other ids and places. The settings window hides while the page
 * is open, and opens the backup window after a sign-in.
 */
#include "screens/windows/settings_windows.h"

#include <exception>
#include <string>
#include <utility>

#include "base/switch_flags.h"
#include "core/features/platform_identity.h"
#include "core/sound/sound_cues.h"
#include "core/sound/sound_settings.h"
#include "data/master_settings.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/text_format.h"
#include "platform/ui/image.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/player_settings.h"
#include "rules/game_rules.h"
#include "screens/internal/windows/window_prefab.h"
#include "screens/windows/help_pages.h"
#include "ui/windows/unavailable_notice.h"
#include "services/facebook_service.h"
#include "services/progress_sync.h"
#include "services/support.h"
#include "ui/images/resolution_button.h"
#include "ui/style_settings.h"
#include "ui/ui_palette.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/scrolling_text_window.h"

namespace riposte {
namespace {

using window_prefab::Child;

constexpr float kSettingsWindowsPanelWidth = 1560.0f;
constexpr float kSettingsWindowsPanelHeight = 1480.0f;
constexpr float kBackupHeight = 1000.0f;
constexpr float kOptionSize = 150.0f;
// A left column's label ends short of the right column's button; a longer word shrinks to fit.
constexpr float kLabelWidth = 460.0f;
constexpr float kPageLabelWidth = 1100.0f;
constexpr int kLabelSize = 101;
// The headless screen holds the longer titles at this size.
constexpr int kTitleSize = 120;
constexpr int kCaptionSize = 80;
const engine::Color kSettingsWindowsSideColour(0.55f, 0.62f, 0.85f, 1.0f);

void SetLocal(const engine::Ref<engine::Transform>& t, float x, float y) { t->set_localPosition({x, y, 0.0f}); }

// Changes y alone and keeps the x and z the object has, where SetLocal above replaces x and puts z
// back to 0.
void SetLocalY(const engine::Ref<engine::Transform>& t, float y) {
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->set_localPosition(p);
}

void SetWidth(const engine::Ref<engine::RectTransform>& rect, float width) {
  if (!rect) return;
  engine::Vector2 size = rect->sizeDelta();
  size.x = width;
  rect->set_sizeDelta(size);
}

// A caption size of 0 or less gives a button without a caption object.
engine::Ref<WindowButton> SettingsWindowsMakeButton(engine::GameObject& parent, const char* name,
                                                    engine::Vector2 size,
                                                    const engine::Color& colour, int captionSize) {
  auto go = Child(name, parent, size, {0.0f, 0.0f});
  auto image = window_prefab::Picture(*go, window_prefab::kButtonSprite, colour, true);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  if (captionSize > 0) button->caption = window_prefab::Label(*Child("Caption", *go, size, {0.0f, 0.0f}), captionSize);
  return button;
}

// An icon button whose picture the window sets.
engine::Ref<WindowButton> MakeOptionButton(engine::GameObject& parent, const char* name) {
  auto go = Child(name, parent, {kOptionSize, kOptionSize}, {0.0f, 0.0f});
  auto image = go->AddComponent<ResolutionImage>();
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  // Stays hidden until a refresh has given it a picture, a place and a click handler, so no blank
  // button shows before that.
  go->SetActive(false);
  return button;
}

// A label left-aligned right of an option at (x, y).
engine::Ref<LabelAlias> MakeOptionLabel(engine::GameObject& parent, const char* name, float x, float y,
                                        float width = kLabelWidth) {
  // The x is the label's centre: half the option, a gap of 30 and half the label's width. For an
  // option at -670 the label runs from -565 to -105, which is 30 short of the right column's
  // buttons, whose left edge is at -75.
  auto go = Child(name, parent, {width, 130.0f}, {x + kOptionSize * 0.5f + 30.0f + width * 0.5f, y});
  auto label = window_prefab::Label(*go, kLabelSize);
  label->set_alignment(engine::TextAnchor::MiddleLeft);
  // Best fit works between 50 (101 / 2 in whole numbers) and 101, so a long translation shrinks to
  // about half size at most.
  label->set_resizeTextMinSize(kLabelSize / 2);
  label->set_resizeTextMaxSize(kLabelSize);
  label->set_resizeTextForBestFit(true);
  go->SetActive(false);
  return label;
}

// The panel, side objects, title, body and the two window buttons of the settings family.
void BuildFrame(engine::GameObject& root, WindowBase& window, float height) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({kSettingsWindowsPanelWidth, height});
  root.transform()->set_localScale({WindowBase::kLayoutScale, WindowBase::kLayoutScale, 1.0f});
  window.scale = WindowBase::kLayoutScale;
  // The root is scaled by kLayoutScale, so the backdrop's size is divided by the same factor and
  // comes out at 1280 by 720 after scaling.
  auto dim = Child(WindowBase::kBackgroundName, root,
                   {1280.0f / WindowBase::kLayoutScale, 720.0f / WindowBase::kLayoutScale}, {0.0f, 0.0f});
  dim->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  window.background = dim;
  window_prefab::Picture(*Child("Panel", root, {kSettingsWindowsPanelWidth, height}, {0.0f, 0.0f}),
                         window_prefab::kPanelSprite, window_prefab::kPanel);
  // The loop walks over the addresses of the two members, so comparing the address tells which
  // side is being built, and the last line of the body stores the result in that member.
  for (auto* slot : {&window.topObject, &window.bottomObject}) {
    auto go = Child(slot == &window.topObject ? "UpperSide" : "LowerSide", root, {1000.0f, 10.0f}, {0.0f, 0.0f});
    go->AddComponent<engine::Image>()->set_color(kSettingsWindowsSideColour);
    *slot = go->GetComponent<engine::RectTransform>();
  }
  // Title and buttons start at the centre; SetTitle and PlaceButtons give them their height from
  // the side objects later.
  window.titleLabel = window_prefab::Label(
      *Child("Title", root, {kSettingsWindowsPanelWidth - 100.0f, 240.0f}, {0.0f, 0.0f}), 152);
  window.body = Child("Body", root, {kSettingsWindowsPanelWidth - 100.0f, 900.0f}, {0.0f, 0.0f});
  window.firstButton = SettingsWindowsMakeButton(root, "FirstButton", {460.0f, 140.0f},
                                                 window_prefab::kFirst, kCaptionSize);
  window.secondButton = SettingsWindowsMakeButton(root, "SecondButton", {460.0f, 140.0f},
                                                  window_prefab::kSecond, kCaptionSize);
}

// The labels get their final places here, because SetLabel never moves them, while the buttons get
// theirs in BuildOptions. The two must agree: the help label and the help option both use (-670,
// -400), so moving one option means changing both functions.
void BuildSettings(engine::GameObject& root, SettingsWindow& w) {
  BuildFrame(root, w, kSettingsWindowsPanelHeight);
  auto& body = *w.body;
  w.musicButton = MakeOptionButton(body, "Music");
  w.soundButton = MakeOptionButton(body, "Sound");
  w.textButton = MakeOptionButton(body, "Text");
  w.socialButton = MakeOptionButton(body, "Social");
  w.languageButton = MakeOptionButton(body, "Language");
  w.signInButton = MakeOptionButton(body, "SignIn");
  w.helpButton = MakeOptionButton(body, "Help");
  w.addressButton = MakeOptionButton(body, "Address");
  w.musicLabel = MakeOptionLabel(body, "MusicLabel", -670.0f, 200.0f);
  w.soundLabel = MakeOptionLabel(body, "SoundLabel", -670.0f, 0.0f);
  w.textLabel = MakeOptionLabel(body, "TextLabel", -670.0f, -200.0f);
  w.helpLabel = MakeOptionLabel(body, "HelpLabel", -670.0f, -400.0f);
  w.socialLabel = MakeOptionLabel(body, "SocialLabel", 0.0f, 200.0f);
  w.languageLabel = MakeOptionLabel(body, "LanguageLabel", 0.0f, 0.0f);
  w.signInLabel = MakeOptionLabel(body, "SignInLabel", 0.0f, -200.0f);
  w.addressLabel = MakeOptionLabel(body, "AddressLabel", 0.0f, -396.0f);
  auto profile =
      Child("ProfileLabel", body, {kSettingsWindowsPanelWidth - 200.0f, 120.0f}, {0.0f, 0.0f});
  w.profileLabel = window_prefab::Label(*profile, kLabelSize);
  profile->SetActive(false);
  // Lets a completed sign-in open the backup window; OpenBackup clears the flag, so this happens
  // once for each window built.
  w.openBackupAfterSignIn = true;
}

void BuildPage(engine::GameObject& root, SettingsPageWindow& w) {
  BuildFrame(root, w, kSettingsWindowsPanelHeight);
  auto& body = *w.body;
  w.levelButton = MakeOptionButton(body, "Level");
  w.storeButton = MakeOptionButton(body, "Store");
  w.profileButton = MakeOptionButton(body, "ProfileSwitch");
  w.musicButton = MakeOptionButton(body, "Music");
  w.soundButton = MakeOptionButton(body, "Sound");
  w.scriptButton = MakeOptionButton(body, "Script");
  w.levelLabel = MakeOptionLabel(body, "LevelLabel", -620.0f, 400.0f, kPageLabelWidth);
  w.storeLabel = MakeOptionLabel(body, "StoreLabel", -620.0f, 240.0f, kPageLabelWidth);
  w.profileSwitchLabel = MakeOptionLabel(body, "ProfileSwitchLabel", -620.0f, 80.0f, kPageLabelWidth);
  w.fixedLabel = MakeOptionLabel(body, "ScriptLabel", -620.0f, -400.0f, kPageLabelWidth);
  // One pass for each slider, told apart by the member's address as in BuildFrame. Both are made
  // alike; SetupSlider later gives them their range, value, height and drag handler.
  for (auto* slot : {&w.musicSlider, &w.soundSlider}) {
    auto go = Child(slot == &w.musicSlider ? "MusicSlider" : "SoundSlider", body, {900.0f, 60.0f}, {0.0f, 0.0f});
    // With the pivot on the left edge, the x that SetupSlider sets is where the bar begins: from
    // -400 it runs 900 to the right and ends at 500, clear of the mute button at -620.
    go->GetComponent<engine::RectTransform>()->set_pivot({0.0f, 0.5f});
    go->AddComponent<engine::Image>()->set_color(engine::Color(0.06f, 0.07f, 0.12f, 1.0f));
    auto fillArea = Child("Fill", *go, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto fillRect = fillArea->GetComponent<engine::RectTransform>();
    fillArea->AddComponent<engine::Image>()->set_color(window_prefab::kFirst);
    auto handle = Child("Handle", *go, {50.0f, 40.0f}, {0.0f, 0.0f});
    auto handleImage = handle->AddComponent<engine::Image>();
    handleImage->set_color(engine::Color(0.9f, 0.92f, 0.96f, 1.0f));
    auto slider = go->AddComponent<VolumeSlider>();
    slider->set_fillRect(fillRect);
    slider->set_handleRect(handle->GetComponent<engine::RectTransform>());
    slider->set_targetGraphic(handleImage);
    *slot = slider;
    go->SetActive(false);
  }
  // The page keeps the settings window's profile label, always hidden, and has no language.
  auto profile =
      Child("ProfileLabel", body, {kSettingsWindowsPanelWidth - 200.0f, 120.0f}, {0.0f, 0.0f});
  w.profileLabel = window_prefab::Label(*profile, kLabelSize);
  profile->SetActive(false);
}

void BuildBackup(engine::GameObject& root, ProgressBackupWindow& w) {
  BuildFrame(root, w, kBackupHeight);
  auto& body = *w.body;
  w.backupButton = MakeOptionButton(body, "Backup");
  // This is the button's own target image under a second name, so that Backup can swap its picture
  // for the busy icon.
  w.backupIcon = engine::RefCast<ResolutionImage>(w.backupButton->targetGraphic());
  w.restoreButton = MakeOptionButton(body, "Restore");
  w.backupLabel = MakeOptionLabel(body, "BackupLabel", -400.0f, 120.0f);
  w.restoreLabel = MakeOptionLabel(body, "RestoreLabel", -400.0f, -100.0f);
  // The window's own buttons stay the close button (second) only.
  w.firstButton->gameObject()->SetActive(false);
}

// The builder is a template argument, not a function parameter, so the lambda needs no capture. It
// adds the window component first and hands it to the builder, which fills in its members.
template <class T, void (*Build)(engine::GameObject&, T&)>
void RegisterWindow(const char* typeName) {
  const std::string path = std::string(window_prefab::kFolder) + typeName;
  if (!engine::Prefabs::IsRegistered(path)) {
    engine::Prefabs::Register(path, typeName, [](engine::GameObject& root) { Build(root, *root.AddComponent<T>()); });
  }
  // The class has its own check, apart from the prefab's, so either half is completed if the other
  // was registered before.
  if (UiRoot::TypeNameOf(typeid(T)).empty()) UiRoot::RegisterWindowPrefab<T>(typeName, path);
}

}  // namespace

// --- window 9 ---

std::string SettingsWindow::MusicSprite(bool muted, bool pressed) {
  // Muted and pressed together give "music_off_pressed"; neither gives "music_on".
  return std::string("music_") + (muted ? "off" : "on") + (pressed ? "_pressed" : "");
}

std::string SettingsWindow::SoundSprite(bool muted, bool pressed) {
  return std::string("sound_") + (muted ? "off" : "on") + (pressed ? "_pressed" : "");
}

void SettingsWindow::OpenFromArgs(const std::any&) {
  Open(kTitle, kFirstCaption, kCloseCaption, 3);
  // The flag keeps a second opening of the same window from adding the handlers twice, which would
  // answer one sign-in two times.
  if (!subscribed_) {
    subscribed_ = true;
    PlatformGameService::SignInCompleted().Add(this, &SettingsWindow::OnSignInChanged);
    FacebookService::get_Instance().StateChanged().Add(this, &SettingsWindow::OnSocialStateChanged);
  }
}

void SettingsWindow::TearDown() {
  WindowBase::TearDown();
  // Both events belong to services that live on after the window, so the handlers have to come off
  // here. The flag pairs each removal with an earlier subscription.
  if (subscribed_) {
    subscribed_ = false;
    PlatformGameService::SignInCompleted().Remove(this, &SettingsWindow::OnSignInChanged);
    FacebookService::get_Instance().StateChanged().Remove(this, &SettingsWindow::OnSocialStateChanged);
  }
}

void SettingsWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  // Update does nothing once the window is closed, so a language still waiting out its preview is
  // applied now, or the player's choice would be lost.
  if (previewPending) ApplyLanguage();
  if (pageWindow) {
    // The page may outlive this window for a while; without its handlers it can no longer call
    // back into a window that has closed.
    pageWindow->ClearHandlers();
    pageWindow = nullptr;
  }
  WindowBase::CloseWithResult(result);
}

void SettingsWindow::RefreshContent() {
  BuildOptions();
  RefreshTexts();
  // The body's height depends on whether the profile label shows, and RefreshTexts decides that,
  // so this comes last: 137 with the label, 100 without.
  SetBodyY(ProfileLabelActive() ? 137.0f : 100.0f);
}

void SettingsWindow::SetBodyY(float y) {
  if (body) SetLocalY(body->transform(), y);
}

bool SettingsWindow::ProfileLabelActive() const { return profileLabel && profileLabel->gameObject()->activeSelf(); }

void SettingsWindow::BuildOptions() {
  RefreshMusicButton();
  RefreshSoundButton();
  RefreshSignInButton();
  RefreshSocialButton();
  MakeOption(textButton, "text", "text_pressed", kText, -670.0f, -200.0f);
  const auto language = Localization::CurrentLanguage();
  const std::string normal = language ? language->Icon : std::string();
  // A language without a second icon uses its normal one for the pressed state too. With no
  // current language both names are empty.
  const std::string pressed = language && !language->Icon2.empty() ? language->Icon2 : normal;
  MakeOption(languageButton, normal, pressed, kLanguage, 0.0f, 0.0f);
  MakeOption(helpButton, "help", "help", kHelp, -670.0f, -400.0f);
  MakeOption(addressButton, "address", "address", kAddress, 0.0f, -396.0f);
}

void SettingsWindow::RefreshMusicButton() {
  const bool muted = SoundSettings::IsMusicMuted();
  // The id and the place come from fields because the second page shares this method: it sets
  // kMusicMute and (-620, -80) before opening.
  MakeOption(musicButton, MusicSprite(muted, false), MusicSprite(muted, true), musicId, musicAt.x, musicAt.y);
}

void SettingsWindow::RefreshSoundButton() {
  const bool muted = SoundSettings::IsSoundMuted();
  MakeOption(soundButton, SoundSprite(muted, false), SoundSprite(muted, true), soundId, soundAt.x, soundAt.y);
}

void SettingsWindow::RefreshSignInButton() {
  // The picture shows what a click will do, not the present state: a signed-in player sees
  // "sign_out".
  const char* sprite = PlatformIdentity::IsSignedIn() ? "sign_out" : "sign_in";
  MakeOption(signInButton, sprite, sprite, kSignIn, 0.0f, -200.0f);
  if (signInButton) ResolutionButton::SetDisabledSprite(signInButton.get(), kSpriteFolder, "sign_in_disabled");
}

void SettingsWindow::RefreshSocialButton() {
  const char* sprite = FacebookService::get_Instance().get_IsInitialized() ? "social_on" : "social_off";
  MakeOption(socialButton, sprite, sprite, kSocial, 0.0f, 200.0f);
}

void SettingsWindow::RefreshTexts() {
  SetLabel(musicLabel, "settings_music");
  SetLabel(soundLabel, "settings_sound");
  SetLabel(textLabel, "settings_text");
  // The previewed language goes first, so a refresh during the preview keeps the name the player
  // has just stepped to.
  const auto shown = previewLanguage ? previewLanguage : Localization::CurrentLanguage();
  if (languageLabel) {
    // SetLabel serves here for activation, colour and size alone. The language's own display name
    // then goes in as plain text, since it is no alias to look up.
    SetLabel(languageLabel, "");
    languageLabel->SetText(shown ? shown->DisplayName : std::string());
  }
  LabelStep();
}

void SettingsWindow::LabelStep() {
  SetLabel(socialLabel, "settings_social");
  SetLabel(signInLabel, "settings_sign_in");
  // The address label follows its button, which BuildOptions switches on, so the options have to
  // be built before the texts.
  if (addressButton && addressButton->gameObject()->activeSelf()) SetLabel(addressLabel, "settings_address");
  SetLabel(helpLabel, "settings_help");
  ProfileLabelStep();
}

void SettingsWindow::ProfileLabelStep() {
  if (!profileLabel) return;
  profileLabel->SetBaseFontSize(kLabelSize);
  // The height is set outright on each call and not shifted from the last one. The second page
  // relies on this when it moves the label down afterwards.
  SetLocalY(profileLabel->transform(), -516.0f);
  profileLabel->set_color(StyleSettings::WindowBodyTextColour());
  const auto& profile = GameData::Profile();
  const std::string value = profile ? profile->GetTextA() : std::string();
  // Without a profile, or with an empty text in it, the label is hidden; RefreshContent and
  // PlaceSideObjects then use the layout without it.
  if (value.empty()) {
    profileLabel->gameObject()->SetActive(false);
    return;
  }
  profileLabel->SetMode(1);
  profileLabel->SetText(Localization::Get(kProfilePrefix) + value);
  profileLabel->gameObject()->SetActive(true);
}

void SettingsWindow::PlaceSideObjectsAt(float upper, float lower, float upperWidth, float lowerWidth) {
  if (topObject) {
    SetWidth(topObject, upperWidth);
    SetLocalY(topObject, upper);
  }
  if (bottomObject) {
    SetWidth(bottomObject, lowerWidth);
    SetLocalY(bottomObject, lower);
  }
}

void SettingsWindow::PlaceSideObjects() {
  WindowBase::PlaceSideObjects();
  // Just below 1001, as the layout was made.
  const float s = ProfileLabelActive() ? kProfileShift : 0.0f;
  // The base places the side objects first and these values replace its own. Without the profile
  // label they stand at 600 and -600; with it both move outwards by kProfileShift.
  PlaceSideObjectsAt(600.0f + s, -(600.0f + s), 1078.0f, 1000.99994f);
}

void SettingsWindow::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleSize);
  // The title hangs 110 below the upper side object, so at 600 it stands at 490. The side objects
  // must have their places before this runs, or the title takes its height from an old position.
  if (titleLabel && topObject) SetLocalY(titleLabel->transform(), topObject->localPosition().y - 110.0f);
}

void SettingsWindow::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  WindowBase::SetupButton(button, kind);
  if (!button) return;
  // The window's own click listeners: the first button opens the second page, the second closes.
  button->handlers().Clear();
  // Kind 1 gets the first handler and any other kind the second. The base call has to stay above
  // the clearing, or handlers it adds would run beside these.
  button->handlers().AddHandler(WindowButton::kClicked,
                                EventMap<int>::Callback::Of(this, kind == 1 ? &SettingsWindow::OnFirstClicked
                                                                            : &SettingsWindow::OnSecondClicked));
}

void SettingsWindow::PlaceButtons() {
  // The buttons sit 100 above the lower side object, so -600 gives -500; the same height is used
  // when there is no such object. Their x stays as it was.
  const float y = (bottomObject ? bottomObject->localPosition().y : -600.0f) + 100.0f;
  for (const auto& button : shownButtons) {
    if (button) SetLocalY(button->transform(), y);
  }
}

// Sets up one option completely and can be called again for a change of picture alone. A null
// button is skipped, so a window without that option needs no check at the call.
void SettingsWindow::MakeOption(const engine::Ref<WindowButton>& button, const std::string& normal,
                                const std::string& pressed, int id, float x, float y) {
  if (!button) return;
  ResolutionButton::SetOn(button.get(), kSpriteFolder, normal);
  // With the switch off, the pressed picture is the normal one and the button does not change when
  // held.
  ResolutionButton::SetPressedSprite(button.get(), kSpriteFolder, SwitchFlags::Get26() ? pressed : normal);
  button->SetValue(id);
  const auto handler = EventMap<int>::Callback::Of(this, &SettingsWindow::OnButton);
  // Removing before adding leaves exactly one handler after any number of refreshes. With two, one
  // click on the music option would mute and unmute at once.
  button->handlers().RemoveHandler(WindowButton::kClicked, handler);
  button->handlers().AddHandler(WindowButton::kClicked, handler);
  SetLocal(button->transform(), x, y);
  button->gameObject()->SetActive(true);
}

void SettingsWindow::SetLabel(const engine::Ref<LabelAlias>& label, const std::string& alias) {
  if (!label) return;
  label->gameObject()->SetActive(true);
  label->SetAlias(alias);
  label->set_alignment(engine::TextAnchor::MiddleLeft);
  label->SetBaseFontSize(kLabelSize);
  label->set_color(StyleSettings::WindowBodyTextColour());
}

void SettingsWindow::OnOption(int id) {
  SoundCues::PlayButton(1.0f);
  switch (id) {
    case kMusic:
      SoundSettings::SetMusicMuted(!SoundSettings::IsMusicMuted());
      RefreshMusicButton();
      break;
    case kSound:
      SoundSettings::SetSoundMuted(!SoundSettings::IsSoundMuted());
      RefreshSoundButton();
      break;
    case kText:
      ScrollingTextWindow::Create(nullptr);
      break;
    case kSocial: {
      // The social script runs under an empty key and no scenes; the key comes back after.
      GameData::ScriptKeySwap swap;
      if (const auto context = GameData::GetScriptContext()) {
        context->previousScreen.clear();
        context->screenDetail.clear();
        context->extraText.clear();
      }
      // The trigger reports whether a script took it. The scripts have to run inside this block,
      // because the swapped key comes back when swap goes out of scope at its end.
      if (GameData::FireTrigger(kFacebookTrigger)) {
        GameData::RunPendingScripts();
      } else {
        UnavailableNotice::Show(UnavailableNotice::kSocialUnavailable,
                                "Social: no script takes the social button and no social network is connected");
      }
      break;
    }
    case kLanguage: {
      // Steps on from the previewed language if there is one, so repeated clicks walk through the
      // list although the current language has not changed yet.
      const auto next = Localization::NextLanguage(previewLanguage ? previewLanguage : Localization::CurrentLanguage());
      if (!next) break;
      previewLanguage = next;
      const std::string& normal = next->Icon;
      const std::string& pressed = next->Icon2.empty() ? normal : next->Icon2;
      // MakeOption sets the place as well, so the button's present position is read and handed
      // back to leave it where it is.
      const engine::Vector3 at = languageButton ? languageButton->transform()->localPosition() : engine::Vector3{};
      MakeOption(languageButton, normal, pressed, kLanguage, at.x, at.y);
      if (languageLabel) languageLabel->SetText(next->DisplayName);
      previewPending = true;
      // Each click starts the wait again, so stepping quickly past two languages to a third
      // applies the third alone.
      previewFrames = 0;
      break;
    }
    case kSignIn: {
      const auto& profile = GameData::Profile();
      if (PlatformIdentity::IsSignedIn()) {
        // Android signs out directly and turns the profile's switch off; iOS opens the platform's
        // own screen and leaves the switch alone. On other platforms a signed-in player's click
        // does nothing here.
        if (BuildConfig::IsAndroid()) {
          PlatformIdentity::SignOut();
          if (profile) profile->SetSettingsSwitch(false);
        } else if (BuildConfig::IsIOS()) {
          PlatformIdentity::ShowPlatformUi();
        }
      } else if (!PlatformIdentity::IsSupported()) {
        UnavailableNotice::Show(UnavailableNotice::kSignInUnavailable, "Sign-in: this platform has no game service to sign in to");
      } else {
        // The platform may answer before the call returns.
        signInAsked = true;
        PlatformIdentity::SignIn();
        if (profile) {
          profile->SetSettingsSwitch(true);
          profile->ResetNotificationPromptCount();
        }
      }
      break;
    }
    case kHelp:
      ShowHelpPages();
      break;
    case kAddress:
      if (WindowHelpers::ConfiguredUrl().empty()) {
        UnavailableNotice::Show(UnavailableNotice::kWebsiteUnavailable, "Website: the configuration gives no address");
      } else if (!WindowHelpers::OpenConfiguredUrl()) {
        UnavailableNotice::Show(UnavailableNotice::kWebsiteUnavailable, "Website: the configured address was not opened");
      }
      break;
    default:
      break;
  }
}

void SettingsWindow::OnSignInChanged(bool signedIn) {
  // The request is used up by the first answer. A refusal is reported only if the player asked in
  // this window and it is still open; a sign-in change from elsewhere passes without a notice.
  const bool asked = signInAsked;
  signInAsked = false;
  if (!signedIn && asked && !get_IsClosed()) {
    UnavailableNotice::Show(UnavailableNotice::kSignInRefused,
                            "Sign-in: the platform's game service refused it; it is not available here");
  }
  if (signedIn) {
    if (const auto& profile = GameData::Profile(); profile && !profile->GetNotificationsOn()) {
      profile->SetNotificationsOn(true);
    }
    PlatformIdentity::FlushCounters();
    if (openBackupAfterSignIn) OpenBackup();
  }
  // Runs for both answers, because the button's picture depends on the signed-in state.
  RefreshSignInButton();
}

void SettingsWindow::ApplyLanguage() {
  previewPending = false;
  previewFrames = 0;
  // The pending state is cleared and the language moved out before scripts or the language change
  // run, so if either closes this window, CloseWithResult finds nothing pending and does not apply
  // it a second time.
  const auto language = std::move(previewLanguage);
  previewLanguage = nullptr;
  if (!language) return;
  // The code is put in the script context before the trigger fires, so a script that takes the
  // trigger can read which language was chosen.
  if (const auto context = GameData::GetScriptContext()) context->languageSlot = language->Code;
  // A script that takes the trigger replaces the direct change below; ChangeLanguage runs only
  // when none does.
  if (GameData::FireTrigger(kLanguageTrigger)) {
    GameData::RunPendingScripts();
    return;
  }
  Localization::ChangeLanguage(language, false);
  if (!get_IsClosed()) RefreshTexts();
}

void SettingsWindow::Update() {
  if (!previewPending || get_IsClosed()) return;
  // The wait counts updates, not seconds: the language is applied on update number kPreviewFrames
  // after the last click.
  if (++previewFrames >= kPreviewFrames) ApplyLanguage();
}

void SettingsWindow::OpenSecondPage() {
  auto page = engine::RefCast<WindowBase>(
      WindowHelpers::ShowWindow10(engine::Ref<SettingsWindow>(this), &SettingsWindow::OnPageClosed));
  // If no page came up, the settings window must stay visible, so Hide is reached only with a page
  // in hand.
  if (!page) return;
  pageWindow = page;
  page->AddHandler(kForcedClose, Callback::Of(this, &SettingsWindow::OnSubWindowForced));
  Hide();
}

void SettingsWindow::OnPageClosed() {
  // The page has its own mute buttons, so the icons here may be out of date when it closes. Show
  // is skipped if this window was closed in the meantime.
  RefreshMusicButton();
  RefreshSoundButton();
  if (!get_IsClosed()) Show();
  if (pageWindow) pageWindow->ClearHandlers();
  pageWindow = nullptr;
}

void SettingsWindow::OpenBackup() {
  // Cleared before the window is asked for, so the automatic opening is used up even if no window
  // comes back.
  openBackupAfterSignIn = false;
  auto backup = engine::RefCast<WindowBase>(
      WindowHelpers::ShowWindow11(engine::Ref<SettingsWindow>(this), &SettingsWindow::OnBackupClosed));
  if (!backup) return;
  backupWindow = backup;
  backup->AddHandler(kForcedClose, Callback::Of(this, &SettingsWindow::OnSubWindowForced));
}

void SettingsWindow::OnBackupClosed() {
  if (backupWindow) backupWindow->ClearHandlers();
  backupWindow = nullptr;
}

void SettingsWindow::SetRowsHidden(bool hidden) {
  for (const auto& button : {musicButton, soundButton, textButton, languageButton, helpButton}) {
    if (button) button->gameObject()->SetActive(!hidden);
  }
}

std::string SettingsWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += std::string(" music=") + (SoundSettings::IsMusicMuted() ? "off" : "on");
  out += std::string(" sound=") + (SoundSettings::IsSoundMuted() ? "off" : "on");
  if (languageLabel) out += " language=\"" + languageLabel->GetText() + "\"";
  if (previewPending) out += " preview";
  return out;
}

// --- window 10 ---

void SettingsPageWindow::OpenFromArgs(const std::any&) {
  // Places and ids are set before Open, because the inherited refresh methods and SetupSlider read
  // them when the content is built.
  musicAt = {-620.0f, -80.0f};
  soundAt = {-620.0f, -240.0f};
  musicId = kMusicMute;
  soundId = kSoundMute;
  // Kept for CloseWithResult, which compares it with the level at closing to decide whether a
  // restart is needed.
  levelAtOpening = PlayerSettings::GetLevel();
  Open(kTitle, kFirstCaption, kCloseCaption, 2);
}

void SettingsPageWindow::RefreshContent() {
  MakeOption(levelButton, "level", "level_pressed", kLevel, -620.0f, 400.0f);
  MakeOption(storeButton, "store", "store_pressed", kStore, -620.0f, 240.0f);
  MakeOption(profileButton, "profile", "profile_pressed", kProfile, -620.0f, 80.0f);
  MakeOption(scriptButton, "script", "script_pressed", kScript, -620.0f, -400.0f);
  RefreshMusicButton();
  RefreshSoundButton();
  RefreshLevelLabel();
  RefreshStoreLabel();
  RefreshProfileLabel();
  SetLabel(fixedLabel, "settings_script");
  SetupSlider(soundSlider, SoundSettings::GetSoundVolume(), soundAt.y);
  SetupSlider(musicSlider, SoundSettings::GetMusicVolume(), musicAt.y);
  ProfileLabelStep();
  if (profileLabel) {
    // ProfileLabelStep has just put the label at -516, so this gives -616 on every refresh and
    // does not creep further down.
    SetLocalY(profileLabel->transform(), profileLabel->transform()->localPosition().y - 100.0f);
    profileLabel->gameObject()->SetActive(false);
  }
  SetBodyY(ProfileLabelActive() ? 37.0f : 0.0f);
}

void SettingsPageWindow::SetupSlider(const engine::Ref<VolumeSlider>& slider, float volume, float y) {
  if (!slider) return;
  slider->gameObject()->SetActive(true);
  slider->set_minValue(0.0f);
  slider->set_maxValue(1.0f);
  slider->SetValueWithoutNotify(volume);
  // Takes off the handler of an earlier refresh, so that the end of one drag sets the volume and
  // plays its cue once.
  slider->dragEnded.RemoveAll(this);
  if (slider == soundSlider) {
    slider->dragEnded.Add(this, &SettingsPageWindow::OnSoundDragEnded);
  } else {
    slider->dragEnded.Add(this, &SettingsPageWindow::OnMusicDragEnded);
  }
  SetLocal(slider->transform(), -400.0f, y);
}

void SettingsPageWindow::PlaceSideObjects() {
  SettingsWindow::PlaceSideObjects();
  const float s = ProfileLabelActive() ? kProfileShift : 0.0f;
  // Replaces the places the settings window has just set with wider ones. Title and buttons
  // follow: without the profile label, 650 puts the title at 540 and -680 puts the buttons at
  // -580.
  PlaceSideObjectsAt(650.0f + s, -680.0f - s, 1077.0f, 1000.0f);
}

void SettingsPageWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  // A changed level needs a restart, so the page asks and stays open, and the result passed in is
  // dropped. Stepping through the levels and back to the first one counts as no change and closes
  // at once.
  if (!restarting_ && PlayerSettings::GetLevel() != levelAtOpening) {
    WindowHelpers::ShowMessageBox(kTitle, kRestartBody, std::string(kRestartYes), std::string(kRestartNo),
                                  [page = engine::Ref<SettingsPageWindow>(this)](const WindowResult& answer) {
                                    if (page) page->OnConfirmation(answer);
                                  });
    return;
  }
  SettingsWindow::CloseWithResult(result);
}

void SettingsPageWindow::OnConfirmation(WindowResult result) {
  // Result 1 is the yes button. Any other answer leaves the page open with the new level still
  // set, so the next attempt to close asks again.
  if (result != WindowResult(1) || get_IsClosed()) return;
  // Must be set before the close below, or CloseWithResult would see the changed level and ask
  // once more.
  restarting_ = true;
  // The restart reads the profile back from its file: the new level's deferred save is written
  // first, or the level would be lost when the restart came within the save's second.
  if (const auto& profile = GameData::Profile()) {
    // A save that throws is logged and the restart goes ahead all the same.
    try {
      profile->RequestSave(true);
    } catch (const std::exception& e) {
      Log::Error(std::string("Settings: the level could not be saved before the restart: ") + e.what());
    }
  }
  // The settings window listens for this event, and its OnPageClosed clears the page's handlers,
  // so the event has to be raised before the page closes.
  Raise(kForcedClose, WindowResult(2));
  CloseWithResult(2);
  GameRules::RestartGame(kRestartReason);
}

// Takes the place of the settings window's switch and does not call it, so ids of that window
// which this page does not handle do nothing here.
void SettingsPageWindow::OnOption(int id) {
  switch (id) {
    case kLevel:
      SoundCues::PlayButton(1.0f);
      if (PlayerSettings::StepLevel()) RefreshLevelLabel();
      break;
    case kStore:
      SoundCues::PlayButton(1.0f);
      PlayerSettings::ToggleStoreSwitch();
      RefreshStoreLabel();
      break;
    case kProfile:
      SoundCues::PlayButton(1.0f);
      // The fight HUD learns it through the full-scale hook.
      PlayerSettings::ToggleFullScale();
      RefreshProfileLabel();
      break;
    case kMusicMute: {
      SoundSettings::SetMusicMuted(!SoundSettings::IsMusicMuted());
      SoundCues::PlayButton(1.0f);
      // A muted channel shows its slider at 0, and unmuting brings the handle back to the stored
      // volume. It is set without a notification, as the player has not moved it.
      if (musicSlider) musicSlider->SetValueWithoutNotify(SoundSettings::IsMusicMuted() ? 0.0f : SoundSettings::GetMusicVolume());
      RefreshMusicButton();
      break;
    }
    case kSoundMute: {
      SoundSettings::SetSoundMuted(!SoundSettings::IsSoundMuted());
      SoundCues::PlayButton(1.0f);
      if (soundSlider) soundSlider->SetValueWithoutNotify(SoundSettings::IsSoundMuted() ? 0.0f : SoundSettings::GetSoundVolume());
      RefreshSoundButton();
      break;
    }
    case kScript:
      SoundCues::PlayButton(1.0f);
      if (GameData::FireTrigger(kScriptTrigger)) GameData::RunPendingScripts();
      break;
    default:
      break;
  }
}

void SettingsPageWindow::OnSoundDragEnded(float value) {
  // Setting the volume can change the mute state too, so the old state is read first and the
  // button is redrawn only when it differs.
  const bool muted = SoundSettings::IsSoundMuted();
  SoundSettings::SetSoundVolume(value);
  SoundCues::PlayHalfVolume();
  if (muted != SoundSettings::IsSoundMuted()) RefreshSoundButton();
}

void SettingsPageWindow::OnMusicDragEnded(float value) {
  const bool muted = SoundSettings::IsMusicMuted();
  SoundSettings::SetMusicVolume(value);
  SoundCues::PlayHalfVolume();
  if (muted != SoundSettings::IsMusicMuted()) RefreshMusicButton();
}

namespace {
// Its title alias, then its value word.
void SetValueLabel(const engine::Ref<LabelAlias>& label, const char* title, const std::string& word) {
  if (!label) return;
  // SetLabel clears the alias and sets the look; the joined text has to follow it. An empty word
  // leaves the title alone.
  SettingsWindow::SetLabel(label, "");
  label->SetText(Localization::Get(title) + (word.empty() ? std::string() : Localization::Get(word)));
}
}  // namespace

void SettingsPageWindow::RefreshLevelLabel() {
  static constexpr const char* kWords[] = {"settings_level_0", "settings_level_1", "settings_level_2"};
  const int rank = LevelName::ToRank(PlayerSettings::GetLevel());
  // A rank outside 0 to 2 must not index the table, so it shows the title without a value; rank 1
  // gives "settings_level_1".
  SetValueLabel(levelLabel, "settings_level", rank >= 0 && rank <= 2 ? kWords[rank] : "");
  // A device with one level to offer has nothing to step to: the entry shows it is off.
  const std::string level = PlayerSettings::GetLevel();
  if (levelButton) levelButton->set_interactable(PlayerSettings::NextLevel(level) != level);
}

void SettingsPageWindow::RefreshStoreLabel() {
  SetValueLabel(storeLabel, "settings_store", PlayerSettings::GetStoreSwitch() ? "settings_store_on" : "settings_store_off");
}

void SettingsPageWindow::RefreshProfileLabel() {
  SetValueLabel(profileSwitchLabel, "settings_profile_switch", PlayerSettings::IsFullScale() ? "settings_on" : "settings_off");
}

std::string SettingsPageWindow::DumpState() const {
  // Starts from the base window's dump and skips the settings window's, because the page shows
  // volumes and has no language.
  std::string out = WindowBase::DumpState();
  for (const auto& label : {levelLabel, storeLabel, profileSwitchLabel}) {
    if (label) out += " \"" + label->GetText() + "\"";
  }
  if (musicSlider) out += " music=" + engine::FormatFloat(musicSlider->value());
  if (soundSlider) out += " sound=" + engine::FormatFloat(soundSlider->value());
  return out;
}

// --- window 11 ---

void ProgressBackupWindow::OpenFromArgs(const std::any&) {
  Open(kTitle, "", SettingsWindow::kCloseCaption, 0);
}

void ProgressBackupWindow::RefreshContent() {
  if (backupButton) {
    ResolutionButton::SetOn(backupButton.get(), SettingsWindow::kSpriteFolder, "backup");
    SetLocal(backupButton->transform(), -400.0f, 120.0f);
    backupButton->gameObject()->SetActive(true);
    // The handlers are cleared on each refresh, so one click starts one backup.
    backupButton->handlers().Clear();
    backupButton->handlers().AddHandler(WindowButton::kClicked,
                                        EventMap<int>::Callback::Of(this, &ProgressBackupWindow::OnBackupClicked));
  }
  if (restoreButton) {
    ResolutionButton::SetOn(restoreButton.get(), SettingsWindow::kSpriteFolder, "restore");
    SetLocal(restoreButton->transform(), -400.0f, -100.0f);
    restoreButton->gameObject()->SetActive(true);
    restoreButton->handlers().Clear();
    restoreButton->handlers().AddHandler(WindowButton::kClicked,
                                         EventMap<int>::Callback::Of(this, &ProgressBackupWindow::OnRestoreClicked));
  }
  SettingsWindow::SetLabel(backupLabel, "backup_save");
  SettingsWindow::SetLabel(restoreLabel, "backup_restore");
}

void ProgressBackupWindow::SetButtonMode(int mode) {
  WindowBase::SetButtonMode(mode);
  if (!secondButton) return;
  // The close button is the window's own: it saves a pending sync first.
  SetupButton(secondButton, 2);
  secondButton->handlers().Clear();
  secondButton->handlers().AddHandler(WindowButton::kClicked,
                                      EventMap<int>::Callback::Of(this, &ProgressBackupWindow::OnCloseClicked));
  const float y = (bottomObject ? bottomObject->localPosition().y : -400.0f) + 100.0f;
  // As the single button of this window it stands in the middle, 100 above the lower side object,
  // or at -300 without one.
  SetLocal(secondButton->transform(), 0.0f, y);
}

void ProgressBackupWindow::TearDown() {
  WindowBase::TearDown();
  // A reply may still be on its way when the window goes, so the handler comes off here unless
  // OnReply has already removed it.
  if (subscribed_) {
    subscribed_ = false;
    PlatformGameService::ProgressSaved().Remove(this, &ProgressBackupWindow::OnReply);
  }
}

void ProgressBackupWindow::Backup() {
  // The button's interactable state doubles as the busy mark: it is off from here until OnReply,
  // so a second click during a backup does nothing.
  if (!backupButton || !backupButton->IsInteractable() || get_IsClosed()) return;
  backupButton->set_interactable(false);
  if (backupIcon) backupIcon->SetPath(engine::Format(kBusyIconFormat, kBusyIconArgument));
  // The handler is in place before the save starts, so a reply that comes during the call is not
  // missed.
  if (!subscribed_) {
    subscribed_ = true;
    PlatformGameService::ProgressSaved().Add(this, &ProgressBackupWindow::OnReply);
  }
  if (ProgressSync::Save(0)) return;
  // Nothing reached the platform, so no reply comes: the player is told at once.
  OnReply(Localization::Get(kFailedText));
}

void ProgressBackupWindow::OnReply(const std::string& text) {
  if (backupButton) backupButton->set_interactable(true);
  // One click takes one reply. Staying subscribed would show this message for progress saved later
  // from elsewhere.
  if (subscribed_) {
    subscribed_ = false;
    PlatformGameService::ProgressSaved().Remove(this, &ProgressBackupWindow::OnReply);
  }
  // The body is the platform's text between two of ours, shown as it stands.
  const std::string body = Localization::Get(kReplyPrefix) + text + Localization::Get(kReplySuffix);
  auto shown = WindowHelpers::ShowMessageBox(kReplyTitle, body, std::nullopt, std::string(SettingsWindow::kCloseCaption),
                                             nullptr, 1, 1, false, false, {}, 0x01010100);
  // The font size is changed only if the message box really is a dialog with a body label;
  // otherwise the box stays as it came.
  if (auto dialog = engine::RefCast<DialogWindow>(shown); dialog && dialog->bodyLabel) {
    dialog->bodyLabel->SetBaseFontSize(kReplyBodySize);
  }
}

void ProgressBackupWindow::CloseWithSync() {
  ProgressSync::SyncThen([window = engine::Ref<ProgressBackupWindow>(this)] {
    // The sync may finish much later. The captured reference keeps the window alive until then,
    // and the check skips one that has been closed another way.
    if (window && !window->get_IsClosed()) window->CloseWithResult(0);
  });
}

void ProgressBackupWindow::Restore() {
  ProgressSync::QueryPlatform([window = engine::Ref<ProgressBackupWindow>(this)] {
    if (!window || window->get_IsClosed()) return;
    // The event goes out before the close, as on the second page, because the settings window
    // clears this window's handlers once it has closed.
    window->Raise(SettingsWindow::kForcedClose, WindowResult(0));
    window->CloseWithResult(0);
  });
}

std::string ProgressBackupWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  if (backupButton) out += backupButton->IsInteractable() ? " backup=ready" : " backup=busy";
  return out;
}

void SettingsWindow::RegisterPrefab() { RegisterWindow<SettingsWindow, BuildSettings>(kTypeName); }
void SettingsPageWindow::RegisterPrefab() { RegisterWindow<SettingsPageWindow, BuildPage>(kTypeName); }
void ProgressBackupWindow::RegisterPrefab() { RegisterWindow<ProgressBackupWindow, BuildBackup>(kTypeName); }

void RegisterSettingsWindows() {
  // The text option opens this window, so its prefab is registered along with the settings family.
  ScrollingTextWindow::RegisterPrefab();
  SettingsWindow::RegisterPrefab();
  SettingsPageWindow::RegisterPrefab();
  ProgressBackupWindow::RegisterPrefab();
}

}  // namespace riposte
