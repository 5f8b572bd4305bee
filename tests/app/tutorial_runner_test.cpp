// The built-in tutorial as a new player meets it in the runner: a fresh profile is greeted in a
// dialog over the hub, the hub dims and the pointer shows the fight button, a press on it opens
// the pre-fight question, and its answer raises the tutorial's progress, so a second start on
// the same home greets nobody; the fight it starts plays on the fight screen and comes back to
// the hub, where the reward ends the tutorial, also after a restart; in the fight a touch off the
// controls makes the stick glow until three attacks were followed up. Presses go through the
// runner's pointer input; the screen is checked by its pictures, the scripts by the object tree
// against golden text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/runner_options.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/input.h"
#include "platform/render/png_codec.h"
#include "tests/support/golden_picture.h"
#include "quests/script_runtime.h"
#include "quests/script_trace.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

constexpr long long kGreetingFrame = 400;
constexpr long long kAskedFrame = kGreetingFrame + 60;
constexpr const char* kDialogButton = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/SecondButton";
constexpr const char* kTutorialRunnerFightButton = "HubCanvas/Hub/Fight";
// How long the versus panel holds a fight's start (its events come after 2.2 s).
constexpr long long kVersusFrames = 140;
// The first fight, both sides under the fight AI, has ended and shows its result panel by then.
constexpr long long kResultFrame = 11800;
constexpr const char* kContinueButton = "FightScreenRoot/ResultPanel(Clone)/Content/StatsPanel(Clone)/Buttons/Continue";
constexpr const char* kRewardButton = "UiRoot/WindowLayer/Windows/PagedDialogWindow(Clone)/FirstButton";
constexpr const char* kTutorialRunnerPauseButton =
    "FightScreenRoot/FightScreen/RoundTimer(Clone)/PauseButton";
constexpr const char* kQuitButton = "FightScreenRoot/FightScreen/PausePanel(Clone)/Panel/Leave";
constexpr const char* kTutorialRunnerLeaveConfirm =
    "UiRoot/WindowLayer/Windows/NoticeWindow(Clone)/FirstButton";
// The first fight's play starts (the versus panel lets go) at about this frame; the player's
// fighter has followed up three attacks well before the hint's 20 seconds are over.
constexpr long long kPlayStartFrame = 575 + kVersusFrames;
constexpr long long kFollowedUpFrame = 1400 + kVersusFrames;

class TutorialRunnerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Fresh();
  }
  void TearDown() override {
    engine::FramePhases::Remove(tick_);
    EngineTest::TearDown();
  }
  static void Fresh() {
    testing::ResetStartupForFreshProcess();
    ScreenManager::ResetInstance();
  }
  std::string Run(RunnerOptions options) {
    engine::FramePhases::Remove(tick_);
    tick_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 0, "tutorial test clock",
                                     [this] { clock().Advance(1.0 / 60.0); });
    options.paced = false;
    options.home_dir = (tempDir() / "home").string();
    std::set<long long> shots;
    for (const ScreenshotRequest& shot : options.screenshots) {
      if (shot.frame > 0) shots.insert(shot.frame);
    }
    const riposte::testing::ScreenshotTextOverlaps overlaps(shots);
    int code = 0;
    std::string text = testing::RunWithOutput(options, code);
    EXPECT_EQ(code, 0);
    overlaps.Report("the tutorial's pictures");
    return text;
  }
  static void Click(RunnerOptions& options, const char* path, long long frame) {
    PointerAction click;
    click.kind = PointerAction::Kind::ClickOn;
    click.path = path;
    click.frame = frame;
    options.pointer_actions.push_back(click);
  }
  // The greeting answered, the hub's fight button pressed and the pre-fight question answered yes.
  static void AnswerUpToTheFight(RunnerOptions& options) {
    Click(options, kDialogButton, kGreetingFrame + 10);
    Click(options, kTutorialRunnerFightButton, kGreetingFrame + 40);
    Click(options, kDialogButton, kAskedFrame + 10);
  }
  // The lines of the tree dump that show what the tutorial put on the screen.
  static std::string TutorialLines(const std::string& text) {
    const std::size_t dump = text.find("object tree at frame");
    if (dump == std::string::npos) return "no tree dump\n";
    std::istringstream in(text.substr(dump));
    std::string out;
    std::string line;
    for (const char* marker :
         {"ScriptRuntime {", "UiOverlay {", "PointerBob", "DialogWindow {", "1234 [active]", "NamedElement", "FightScene {"}) {
      in.clear();
      in.seekg(0);
      while (std::getline(in, line)) {
        if (line.find(marker) == std::string::npos) continue;
        // The object's name and state, without its layout.
        const std::size_t rect = line.find(" RectTransform {");
        const std::size_t after = rect == std::string::npos ? std::string::npos : line.find("}, ", rect);
        if (after != std::string::npos) line = line.substr(0, rect) + " " + line.substr(after + 3);
        // A live value's digits follow the clock's second ticks; its form is what is checked.
        if (const std::size_t text = line.find("text=\""); line.find("1234 [active]") != std::string::npos &&
                                                            text != std::string::npos) {
          for (std::size_t i = text + 6; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] >= '0' && line[i] <= '9') line[i] = '#';
          }
        }
        out += line + "\n";
      }
    }
    return out;
  }
  // The scripts' stage and step starts and finishes logged during the run, one a line.
  std::string StepLog() {
    std::string out;
    for (const auto& entry : log().entries()) {
      for (const char* lead : {"Stage start: ", "Stage finished: ", "Step start: ", "Step finish: "}) {
        if (entry.message.rfind(lead, 0) == 0) out += entry.message + "\n";
      }
    }
    return out;
  }
  // Whether a file of the saved home holds the text.
  bool SavedProfileHolds(const std::string& text) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tempDir() / "home")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The golden text; RIPOSTE_UPDATE_GOLDEN=1 writes the actual one there first.
  static std::string Golden(const char* name, const std::string& actual) {
    const std::filesystem::path path = riposte::testing::SourceRoot() / "tests" / "quests" / "golden" / name;
    if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
      std::ofstream(path, std::ios::binary) << actual;
    }
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  struct Picture {
    engine::render::RgbaImage image;
    std::array<int, 3> At(int x, int yFromTop) const {
      const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
      return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    }
    // The windows' title gold among the sampled pixels of the box.
    int GoldIn(int x0, int x1, int y0, int y1, int step) const {
      int gold = 0;
      for (int x = x0; x < x1; x += step) {
        for (int y = y0; y < y1; y += step) {
          const auto p = At(x, y);
          if (p[0] > 200 && p[1] > 150 && p[2] < 140) ++gold;
        }
      }
      return gold;
    }
  };
  static std::optional<Picture> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = engine::render::DecodePng(bytes, &error);
    EXPECT_TRUE(image) << error;
    if (!image) return std::nullopt;
    return Picture{*image};
  }

  engine::FramePhases::Id tick_ = 0;
};

