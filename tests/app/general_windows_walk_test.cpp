// Walks through the general windows in the runner on the manual clock, over the shipped data.
// The first: the hub's settings tab opens window 9 and its More button window 10; the pull-down
// menu's Options entry opens screen 7, whose list a key moves on and whose tab popup steps
// through its tabs; action 23 opens and closes the menu of the main screens over it; two news
// entries show one after the other in window 16. The second: window 9's language step and
// sign-in with window 11, window 10's slider and a level change that restarts the game, the
// menu's jump to screen 6 and window 40 for a container. The trees at fixed steps read as their
// golden and the input layers end as they began.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/runner.h"
#include "app/runner_options.h"
#include "core/features/platform_identity.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "core/sound/sound_settings.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "device/build_config.h"
#include "fight/ai/fight_ai.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "tests/support/golden_picture.h"
#include "platform/ui/event_system.h"
#include "profile/player_settings.h"
#include "screens/collection/collection_screen.h"
#include "screens/options/option_list.h"
#include "screens/options/tab_popup.h"
#include "screens/options_screen.h"
#include "screens/user_slots.h"
#include "screens/windows/settings_windows.h"
#include "screens/windows/shop_item_dialog.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/platform_identity_fake.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"
#include "ui/widgets/screen_menu_panel.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

// The frame at which the walks take the hub to be ready for its first click. Each test counts its
// steps from here, so step 30 is frame 430. If the start-up grew past it, the first clicks would
// find no tab or menu handle.
constexpr long long kGeneralWindowsWalkHubFrame = 400;
constexpr const char* kGeneralWindowsWalkGolden = "tests/screens/golden/general_walk_tree.txt";

using testing::ClickOn;
using testing::Tap;

// Builds one entry for window 16 with the same title in two of its texts. The buttons depend on
// the count alone: 2 gives news_more and then news_shop, 0 leaves the entry without any.
NewsEntry News(const std::string& title, int buttons) {
  NewsEntry entry;
  entry.text1 = title;
  entry.text2 = title;
  entry.text5 = "news_sale_body";
  for (int i = 0; i < buttons; ++i) entry.buttons.push_back(NewsButton{i == 0 ? "news_more" : "news_shop"});
  return entry;
}

class GeneralWindowsWalkTest : public testing::RunnerWalkTest {};

