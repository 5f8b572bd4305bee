// The runner's developer commands over the interface: the layout test scene opened over the
// hub and worked by clicks, the shared-material switch, and the sample loot in the loot reward
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/fight_play.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "fight/fight_checksum.h"
#include "platform/engine/debug.h"
#include "platform/engine/test_resets.h"
#include "platform/render/png_codec.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/images/material_cache.h"

namespace riposte::app {
namespace {

class DeveloperCommandsRunnerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing::ResetStartupForFreshProcess();
  }
  void TearDown() override {
    MaterialCache::Instance().SetEnabled(true);
    EngineTest::TearDown();
  }
  RunnerOptions Fast(long long frames) {
    RunnerOptions options;
    options.paced = false;
    options.skip_tutorial = true;
    options.developer = true;
    options.max_frames = frames;
    options.home_dir = (tempDir() / "home").string();
    return options;
  }
  std::string Run(const RunnerOptions& options) {
    int code = 0;
    std::string text = testing::RunWithOutput(options, code);
    EXPECT_EQ(code, kExitDone) << text;
    return text;
  }
};

// Once the data is loaded (as for the template check below). A second run in the process, after
// the reset between tests, starts up with the same cases: none dropped, none twice.
TEST_F(DeveloperCommandsRunnerTest, TheSelfTestsCommandPrintsTheTemplateSummary) {
  for (int run = 0; run < 2; ++run) {
    if (run > 0) {
      engine::TestResets::RunAll();
      testing::ResetStartupForFreshProcess();
    }
    RunnerOptions options = Fast(302);
    options.home_dir = (tempDir() / ("home" + std::to_string(run))).string();
    options.commands.push_back({"selfTests", {}, 300});
    const std::string text = Run(options);
    // With the shipped settings summed, the shipped product's shop text read back, the entry
    // power of keys the data does not hold and the build's revision behind the drawn texts.
    EXPECT_NE(text.find("Template self-test: 19 cases, 19000 rounds passed, 0 failed"), std::string::npos)
        << "run " << run << "\n" << text;
  }
}

TEST_F(DeveloperCommandsRunnerTest, TheTestPanelOpensOverTheScreenAndItsButtonsFillTheRow) {
  RunnerOptions options = Fast(60);
  options.commands.push_back({"testPanel", {}, 20});
  PointerAction click;
  click.kind = PointerAction::Kind::ClickOn;
  click.path = "LayoutTestScene/+5";
  click.frame = 30;
  options.pointer_actions.push_back(click);
  const std::string picture = (tempDir() / "panel.png").string();
  options.screenshots.push_back({50, picture});
  engine::LogCapture log;
  Run(options);
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "testPanel"));
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "being destroyed"));
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto image = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(image) << error;
  auto pixel = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  // Five 70-wide items 10 apart, centred in the row: the first and the fifth are orange, the
  // row's back beyond them is not.
  for (int x : {460, 800}) {
    const auto p = pixel(x, 420);
    EXPECT_GT(p[0], 180) << x;
    EXPECT_LT(p[2], 90) << x;
  }
  EXPECT_LT(pixel(900, 420)[0], 100);
}

TEST_F(DeveloperCommandsRunnerTest, TheSwitchCommandsTakeOnOrOffAndNothingElse) {
  engine::LogCapture log;
  RunnerOptions options = Fast(10);
  options.commands.push_back({"materialCache", {"off"}, 2});
  options.commands.push_back({"materialCache", {"sideways"}, 3});
  Run(options);
  EXPECT_FALSE(MaterialCache::Instance().IsEnabled());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "materialCache needs on or off, not 'sideways'"));
  // The raid list switch's command refuses the same way, and changes no profile.
  engine::LogCapture second;
  RunnerOptions again = Fast(10);
  again.commands.push_back({"raidListSwitch", {"sideways"}, 3});
  Run(again);
  EXPECT_TRUE(second.Contains(engine::LogType::Error, "raidListSwitch: on or off, not 'sideways'"));
}