TEST_F(TutorialRunnerTest, AFreshProfileIsGreetedThenShownTheFightButtonOnTheDimmedHub) {
  RunnerOptions options;
  const long long pointed = kGreetingFrame + 40;
  options.max_frames = pointed + 2;
  options.dump_tree_frame = pointed;
  const std::string greeting = (tempDir() / "greeting.png").string();
  const std::string hub = (tempDir() / "pointer.png").string();
  options.screenshots.push_back({kGreetingFrame, greeting});
  options.screenshots.push_back({pointed, hub});
  Click(options, kDialogButton, kGreetingFrame + 10);
  const std::string text = Run(options);
  EXPECT_EQ(TutorialLines(text), Golden("tutorial_pointer_tree.txt", TutorialLines(text))) << text.substr(0, 4000);

  // The greeting: its whole title in the window's gold over the window's panel.
  auto first = Read(greeting);
  ASSERT_TRUE(first);
  EXPECT_GT(first->GoldIn(100, 1100, 120, 260, 4), 200);
  // The whole title on one line of the window's title size: its gold runs from its first word
  // to its last, no taller than a line.
  int left = 1280, right = 0, top = 720, bottom = 0;
  for (int x = 0; x < 1280; ++x) {
    for (int y = 100; y < 300; ++y) {
      const auto p = first->At(x, y);
      if (p[0] > 200 && p[1] > 150 && p[2] < 140) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_LT(left, 330);
  EXPECT_GT(right, 950);
  EXPECT_LT(bottom - top, 80);

  // The hub under the dimming: the header is darker than the hub draws it, the fight button keeps
  // its red above the dimming and the pointer's yellow is just above the button.
  auto second = Read(hub);
  ASSERT_TRUE(second);
  const auto header = second->At(600, 5);
  EXPECT_LT(header[0] + header[1] + header[2], (25 + 33 + 56) * 6 / 10);
  const auto button = second->At(640, 560);
  // The art set's red button picture, undimmed.
  EXPECT_GT(button[0], 140);
  EXPECT_LT(button[1], 90);
  const auto pointer = second->At(640, 440);
  EXPECT_GT(pointer[0], 200);
  EXPECT_GT(pointer[1], 180);
  EXPECT_LT(pointer[2], 120);
}

TEST_F(TutorialRunnerTest, AnsweringThePreFightQuestionRaisesTheProgressSoASecondStartGreetsNobody) {
  RunnerOptions options;
  options.max_frames = kAskedFrame + 40;
  options.dump_tree_frame = kAskedFrame;
  AnswerUpToTheFight(options);
  const std::string text = Run(options);
  EXPECT_EQ(TutorialLines(text), Golden("tutorial_prefight_tree.txt", TutorialLines(text))) << text.substr(0, 4000);

  // The saved profile holds the raised progress.
  EXPECT_TRUE(SavedProfileHolds("tutorial=\"first\"")) << "no saved profile holds the tutorial's progress";

  // Started again on the same home: no greeting.
  Fresh();
  RunnerOptions again;
  again.max_frames = kGreetingFrame + 2;
  again.dump_tree_frame = kGreetingFrame;
  const std::string second = Run(again);
  const std::size_t dump = second.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_EQ(second.find("DialogWindow(Clone)", dump), std::string::npos);
  EXPECT_NE(second.find("ScriptRuntime {queue=[] stage= step=}", dump), std::string::npos);
}

TEST_F(TutorialRunnerTest, TheFirstFightsResultShowsTheRewardOnTheHubAndAGameStartedAgainShowsItUntilCollected) {
  ScriptTrace::SetStageTrace(true);
  ScriptTrace::SetStepTrace(true);
  RunnerOptions options;
  const long long rewarded = kResultFrame + 150;
  options.max_frames = rewarded + 2;
  options.dump_tree_frame = rewarded;
  // Nobody touches the arena: the hint still runs in the fight and the reward still comes.
  AnswerUpToTheFight(options);
  Click(options, kContinueButton, kResultFrame);
  const std::string reward = (tempDir() / "reward.png").string();
  options.screenshots.push_back({rewarded, reward});
  const std::string text = Run(options);
  EXPECT_EQ(TutorialLines(text), Golden("tutorial_reward_tree.txt", TutorialLines(text))) << text.substr(0, 4000);
  EXPECT_EQ(StepLog(), Golden("tutorial_step_log.txt", StepLog()));
  // Not collected yet: the tutorial still stands at its first fight.
  EXPECT_TRUE(SavedProfileHolds("tutorial=\"first\""));

  // The reward over the hub: the title's gold and the countdown's, on the dialog's panel.
  auto picture = Read(reward);
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->GoldIn(300, 1000, 100, 450, 4), 150);

  // Started again before the reward was collected: it comes back, and its button ends the
  // tutorial.
  Fresh();
  log().Clear();
  RunnerOptions again;
  again.max_frames = kGreetingFrame + 40;
  again.dump_tree_frame = kGreetingFrame;
  Click(again, kRewardButton, kGreetingFrame + 10);
  const std::string resumed = Run(again);
  EXPECT_EQ(TutorialLines(resumed), Golden("tutorial_resumed_tree.txt", TutorialLines(resumed)))
      << resumed.substr(0, 4000);
  EXPECT_EQ(StepLog(), Golden("tutorial_resumed_step_log.txt", StepLog()));
  EXPECT_TRUE(SavedProfileHolds("tutorial=\"done\""));
  // Its collect paid the gift it announces, once: the lost fight's 510 coins and the 100.
  EXPECT_TRUE(SavedProfileHolds("coins=\"610\""));
}

// From a fresh home to the hub in one run: the greeting, the pointer with its words, the fight,
// its result and the reward's collect; the saved coins rise by the gift the reward announces,
// and the hub's counter shows them.
TEST_F(TutorialRunnerTest, TheTutorialWalkedToItsEndPaysTheAnnouncedGiftOnceAndTheHubShowsIt) {
  RunnerOptions options;
  const long long rewarded = kResultFrame + 150;
  const long long collected = rewarded + 40;
  options.max_frames = collected + 30;
  options.dump_tree_frame = collected + 20;
  AnswerUpToTheFight(options);
  Click(options, kContinueButton, kResultFrame);
  Click(options, kRewardButton, collected);
  const std::string pointer = (tempDir() / "pointer.png").string();
  const std::string reward = (tempDir() / "reward.png").string();
  options.screenshots.push_back({kGreetingFrame + 30, pointer});
  options.screenshots.push_back({rewarded, reward});
  const std::string text = Run(options);
  EXPECT_TRUE(SavedProfileHolds("tutorial=\"done\""));
  EXPECT_TRUE(SavedProfileHolds("coins=\"610\"")) << "510 after the lost fight, and the gift of 100";
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_NE(text.find("text=\"610\"", dump), std::string::npos) << "the hub's coin counter";
  EXPECT_EQ(text.find("PagedDialogWindow(Clone)", dump), std::string::npos);

  // The pointer's words beside it, gold on their dark plate, right of the marker.
  auto hub = Read(pointer);
  ASSERT_TRUE(hub);
  EXPECT_GT(hub->GoldIn(700, 1040, 400, 480, 2), 80) << "the words beside the pointer";
  // The reward's window: the guide's picture on its left half, the text's gold on its right.
  auto window = Read(reward);
  ASSERT_TRUE(window);
  int skin = 0;
  for (int x = 300; x < 640; x += 2) {
    for (int y = 200; y < 560; y += 2) {
      const auto p = window->At(x, y);
      if (p[0] > 200 && p[1] > 160 && p[1] < 215 && p[2] > 120 && p[2] < 180) ++skin;
    }
  }
  EXPECT_GT(skin, 100) << "the guide's face";
  EXPECT_GT(window->GoldIn(640, 1000, 250, 480, 4), 100);
}

// In the first fight the start of play starts the attack hint, with no touch needed: a gold ring
// glows around the stick while the fight goes on, and once the player's fighter has followed up
// three attacks it is gone and the tutorial's first stage is over, long before the hint's time
// would end it. The stick, and its ring, come into view with the fighters, not before.
TEST_F(TutorialRunnerTest, InTheFirstFightTheStickGlowsUntilThreeAttacksWereFollowedUp) {
  RunnerOptions options;
  // Play starts when the versus panel lets go; the fighters stand in the arena once the round's
  // banners are over, and the stick with them. The ring pulses: bright at this frame.
  const long long glowing = kPlayStartFrame + 175;
  options.max_frames = kFollowedUpFrame + 2;
  options.dump_tree_frame = kFollowedUpFrame;
  AnswerUpToTheFight(options);
  // The clicks make the first fight the person's: the person follows the hint with punches.
  for (long long frame = glowing + 25; frame < glowing + 265; frame += 60) {
    options.key_actions.push_back({static_cast<int>(engine::KeyCode::Return), frame, frame});
  }
  const std::string before = (tempDir() / "before.png").string();
  const std::string hint = (tempDir() / "hint.png").string();
  const std::string after = (tempDir() / "after.png").string();
  const std::string waiting = (tempDir() / "waiting.png").string();
  options.screenshots.push_back({kPlayStartFrame - 15, before});
  options.screenshots.push_back({kPlayStartFrame + 20, waiting});
  options.screenshots.push_back({glowing, hint});
  options.screenshots.push_back({kFollowedUpFrame, after});
  const std::string text = Run(options);

  // The ring's gold around the stick (bottom left), outside the stick's own disc.
  const auto ringGold = [](const Picture& picture) {
    int gold = 0;
    for (int x = 20; x < 230; x += 2) {
      for (int y = 490; y < 700; y += 2) {
        const int dx = x - 124, dy = y - 595;
        if (dx * dx + dy * dy < 56 * 56) continue;
        const auto p = picture.At(x, y);
        if (p[0] > 180 && p[1] > 140 && p[2] < 90) ++gold;
      }
    }
    return gold;
  };
  auto first = Read(before);
  auto second = Read(hint);
  auto third = Read(after);
  auto early = Read(waiting);
  ASSERT_TRUE(first && second && third && early);
  EXPECT_LT(ringGold(*first), 5);
  EXPECT_LT(ringGold(*early), 5) << "the ring glows over an arena without fighters";
  EXPECT_GT(ringGold(*second), 200);
  EXPECT_LT(ringGold(*third), 5);
  // Still fighting: the round timer's plate is up, and the tutorial's first stage has ended.
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_NE(text.find("RoundTimer(Clone) [active]", dump), std::string::npos);
  EXPECT_NE(text.find("ScriptRuntime {queue=[] stage= step=}", dump), std::string::npos);
}

// The console's fight-hint stage started in a fight entered from the hub: the count hint puts its
// gold ring around both attack buttons (bottom right) while the fight goes on, and around none of
// the other buttons.
TEST_F(TutorialRunnerTest, TheCountHintRingsBothAttackButtonsInAFightFromTheHub) {
  RunnerOptions options;
  options.skip_tutorial = true;
  const long long started = kGreetingFrame + kVersusFrames + 300;
  options.max_frames = started + 12;
  options.dump_tree_frame = started + 10;
  Click(options, kTutorialRunnerFightButton, kGreetingFrame);
  const std::string before = (tempDir() / "before.png").string();
  const std::string during = (tempDir() / "during.png").string();
  options.screenshots.push_back({started - 5, before});
  options.screenshots.push_back({started + 10, during});
  long long frame = 0;
  const auto starter = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "fight hint starter", [&] {
    if (++frame != started) return;
    ASSERT_TRUE(ScriptRuntime::Instance().StartByName("profile_fight_hints", true));
    ScriptRuntime::Instance().RunPending();
  });
  const std::string text = Run(options);
  engine::FramePhases::Remove(starter);
  // Still fighting, with the count hint running.
  EXPECT_NE(text.find("RoundTimer(Clone) [active]"), std::string::npos);
  EXPECT_NE(text.find("HintImage [active]"), std::string::npos) << text.substr(0, 2000);

  // Gold of the rings: the left of the first attack button's, the right of the second's, none
  // around the third button or the stick.
  const auto gold = [](const Picture& picture, int x0, int x1) {
    int count = 0;
    for (int x = x0; x < x1; ++x) {
      for (int y = 600; y < 720; ++y) {
        const auto p = picture.At(x, y);
        if (p[0] > 180 && p[1] > 140 && p[2] < 90) ++count;
      }
    }
    return count;
  };
  auto first = Read(before);
  auto second = Read(during);
  ASSERT_TRUE(first && second);
  EXPECT_LT(gold(*first, 940, 1280), 5);
  EXPECT_GT(gold(*second, 955, 1000), 100) << "the first button's ring";
  EXPECT_GT(gold(*second, 1070, 1100), 100) << "the second button's ring";
  EXPECT_LT(gold(*second, 1110, 1280), 5) << "no ring on the other buttons";
  EXPECT_LT(gold(*second, 0, 320), 5) << "the count hint leaves the stick as it is";
}

