// Screen 7's choice of a user slot: the current user's own slot goes back into the game, another
// slot asks first and, once confirmed, stores the slot and restarts through the loader.
#include "screens/options_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "content/saved/settings_store.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "data/vibration_presets.h"
#include "foundation/event_hub.h"
#include "platform/engine/game_object.h"
#include "profile/game_data.h"
#include "base/switch_flags.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_settings.h"
#include "profile/player_profile.h"
#include "quests/quest_stage.h"
#include "screens/options/options_prefab.h"
#include "services/video_controller.h"
#include "support/source_files.h"
#include "screens/card_view.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/profile_files_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

constexpr const char* kOptionsScreenUsers = R"(<UserData><UserSettings user="1"/><UserList>
  <User index="1" id="first"/>
  <User index="2" id="second"/>
</UserList></UserData>)";

class OptionsScreenTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    // The settings are saved through the profile, as the runner installs it.
    ContentHosts::Modify([](ContentHosts& hosts) {
      hosts.settingsSave = [](pugi::xml_node) { PlayerProfile::SaveUserDocument(); };
    });
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml"});
    WriteFile(GameData::GetUserFilePath(), kOptionsScreenUsers);
    std::filesystem::remove(GameData::GetBackupFilePath());
    GameData::Instance().LoadAll();
    ASSERT_EQ(GameData::GetUserIndex(), 1);
    scripts_ = std::make_shared<testing::RecordingGameServices>();
    InstallTestGameServices(scripts_);
    DialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    EventHub::Instance();
    object_ = engine::GameObject::Create("OptionsScreen");
    screen_ = object_->AddComponent<OptionsScreen>();
    GameData::SetMenuChoice(0);
  }
  void TearDown() override {
    if (object_) engine::Object::DestroyImmediate(object_);
    ProfileFilesTest::TearDown();
  }
  // Picks the slot and lets the pause after the pick run out.
  void Pick(int slot) {
    screen_->SelectUserSlot(slot);
    Frames(10, 0.02);
  }
  // The switch question among the open windows (the load may have left a message of its own).
  engine::Ref<DialogWindow> Question() {
    for (const WindowRef& open : WindowManager::Instance().OpenWindows()) {
      auto* dialog = dynamic_cast<DialogWindow*>(open.get());
      if (dialog && !dialog->get_IsClosed() && dialog->title == OptionsScreen::kSwitchTitle) {
        return engine::Ref<DialogWindow>(dialog);
      }
    }
    return nullptr;
  }
  std::string StoredUser() {
    pugi::xml_document saved;
    EXPECT_TRUE(saved.load_file(GameData::GetUserFilePath().c_str()));
    return saved.child("UserData").child("UserSettings").attribute("user").value();
  }

  std::shared_ptr<testing::RecordingGameServices> scripts_;
  engine::Ref<engine::GameObject> object_;
  engine::Ref<OptionsScreen> screen_;
};

TEST_F(OptionsScreenTest, TheCurrentUsersOwnSlotGoesBackIntoTheGame) {
  screen_->SelectUserSlot(1);
  EXPECT_TRUE(screen_->IsSelectingSlot());
  screen_->SelectUserSlot(2);  // dropped: one pick at a time
  Frames(10, 0.02);
  EXPECT_FALSE(screen_->IsSelectingSlot());
  EXPECT_EQ(screen_->inputSetups(), 1);
  EXPECT_EQ(GameData::MenuChoice(), 1) << "stages of every group may run again";
  EXPECT_TRUE(scripts_->Fired(8)) << "the game is entered";
  EXPECT_FALSE(Question()) << "nothing to ask";
  EXPECT_EQ(GameData::GetUserIndex(), 1);
}

TEST_F(OptionsScreenTest, AnotherSlotIsStoredAndTheGameRestartsOnceConfirmed) {
  Pick(2);
  EXPECT_FALSE(scripts_->Fired(8));
  auto question = Question();
  ASSERT_TRUE(question) << "the switch is asked first";
  EXPECT_EQ(GameData::GetUserIndex(), 1) << "nothing switches before the answer";

  question->CloseWithResult(OptionsScreen::kConfirmed);
  Frame();
  EXPECT_EQ(GameData::GetUserIndex(), 2);
  EXPECT_EQ(GameData::Settings()->GetUserIndex(), 2);
  EXPECT_EQ(StoredUser(), "2") << "saved at once, before the restart";
  EXPECT_EQ(ScreenManager::Instance().GetCurrentScreen(), ScreenIds::kLoader);
}

