// The settings windows as a player meets them: window 9's switches, language preview, sign-in,
// social and help; its second page (10) with the level that asks for a restart, the volumes and
// switches; the progress backup (11) towards a recording platform; and the scrolling text.
#include "screens/windows/settings_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "core/features/platform_identity.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "device/build_config.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/player_settings.h"
#include "rules/rules_hosts.h"
#include "storage/stored_data.h"
#include "services/progress_sync.h"
#include "device/native_dialog.h"
#include "profile/backup_archive.h"
#include <iterator>
#include "tests/support/platform_identity_fake.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/social_kits_fake.h"
#include "tests/support/window_host_fixture.h"
#include "tests/support/game_services_install.h"
#include "ui/images/resolution_image.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/scrolling_text_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Puts recording doubles in place of the scripts, the rules services, the platform sign-in, the
// social kit and the support kit, then opens the real windows over them. A test drives a window by
// its buttons or by the platform's static events, and reads the outcome from the doubles' lists,
// the profile and the files below the temporary folder.
class SettingsWindowsTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    // Both roots lie in the test's own folder, so the user file written below and the downloaded
    // copy planted by the document test stay out of the real ones. It has to come before
    // GetUserFilePath is asked.
    FilePaths::InitForTests((tempDir() / "home").string(), (tempDir() / "cache").string());
    DialogWindow::RegisterPrefab();
    RegisterSettingsWindows();
    scripts = std::make_shared<testing::RecordingScripts>();
    InstallTestGameServices(scripts);
    rules = std::make_shared<testing::RecordingRulesServices>();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = rules; });
    identity = std::make_shared<testing::RecordingGameService>();
    // Starts signed out, so the sign-in test finds the "sign_in" icon and a press asks the
    // platform.
    identity->signedIn = false;
    PlatformIdentity::Install(identity);
    social = std::make_shared<testing::RecordingSocialKit>();
    native::SocialKit::Install(social);
    support = std::make_shared<testing::RecordingSupportKit>();
    native::SupportKit::Install(support);
    // Set before the player settings are applied; the level test counts on "high" as the level at
    // opening.
    BuildConfig::Device().DeviceText = "high";
    ASSERT_TRUE(document.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(document.first_child()));
    PlayerSettings::Apply();
    const std::filesystem::path user = GameData::GetUserFilePath();
    std::filesystem::create_directories(user.parent_path());
    // The user file on disk is separate from the profile in memory. The restore test compares this
    // exact text to tell whether the saved progress was touched.
    std::ofstream(user) << "<User/>";
  }
  void TearDown() override {
    // The platform's events are static, so handlers left by a window of this test would otherwise
    // still be called in the next one.
    PlatformGameService::ResetEventsForTests();
    PlatformIdentity::Install(nullptr);
    native::SocialKit::ResetForTests();
    native::SupportKit::ResetForTests();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    InstallTestGameServices(nullptr);
    WindowHostTest::TearDown();
  }
  // Runs one frame before handing the window over. The result is null when the opened window is
  // not a SettingsWindow.
  engine::Ref<SettingsWindow> OpenSettings() {
    auto window = engine::RefCast<SettingsWindow>(WindowHelpers::ShowSettings());
    Frame();
    return window;
  }
  // Gives the path of the button's picture, or an empty string when its graphic is not a
  // ResolutionImage, so a wrong graphic fails the comparison instead of crashing.
  static std::string Sprite(const engine::Ref<WindowButton>& button) {
    auto image = engine::RefCast<ResolutionImage>(button->targetGraphic());
    return image ? image->GetPath() : std::string();
  }
  static float LocalY(const engine::Ref<engine::RectTransform>& rect) { return rect->localPosition().y; }
  // Null when the top window is of another type as well as when there is none, so a false result
  // says only that no T is on top.
  template <class T>
  static engine::Ref<T> Top() {
    return engine::RefCast<T>(WindowManager::Instance().TopWindow());
  }

  // A pugixml node is only a handle into its document. The document is therefore a member, so that
  // it outlives SetUp, where the profile is built on its first child.
  pugi::xml_document document;
  std::shared_ptr<testing::RecordingScripts> scripts;
  std::shared_ptr<testing::RecordingRulesServices> rules;
  std::shared_ptr<testing::RecordingGameService> identity;
  std::shared_ptr<testing::RecordingSocialKit> social;
  std::shared_ptr<testing::RecordingSupportKit> support;
};