// Without the tutorial the hub's own fight button enters the first set-up: the fight plays on the
// fight screen, its result panel's continue comes back to the hub, and the reward is saved.
TEST_F(TutorialRunnerTest, TheHubsFightButtonPlaysTheFightOnTheFightScreenAndComesBackWithItsReward) {
  RunnerOptions options;
  options.skip_tutorial = true;
  const long long fighting = kGreetingFrame + 300;
  const long long back = kResultFrame + 100;
  options.max_frames = back + 2;
  Click(options, kTutorialRunnerFightButton, kGreetingFrame);
  Click(options, kContinueButton, kResultFrame);
  const std::string fight = (tempDir() / "fight.png").string();
  const std::string result = (tempDir() / "result.png").string();
  const std::string hub = (tempDir() / "hub.png").string();
  options.screenshots.push_back({fighting, fight});
  options.screenshots.push_back({kResultFrame - 10, result});
  options.screenshots.push_back({back, hub});
  Run(options);

  // The fight screen: the arena's sky over the whole width, both health bars full and green.
  auto arena = Read(fight);
  ASSERT_TRUE(arena);
  for (int x : {100, 640, 1180}) {
    const auto sky = arena->At(x, 200);
    EXPECT_GT(sky[2], sky[0] + 40) << x;
  }
  for (int x : {300, 970}) {
    const auto bar = arena->At(x, 57);
    EXPECT_GT(bar[1], 120) << x;
    EXPECT_LT(bar[0], 100) << x;
  }

  // Its result: a dark panel in the middle with the green continue button.
  auto panel = Read(result);
  ASSERT_TRUE(panel);
  const auto middle = panel->At(640, 400);
  EXPECT_LT(middle[0] + middle[1] + middle[2], 200);
  // The button stands under the rows, however many rows the fight earned.
  int green = 0;
  for (int y = 300; y < 560; ++y) {
    const auto button = panel->At(558, y);
    if (button[1] > button[0] + 40) ++green;
  }
  EXPECT_GT(green, 20) << "no continue button under the rows";

  // Back on the hub: its header and the red fight button, not dimmed.
  auto after = Read(hub);
  ASSERT_TRUE(after);
  const auto header = after->At(600, 5);
  EXPECT_GT(header[2], 40);
  EXPECT_GT(header[2], header[0]);
  const auto fightButton = after->At(540, 500);  // beside its caption
  EXPECT_GT(fightButton[0], 140);  // the art set's red button picture
  EXPECT_LT(fightButton[1], 90);
  // The rules applied the result: the first fight of seed 1 is lost, the 10 coins of a loss are
  // saved over the fresh profile's 500 and its record is opened, not completed.
  EXPECT_TRUE(SavedProfileHolds("coins=\"510\""));
  EXPECT_TRUE(SavedProfileHolds("name=\"campaign|first|f1\" opened=\"1\" completed=\"0\""));
}