TEST_F(OptionsScreenTest, AnyOtherAnswerKeepsTheUserAndTheScreen) {
  for (const int answer : {0, 2}) {
    SCOPED_TRACE(answer);
    const int setups = screen_->inputSetups();
    Pick(2);
    auto question = Question();
    ASSERT_TRUE(question);
    question->CloseWithResult(answer);
    Frame();
    EXPECT_EQ(screen_->inputSetups(), setups + 2) << "the screen takes its input back";
    EXPECT_EQ(GameData::GetUserIndex(), 1);
    EXPECT_EQ(StoredUser(), "1");
    EXPECT_NE(ScreenManager::Instance().GetCurrentScreen(), ScreenIds::kLoader);
  }
  // An answer without a result keeps it too.
  screen_->OnUserSwitchAnswer(std::nullopt, 2);
  Frame();
  EXPECT_EQ(GameData::GetUserIndex(), 1);
}

TEST_F(OptionsScreenTest, AnAnswerAfterTheScreenIsGoneChangesNothing) {
  Pick(2);
  auto question = Question();
  ASSERT_TRUE(question);
  engine::Object::DestroyImmediate(object_);
  object_ = nullptr;
  question->CloseWithResult(OptionsScreen::kConfirmed);
  Frame();
  EXPECT_EQ(GameData::GetUserIndex(), 1);
  EXPECT_EQ(StoredUser(), "1");
}

// Three languages of their own, the first current.
void UseLanguages() {
  Localization::ReadSettingsText(
      "<localization><fonts/><languages default='aa'><language code='aa'/><language code='bb'/>"
      "<language code='cc'/></languages><glyphSet1/><glyphSet2/><glyphSet3/></localization>",
      "test");
  ASSERT_TRUE(Localization::ChooseStartLanguage("aa", ""));
}

int LogCount(engine::LogCapture& log, const std::string& text) {
  int count = 0;
  for (const auto& entry : log.entries()) count += entry.message == text ? 1 : 0;
  return count;
}

// A second choice within the delay replaces the first: only it is applied, logged and saved.
// A script that takes the language trigger decides instead; the routine still ends its own way.
TEST_F(OptionsScreenTest, OnlyTheLastOfTwoQuickLanguageChoicesIsAppliedUnlessAScriptTakesIt) {
  UseLanguages();
  scripts_->context = std::make_shared<StageVariables>();
  screen_->OnLanguageChosen(1);
  Frames(25, 0.02);  // 0.5 s
  screen_->OnLanguageChosen(2);
  EXPECT_TRUE(screen_->IsLanguagePending());
  Frames(60, 0.02);
  EXPECT_FALSE(screen_->IsLanguagePending());
  ASSERT_TRUE(Localization::CurrentLanguage());
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "cc");
  EXPECT_EQ(LogCount(log(), std::string(OptionsScreen::kLanguageLogText) + "cc"), 1);
  EXPECT_EQ(LogCount(log(), std::string(OptionsScreen::kLanguageLogText) + "bb"), 0);
  EXPECT_EQ(std::count(scripts_->fired.begin(), scripts_->fired.end(), OptionsScreen::kLanguageTrigger), 1);
  ASSERT_TRUE(scripts_->context->triggerArgument);
  EXPECT_EQ(scripts_->context->triggerArgument->value, "cc");
  EXPECT_EQ(GameData::Settings()->GetState(), StoredData::kSaveRequested);

  scripts_->stageTriggers.insert(OptionsScreen::kLanguageTrigger);
  screen_->OnLanguageChosen(1);
  Frames(60, 0.02);
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "cc") << "the script decides";
  EXPECT_EQ(scripts_->scriptRuns, 1);
  EXPECT_FALSE(screen_->IsLanguagePending());
  EXPECT_EQ(LogCount(log(), std::string(OptionsScreen::kLanguageLogText) + "bb"), 1);
}

