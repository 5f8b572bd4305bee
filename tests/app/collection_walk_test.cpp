// A walk through screen 6 in the runner on the manual clock, over the shipped data: from screen
// 2 the hub's collection tab opens it; the tab bar and the bumpers switch tabs (through the
// active list); the first track entry is selected and collected by clicks; an achievement is
// claimed; a move's preview plays with the input blocker shown exactly while it runs; the track
// is reset once with enough gems and refused with too few, which tells the player so in a
// dialog over the screen; the reset's question looks as its golden picture; the hub's home tab
// leaves to screen 2. The screen's tree at fixed steps reads as its golden, each change is in the profile once,
// and the hub's collection badge drops with the collect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/runner_walk_fixture.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "content/rules/rule_state.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_badge_counts.h"
#include "screens/collection/collection_screen.h"
#include "screens/hub/hub_screen.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/collection_ui_settings.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

constexpr long long kCollectionWalkHubFrame = 400;
constexpr const char* kGolden = "tests/screens/golden/collection_walk_tree.txt";

using testing::ClickOn;

class CollectionWalkTest : public testing::RunnerWalkTest {};

TEST_F(CollectionWalkTest, AWalkThroughTheFourTabsCollectsClaimsPreviewsAndResetsOnce) {
  StartWalkClock();
  // Frames after the hub: the tab at 0, the screen's steps from 40 on.
  const long long at = kCollectionWalkHubFrame;
  RunnerOptions options = WalkOptions();
  options.max_frames = at + 700;
  const std::string track = "CollectionScreen/MainPanel/RewardTrack/Content/TrackRow(Clone)/First";
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab6", at),
                             ClickOn(track, at + 50),
                             ClickOn("CollectionScreen/MainPanel/InfoPanel/RewardEntry/Collect", at + 60),
                             ClickOn("CollectionScreen/MainPanel/TabBar/AchievementsTab", at + 150),
                             ClickOn("CollectionScreen/MainPanel/TabBar/MovesTab", at + 200),
                             ClickOn("CollectionScreen/MainPanel/InfoPanel/Move/PreviewMove", at + 220),
                             ClickOn("CollectionScreen/MainPanel/ResetButton", at + 420),
                             ClickOn("UiRoot/WindowLayer/Windows/DialogWindow(Clone)/FirstButton", at + 440),
                             ClickOn("CollectionScreen/MainPanel/ResetButton", at + 520),
                             ClickOn("UiRoot/WindowLayer/Windows/DialogWindow(Clone)/FirstButton", at + 540),
                             ClickOn("HubCanvas/Hub/Tabs/Tab2", at + 640)};
  const std::string question = (tempDir() / "reset_question.png").string();
  const std::string refusal = (tempDir() / "reset_refused.png").string();
  options.screenshots.push_back({at + 430, question});
  options.screenshots.push_back({at + 560, refusal});
  std::vector<std::string> problems;
  std::string trees;
  std::string refusalWindows;
  struct Seen {
    int badgeAtOpen = -1, badgeAfterCollect = -1;
    int tabsByBar = -1, tabByKeys = -1;
    bool collected = false, claimed = false, previewSeen = false, blockerWhilePlaying = false, blockerAfter = true;
    int64_t gemsBeforeReset = -1, gemsAfterReset = -1, gemsAfterRefusal = -1;
    bool trackOpenAfterReset = false;
    int screenAtEnd = -1;
  } seen;
  const auto dump = [&trees](const char* label) {
    if (auto go = engine::GameObject::Find("CollectionScreen")) {
      trees += std::string("== ") + label + "\n" + engine::HierarchyDump::DescribeTree(*go);
    }
  };
  const std::string owned = CollectionUiSettings::OwnedKind();
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    auto screen = CollectionScreen::Instance();
    const auto& profile = GameData::Profile();
    if (step == 40) {
      if (!screen) {
        problems.push_back("screen 6 did not open");
        return;
      }
      seen.badgeAtOpen = ProfileBadgeCounts::Total(owned);
      dump("opened");
    }
    if (!screen || !profile) return;
    if (step == 140) {
      // Once: one record, one grid entry.
      seen.collected = profile->GetDefinitionList().GetNotes().Entries().size() == 1 &&
                       profile->GetDefinitionList().GetNotes().Contains(1) && screen->grid &&
                       screen->grid->RowCount() == 1;
      seen.badgeAfterCollect = ProfileBadgeCounts::Total(owned);
      dump("collected");
    }
    if (step == 160) seen.tabsByBar = screen->CurrentTab();
    if (step == 170) {
      // The bumpers through the handler table: back to the track, then on again.
      auto registry = HandlerRegistry::Instance();
      registry->RaisePressed(InputSource::Keyboard, 0, 18, false);
      registry->RaiseReleased(InputSource::Keyboard, 0, 18);
      registry->RaisePressed(InputSource::Keyboard, 0, 20, false);
      registry->RaiseReleased(InputSource::Keyboard, 0, 20);
      seen.tabByKeys = screen->CurrentTab();
      // A stage that pays is made claimable and claimed through the info panel's action.
      if (auto stage = RuleState::GetAchievementTracks().FindStage("wins1")) {
        stage->SetClaimable(true);
        seen.claimed = screen->ClaimAchievement(stage) && !screen->ClaimAchievement(stage);
      }
    }
    // The first frame the move plays.
    if (step > 220 && step < 400 && screen->IsPreviewRunning() && !seen.previewSeen) {
      seen.previewSeen = true;
      seen.blockerWhilePlaying = ScreenManager::Instance().BlockerShown();
      dump("preview");
    }
    if (step == 400) {
      seen.blockerAfter = ScreenManager::Instance().BlockerShown() || screen->IsPreviewBusy();
      screen->SelectTab(CollectionTab::kRewardTrack);
      seen.gemsBeforeReset = profile->GetGems();
    }
    if (step == 500) {
      seen.gemsAfterReset = profile->GetGems();
      seen.trackOpenAfterReset = !profile->GetDefinitionList().GetNotes().Contains(1);
      dump("reset");
      profile->SetGems(5, 0);
      if (auto hub = HubScreen::Instance()) hub->RefreshCurrencies();
    }
    if (step == 560) {
      for (const WindowRef& window : WindowManager::Instance().OpenWindows()) {
        if (auto* base = dynamic_cast<WindowBase*>(window.get())) refusalWindows += base->DumpState() + "\n";
      }
    }
    if (step == 600) {
      seen.gemsAfterRefusal = profile->GetGems();
      WindowManager::Instance().CloseAll();
    }
  });
  const auto end = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2, "walk end", [&] {
    if (engine::Time::frameCount() != at + 690) return;
    seen.screenAtEnd = SceneLoader::CurrentScreenId();
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  engine::FramePhases::Remove(end);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_TRUE(seen.collected);
  EXPECT_EQ(seen.tabsByBar, CollectionTab::kAchievements);
  EXPECT_EQ(seen.tabByKeys, CollectionTab::kAchievements);
  EXPECT_TRUE(seen.claimed);
  EXPECT_TRUE(seen.blockerWhilePlaying);
  EXPECT_FALSE(seen.blockerAfter);
  EXPECT_EQ(seen.gemsAfterReset, seen.gemsBeforeReset - 10);
  EXPECT_TRUE(seen.trackOpenAfterReset);
  EXPECT_EQ(seen.gemsAfterRefusal, 5);
  // Refused, the player is told what was missing, in a dialog of its own.
  EXPECT_NE(refusalWindows.find("Not enough"), std::string::npos) << refusalWindows;
  EXPECT_NE(refusalWindows.find("You do not have enough gems for this."), std::string::npos) << refusalWindows;
  for (const std::string& path : {question, refusal}) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = engine::render::DecodePng(bytes, &error);
    ASSERT_TRUE(image) << path << ": " << error;
    riposte::testing::ExpectPictureLooksLikeGolden(
        *image, path == question ? "tests/screens/golden/collection_reset_question.png"
                                 : "tests/screens/golden/collection_reset_refused.png");
  }
  EXPECT_EQ(seen.screenAtEnd, 2);
  EXPECT_LT(seen.badgeAfterCollect, seen.badgeAtOpen);
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / kGolden).string(), trees));
  }
  EXPECT_EQ(trees, riposte::testing::ReadSourceFile(kGolden));
}

}  // namespace
}  // namespace riposte::app
