// The fight as a person sees and touches it: real runs of the runner over the shipped data,
// their screenshots read back with the project's own decoder and looked at by colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/runner_options.h"
#include "core/base/file_paths.h"
#include "core/startup/app_root.h"
#include "core/startup/startup_tasks.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "profile/profile_service.h"
#include "support/engine_fixture.h"

namespace riposte::app {
namespace {

using engine::render::RgbaImage;
using Pixel = std::function<bool(const std::uint8_t*)>;

// The sides' body colours (see FighterDisplay::SideColor) and the health bar's, with room for
// the lines' blending into what is behind them.
bool PlayerBody(const std::uint8_t* p) { return p[2] > 170 && p[0] < 150 && p[2] - p[0] > 70; }
bool OpponentBody(const std::uint8_t* p) { return p[0] > 170 && p[2] < 140 && p[0] - p[1] > 90; }
bool HealthFill(const std::uint8_t* p) { return p[1] > 170 && p[0] < 120 && p[2] < 130; }
bool ActionButton(const std::uint8_t* p) { return p[0] > 170 && p[1] > 130 && p[2] < 120 && p[0] - p[2] > 80; }

struct Box {
  int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  long long sumX = 0;
  void Add(int x, int y) {
    ++count, sumX += x;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  double MeanX() const { return count ? static_cast<double>(sumX) / count : 0.0; }
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// The pixels of a kind inside [x0, x1) x [y0, y1) (rows from the top).
Box Find(const RgbaImage& image, const Pixel& kind, int x0, int y0, int x1, int y1) {
  Box box;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
      if (kind(image.at(x, y))) box.Add(x, y);
    }
  }
  return box;
}
Box Find(const RgbaImage& image, const Pixel& kind) { return Find(image, kind, 0, 0, image.width, image.height); }

std::optional<RgbaImage> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto image = engine::render::DecodePng(bytes, &error);
  EXPECT_TRUE(image) << path << ": " << error;
  return image;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FightPictureTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetStartup();
  }
  void FreshProcess() {
    engine::EngineHost::ResetForTests();
    engine::Time::SetClock(std::make_shared<engine::ManualClock>());
    ResetStartup();
  }
  static void ResetStartup() {
    Bootstrap::ResetForTests();
    AppRoot::ResetForTests();
    LoaderScreen::ResetForTests();
    StartupState::ResetForTests();
    ProfileService::ResetForTests();
    FilePaths::ResetForTests();
  }
  std::string Run(const RunnerOptions& options) {
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    if (!out) return {};
    EXPECT_EQ(RunGame(options, out), 0);
    std::rewind(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    std::fclose(out);
    return text;
  }
  RunnerOptions RulesFight(const std::string& home) {
    RunnerOptions options;
    options.home_dir = home;
    options.fight_key = "campaign|first|f1";
    options.seed = 1;
    return options;
  }
};

constexpr const char* kPauseButton = "FightScreenRoot/FightScreen/RoundTimer(Clone)/PauseButton";
constexpr const char* kResumeButton = "FightScreenRoot/FightScreen/PausePanel(Clone)/Panel/Resume";
// The start-up takes a little over 220 frames; at 1300 both fighters of seed 1 stand mid-round.
constexpr long long kMidRound = 1300;
constexpr long long kPause = 1340;
constexpr long long kResume = 1440;

// One fight played by a person, paused with the pause button and resumed with the panel's
// resume, and the same fight left to the AI: the round's and the pause panel's pictures and the
// two runs' checksums.
TEST_F(FightPictureTest, TheFightIsDrawnAsPlayedAndThePauseButtonPausesIt) {
  const std::filesystem::path dir = tempDir();
  RunnerOptions paused = RulesFight((dir / "paused").string());
  paused.checksums_path = (dir / "paused.txt").string();
  paused.screenshots = {{kPause + 20, (dir / "pause.png").string()}};
  paused.pointer_actions = {{PointerAction::Kind::ClickOn, kPause, 0, 0, 0, 0, kPauseButton},
                            {PointerAction::Kind::ClickOn, kResume, 0, 0, 0, 0, kResumeButton}};
  const std::string pausedText = Run(paused);
  ASSERT_NE(pausedText.find("fight campaign|first|f1 seed 1: winner "), std::string::npos) << pausedText;

  // The same fight left alone, both sides under the AI: the round's picture, and the checksums
  // the pause must have changed.
  FreshProcess();
  RunnerOptions plain = RulesFight((dir / "plain").string());
  plain.checksums_path = (dir / "plain.txt").string();
  plain.screenshots = {{kMidRound, (dir / "round.png").string()}};
  const std::string plainText = Run(plain);
  ASSERT_NE(plainText.find("fight campaign|first|f1 seed 1: winner "), std::string::npos) << plainText;

  auto round = Read(dir / "round.png");
  auto pause = Read(dir / "pause.png");
  ASSERT_TRUE(round && pause);
  const int w = round->width, h = round->height;

  // Two upright fighters, the player's left of the opponent's, standing on one floor line in
  // the lower part of the screen.
  // (Between the stick and the action buttons.)
  const Box player = Find(*round, PlayerBody, w / 5, h / 2, w - w / 5, h);
  const Box opponent = Find(*round, OpponentBody, w / 5, h / 2, w - w / 5, h);
  ASSERT_GT(player.count, 20);
  ASSERT_GT(opponent.count, 20);
  EXPECT_LT(player.MeanX(), opponent.MeanX());
  EXPECT_GT(player.Height(), player.Width());
  EXPECT_GT(opponent.Height(), opponent.Width());
  EXPECT_NEAR(player.y1, opponent.y1, 6) << "feet on different lines";
  EXPECT_LT(player.y1, h);

  // Both health bars in their top corners, full before the first hit, and all five action
  // buttons inside the screen at the bottom right.
  const Box leftBar = Find(*round, HealthFill, 0, 0, w / 2, h / 5);
  const Box rightBar = Find(*round, HealthFill, w / 2, 0, w, h / 5);
  ASSERT_GT(leftBar.count, 100);
  ASSERT_GT(rightBar.count, 100);
  EXPECT_LT(leftBar.x1, w / 2);
  EXPECT_GT(rightBar.x0, w / 2);
  EXPECT_NEAR(leftBar.Width(), rightBar.Width(), 2);
  const Box buttons = Find(*round, ActionButton, w / 2, h / 2, w, h);
  ASSERT_GT(buttons.count, 100);
  EXPECT_GT(buttons.x0, w / 2);
  EXPECT_LT(buttons.x1, w - 1);
  EXPECT_LT(buttons.y1, h - 1);
  int columns = 0;
  for (int x = buttons.x0, inside = 0; x <= buttons.x1 + 1; ++x) {
    const bool hit = x <= buttons.x1 && Find(*round, ActionButton, x, buttons.y0, x + 1, buttons.y1 + 1).count > 0;
    if (hit && !inside) ++columns;
    inside = hit;
  }
  EXPECT_EQ(columns, 5) << "action buttons";

  // The pause panel covers the middle of the screen and dims what is behind it.
  const std::uint8_t* middle = pause->at(w / 2, h / 2 + h / 5);
  EXPECT_LT(middle[0], 90);
  EXPECT_LT(middle[1], 90);
  EXPECT_LT(Find(*pause, HealthFill, 0, 0, w, h / 5).count, leftBar.count + rightBar.count) << "not dimmed";

  // The pause held the fight (a person played it): its tick checksums are another list, and
  // longer.
  const std::string pausedSums = ReadText(dir / "paused.txt");
  const std::string plainSums = ReadText(dir / "plain.txt");
  ASSERT_FALSE(plainSums.empty());
  EXPECT_NE(pausedSums, plainSums);
  EXPECT_GT(std::count(pausedSums.begin(), pausedSums.end(), '\n'), std::count(plainSums.begin(), plainSums.end(), '\n'));
}

// Who plays the player's side: a person whenever the run touches the screen (or has a window),
// the AI otherwise, so the plain runs and their goldens stay as they are.
TEST(PersonPlaysTest, ThePointerOptionsAndTheWindowGiveThePlayersSideToInput) {
  struct Case {
    std::vector<const char*> args;
    bool person;
  };
  const Case cases[] = {
      {{}, false},
      {{"--fight", "campaign|first|f1", "--seed", "3"}, false},
      {{"--screenshot", "5:a.png", "--dump-tree", "4"}, false},
      {{"--fight", "first", "--click", "1,2@3"}, true},
      {{"--click-on", "A/B@9"}, true},
      {{"--drag", "1,2,3,4@5"}, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"riposte"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string error;
    auto options = ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->PersonPlays(), c.person) << (c.args.empty() ? "(none)" : c.args[0]);
    options->window = true;
    EXPECT_TRUE(options->PersonPlays());
  }
}

}  // namespace
}  // namespace riposte::app