TEST_F(OptionsScreenTest, TwoQuickCallsOpenScreen8Once) {
  screen_->OpenScreen8Soon();
  Frames(3, 0.02);
  screen_->OpenScreen8Soon();
  EXPECT_TRUE(screen_->IsScreen8Pending());
  Frames(10, 0.02);
  EXPECT_FALSE(screen_->IsScreen8Pending());
  EXPECT_EQ(GameData::MenuChoice(), 2);
  EXPECT_EQ(LogCount(log(), "Screen change to " + std::to_string(ScreenIds::kLinked)), 1);
}

// The panel takes the pressed commands: every entry of the screen's handler goes, and one comes
// back at priority 0 when it closes.
TEST_F(OptionsScreenTest, ThePanelTakesThePressedCommandsUntilItCloses) {
  HandlerRegistry::EnsureCreated();
  auto registry = HandlerRegistry::Instance();
  const auto handler = HandlerRegistry::CommandHandler::Of(screen_.get(), &OptionsScreen::OnDirectionAction);
  registry->GetTable1().Add(handler, 2);
  registry->GetTable1().Add(handler, 5);
  CardView::EnsurePrefab();
  screen_->OpenPanel();
  EXPECT_FALSE(registry->GetTable1().Contains(handler));
  auto card = engine::Object::FindObjectOfType<CardView>();
  ASSERT_TRUE(card);
  card->Close();
  Frame();
  int entries = 0;
  for (const auto& entry : registry->GetTable1().entries()) entries += entry.Handler == handler ? 1 : 0;
  EXPECT_EQ(entries, 1);
  int priority = -1;
  EXPECT_TRUE(registry->GetTable1().TryGetPriority(handler, priority));
  EXPECT_EQ(priority, 0);
  HandlerRegistry::ResetForTests();
}

// Level 0 is stored, saved later and logged like any other.
TEST_F(OptionsScreenTest, AVibrationLevelIsStoredSavedLaterAndLogged) {
  for (const int level : {2, 0}) {
    screen_->OnVibrationLevelChosen(level);
    EXPECT_EQ(GameData::Settings()->GetVibrationLevel(), level);
    EXPECT_EQ(GameData::Settings()->GetState(), StoredData::kSaveRequested);
    EXPECT_EQ(LogCount(log(), std::string(OptionsScreen::kVibrationLogText) + std::to_string(level)), 1);
  }
  VibrationPresets::ResetForTests();
}

// One path for both: a confirmed slot and a saved user's index fire trigger 59; without a script
// the switch follows at once, with one it waits for the switch stage to complete (asked twice,
// it still switches once), and a script without that stage does not hold it up.
TEST_F(OptionsScreenTest, TheUserSwitchFiresItsTriggerAndFollowsTheScriptWhenOneTakesIt) {
  pugi::xml_document stageXml;
  stageXml.load_string("<stage name='user_switch'/>");
  QuestStage stage(stageXml.first_child(), "test");
  enum class Way { NoScript, Stage, ScriptWithoutStage };
  struct Case {
    Way way;
    bool confirmed;  // through the slot question, else SwitchUser (twice with a stage)
    int scriptRuns;
  };
  for (const Case c : {Case{Way::NoScript, true, 0}, Case{Way::NoScript, false, 0}, Case{Way::Stage, true, 1},
                       Case{Way::Stage, false, 2}, Case{Way::ScriptWithoutStage, false, 1}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.way)) + (c.confirmed ? " confirmed" : " by index"));
    GameData::SetUserIndex(1);
    GameData::Settings()->SetUserIndex(1);
    ScreenManager::Instance().Show(ScreenIds::kHub);
    scripts_->fired.clear();
    scripts_->stageTriggers.clear();
    scripts_->stages.clear();
    if (c.way != Way::NoScript) scripts_->stageTriggers.insert(OptionsScreen::kSwitchUserTrigger);
    if (c.way == Way::Stage) scripts_->stages[OptionsScreen::kSwitchStage] = &stage;
    const int runs = scripts_->scriptRuns;
    if (c.confirmed) {
      screen_->OnUserSwitchAnswer(OptionsScreen::kConfirmed, 2);
      Frame();
    } else {
      screen_->SwitchUser(2);
      if (c.way == Way::Stage) screen_->SwitchUser(2);
    }
    EXPECT_TRUE(scripts_->Fired(OptionsScreen::kSwitchUserTrigger));
    EXPECT_EQ(scripts_->scriptRuns - runs, c.scriptRuns);
    if (c.way == Way::Stage) {
      EXPECT_TRUE(screen_->IsSwitchWaitingForScript());
      EXPECT_EQ(GameData::GetUserIndex(), 1) << "the script runs first";
      EXPECT_NE(ScreenManager::Instance().GetCurrentScreen(), ScreenIds::kLoader);
      EXPECT_EQ(stage.HandlerCount(QuestStage::kCompleted), 1u);
      stage.Raise(QuestStage::kCompleted, &stage);
      EXPECT_FALSE(stage.HasKey(QuestStage::kCompleted)) << "the handler goes after its one run";
    }
    EXPECT_FALSE(screen_->IsSwitchWaitingForScript());
    EXPECT_EQ(GameData::GetUserIndex(), 2);
    EXPECT_EQ(StoredUser(), "2");
    EXPECT_EQ(ScreenManager::Instance().GetCurrentScreen(), ScreenIds::kLoader);
  }
}