// The data checks print their replies; the flattener writes its file; a paused fight's tree says
// it is paused and the step key steps it once.
TEST_F(DeveloperCommandsRunnerTest, ChecksPrintTheirRepliesAndTheFlattenerWritesItsFile) {
  RunnerOptions options = Fast(12);
  options.commands.push_back({"selfTestSuite", {}, 5});
  const std::string flat = (tempDir() / "flat.xml").string();
  options.commands.push_back({"flattenDefinitions", {flat}, 6});
  options.commands.push_back({"checkScripts", {}, 7});
  options.commands.push_back({"userData", {"import", (tempDir() / "none.xml").string()}, 8});
  options.commands.push_back({"checkContent", {}, 9});
  const std::string text = Run(options);
  EXPECT_NE(text.find("Data checks"), std::string::npos) << text;
  EXPECT_NE(text.find("Template self-test"), std::string::npos) << text;
  EXPECT_NE(text.find("Value templates of fighter values: passed"), std::string::npos) << text;
  EXPECT_NE(text.find("Rule group references: 3 groups ("), std::string::npos) << text;
  EXPECT_NE(text.find("flat fight definitions written to " + flat), std::string::npos) << text;
  EXPECT_NE(text.find("Checked product steps of "), std::string::npos) << text;
  EXPECT_NE(text.find("no such file: "), std::string::npos) << text;
  // The shipped definitions name no body file: none missing, so no dialog part in the summary.
  EXPECT_NE(text.find("Checked content files of "), std::string::npos) << text;
  EXPECT_EQ(text.find(", missing: "), std::string::npos) << text;
  std::ifstream in(flat);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("<fight_definitions>"), std::string::npos);
}

// A set-up with two drawn opponents opens with the progress strip: the first fighter's stage
// icon in the middle, grown, on its gold frame; the second beside it, faded. The versus panel
// follows once the strip has played, and an unknown set-up is named in the log.
TEST_F(DeveloperCommandsRunnerTest, AFightAgainstSeveralOpponentsOpensWithTheProgressStrip) {
  RunnerOptions options = Fast(602);
  options.commands.push_back({"enterFight", {"trials|no_such|stage"}, 390});
  options.commands.push_back({"enterFight", {"trials|rival_series|stage1"}, 400});
  const std::string strip = (tempDir() / "strip.png").string();
  const std::string versus = (tempDir() / "versus.png").string();
  options.screenshots.push_back({470, strip});
  options.screenshots.push_back({600, versus});
  options.dump_tree_frame = 470;
  engine::LogCapture log;
  const std::string text = Run(options);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "enterFight: no fight set-up 'trials|no_such|stage'"));
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos);
  EXPECT_NE(text.find("TransitionPanel(Clone) [active]", dump), std::string::npos);

  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return engine::render::DecodePng(bytes, &error);
  };
  auto image = read(strip);
  ASSERT_TRUE(image);
  auto pixel = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  // The current icon's blue disc in the middle, its gold frame around it.
  const auto disc = pixel(625, 345);
  EXPECT_GT(disc[2], disc[0] + 80);
  const auto frame = pixel(600, 320);
  EXPECT_GT(frame[0], 200);
  EXPECT_GT(frame[1], 160);
  EXPECT_LT(frame[2], 120);
  // The second icon's frame, faded toward the plate.
  const auto faded = pixel(742, 332);
  EXPECT_LT(faded[0], frame[0] - 60);
  EXPECT_GT(faded[0], 40);
  // The plate over everything else.
  const auto plate = pixel(640, 150);
  EXPECT_LT(plate[0] + plate[1] + plate[2], 90);

  image = read(versus);
  ASSERT_TRUE(image);
  const auto left = pixel(160, 330);
  EXPECT_GT(left[2], left[0] + 80);
  const auto right = pixel(1120, 330);
  EXPECT_GT(right[0], right[2] + 80);
}