// The frame callback presses, reads and dumps while the game runs, and stores what it saw in
// locals. The expectations stand after RunGame, so one failed reading doesn't cut the walk short.
TEST_F(GeneralWindowsWalkTest, SettingsOptionsTheScreenMenuAndTheNewsInTurn) {
  StartWalkClock();
  const long long at = kGeneralWindowsWalkHubFrame;
  RunnerOptions options = WalkOptions();
  // Frame 820 ends the run, 90 frames after the last step at 330.
  options.max_frames = at + 420;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Settings", at),
                             ClickOn("UiRoot/WindowLayer/Windows/SettingsWindow(Clone)/FirstButton", at + 40),
                             ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at + 100),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", at + 130)};
  std::string trees;
  std::vector<std::string> problems;
  // Each of these starts at a value its expectation rejects, so a step that never ran fails the
  // test instead of passing unnoticed.
  bool blockedAtStart = true;
  int menuOpen = -1, menuClosed = -1, selectedBefore = -1, selectedAfter = -1;
  bool newsStayed = false, newsClosed = false, popupShown = false, popupClosed = false;
  int tabAfterPopup = -1, screenTab = -1;
  engine::Ref<WindowBase> news;
  // A missing object is written as (none), so a window that didn't open shows up as a difference
  // from the golden and not as a crash.
  const auto dump = [&trees](const char* label, const engine::Ref<engine::GameObject>& go) {
    trees += std::string("== ") + label + "\n" + (go ? engine::HierarchyDump::DescribeTree(*go) : "(none)\n");
  };
  const auto windows = [] { return engine::GameObject::Find("UiRoot/WindowLayer/Windows"); };
  const auto registry = [] { return HandlerRegistry::Instance(); };
  // Order 1 puts the steps at the end of a frame, ahead of the screenshot script at order 1000.
  // The callback holds the test's locals by reference, so the game has to run while they are in
  // scope.
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    // Step -1 is frame 399, the last one before the first click: the input layers' state that the
    // end of the walk is compared with.
    if (step == -1) blockedAtStart = InputBlock::IsBlocked(1) || InputBlock::IsBlocked(2) || InputBlock::IsBlocked(3);
    if (step == 30) dump("window 9", windows());
    if (step == 70) {
      dump("window 10", windows());
      // The windows must be gone before the pointer goes for the pull-down menu's handle at step
      // 100.
      WindowManager::Instance().CloseAll();
    }
    // Looked up anew in each frame, as the screen exists only after the menu entry was clicked.
    // The steps that follow therefore test it for null.
    auto screen = engine::Object::FindObjectOfType<OptionsScreen>();
    if (step == 200) {
      if (!screen) {
        problems.push_back("screen 7 did not open");
        return;
      }
      dump("screen 7", screen->gameObject());
      // The selection is read before action 7 is raised, so that the reading at step 205 shows the
      // move from 0 to 1. A screen without a first tab reads as -1.
      selectedBefore = screen->tabs.empty() || !screen->tabs[0] ? -1 : screen->tabs[0]->selectedIndex;
      registry()->RaisePressed(InputSource::Keyboard, 0, 7, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 7);
    }
    // The tab popup: action 3 opens it, 21 steps to the next tab, 1 closes it.
    if (step == 201 && screen) {
      registry()->RaisePressed(InputSource::Keyboard, 0, 3, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 3);
      // Read in the same frame as the press, so the popup has to show at once. One that opened a
      // frame later would leave this false.
      popupShown = screen->tabPopup && screen->tabPopup->IsShown();
    }
    if (step == 202 && screen) {
      registry()->RaisePressed(InputSource::Keyboard, 0, 21, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 21);
      // The popup's place is its current button's index in its own list: one step on from the
      // first tab gives 1. It has to be read before action 1 closes the popup below.
      if (auto popup = screen->tabPopup) {
        const auto found = std::find(popup->buttons.begin(), popup->buttons.end(), popup->current);
        tabAfterPopup = found == popup->buttons.end() ? -1 : static_cast<int>(found - popup->buttons.begin());
      }
      registry()->RaisePressed(InputSource::Keyboard, 0, 1, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 1);
    }
    if (step == 204 && screen) {
      screenTab = screen->currentTab;
      // A screen without a popup also counts as closed here. The earlier popupShown is what proves
      // that there was one to close.
      popupClosed = !screen->tabPopup || !screen->tabPopup->IsShown();
      dump("screen 7, popup closed", screen->gameObject());
    }
    if (step == 205 && screen) {
      // Taken before action 23 brings the menu up over the screen.
      selectedAfter = screen->tabs.empty() || !screen->tabs[0] ? -1 : screen->tabs[0]->selectedIndex;
      registry()->RaisePressed(InputSource::Keyboard, 0, 23, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 23);
    }
    if (step == 250) {
      // The menu is read 45 frames after it was asked for, and again 50 frames after the second
      // press. State 1 is expected while it is open and 3 once it has closed.
      auto menu = ScreenMenuPanel::Instance();
      menuOpen = menu ? menu->State() : -1;
      if (menu) dump("screen menu", menu->gameObject());
      registry()->RaisePressed(InputSource::Keyboard, 0, 23, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 23);
    }
    if (step == 300) {
      auto menu = ScreenMenuPanel::Instance();
      menuClosed = menu ? menu->State() : -1;
      // Both entries go into one window, and the reference is kept so that the later steps act on
      // that same window and not on whichever is on top.
      news = engine::RefCast<WindowBase>(WindowHelpers::ShowWindow16(NewsArgs({News("news_sale_title", 2), News("Second", 0)})));
    }
    if (step == 310) {
      dump("news, first", windows());
      // The first close is expected to bring the second entry up in the same window. Step 320
      // checks that the window is still open before it closes it for good.
      if (news) news->CloseWithResult(0);
    }
    if (step == 320) {
      newsStayed = news && !news->get_IsClosed();
      dump("news, second", windows());
      if (news) news->CloseWithResult(1);
    }
    // A window that never opened would pass here as closed, but newsStayed needs a live one at
    // step 320, so the two flags hold only together.
    if (step == 330) newsClosed = !news || news->get_IsClosed();
  });
  // The runner's printed output goes to a temporary file that vanishes when closed. Only the exit
  // code and the collected state matter.
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_FALSE(blockedAtStart);
  EXPECT_FALSE(InputBlock::IsBlocked(1) || InputBlock::IsBlocked(2) || InputBlock::IsBlocked(3));
  EXPECT_EQ(selectedBefore, 0);
  EXPECT_EQ(selectedAfter, 1);
  EXPECT_TRUE(popupShown);
  EXPECT_TRUE(popupClosed);
  // The popup steps its own tabs; hidden again, the screen keeps its current one.
  EXPECT_EQ(tabAfterPopup, 1);
  EXPECT_EQ(screenTab, 0);
  EXPECT_EQ(menuOpen, 1);
  EXPECT_EQ(menuClosed, 3);
  EXPECT_TRUE(newsStayed);
  EXPECT_TRUE(newsClosed);
  // With the variable set to 1 the golden is written first and then compared like in a normal run,
  // so an update run also shows that the file reads back unchanged.
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic(
        (riposte::testing::SourceRoot() / kGeneralWindowsWalkGolden).string(), trees));
  }
  EXPECT_EQ(trees, riposte::testing::ReadSourceFile(kGeneralWindowsWalkGolden));
}