TEST_F(OptionsScreenTest, SwitchingToAnIndexWithoutAUserChangesNothing) {
  screen_->SwitchUser(7);
  EXPECT_FALSE(scripts_->Fired(OptionsScreen::kSwitchUserTrigger));
  EXPECT_EQ(GameData::GetUserIndex(), 1);
  EXPECT_EQ(StoredUser(), "1");
  EXPECT_TRUE(log().Contains(engine::LogType::Log, std::string(OptionsScreen::kNoUserText) + "7"));
}

// The built screen's three clips: one played by its name wins over the file; a name of none
// keeps the last choice (the file's address still made from the name); the end drops the
// controller so the next video may play; nothing plays without the intro switch or while a
// controller exists.
TEST_F(OptionsScreenTest, AVideoByNamePlaysItsClipAndTheEndDropsTheController) {
  engine::EngineSettings::Current().streaming_assets_path =
      (riposte::testing::SourceRoot() / "assets" / "StreamingAssets").string();
  engine::Resources::SetRoot((riposte::testing::SourceRoot() / "assets").string());
  SwitchFlags::Mutable().get3 = true;
  engine::Ref<OptionsScreen> built = OptionsPrefab::Build();
  for (const auto& clip : built->videoClips) ASSERT_TRUE(clip);
  EXPECT_EQ(built->videoClips[1]->name(), "tutorial_combos");
  EXPECT_DOUBLE_EQ(built->videoClips[1]->length(), 3.0);

  built->PlayVideoByName("no_such_video");
  ASSERT_TRUE(VideoController::Instance());
  EXPECT_FALSE(built->chosenClip());
  EXPECT_NE(VideoController::Instance()->player()->url().find("videos/no_such_video.mp4"), std::string::npos);
  Frame();
  EXPECT_FALSE(VideoController::Instance()->IsPlaying()) << "no such file: the error ends it";
  Frames(30);
  EXPECT_FALSE(VideoController::Instance()) << "dropped 0.4 s after the end";

  built->PlayVideoByName("tutorial_basics");
  auto controller = VideoController::Instance();
  ASSERT_TRUE(controller);
  EXPECT_EQ(built->chosenClip(), built->videoClips[0]);
  EXPECT_EQ(controller->player()->clip(), built->videoClips[0]);
  built->PlayVideoByName("credits");  // a controller exists: nothing
  EXPECT_EQ(built->chosenClip(), built->videoClips[0]);
  built->CloseVideo();
  Frames(30);
  EXPECT_FALSE(VideoController::Instance());

  built->PlayVideoByName("other");  // the last clip stays chosen
  ASSERT_TRUE(VideoController::Instance());
  EXPECT_EQ(VideoController::Instance()->player()->clip(), built->videoClips[0]);
  built->CloseVideo();
  Frames(30);

  for (const char* name : {"../../etc/passwd", ""}) {
    built->PlayVideoByName(name);
    EXPECT_FALSE(VideoController::Instance()) << name;
  }
  SwitchFlags::Mutable().get3 = false;
  built->PlayVideoByName("credits");
  EXPECT_FALSE(VideoController::Instance());
  engine::Object::DestroyImmediate(built->gameObject());
}

}  // namespace
}  // namespace riposte