// The label and the flag follow each press at once, while the language itself waits for the
// countdown. The two are checked separately on both sides of the sixtieth frame.
TEST_F(SettingsWindowsTest, TheLanguagePreviewStepsAndAppliesOnlyTheLastOnTheSixtiethFrame) {
  ASSERT_EQ(Localization::CurrentLanguage()->Code, "en");
  auto window = OpenSettings();
  ASSERT_TRUE(window);
  // Three presses within one frame: German, English, German in turn, nothing loaded yet.
  const char* shown[] = {"Deutsch", "English", "Deutsch"};
  for (const char* name : shown) {
    window->languageButton->Click();
    EXPECT_EQ(window->languageLabel->GetText(), name);
  }
  EXPECT_EQ(Sprite(window->languageButton), "flags/de");
  // With 59 frames the language must still be English; the single frame after them is the sixtieth
  // and applies German.
  Frames(59);
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "en");
  EXPECT_TRUE(window->previewPending);
  Frame();
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "de");
  EXPECT_FALSE(window->previewPending);
  // Three presses, but one entry: the trigger fires for the applied language and not for each
  // previewed one.
  EXPECT_EQ(scripts->fired, std::vector<int>{SettingsWindow::kLanguageTrigger});
  EXPECT_EQ(window->musicLabel->GetText(), "Musik");
  // No script context may stay set once the trigger has run.
  EXPECT_EQ(GameData::GetScriptContext(), nullptr);

  // Closing with a preview pending applies it at once.
  window->languageButton->Click();
  // No frame runs between the press and the close, so the countdown cannot have applied English;
  // the close itself must.
  window->secondButton->Click();
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "en");
  EXPECT_TRUE(window->get_IsClosed());
}

TEST_F(SettingsWindowsTest, MusicAndSoundFlipTheirMuteAndIconsAndTheProfileLabelShiftsTheLayout) {
  auto window = OpenSettings();
  ASSERT_TRUE(window);
  EXPECT_EQ(Sprite(window->musicButton), "music_on");
  window->musicButton->Click();
  EXPECT_TRUE(SoundSettings::IsMusicMuted());
  EXPECT_EQ(Sprite(window->musicButton), "music_off");
  window->soundButton->Click();
  EXPECT_TRUE(SoundSettings::IsSoundMuted());
  EXPECT_EQ(Sprite(window->soundButton), "sound_off");
  window->soundButton->Click();
  EXPECT_FALSE(SoundSettings::IsSoundMuted());
  EXPECT_EQ(Sprite(window->soundButton), "sound_on");

  // Without a name the layout has its base places; with one everything moves by 37: the top 600 to
  // 637, the bottom -600 to -637, the body 100 to 137 and the title 490 to 527. The values are
  // whole numbers, which a float holds exactly, so plain equality works.
  struct Case {
    const char* text;
    float side, body;
  } cases[] = {{"", 600.0f, 100.0f}, {"Riposte_1", 637.0f, 137.0f}};
  for (const Case& c : cases) {
    GameData::Profile()->SetTextA(c.text);
    window->Refresh();
    window->Refresh();  // the label step decides, then the layout follows it
    EXPECT_EQ(LocalY(window->topObject), c.side) << c.text;
    EXPECT_EQ(LocalY(window->bottomObject), -c.side) << c.text;
    EXPECT_EQ(window->body->transform()->localPosition().y, c.body) << c.text;
    EXPECT_EQ(window->titleLabel->transform()->localPosition().y, c.side - 110.0f) << c.text;
  }
  // The last case's name is still in the profile here.
  EXPECT_EQ(window->profileLabel->GetText(), "Player: Riposte_1");
}