// The hub's fight opens with the versus panel over everything, the player's name on the left
// plate and the opponent's on the right, the computer's mark over it; once its second event
// has started the fight, the panel is gone and the fight screen shows.
TEST_F(TutorialRunnerTest, TheHubsFightOpensWithTheVersusPanelThenLeavesTheFightScreen) {
  RunnerOptions options;
  options.skip_tutorial = true;
  const long long versus = kGreetingFrame + 50;
  const long long fighting = kGreetingFrame + 300;
  options.max_frames = fighting + 2;
  Click(options, kTutorialRunnerFightButton, kGreetingFrame);
  const std::string shown = (tempDir() / "versus.png").string();
  const std::string after = (tempDir() / "after.png").string();
  options.screenshots.push_back({versus, shown});
  options.screenshots.push_back({fighting, after});
  options.dump_tree_frame = versus;
  const std::string text = Run(options);

  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos);
  const std::size_t panel = text.find("FightVersusPanel(Clone) [active]", dump);
  ASSERT_NE(panel, std::string::npos);
  EXPECT_NE(text.find("alias=fight.player_name", panel), std::string::npos);
  EXPECT_NE(text.find("text=\"Grunt\"", panel), std::string::npos);
  EXPECT_NE(text.find("ComputerMark [active]", panel), std::string::npos);

  auto picture = Read(shown);
  ASSERT_TRUE(picture);
  const auto left = picture->At(160, 330);
  EXPECT_GT(left[2], left[0] + 80);
  const auto right = picture->At(1120, 330);
  EXPECT_GT(right[0], right[2] + 80);
  EXPECT_GT(picture->GoldIn(570, 710, 310, 400, 2), 40);
  const auto shade = picture->At(640, 600);
  EXPECT_LT(shade[0] + shade[1] + shade[2], 60);
  // As a player sees it: both plates, no empty badge over "You".
  std::string error;
  const auto whole = riposte::testing::ReadPicture(shown, &error);
  ASSERT_TRUE(whole) << error;
  riposte::testing::ExpectPictureLooksLikeGolden(*whole, "tests/app/golden/versus_panel.png");

  // The fight screen: the arena's sky, no shade over it.
  auto fight = Read(after);
  ASSERT_TRUE(fight);
  const auto sky = fight->At(640, 200);
  EXPECT_GT(sky[2], sky[0] + 40);
}