// The pull-down menu's Options entry leaves the hub with its menu open, which held the fights'
// AI back: once screen 7 shows, the AI is on again, and the next fight has both AIs hitting.
TEST_F(GeneralWindowsWalkTest, AFightAfterScreenSevenHasBothAisActing) {
  StartWalkClock();
  const long long at = kGeneralWindowsWalkHubFrame;
  RunnerOptions options = WalkOptions();
  options.max_frames = at + 200;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", at + 30)};
  bool optionsShown = false;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    // Kept once true, so that the screen may come and go at any frame of the run.
    optionsShown = optionsShown || static_cast<bool>(engine::Object::FindObjectOfType<OptionsScreen>());
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  // The fixture's handle is used again for the second run. Without this removal the first callback
  // would stay registered with nothing left to remove it by.
  engine::FramePhases::Remove(steps_);
  ASSERT_TRUE(optionsShown);
  // This has to come before the reset below, which switches the AI on itself and would hide a hub
  // menu that had left it off.
  EXPECT_TRUE(FightAi::IsEnabled());

  // The second run starts as a new process would: the old phase goes, then the engine is reset,
  // then the clock is replaced, and last the game's own state, whose fonts the engine reset has
  // already destroyed.
  engine::FramePhases::Remove(tick_);
  engine::EngineHost::ResetForTests();
  engine::Time::SetClock(std::make_shared<engine::ManualClock>());
  testing::ResetStartupForFreshProcess();
  RunnerOptions fight = WalkOptions();
  fight.fight_key = "campaign|first|f1";
  // A fixed seed, so that the fight's course and the frames of its hits don't change from run to
  // run.
  fight.seed = 4;
  fight.max_frames = 1500;
  // Both start at full health and keep the lowest fraction seen, so health regained later would
  // not hide a hit.
  float lowest[2] = {1.0f, 1.0f};
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "health seen", [&] {
    FightController* controller = FightController::Current();
    // There is no controller while the fight still loads, and a side may have no fighter yet. Such
    // frames are passed over.
    if (!controller) return;
    for (int side = 0; side < 2; ++side) {
      if (Fighter* f = controller->GetFighterByIndex(side)) lowest[side] = std::min(lowest[side], f->GetHealthFraction());
    }
  });
  out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // The result is left unchecked on purpose: a run that its frame limit stops in the middle of a
  // fight ends with 1, not 0.
  RunGame(fight, out);
  std::fclose(out);
  // The sides are crossed: health lost by fighter 0 shows that fighter 1 acted, and the other way
  // round.
  EXPECT_LT(lowest[0], 1.0f) << "the second side never hit";
  EXPECT_LT(lowest[1], 1.0f) << "the first side never hit";
}

constexpr const char* kMoreGolden = "tests/screens/golden/general_walk_more_tree.txt";
constexpr const char* kGeneralWindowsWalkSettingsPath =
    "UiRoot/WindowLayer/Windows/SettingsWindow(Clone)";
