// The local versus path in the runner on the manual clock, over the shipped data, through the
// event system: the hub's menu opens the selection; with the keyboard as the one controller,
// player one moves to the veteran and readies, the turn passes to player two, whose cursor moves
// to the locked champion (refused), back to the grunt, and readies; once the dimming has ended the
// two fighters meet on the fight screen. The fight plays to its result, whose continue leads back
// to the hub with window 19 rolling the set-up's prize table over the selection, open again. The selection's trees at fixed steps
// read as their golden; the selection and window 19 look as their golden pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/runner.h"
#include "app/runner_options.h"
#include "app/screen_fights.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_manager.h"
#include "fight_view/fight_screen_presenter.h"
#include "fight_view/result_panels.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/event_system.h"
#include "rules/game_rules.h"
#include "screens/lists/versus_entry.h"
#include "screens/prize_roll_window.h"
#include "screens/prize_table.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

constexpr long long kVersusWalkHubFrame = 400;
// Bounds of the fight and of what follows it; the steps wait on conditions within them.
constexpr long long kFightFrames = 4000;
constexpr long long kWindowFrames = 600;
// Window 19 has opened and settled over the hub.
constexpr long long kWindowShown = 90;
constexpr const char* kTreeGolden = "tests/screens/golden/versus_walk_tree.txt";
constexpr const char* kSelectionGolden = "tests/app/golden/versus_selection.png";
constexpr const char* kWindowGolden = "tests/app/golden/window_19_after_versus.png";
constexpr const char* kPrizeWindow = "UiRoot/WindowLayer/Windows/PrizeRollWindow(Clone)";

using testing::AnyInputLayerBlocked;
using testing::ClickOn;
using testing::Tap;

// The frame's picture as a player sees it; a text drawn too faintly to read is a problem.
std::string VersusWalkPicture(std::vector<std::string>& problems) {
  std::string error;
  std::string bytes = engine::ScreenCapture::EncodeFrame(&error);
  if (bytes.empty()) problems.push_back("no picture: " + error);
  for (const auto& t : engine::ScreenCapture::lastTexts()) {
    if (t.pixels > 0 && t.contrast < 4.5) problems.push_back("faint text " + t.path + " \"" + t.text + "\"");
  }
  return bytes;
}

// A press and release on the object through the event system, as the runner's clicks do.
class Clicker {
 public:
  bool Press(const engine::Ref<engine::GameObject>& go) {
    engine::Vector2 p;
    if (!go || !engine::PointerSimulator::ScreenPointOf(go, p)) return false;
    engine::InputDriver::SetMousePosition(p.x, p.y);
    engine::InputDriver::SetMouseButton(0, true);
    held_ = true;
    return true;
  }
  // Lets go the frame after a press.
  void Step() {
    if (!held_) return;
    if (++frames_ < 2) return;
    engine::InputDriver::SetMouseButton(0, false);
    held_ = false;
    frames_ = 0;
  }
  bool Held() const { return held_; }

 private:
  bool held_ = false;
  int frames_ = 0;
};

class VersusWalkTest : public testing::RunnerWalkTest {};