TEST_F(SettingsWindowsTest, SignInSocialHelpAndTheScriptedOptionReachTheirServices) {
  auto window = OpenSettings();
  ASSERT_TRUE(window);
  EXPECT_EQ(Sprite(window->socialButton), "social_off");
  // No frame or refresh follows, so the icon has to change within this call.
  social->SetInitialized(true);
  EXPECT_EQ(Sprite(window->socialButton), "social_on");
  window->socialButton->Click();
  // Compares the whole list, so a second trigger or another one fired by opening the window would
  // fail too.
  EXPECT_EQ(scripts->fired, std::vector<int>{SettingsWindow::kFacebookTrigger});
  window->helpButton->Click();
  EXPECT_EQ(support->shown.size(), 1u);

  // Signing in: the platform is asked, the profile remembers it; its answer opens the backup.
  EXPECT_EQ(Sprite(window->signInButton), "sign_in");
  window->signInButton->Click();
  // Searches instead of comparing the list, since the window may ask the platform other things as
  // well.
  EXPECT_NE(std::find(identity->calls.begin(), identity->calls.end(), "sign in"), identity->calls.end());
  EXPECT_TRUE(GameData::Profile()->IsSettingsSwitch());
  // The double must already say it is signed in when the event comes, because the icon is expected
  // to show that state afterwards.
  identity->signedIn = true;
  PlatformGameService::SignInCompleted().Invoke(true);
  Frame();
  EXPECT_EQ(Sprite(window->signInButton), "sign_out");
  EXPECT_TRUE(Top<ProgressBackupWindow>());
  // The wish to open the backup is used up by the one answer, so a later sign-in event does not
  // open it again.
  EXPECT_FALSE(window->openBackupAfterSignIn);
  EXPECT_TRUE(GameData::Profile()->GetNotificationsOn());
}

TEST_F(SettingsWindowsTest, TheFirstButtonOpensTheSecondPageWhichReturnsToTheSettings) {
  auto window = OpenSettings();
  ASSERT_TRUE(window);
  window->firstButton->Click();
  Frame();
  auto page = Top<SettingsPageWindow>();
  ASSERT_TRUE(page);
  // The settings window is only inactive while its page is open, not closed; the page's end makes
  // it active again.
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_EQ(page->shownButtons.size(), 1u);
  // Muting the music on the page empties its slider; unmuting gives the volume back.
  const float volume = SoundSettings::GetMusicVolume();
  page->musicButton->Click();
  EXPECT_EQ(page->musicSlider->value(), 0.0f);
  EXPECT_EQ(Sprite(page->musicButton), "music_off");
  page->musicButton->Click();
  EXPECT_EQ(page->musicSlider->value(), volume);
  page->musicButton->Click();
  WindowStack::Instance().Back();
  Frame();
  // A closed window is destroyed by the following frame and its ref then reads null, so both
  // outcomes count as closed. The same test is used wherever a frame runs after a close.
  EXPECT_TRUE(page.get() == nullptr || page->get_IsClosed());
  EXPECT_TRUE(window->gameObject()->activeSelf());
  // The music was muted on the page, so the settings window has to refresh its own icon when it
  // comes back.
  EXPECT_EQ(Sprite(window->musicButton), "music_off");
  EXPECT_EQ(window->pageWindow, nullptr);
}

// Windows 10 and 11 hand the settings window back exactly once: when they close, or when they
// are destroyed without closing (a scene change), and never once the settings window has gone.
TEST_F(SettingsWindowsTest, TheSubWindowsHandTheSettingsBackOnceHoweverTheyGo) {
  auto window = OpenSettings();
  ASSERT_TRUE(window);
  // Four endings follow: a page closed normally, a page destroyed, a backup destroyed, and a page
  // that outlives the settings window.
  window->OpenSecondPage();
  Frame();
  auto page = Top<SettingsPageWindow>();
  ASSERT_TRUE(page);
  WindowStack::Instance().Back();
  Frame();  // the closed page is destroyed now: its handler ran at the close only
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_EQ(window->pageWindow, nullptr);

  window->OpenSecondPage();
  Frame();
  page = Top<SettingsPageWindow>();
  ASSERT_TRUE(page);
  EXPECT_FALSE(window->gameObject()->activeSelf());
  // Destroying skips the close, so the hand-back has to come from the destruction itself. No frame
  // runs before the checks.
  engine::Object::DestroyImmediate(page->gameObject());
  EXPECT_TRUE(window->gameObject()->activeSelf()) << "destroyed without closing";
  EXPECT_EQ(window->pageWindow, nullptr);

  window->OpenBackup();
  Frame();
  auto backup = Top<ProgressBackupWindow>();
  ASSERT_TRUE(backup);
  // The settings window keeps a ref to the open backup and must drop it when the backup goes, as
  // it does with the page.
  EXPECT_EQ(window->backupWindow, backup);
  engine::Object::DestroyImmediate(backup->gameObject());
  EXPECT_EQ(window->backupWindow, nullptr);

  window->OpenSecondPage();
  Frame();
  page = Top<SettingsPageWindow>();
  ASSERT_TRUE(page);
  // The order is turned round here: the page still holds its handler while the window it would
  // wake no longer exists.
  engine::Object::DestroyImmediate(window->gameObject());
  page->CloseWithResult(1);  // the settings window has gone: nothing to hand back to
  Frame();
  EXPECT_TRUE(page.get() == nullptr || page->get_IsClosed());
}