constexpr const char* kGeneralWindowsWalkPagePath =
    "UiRoot/WindowLayer/Windows/SettingsPageWindow(Clone)";

// A full tap within one frame. The menu step further down doesn't use it for action 4, as it
// presses three times with no release between.
void Press(int action) {
  HandlerRegistry::Instance()->RaisePressed(InputSource::Keyboard, 0, action, false);
  HandlerRegistry::Instance()->RaiseReleased(InputSource::Keyboard, 0, action);
}

// Window 9's language step and its sign-in on the platform fake, which opens window 11; window
// 10's slider and a level change confirmed, which restarts the game through the loader; then the
// menu of the main screens jumps from the hub to screen 6, where window 40 lists a container.
TEST_F(GeneralWindowsWalkTest, LanguageSignInSliderRestartScreenSixAndAContainer) {
  StartWalkClock();
  // Starts signed out, so that window 9 has a sign-in to ask for. The test keeps its own pointer
  // to read the recorded calls and to play the platform's answer.
  auto identity = std::make_shared<riposte::testing::RecordingGameService>();
  identity->signedIn = false;
  PlatformIdentity::Install(identity);
  const long long at = kGeneralWindowsWalkHubFrame;
  RunnerOptions options = WalkOptions();
  // The restart passes through the loader, whose length isn't fixed, so the limit is wide and the
  // steps after it count from the hub's return.
  options.max_frames = at + 2600;
  // Each click leaves its window time to open or settle, and the readings fall between them: the
  // language is clicked at 30, its label read at 35, and the applied language at 100, before the
  // sign-in at 110.
  options.pointer_actions = {
      ClickOn("HubCanvas/Hub/Tabs/Settings", at),
      ClickOn(std::string(kGeneralWindowsWalkSettingsPath) + "/Body/Language", at + 30),
      ClickOn(std::string(kGeneralWindowsWalkSettingsPath) + "/Body/SignIn", at + 110),
      ClickOn("UiRoot/WindowLayer/Windows/ProgressBackupWindow(Clone)/SecondButton", at + 140),
      ClickOn(std::string(kGeneralWindowsWalkSettingsPath) + "/FirstButton", at + 160),
      ClickOn(std::string(kGeneralWindowsWalkPagePath) + "/Body/Level", at + 200),
      ClickOn(std::string(kGeneralWindowsWalkPagePath) + "/SecondButton", at + 220),
      ClickOn("UiRoot/WindowLayer/Windows/DialogWindow(Clone)/FirstButton", at + 245)};
  std::string trees;
  std::vector<std::string> problems;
  std::string languageBefore, languagePreview, languageAfter;
  bool signInAsked = false, backupShown = false, backupClosed = false, restartAsked = false, restarted = false;
  std::string levelBefore = "?", levelAfter = "?", levelAfterRestart = "?";
  float soundBefore = -1.0f, soundVolume = -1.0f;
  long long hubBack = -1, screenSixAt = -1;
  int menuEntry = -1, linesShown = -1;
  const auto dump = [&trees](const char* label, const engine::Ref<engine::GameObject>& go) {
    trees += std::string("== ") + label + "\n" + (go ? engine::HierarchyDump::DescribeTree(*go) : "(none)\n");
  };
  const auto windows = [] { return engine::GameObject::Find("UiRoot/WindowLayer/Windows"); };
  const auto code = [] {
    const auto language = Localization::CurrentLanguage();
    return language ? language->Code : std::string();
  };
  engine::Ref<ShopItemDialog> box;
  std::vector<std::string> scenes;
  engine::Vector2 dragFrom;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    if (step == 0) {
      // A device whose best level is high, so that the level setting has somewhere to go.
      BuildConfig::Device().DeviceText = "high";
      languageBefore = code();
      levelBefore = PlayerSettings::GetLevel();
    }
    if (step == 35) {
      auto settings = engine::Object::FindObjectOfType<SettingsWindow>();
      languagePreview = settings && settings->languageLabel ? settings->languageLabel->text() : "";
      dump("window 9, language stepped", windows());
    }
    if (step == 100) {
      languageAfter = code();
      dump("window 9, language applied", windows());
    }
    // The platform answers the sign-in; window 9 opens the backup after it.
    if (step == 115) {
      signInAsked = std::find(identity->calls.begin(), identity->calls.end(), "sign in") != identity->calls.end();
      // The state changes before the event is raised, so that a listener which asks the platform
      // finds the player signed in.
      identity->signedIn = true;
      PlatformGameService::SignInCompleted().Invoke(true);
    }
    if (step == 130) {
      auto backup = engine::Object::FindObjectOfType<ProgressBackupWindow>();
      backupShown = static_cast<bool>(backup);
      dump("window 11", windows());
    }
    if (step == 150) backupClosed = !engine::Object::FindObjectOfType<ProgressBackupWindow>();
    // The sound slider's handle dragged by the pointer past the slider's left end.
    if (step == 185) {
      // The volume has to be above zero before the drag, or the zero read afterwards would prove
      // nothing.
      soundBefore = SoundSettings::GetSoundVolume();
      auto page = engine::Object::FindObjectOfType<SettingsPageWindow>();
      auto handle = engine::GameObject::Find(std::string(kGeneralWindowsWalkPagePath) +
                                             "/Body/SoundSlider/Handle");
      // Also fills dragFrom, which lives outside the callback because the drag goes on over the
      // next frames.
      if (!page || !handle || !engine::PointerSimulator::ScreenPointOf(handle, dragFrom)) {
        problems.push_back("window 10 did not open with its sound slider");
        return;
      }
      engine::InputDriver::SetMousePosition(dragFrom.x, dragFrom.y);
      engine::InputDriver::SetMouseButton(0, true);
    }
    if (step > 185 && step < 190) {
      // Steps 186 to 189 put the pointer 150, 300, 450 and 600 pixels left of the handle, well
      // past the end of the slider. The volume must then stop at exactly zero.
      engine::InputDriver::SetMousePosition(dragFrom.x - 150.0f * static_cast<float>(step - 185), dragFrom.y);
    }
    if (step == 190) engine::InputDriver::SetMouseButton(0, false);
    if (step == 192) soundVolume = SoundSettings::GetSoundVolume();
    if (step == 210) {
      levelAfter = PlayerSettings::GetLevel();
      dump("window 10, level changed", windows());
    }
    if (step == 240) {
      dump("window 10, restart asked", windows());
    }
    // The confirmation's first button (pressed by the pointer at 245) restarts the game.
    if (step == 244) restartAsked = static_cast<bool>(engine::RefCast<DialogWindow>(WindowManager::Instance().TopWindow()));
    if (step > 245 && hubBack < 0) {
      const std::string scene = engine::SceneManager::GetActiveScene().name();
      // A scene is noted only when it differs from the last one, so hundreds of frames shrink to
      // Hub, Loader, Hub. The first Hub is the one still active just after the click.
      if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
      restarted = restarted || scene == "Loader";
      // The loader must have been seen first, or the old hub would pass for the new one. The
      // settings tab must exist too, as the scene's name alone doesn't show that the hub is built.
      if (restarted && scene == "Hub" && engine::GameObject::Find("HubCanvas/Hub/Tabs/Settings")) {
        hubBack = step;
        // Reads the stored level, not the one in use, to show that the choice outlived the
        // restart.
        levelAfterRestart = PlayerSettings::GetStoredLevel();
      }
    }
    if (hubBack >= 0 && step == hubBack + 30) Press(ScreenMenuPanel::kMenuAction);
    if (hubBack >= 0 && step == hubBack + 70) {
      // Three presses move the choice on to screen 6's entry. The entry and the tree are read
      // before action 0 is released, after which the collection screen is awaited.
      for (int i = 0; i < 3; ++i) HandlerRegistry::Instance()->RaisePressed(InputSource::Keyboard, 0, 4, false);
      auto menu = ScreenMenuPanel::Instance();
      menuEntry = menu && menu->currentEntry ? menu->currentEntry->screenId : -1;
      if (menu) dump("screen menu, screen 6 chosen", menu->gameObject());
      HandlerRegistry::Instance()->RaiseReleased(InputSource::Keyboard, 0, 0);
    }
    // Holds the first step at which the screen is found. Window 40 follows 60 frames later and is
    // read 10 frames after that.
    if (hubBack >= 0 && screenSixAt < 0 && step > hubBack + 70 && engine::Object::FindObjectOfType<CollectionScreen>()) {
      screenSixAt = step;
    }
    if (screenSixAt >= 0 && step == screenSixAt + 60) {
      // The data set's containers, as a content download would bring them.
      pugi::xml_document loot;
      loot.load_string(riposte::testing::ReadSourceFile("assets/data/content/loot.xml").c_str());
      // The containers must be in place before the window is asked for chest_large, or it would
      // have no contents to list.
      GameContent::Service()->SetLootContainers(ContentTableParsers::ParseLootContainerTable(loot));
      box = engine::RefCast<ShopItemDialog>(WindowHelpers::ShowShopItem(std::string("chest_large"), nullptr));
    }
    if (screenSixAt >= 0 && step == screenSixAt + 70) {
      linesShown = box ? box->LineCount() : -1;
      dump("window 40", windows());
      // Clicked through the object, as the pointer's clicks are set to fixed frames before the run
      // and this step depends on how long the restart took.
      if (box && box->secondButton) box->secondButton->Click();
    }
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  // The fake and the containers are held process-wide, so both are taken out again for the tests
  // that run after this one.
  PlatformIdentity::Install(nullptr);
  GameContent::Service()->SetLootContainers(nullptr);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_NE(languagePreview, "");
  EXPECT_EQ(languageBefore, "en");
  EXPECT_EQ(languageAfter, "de");
  EXPECT_TRUE(signInAsked);
  EXPECT_TRUE(backupShown);
  EXPECT_TRUE(backupClosed);
  EXPECT_GT(soundBefore, 0.0f);
  EXPECT_EQ(soundVolume, 0.0f);
  EXPECT_NE(levelAfter, levelBefore);
  EXPECT_TRUE(restartAsked);
  EXPECT_TRUE(restarted);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Hub", "Loader", "Hub"}));
  // Also rejects the -1 of a hub that never came back, which would have skipped the menu and
  // container steps altogether.
  EXPECT_GT(hubBack, 250);
  EXPECT_EQ(levelAfterRestart, levelAfter);
  EXPECT_EQ(menuEntry, 6);
  EXPECT_GE(screenSixAt, 0);
  EXPECT_GT(linesShown, 0);
  EXPECT_FALSE(InputBlock::IsBlocked(1) || InputBlock::IsBlocked(2) || InputBlock::IsBlocked(3));
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / kMoreGolden).string(), trees));
  }
  EXPECT_EQ(trees, riposte::testing::ReadSourceFile(kMoreGolden));
}