// The checks of templates, rules and formulas print their summaries over the shipped data (the
// template check once the profile is loaded); the two watched tests start and say so.
TEST_F(DeveloperCommandsRunnerTest, TheTemplateAndRuleChecksPassOverTheShippedData) {
  RunnerOptions options = Fast(320);
  options.commands.push_back({"checkRuleTemplates", {}, 300});
  options.commands.push_back({"checkEffectFormulas", {}, 300});
  options.commands.push_back({"checkValuePaths", {}, 300});
  options.commands.push_back({"checkValueTemplates", {}, 300});
  options.commands.push_back({"checkRuleFormula", {}, 300});
  options.commands.push_back({"checkTemplates", {}, 300});
  options.commands.push_back({"loadingBar", {"0.05"}, 301});
  options.commands.push_back({"languageCycle", {"1", "1"}, 301});
  options.commands.push_back({"languageCycle", {"x"}, 302});
  const std::string text = Run(options);
  EXPECT_NE(text.find("Rule templates: 1 durations, hit changes 1, named values 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Effect formulas: 2 checked\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Template value paths checked\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Value templates of fighter values: passed\n"), std::string::npos) << text;
  // Fifteen times the loaded profile's level.
  EXPECT_NE(text.find("Rule formula self-test: passed\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Template check\nChecks: 17, failed: 0"), std::string::npos) << text;
  EXPECT_NE(text.find("loading bar test started"), std::string::npos) << text;
  EXPECT_NE(text.find("language cycle test started"), std::string::npos) << text;
  EXPECT_NE(text.find("the arguments must be numbers"), std::string::npos) << text;
}

// Every data check of the developer commands passes over the shipped data: a check that finds
// an error in what ships says so in its reply, and the data is mended, never the check.
TEST_F(DeveloperCommandsRunnerTest, EveryDataCheckPassesOverTheShippedData) {
  RunnerOptions options = Fast(320);
  for (const char* check : {"selfTestSuite", "checkScripts", "checkContent", "checkStages", "checkTemplates"}) {
    options.commands.push_back({check, {}, 300});
  }
  const std::string text = Run(options);
  // Each check's summary, as it reads when nothing is wrong.
  for (const char* summary : {"Data checks\n", "Checked product steps of ", "Checked content files of ",
                              ", exceptions 0, ", "Template check\nChecks: "}) {
    EXPECT_NE(text.find(summary), std::string::npos) << summary << "\n" << text;
  }
  for (const char* error : {", with errors", ", missing: ", "; without a file name: ", "; naming no kind: ",
                            "which is not in the catalogue"}) {
    EXPECT_EQ(text.find(error), std::string::npos) << error << "\n" << text;
  }
  // Every count of failures is naught.
  for (size_t at = text.find("failed: "); at != std::string::npos; at = text.find("failed: ", at + 1)) {
    EXPECT_EQ(text.compare(at, 9, "failed: 0"), 0) << text.substr(at, text.find('\n', at) - at);
  }
}

// The loading bar test as a person sees it: the screen dimmed, the bar half full after half its
// time, and the overlay gone once its time is over.
TEST_F(DeveloperCommandsRunnerTest, TheLoadingBarFillsOverTheDimmedScreenAndGoes) {
  RunnerOptions options = Fast(442);
  options.commands.push_back({"loadingBar", {"2"}, 300});
  const std::string half = (tempDir() / "half.png").string();
  const std::string after = (tempDir() / "after.png").string();
  options.screenshots.push_back({360, half});
  options.screenshots.push_back({440, after});
  Run(options);
  auto load = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = engine::render::DecodePng(bytes, &error);
    EXPECT_TRUE(image) << error;
    return image;
  };
  const auto halfImage = load(half);
  const auto afterImage = load(after);
  ASSERT_TRUE(halfImage && afterImage);
  auto pixel = [](const auto& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  const int w = halfImage->width;
  const int h = halfImage->height;
  // The bar spans the middle half of the screen a little below its centre.
  const auto filled = pixel(halfImage, w * 27 / 100, h * 555 / 1000);
  const auto empty = pixel(halfImage, w * 70 / 100, h * 555 / 1000);
  EXPECT_GT(filled[1], filled[0] + 60) << "the filled part is green";
  EXPECT_LT(empty[1], 40) << "the rest is dark";
  // Everything beneath is dimmed to a quarter at most.
  for (const auto& p : {pixel(halfImage, w / 2, h / 10), pixel(halfImage, w / 10, h / 2)}) {
    EXPECT_LT(std::max({p[0], p[1], p[2]}), 70);
  }
  // Once its time is over the bar is gone.
  const auto gone = pixel(afterImage, w * 27 / 100, h * 555 / 1000);
  EXPECT_FALSE(gone[1] > gone[0] + 60 && gone[1] > 150) << gone[0] << "," << gone[1] << "," << gone[2];
}