// A fight of the definitions on the fight screen: the pause button opens the pause panel over
// the fight (the tree and the picture show it), its resume goes on and the fight ends.
TEST_F(TutorialRunnerTest, ThePauseButtonOfARunnersFightShowsThePausePanel) {
  RunnerOptions options;
  options.fight_key = "campaign|first|f1";
  Click(options, kTutorialRunnerPauseButton, 500);
  Click(options, "FightScreenRoot/FightScreen/PausePanel(Clone)/Panel/Resume", 560);
  options.dump_tree_frame = 530;
  const std::string paused = (tempDir() / "paused.png").string();
  options.screenshots.push_back({530, paused});
  const std::string text = Run(options);

  const std::size_t dump = text.find("fight screen at frame 530");
  ASSERT_NE(dump, std::string::npos);
  const std::size_t panel = text.find("PausePanel(Clone) [active]", dump);
  ASSERT_NE(panel, std::string::npos);
  EXPECT_NE(text.find("text=\"Resume\"", panel), std::string::npos);
  EXPECT_NE(text.find("fight campaign|first|f1 seed 1: winner"), std::string::npos) << "resumed to its end";

  // The panel's dark face in the middle, its green buttons, the fight dimmed around it.
  auto picture = Read(paused);
  ASSERT_TRUE(picture);
  const auto face = picture->At(640, 220);
  EXPECT_LT(face[0] + face[1] + face[2], 200);
  const auto resume = picture->At(572, 388);
  EXPECT_GT(resume[1], resume[0] + 40);
}