// The new player's own slot is the first of three, marked, with its chapter and level; the
// other two are empty.
TEST_F(GeneralWindowsWalkTest, TheOptionsScreenShowsTheSavedUsersSlots) {
  const long long at = kGeneralWindowsWalkHubFrame;
  RunnerOptions options = WalkOptions();
  options.max_frames = at + 80;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", at + 30)};
  const std::string shot = (tempDir() / "options.png").string();
  options.screenshots.push_back({at + 75, shot});
  std::string firstSlot;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "slot texts", [&] {
    // The label is read in the very frame of the screenshot, so the text and the picture describe
    // the same state.
    if (engine::Time::frameCount() != at + 75) return;
    auto screen = engine::Object::FindObjectOfType<OptionsScreen>();
    if (screen && screen->userSlots && !screen->userSlots->slots.empty() && screen->userSlots->slots[0]->label) {
      firstSlot = screen->userSlots->slots[0]->label->text();
    }
  });
  // Set up before the run with the screenshot's frame, and reported once the run is over.
  const riposte::testing::ScreenshotTextOverlaps overlaps({at + 75});
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  overlaps.Report("the options screen");
  EXPECT_EQ(firstSlot, "Chapter 0, level 1");

  std::string error;
  const auto image = riposte::testing::ReadPicture(shot, &error);
  ASSERT_TRUE(image) << error;
  const auto pixel = [&](int x, int y) { return riposte::testing::PixelAt(*image, x, y); };
  // The first slot's gold frame; the second slot has none, only the backdrop beside its plate.
  const auto frame = pixel(62, 585);
  EXPECT_GT(frame[0], 200);
  EXPECT_GT(frame[1], 150);
  EXPECT_LT(frame[2], 100);
  // The slots lie about 390 pixels apart: the first frame is probed at 62 and the third, in the
  // next test, at 842. So 451 is where the second slot's frame would show if it had one.
  const auto beside = pixel(451, 585);
  EXPECT_LT(beside[0] + beside[1] + beside[2], 120);
  // The second slot's plate.
  const auto plate = pixel(640, 560);
  // Dark with blue above red, which tells the plate from gold, where red is the strong channel.
  EXPECT_LT(plate[0], 80);
  EXPECT_GT(plate[2], plate[0]);
}