TEST_F(VersusWalkTest, TheMenuOpensTheSelectionBothReadyTheFightAndWindow19AfterIt) {
  StartWalkClock();
  const long long at = kVersusWalkHubFrame;
  RunnerOptions options = WalkOptions();
  options.max_frames = at + 300 + kFightFrames + kWindowFrames;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry4", at + 30)};
  // The directions repeat no sooner than the registry's repeat time: the taps stand apart.
  using engine::KeyCode;
  options.key_actions = {Tap(KeyCode::RightArrow, at + 60), Tap(KeyCode::Return, at + 90),
                         Tap(KeyCode::RightArrow, at + 120), Tap(KeyCode::RightArrow, at + 150),
                         Tap(KeyCode::Return, at + 180),     Tap(KeyCode::LeftArrow, at + 210),
                         Tap(KeyCode::LeftArrow, at + 240),  Tap(KeyCode::Return, at + 270)};

  std::string trees;
  std::vector<std::string> problems;
  struct Seen {
    bool opened = false, handedOver = false, lockedRefused = false, bothReady = false;
    std::string fighters[2];
    long long fightAt = -1, resultAt = -1, leftAt = -1, windowAt = -1;
    int screenInFight = -1;
    bool selectionGone = false, windowShown = false, selectionBack = false, layersAtEnd = true;
    std::vector<std::string> prizes;
  } seen;
  std::string selectionPicture, windowPicture;
  Clicker clicker;
  const auto dump = [&trees](const char* label) {
    if (auto go = engine::GameObject::Find(VersusEntry::kCanvas)) {
      trees += std::string("== ") + label + "\n" + engine::HierarchyDump::DescribeTree(*go);
    }
  };
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    clicker.Step();
    const engine::Ref<VersusFighterSelect> select = VersusEntry::Current();
    if (step == 50) {
      seen.opened = select && select->IsShown();
      dump("the selection opened");
    }
    if (step == 110 && select) {
      seen.handedOver = select->IsReady(0) && select->Turn() == 1 && select->CursorFighterId(0) == "veteran";
    }
    if (step == 200 && select) {
      seen.lockedRefused = !select->IsReady(1) && select->CursorFighterId(1) == "champion";
      dump("player one ready, player two on the locked champion");
      selectionPicture = VersusWalkPicture(problems);
    }
    if (step == 290 && select) {
      seen.bothReady = select->IsReady(0) && select->IsReady(1);
      seen.fighters[0] = select->CursorFighterId(0);
      seen.fighters[1] = select->CursorFighterId(1);
      dump("both ready, dimming");
    }
    if (step < 300) return;
    // The fight: entered once the dimming has ended, with the chosen fighters on its sides.
    if (seen.fightAt < 0 && SceneLoader::CurrentScreenId() == 5 && ScreenFightPresenter()) {
      seen.fightAt = step;
      seen.screenInFight = SceneLoader::CurrentScreenId();
      seen.selectionGone = !engine::GameObject::Find(VersusEntry::kCanvas);
      const FightSetupPtr& setup = GameRules::GetLastFight().setup;
      if (setup && !setup->playerList.empty() && !setup->opponents.empty()) {
        seen.fighters[0] = setup->playerList[0]->auxText;
        seen.fighters[1] = setup->opponents[0]->auxText;
      }
    }
    if (seen.fightAt >= 0 && seen.leftAt < 0) {
      FightScreenPresenter* presenter = ScreenFightPresenter();
      auto* panel = presenter ? dynamic_cast<VersusResultPanel*>(presenter->GetVersusResultPanel().get()) : nullptr;
      if (panel && seen.resultAt < 0) seen.resultAt = step;
      // As a person would: a press ends the count-up, the next one continues.
      const auto stats = panel ? panel->GetStatsPanel() : engine::Ref<ResultStatsPanel>();
      const auto next = stats ? stats->nextButton : engine::Ref<engine::Button>();
      if (next && next->isActiveAndEnabled() && !clicker.Held() && (step - seen.resultAt) % 40 == 39) {
        clicker.Press(next->gameObject());
      }
      if (seen.resultAt >= 0 && SceneLoader::CurrentScreenId() != 5) seen.leftAt = step;
    }
    if (seen.leftAt >= 0 && seen.windowAt < 0) {
      if (auto go = engine::GameObject::Find(kPrizeWindow); go && go->activeInHierarchy()) seen.windowAt = step;
    }
    if (seen.windowAt >= 0 && step == seen.windowAt + kWindowShown) {
      auto window = engine::GameObject::Find(kPrizeWindow);
      auto prize = window ? window->GetComponent<PrizeRollWindow>() : engine::Ref<PrizeRollWindow>();
      seen.windowShown = prize && prize->state() == PrizeRollWindow::kOpen;
      seen.selectionBack = VersusEntry::Current() && VersusEntry::Current()->IsShown();
      if (prize) {
        for (const PrizeEntry& entry : prize->entries()) seen.prizes.push_back(entry.id);
      }
      windowPicture = VersusWalkPicture(problems);
      engine::Application::Quit();
    }
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  seen.layersAtEnd = AnyInputLayerBlocked();

  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_TRUE(seen.opened);
  EXPECT_TRUE(seen.handedOver);
  EXPECT_TRUE(seen.lockedRefused);
  EXPECT_TRUE(seen.bothReady);
  ASSERT_GE(seen.fightAt, 0) << "the fight never started";
  // Player two readied at 270; the dimming lasts a second.
  EXPECT_GT(seen.fightAt, 270 + 60) << "the fight starts when the dimming has ended";
  EXPECT_EQ(seen.fighters[0], "veteran");
  EXPECT_EQ(seen.fighters[1], "grunt");
  EXPECT_TRUE(seen.selectionGone) << "the selection goes with the hub's scene";
  ASSERT_GE(seen.resultAt, 0) << "the fight had no result within its bound";
  ASSERT_GE(seen.leftAt, 0) << "the result was never left";
  ASSERT_GE(seen.windowAt, 0) << "window 19 did not open after the fight";
  EXPECT_TRUE(seen.windowShown);
  EXPECT_TRUE(seen.selectionBack) << "the players are back at their selection, under window 19";
  EXPECT_EQ(seen.prizes, (std::vector<std::string>{"versus_purse", "versus_gems"})) << "the versus set-up's table";
  EXPECT_FALSE(seen.layersAtEnd);
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / kTreeGolden).string(), trees));
  }
  EXPECT_EQ(trees, riposte::testing::ReadSourceFile(kTreeGolden));
  for (const auto& [bytes, golden] : {std::pair{&selectionPicture, kSelectionGolden}, std::pair{&windowPicture, kWindowGolden}}) {
    std::string error;
    auto shown = engine::render::DecodePng(*bytes, &error);
    ASSERT_TRUE(shown) << golden << ": " << error;
    riposte::testing::ExpectPictureLooksLikeGolden(*shown, golden);
  }
}

}  // namespace
}  // namespace riposte::app