// The page compares the level at closing with the one it had at opening. Only a difference brings
// up the restart dialog, however many presses were made in between.
TEST_F(SettingsWindowsTest, AChangedLevelAsksForARestartAndALevelBackDoesNot) {
  auto window = OpenSettings();
  window->firstButton->Click();
  Frame();
  auto page = Top<SettingsPageWindow>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->levelLabel->GetText(), "Detail: high");
  page->levelButton->Click();
  EXPECT_EQ(page->levelLabel->GetText(), "Detail: low");

  // Cancel keeps the page open with the new level.
  page->secondButton->Click();
  Frame();
  auto confirm = Top<DialogWindow>();
  ASSERT_TRUE(confirm);
  confirm->get_SecondButton()->Click();
  Frame();
  EXPECT_FALSE(page->get_IsClosed());
  EXPECT_EQ(PlayerSettings::GetLevel(), "low");
  // An empty list shows that cancelling started no part of the restart.
  EXPECT_TRUE(rules->steps.empty());

  // Two more presses come back to the level at opening: closing asks nothing.
  page->levelButton->Click();
  page->levelButton->Click();
  EXPECT_EQ(PlayerSettings::GetLevel(), "high");
  page->secondButton->Click();
  Frame();
  EXPECT_TRUE(page.get() == nullptr || page->get_IsClosed());
  EXPECT_FALSE(Top<DialogWindow>());
  EXPECT_FALSE(window->get_IsClosed());

  // Confirming closes both windows and restarts through the loader.
  window->firstButton->Click();
  Frame();
  // A new page takes its own level at opening, again "high", so one press is enough to make a
  // difference.
  page = Top<SettingsPageWindow>();
  ASSERT_TRUE(page);
  page->levelButton->Click();
  // The back key must ask the same question as the page's second button.
  WindowStack::Instance().Back();
  Frame();
  confirm = Top<DialogWindow>();
  ASSERT_TRUE(confirm);
  confirm->get_FirstButton()->Click();
  Frame();
  EXPECT_TRUE(window.get() == nullptr || window->get_IsClosed());
  EXPECT_TRUE(page.get() == nullptr || page->get_IsClosed());
  // The rules double records the restart as a "loader" step.
  EXPECT_NE(std::find(rules->steps.begin(), rules->steps.end(), "loader"), rules->steps.end());
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
  // The restart reads the profile back from its file: the new level is written before it.
  EXPECT_FALSE(GameData::Profile()->IsDirty());
}

TEST_F(SettingsWindowsTest, TheSoundSliderDraggedToZeroMutesAndUpAgainUnmutes) {
  auto window = OpenSettings();
  window->firstButton->Click();
  Frame();
  auto page = Top<SettingsPageWindow>();
  ASSERT_TRUE(page);
  engine::PointerEventData drag;
  // Zero comes first so that 0.6 starts from the muted state and has something to undo. Each value
  // is set and then the drag is ended, as when a player lets go.
  for (float value : {0.0f, 0.6f}) {
    page->soundSlider->set_value(value);
    page->soundSlider->OnEndDrag(drag);
    EXPECT_EQ(SoundSettings::IsSoundMuted(), value == 0.0f) << value;
    EXPECT_EQ(Sprite(page->soundButton), value == 0.0f ? "sound_off" : "sound_on");
  }
  // The other switches say their state in words.
  page->storeButton->Click();
  // The expected word is taken from the setting itself, so the check does not depend on the state
  // before the press.
  EXPECT_EQ(page->storeLabel->GetText(), std::string("Vibration: ") + (PlayerSettings::GetStoreSwitch() ? "on" : "off"));
  page->scriptButton->Click();
  EXPECT_EQ(scripts->fired, std::vector<int>{SettingsPageWindow::kScriptTrigger});
}