// The data set's sample loot of every part kind over the hub, in window 31: one icon per part,
// each its picture from the data, with its count. As drawn before.
TEST_F(DeveloperCommandsRunnerTest, TheSampleLootShowsInTheLootRewardWindow) {
  constexpr long long kShown = 440;
  RunnerOptions options = Fast(kShown + 30);
  options.commands.push_back({"showLoot", {"every"}, kShown - 20});
  const std::string picture = (tempDir() / "loot.png").string();
  options.screenshots.push_back({kShown, picture});
  options.dump_tree_frame = kShown;
  engine::LogCapture log;
  const std::string text = Run(options);
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "showLoot"));
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Loot row"));
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  EXPECT_NE(text.find("icons=6", dump), std::string::npos) << text.substr(dump, 4000);
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  // Every icon drew its picture: none is the resources' stand-in.
  const auto& graphics = engine::ScreenCapture::lastGraphics();
  int icons = 0;
  for (const auto& g : graphics) {
    if (g.path.find("LootRow/") == std::string::npos || g.path.find("/Icon") == std::string::npos) continue;
    ++icons;
  }
  EXPECT_EQ(icons, 6);
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/loot_reward_window.png");
}


// What a run leaves behind after a fight against several opponents reaches no later fight: the
// same fight played twice afterwards in the process, and once more on definitions read anew,
// gives the same checksum at every tick; after the reset between tests the loaded definitions
// are gone, and the fight plays its committed checksums as in a process of its own.
TEST_F(DeveloperCommandsRunnerTest, AFightAfterAFightAgainstSeveralOpponentsPlaysAsItWouldAlone) {
  RunnerOptions options = Fast(602);
  options.commands.push_back({"enterFight", {"trials|rival_series|stage1"}, 400});
  Run(options);
  ASSERT_GT(FightStatics::GetMoveCount(), 0);
  std::ifstream data(riposte::testing::SourceRoot() / "tests" / "app" / "golden" / "short_fight.xml");
  std::stringstream fixture;
  fixture << data.rdbuf();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(fixture.str().c_str()));
  const auto play = [&doc] {
    std::string error;
    auto fight = PlayFight(doc.document_element(), "short", 11, error);
    EXPECT_TRUE(fight) << error;
    return fight ? fight->checksums : std::vector<uint64_t>{};
  };
  const std::vector<uint64_t> first = play();
  const std::vector<uint64_t> second = play();
  FightStatics::Reload();
  const std::vector<uint64_t> reread = play();
  ASSERT_FALSE(first.empty());
  const auto firstDiffering = [](const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
  };
  EXPECT_EQ(first, second) << "first differing tick " << firstDiffering(first, second);
  EXPECT_EQ(first, reread) << "first differing tick " << firstDiffering(first, reread);

  engine::TestResets::RunAll();
  EXPECT_EQ(FightStatics::GetMoveCount(), 0);
  const std::vector<uint64_t> alone = play();
  std::ifstream golden(riposte::testing::SourceRoot() / "tests" / "app" / "golden" / "short_fight_seed11.txt");
  std::stringstream expected;
  expected << golden.rdbuf();
  EXPECT_EQ(FormatChecksums(alone), expected.str()) << "the reset between tests left the definitions behind";
}

}  // namespace
}  // namespace riposte::app