// By keys alone on screen 7: down to the user row, return hands the keys to the slots (the
// player's own, the first, marked), right twice marks the third, and return picks it: the
// switch question opens over the screen. A direction holds every other press back for its
// repeat time (12 frames), so the taps come 15 frames apart, as a person's would.
TEST_F(GeneralWindowsWalkTest, TheKeysChooseAUserSlotOnTheOptionsScreen) {
  StartWalkClock();
  const long long at = kGeneralWindowsWalkHubFrame;
  RunnerOptions options = WalkOptions();
  options.max_frames = at + 240;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", at + 30)};
  using engine::KeyCode;
  // Return at 125 enters the slots and the two right taps come at 140 and 155. The readings at 135
  // and 175 therefore see slot 0 and slot 2, and the last return at 190 comes after both.
  options.key_actions = {Tap(KeyCode::DownArrow, at + 80),   Tap(KeyCode::DownArrow, at + 95),
                         Tap(KeyCode::DownArrow, at + 110),  Tap(KeyCode::Return, at + 125),
                         Tap(KeyCode::RightArrow, at + 140), Tap(KeyCode::RightArrow, at + 155),
                         Tap(KeyCode::Return, at + 190)};
  const std::string shot = (tempDir() / "choice.png").string();
  options.screenshots.push_back({at + 175, shot});
  int startSlot = -1, chosenSlot = -1;
  bool asked = false;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "slot keys", [&] {
    const long long step = engine::Time::frameCount() - at;
    auto screen = engine::Object::FindObjectOfType<OptionsScreen>();
    if (!screen || !screen->userSlots) return;
    // Read only while a slot is being chosen. If the keys never reached the slots, the value stays
    // -1 and the expectation fails.
    if (step == 135 && screen->IsChoosingSlot()) startSlot = screen->userSlots->ChosenSlot();
    if (step == 175 && screen->IsChoosingSlot()) chosenSlot = screen->userSlots->ChosenSlot();
    if (step == 230) {
      // Goes through all open windows and not just the top one, and knows the question by its
      // title, so that another dialog can't stand in for it.
      for (const WindowRef& open : WindowManager::Instance().OpenWindows()) {
        auto* dialog = dynamic_cast<DialogWindow*>(open.get());
        asked = asked || (dialog && !dialog->get_IsClosed() && dialog->title == OptionsScreen::kSwitchTitle);
      }
    }
  });
  const riposte::testing::ScreenshotTextOverlaps overlaps({at + 175});
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  overlaps.Report("the slot choice");
  EXPECT_EQ(startSlot, 0);
  EXPECT_EQ(chosenSlot, 2);
  EXPECT_TRUE(asked) << "the picked slot is another user's: the switch is asked";

  std::string error;
  const auto image = riposte::testing::ReadPicture(shot, &error);
  ASSERT_TRUE(image) << error;
  const auto pixel = [&](int x, int y) { return riposte::testing::PixelAt(*image, x, y); };
  // The third slot's gold frame; the first slot, the player's own, has none while the choice
  // is elsewhere.
  const auto frame = pixel(842, 585);
  EXPECT_GT(frame[0], 200);
  EXPECT_GT(frame[1], 150);
  EXPECT_LT(frame[2], 100);
  // The three channels together must stay under 120, about 40 each, which no gold frame could meet
  // as its red alone is above 200.
  const auto first = pixel(62, 585);
  EXPECT_LT(first[0] + first[1] + first[2], 120);
}

}  // namespace
}  // namespace riposte::app