TEST_F(SettingsWindowsTest, TheBackupIsDisabledUntilTheReplyWhichIsShown) {
  auto window = engine::RefCast<ProgressBackupWindow>(WindowHelpers::ShowWindow11());
  Frame();
  ASSERT_TRUE(window);
  // The first press stores the progress and disables the button until the platform replies, so the
  // second adds nothing and one stored entry remains.
  window->backupButton->Click();
  window->backupButton->Click();  // disabled: nothing
  Frame();
  EXPECT_EQ(identity->stored.size(), 1u);
  EXPECT_FALSE(window->backupButton->IsInteractable());
  EXPECT_EQ(window->backupIcon->GetPath(), "backup_busy");
  EXPECT_FALSE(std::filesystem::exists(ProgressSync::get_FilePath())) << "the local copy is deleted";
  // The sync counts as done once the progress is handed over, before the platform has replied.
  EXPECT_TRUE(GameData::Profile()->IsProgressSyncDone());
  PlatformGameService::ProgressSaved().Invoke("stored");
  Frame();
  EXPECT_TRUE(window->backupButton->IsInteractable());
  auto reply = Top<DialogWindow>();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->bodyLabel->GetText(), "The platform says: stored.");
  EXPECT_EQ(reply->bodyLabel->GetBaseFontSize(), ProgressBackupWindow::kReplyBodySize);
  // A second reply finds nobody listening.
  PlatformGameService::ProgressSaved().Invoke("again");
  Frame();
  // The first reply's dialog is still open, so one dialog means the second reply opened none.
  EXPECT_EQ(WindowManager::Instance().FindWindows<DialogWindow>().size(), 1u);
}

TEST_F(SettingsWindowsTest, ABackupThatCannotBeWrittenSaysSoAtOnce) {
  // The packed file is not there (the profile's own save writes the user file elsewhere).
  ProgressSync::SetFiles({(tempDir() / "gone" / std::filesystem::path(GameData::GetUserFilePath()).filename()).string()});
  auto window = engine::RefCast<ProgressBackupWindow>(WindowHelpers::ShowWindow11());
  Frame();
  ASSERT_TRUE(window);
  window->backupButton->Click();
  Frame();
  EXPECT_TRUE(identity->stored.empty());
  // No platform reply will come for a backup that was not sent, so the button has to be usable
  // again without one.
  EXPECT_TRUE(window->backupButton->IsInteractable());
  auto reply = Top<DialogWindow>();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->bodyLabel->GetText(), "The platform says: the progress could not be saved.");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "the progress file could not be written"));
}

// The second button closes the backup window at once when nothing is pending. Otherwise it stores
// the progress first and the window stays until the platform replies.
TEST_F(SettingsWindowsTest, ClosingSavesAPendingSyncFirstAndARestoreClosesBothWindows) {
  for (bool pending : {false, true}) {
    // Both passes share one platform double, so the count below needs an empty list each time.
    identity->stored.clear();
    auto window = engine::RefCast<ProgressBackupWindow>(WindowHelpers::ShowWindow11());
    Frame();
    ASSERT_TRUE(window);
    if (pending) ProgressSync::MarkPending();
    window->secondButton->Click();
    Frame();
    EXPECT_EQ(identity->stored.size(), pending ? 1u : 0u) << pending;
    EXPECT_EQ(window.get() == nullptr || window->get_IsClosed(), !pending) << pending;
    if (pending) {
      PlatformGameService::ProgressSaved().Invoke("stored");
      // The doubled reply checks that the wait for the close copes with an event that comes twice.
      PlatformGameService::ProgressSaved().Invoke("stored");
      // The close follows the platform's reply a tenth of a second later.
      for (int frame = 0; frame < 30 && window && !window->get_IsClosed(); ++frame) Frame();
      EXPECT_TRUE(window.get() == nullptr || window->get_IsClosed());
    }
  }

  auto settings = OpenSettings();
  settings->OpenBackup();
  Frame();
  auto backup = Top<ProgressBackupWindow>();
  ASSERT_TRUE(backup);
  backup->restoreButton->Click();
  EXPECT_NE(std::find(identity->calls.begin(), identity->calls.end(), "request progress"), identity->calls.end());
  // The request alone closes nothing; both windows go when the platform's progress arrives.
  EXPECT_FALSE(settings->get_IsClosed());
  // No popup button is pressed here, so the windows close on the platform's answer and do not wait
  // for the player's.
  PlatformGameService::ProgressLoaded().Invoke(ProgressSync::GameVersion(), BackupArchive::Write({{"user_data.xml", "<UserData/>"}}));
  Frame();
  EXPECT_TRUE(settings.get() == nullptr || settings->get_IsClosed());
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
}