// The pause panel's quit asks first; confirmed, the fight counts as lost: the player is back on
// the hub with nothing won, the energy its start spent stays spent, and the loss is booked in the
// fight's record and in the counted losses.
TEST_F(TutorialRunnerTest, QuittingAFightFromThePausePanelAsksThenReturnsToTheHubWithNothingWon) {
  RunnerOptions options;
  options.skip_tutorial = true;
  // The fight is on once its versus panel has gone.
  const long long paused = 700 + kVersusFrames;
  options.max_frames = paused + 182;
  Click(options, kTutorialRunnerFightButton, kGreetingFrame);
  Click(options, kTutorialRunnerPauseButton, paused);
  Click(options, kQuitButton, paused + 40);
  Click(options, kTutorialRunnerLeaveConfirm, paused + 70);
  const std::string asked = (tempDir() / "asked.png").string();
  const std::string hub = (tempDir() / "left.png").string();
  options.screenshots.push_back({paused + 60, asked});
  options.screenshots.push_back({paused + 180, hub});
  options.dump_tree_frame = paused + 180;
  const std::string text = Run(options);

  // The question: its gold title on the window's panel over the fight.
  auto question = Read(asked);
  ASSERT_TRUE(question);
  EXPECT_GT(question->GoldIn(450, 830, 60, 120, 2), 40);

  // The hub again, not dimmed, and no fight screen left behind.
  auto after = Read(hub);
  ASSERT_TRUE(after);
  const auto header = after->At(600, 5);
  EXPECT_GT(header[2], 40);
  const auto fightButton = after->At(540, 500);  // beside its caption
  EXPECT_GT(fightButton[0], 140);  // the art set's red button picture
  EXPECT_LT(fightButton[1], 90);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_EQ(text.find("FightScreenRoot", dump), std::string::npos);
  EXPECT_TRUE(SavedProfileHolds("coins=\"500\""));
  EXPECT_TRUE(SavedProfileHolds("energy=\"2\""));
  EXPECT_TRUE(SavedProfileHolds("name=\"campaign|first|f1\" opened=\"1\" completed=\"0\""));
  EXPECT_TRUE(SavedProfileHolds("<amount name=\"losses\" value=\"1\" />"));
}

}  // namespace
}  // namespace riposte::app