// The platform's stored progress replaces the saved files only once the player confirms, and a
// refused archive is not offered, leaves them as they were and restarts nothing.
TEST_F(SettingsWindowsTest, AStoredProgressIsRestoredOnlyWhenThePlayerConfirms) {
  const std::string user = GameData::GetUserFilePath();
  // Opens the file afresh each time, so it sees what is on disk now and not what the profile holds
  // in memory.
  auto read = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Answers the open popup as the player would, by the translated text of a button. An ASSERT
  // inside a lambda leaves only the lambda, so the alias in the message tells which answer found
  // no popup.
  auto answer = [](const char* alias) {
    auto popup = engine::Object::FindObjectOfType<NativePopup>();
    ASSERT_TRUE(popup) << alias;
    popup->OnPopUpCallBack(Localization::Get(alias));
  };
  // The steps are never cleared in this test, so each check for no restart has to come before the
  // confirmed restore at the end.
  auto restarted = [this] { return std::find(rules->steps.begin(), rules->steps.end(), "loader") != rules->steps.end(); };
  int answered = 0;
  ProgressSync::QueryPlatform([&answered] { ++answered; });
  // Three loose bytes are no archive. The query's callback must still run, once, so that whoever
  // asked is not left waiting.
  PlatformGameService::ProgressLoaded().Invoke(ProgressSync::GameVersion(), {1, 2, 3});
  EXPECT_EQ(answered, 1);
  EXPECT_FALSE(engine::Object::FindObjectOfType<NativePopup>()) << "an archive that does not read is not offered";
  EXPECT_EQ(read(user), "<User/>");
  EXPECT_FALSE(restarted());
  Frame();

  const std::string stored = "<UserData><UserSettings user=\"3\"/></UserData>";
  const auto archive = BackupArchive::Write({{"user_data.xml", stored}});
  ProgressSync::QueryPlatform([] {});
  PlatformGameService::ProgressLoaded().Invoke(ProgressSync::GameVersion(), archive);
  answer(ProgressSync::kConfirmNo);
  EXPECT_EQ(read(user), "<User/>") << "kept";
  EXPECT_FALSE(restarted());
  // A frame passes after the answer, because the next search for a popup must not find this one.
  Frame();

  // A newer game's progress, or one without its version, is never offered for a restore: the
  // update dialog comes instead, or nothing.
  ProgressSync::SetGameVersion("2.2");
  ProgressSync::QueryPlatform([] {});
  PlatformGameService::ProgressLoaded().Invoke("", archive);
  EXPECT_FALSE(engine::Object::FindObjectOfType<NativePopup>()) << "no version, nothing offered";
  ProgressSync::QueryPlatform([] {});
  PlatformGameService::ProgressLoaded().Invoke("2.3", archive);
  auto update = engine::Object::FindObjectOfType<NativePopup>();
  ASSERT_TRUE(update);
  EXPECT_EQ(update->title(), Localization::Get(ProgressSync::kUpdateTitle));
  EXPECT_EQ(update->message(), Localization::Get(ProgressSync::kUpdatePlatformText));
  // The order matters as well as the texts: the store button first, the keep button second.
  EXPECT_EQ(update->buttons(), (std::vector<std::string>{Localization::Get(ProgressSync::kUpdateStore),
                                                         Localization::Get(ProgressSync::kUpdateKeep)}));
  answer(ProgressSync::kUpdateKeep);
  EXPECT_EQ(read(user).find("user=\"3\""), std::string::npos) << "the player's own progress stays";
  EXPECT_FALSE(std::filesystem::exists(ProgressSync::get_FilePath())) << "the newer game's progress is gone";
  EXPECT_FALSE(restarted());
  Frame();
  // Removes the fixed version again, so the last restore runs under the game's own one.
  ProgressSync::SetGameVersion(std::nullopt);

  // The same archive that was refused above, so only the player's answer makes the difference.
  ProgressSync::QueryPlatform([] {});
  PlatformGameService::ProgressLoaded().Invoke(ProgressSync::GameVersion(), archive);
  answer(ProgressSync::kConfirmYes);
  // Looks for the one attribute that marks the stored progress, so the check does not depend on
  // how the rest of the file is written.
  EXPECT_NE(read(user).find("user=\"3\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(ProgressSync::get_FilePath())) << "the kept progress is gone";
  EXPECT_TRUE(restarted());
}

// --- the scrolling text ---

TEST_F(SettingsWindowsTest, TheScrollingTextTakesItsTimeAndClosesOnce) {
  struct Case {
    bool fast;
    double seconds;
  } cases[] = {{false, 100.0}, {true, 20.0}};
  for (const Case& c : cases) {
    int closed = 0;
    auto window = ScrollingTextWindow::Create([&closed] { ++closed; });
    ASSERT_TRUE(window);
    // Set before the first frame, so the whole run goes at one speed.
    window->fastMode = c.fast;
    Frame();
    EXPECT_EQ(window->RowCount(), 4);
    EXPECT_EQ(WindowStack::Instance().Count(), 1u);
    // A run of 100 s is 400 steps of 0.25 s. The window must be open after 396 steps and closed 8
    // later, at 404. The fast run of 20 s is 80 steps, checked at 76 and 84. The margin of four
    // steps absorbs the frame that ran first.
    const int steps = static_cast<int>(c.seconds / 0.25);
    Frames(steps - 4, 0.25);
    ASSERT_TRUE(window) << c.seconds;
    EXPECT_FALSE(window->IsClosed());
    Frames(8, 0.25);
    EXPECT_EQ(closed, 1) << c.seconds;
    EXPECT_EQ(WindowStack::Instance().Count(), 0u);
  }
  int closed = 0;
  auto window = ScrollingTextWindow::Create([&closed] { ++closed; });
  Frame();
  // The second close must do nothing: the callback runs once.
  window->Close();
  window->Close();
  EXPECT_EQ(closed, 1);
}

TEST_F(SettingsWindowsTest, TheScrollingTextReaderRefusesWhatItCannotBound) {
  using Row = ScrollingTextWindow::RowText;
  std::string many = "<t>";
  // Five rows over the limit. Such a document is cut to the first kMaxRows rows, while the other
  // bad ones give no rows at all.
  for (int i = 0; i < ScrollingTextDocument::kMaxRows + 5; ++i) many += "<paragraph>x</paragraph>";
  many += "</t>";
  // Twenty elements inside one another: well-formed XML, refused for its depth.
  std::string deep;
  for (int i = 0; i < 20; ++i) deep += "<a>";
  for (int i = 0; i < 20; ++i) deep += "</a>";
  // Pairs a document with the number of rows read from it: a good one, a broken one, one too deep,
  // one a byte over the size limit, and one with too many rows.
  struct Case {
    std::string text;
    std::size_t rows;
  } cases[] = {
      {"<t><paragraph title='A'>one</paragraph><other/><paragraph>two</paragraph></t>", 2},
      {"<t><paragraph", 0},
      {deep, 0},
      {std::string(ScrollingTextDocument::kMaxBytes + 1, ' '), 0},
      {many, static_cast<std::size_t>(ScrollingTextDocument::kMaxRows)},
  };
  // Only the first 40 characters go into the message, since some of these texts are very long.
  for (const Case& c : cases) EXPECT_EQ(ScrollingTextWindow::ReadRows(c.text).size(), c.rows) << c.text.substr(0, 40);
  EXPECT_EQ(ScrollingTextWindow::ReadRows(cases[0].text)[0], (Row{"A", "one"}));
  // A paragraph without a title gives an empty one, and the unknown element between the two
  // paragraphs adds no row.
  EXPECT_EQ(ScrollingTextWindow::ReadRows(cases[0].text)[1], (Row{"", "two"}));
}

TEST_F(SettingsWindowsTest, EachLanguageHasItsDocumentAndARefusedOneGivesAnEmptyWindowThatStillCloses) {
  EXPECT_EQ(ScrollingTextWindow::DocumentPath(), "data/scrolling_text.xml");
  Localization::ChangeLanguage(Localization::FindLanguage("de"), false);
  EXPECT_EQ(ScrollingTextWindow::DocumentPath(), "data/scrolling_text_de.xml");
  Localization::ResetForTests();  // no language: the second name
  EXPECT_EQ(ScrollingTextWindow::DocumentPath(), "data/scrolling_text.xml");
  // The reset left no language at all, so one has to be set up again before the window opens.
  Localization::Init();
  // A damaged downloaded copy over the shipped one: no rows, and the window still scrolls to
  // its end and closes.
  std::filesystem::create_directories(tempDir() / "cache" / "data");
  // The path below the cache folder repeats the document's own path, which is what makes this copy
  // stand in for the shipped one. Its text stops inside a tag, so it cannot be parsed.
  std::ofstream(tempDir() / "cache" / "data" / "scrolling_text.xml") << "<credits><paragraph";
  int closed = 0;
  auto window = ScrollingTextWindow::Create([&closed] { ++closed; });
  window->fastMode = true;
  Frame();
  EXPECT_EQ(window->RowCount(), 0);
  // Ninety steps of 0.25 s are 22.5 s, enough to pass the 20 s of a fast run.
  Frames(90, 0.25);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace riposte

#include "platform/engine/application.h"
#include "tests/support/golden_picture.h"

namespace riposte {
namespace {

// What a player sees of window 9 and of its second page, against their golden pictures, every
// text legible.
TEST_F(SettingsWindowsTest, TheSettingsLookAsTheirGoldens) {
  engine::Application::set_isPlaying(true);
  auto window = OpenSettings();
  ASSERT_TRUE(window);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_9.png");
  window->firstButton->Click();
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_10.png");
}

// The credits as they start to scroll: each heading above its body, none over another.
TEST_F(SettingsWindowsTest, TheCreditsShowEachHeadingAboveItsBody) {
  engine::Application::set_isPlaying(true);
  auto window = ScrollingTextWindow::Create(nullptr);
  ASSERT_TRUE(window);
  if (!window->transform()->parent_ptr()) {
    // Without the interface root: a screen canvas of its own.
    auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // With false the window keeps its local placement under the canvas instead of its place in the
    // world.
    window->transform()->SetParent(canvas->transform(), false);
  }
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/credits.png");
  // Each body's glyphs start below its heading's.
  const auto& texts = engine::ScreenCapture::lastTexts();
  int rows = 0;
  // Written as i + 1 < size because size() is unsigned: with no texts, size() - 1 would wrap to a
  // huge number.
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    const auto& title = texts[i];
    // "/Title" has six characters, so shorter paths are ruled out before the last six are
    // compared.
    if (title.path.size() < 6 || title.path.compare(title.path.size() - 6, 6, "/Title") != 0) continue;
    const auto& body = texts[i + 1];
    // A body must directly follow its heading: for "Row/Title" the next path has to be "Row/Body".
    ASSERT_EQ(body.path, title.path.substr(0, title.path.size() - 6) + "/Body");
    // A text that drew no pixels has no edges worth comparing, such as a row not yet scrolled into
    // view.
    if (title.pixels == 0 || body.pixels == 0) continue;
    ++rows;
    // Here y grows upwards: the body's upper edge y1 may touch the heading's lower edge y0 but not
    // pass it. With a heading from 500 to 540, a body up to 500 passes and one up to 501 fails.
    EXPECT_LE(body.y1, title.y0) << title.text << " over " << body.text;
  }
  // Requires at least two compared rows, so the loop cannot pass by having skipped them all.
  EXPECT_GE(rows, 2);
}

}  // namespace
}  // namespace riposte
