// Every text a German player reads is German, and fits its box: the same walks through the
// loader, the hub, the shop, the options, the settings and credits, the collection, the
// tutorial's dialogs, the fight with its pause panel and the result panel, drawn once in
// English and once in German. A text drawn the same at the same place in both is one left in
// English, unless it is a number, a name, or the German text itself; in both languages no
// text's letters leave its rect or are cut by a mask.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"
#include "platform/render/screen_capture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"

namespace riposte::app::testing {
namespace {

constexpr long long kHubFrame = 400;
constexpr const char* kPauseButton = "FightScreenRoot/FightScreen/RoundTimer(Clone)/PauseButton";

// The texts drawn at each screenshot of a run, by object path.
using Drawn = std::map<long long, std::map<std::string, std::string>>;

class GermanTextsTest : public RunnerWalkTest {
 protected:
  // A walk the frame limit stops in the middle of a fight ends with 1, else with 0.
  // With `tutorial` the walk starts as a new player's first start does: the tutorial's
  // dialogs come, on a clock that moves a frame's time each frame.
  Drawn Walk(RunnerOptions options, bool german, const std::string& home, int exitCode = 0, bool tutorial = false) {
    FreshProcess();
    const auto tick = tutorial ? engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 0, "tutorial clock",
                                                          [this] { walkClock_->Advance(1.0 / 60.0); })
                               : engine::FramePhases::Id{};
    std::set<long long> frames;
    for (const auto& shot : options.screenshots) frames.insert(shot.frame);
    Drawn drawn;
    // After the screenshot script's phase (order 1000) of the same frame.
    const auto collect = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2500, "drawn texts", [&] {
      const long long frame = engine::Time::frameCount();
      if (frames.count(frame) == 0) return;
      for (const auto& t : engine::ScreenCapture::lastTexts()) {
        if (t.pixels > 0) drawn[frame][t.path] = t.text;
      }
      for (const std::string& line : riposte::testing::TextsOutOfTheirBoxes())
        spilled_.push_back((german ? "German, frame " : "English, frame ") + std::to_string(frame) + ": " + line);
    });
    // The walk's language as soon as the language files are read, kept whatever the start-up
    // chooses.
    const std::string language = german ? "de" : "en";
    bool chosen = false;
    const auto choose = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "choose the language", [&] {
      if (!Localization::IsInitialised()) return;
      const auto current = Localization::CurrentLanguage();
      chosen = true;
      if (current && current->Code == language) return;
      Localization::ChangeLanguage(Localization::FindLanguage(language), false);
    });
    options.paced = false;
    options.skip_tutorial = !tutorial;
    options.home_dir = (tempDir() / home).string();
    int code = 0;
    const std::string out = RunWithOutput(options, code);
    EXPECT_EQ(code, exitCode) << out;
    engine::FramePhases::Remove(collect);
    engine::FramePhases::Remove(choose);
    if (tutorial) engine::FramePhases::Remove(tick);
    EXPECT_TRUE(chosen);
    for (long long f : frames) EXPECT_FALSE(drawn[f].empty()) << "no texts drawn at frame " << f;
    return drawn;
  }

  void FreshProcess() {
    engine::EngineHost::ResetForTests();
    walkClock_ = std::make_shared<engine::ManualClock>();
    engine::Time::SetClock(walkClock_);
    ResetStartupForFreshProcess();
  }

  std::shared_ptr<engine::ManualClock> walkClock_;

  // The texts whose letters left their boxes in the walks so far.
  std::vector<std::string> spilled_;

  // Texts drawn the same in both languages that are no number, no name and no German text.
  static std::vector<std::string> LeftInEnglish(const Drawn& english, const Drawn& german) {
    std::set<std::string> germanTexts;
    pugi::xml_document de;
    const std::string file = riposte::testing::ReadSourceFile("assets/data/languages/de.xml");
    EXPECT_TRUE(de.load_buffer(file.data(), file.size()));
    for (const auto& t : de.select_nodes("//text")) germanTexts.insert(t.node().text().get());
    std::vector<std::string> left;
    for (const auto& [frame, texts] : german) {
      const auto other = english.find(frame);
      if (other == english.end()) continue;
      for (const auto& [path, text] : texts) {
        const auto same = other->second.find(path);
        if (same == other->second.end() || same->second != text) continue;
        if (text.find_first_not_of("0123456789 /%+-.:,x×") == std::string::npos) continue;
        if (germanTexts.count(text) != 0) continue;
        // A fighter's or player's name stands as it is.
        if (path.size() >= 5 && path.compare(path.size() - 5, 5, "/Name") == 0) continue;
        left.push_back("frame " + std::to_string(frame) + ": " + path + " \"" + text + "\"");
      }
    }
    return left;
  }
};

// The hub, the shop's tabs and the options screen.
TEST_F(GermanTextsTest, TheHubShopAndOptionsShowNoEnglish) {
  RunnerOptions options;
  options.max_frames = kHubFrame + 420;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame + 10),
                             ClickOn("HubCanvas/Hub/Tabs/Tab2", kHubFrame + 130),
                             ClickOn("HubCanvas/Hub/PullDown/MenuHandle", kHubFrame + 250),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", kHubFrame + 280)};
  options.screenshots = {{kHubFrame, (tempDir() / "hub.png").string()},
                         {kHubFrame + 120, (tempDir() / "shop.png").string()},
                         {kHubFrame + 240, (tempDir() / "shop2.png").string()},
                         {kHubFrame + 400, (tempDir() / "options.png").string()}};
  const Drawn english = Walk(options, false, "en");
  const Drawn german = Walk(options, true, "de");
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The fight's HUD with its pause panel, and the result panel after the fight.
TEST_F(GermanTextsTest, TheFightPauseAndResultShowNoEnglish) {
  RunnerOptions pause;
  pause.fight_key = "campaign|first|f1";
  pause.seed = 4;
  pause.max_frames = 1380;
  pause.pointer_actions = {ClickOn(kPauseButton, 1340)};
  pause.screenshots = {{1360, (tempDir() / "pause.png").string()}};
  RunnerOptions result;
  result.fight_key = "campaign|first|f1";
  result.seed = 4;
  result.screenshots = {{2790, (tempDir() / "result.png").string()}};
  for (const RunnerOptions* options : {&pause, &result}) {
    const int exitCode = options == &pause ? 1 : 0;
    const Drawn english = Walk(*options, false, "en" + std::to_string(exitCode), exitCode);
    const Drawn german = Walk(*options, true, "de" + std::to_string(exitCode), exitCode);
    EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  }
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The collection: the reward track's entry, a move and the owned items in the info panel.
TEST_F(GermanTextsTest, TheCollectionShowsNoEnglish) {
  constexpr const char* kMain = "CollectionScreen/MainPanel/";
  RunnerOptions options;
  options.max_frames = kHubFrame + 300;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab6", kHubFrame),
                             ClickOn(std::string(kMain) + "RewardTrack/Content/TrackRow(Clone)/First", kHubFrame + 50),
                             ClickOn(std::string(kMain) + "TabBar/MovesTab", kHubFrame + 100),
                             ClickOn(std::string(kMain) + "TabBar/AchievementsTab", kHubFrame + 160),
                             ClickOn(std::string(kMain) + "TabBar/OwnedTab", kHubFrame + 220)};
  options.screenshots = {{kHubFrame + 90, (tempDir() / "track.png").string()},
                         {kHubFrame + 150, (tempDir() / "moves.png").string()},
                         {kHubFrame + 210, (tempDir() / "achievements.png").string()},
                         {kHubFrame + 280, (tempDir() / "owned.png").string()}};
  const Drawn english = Walk(options, false, "en");
  const Drawn german = Walk(options, true, "de");
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The loader on the way in, then the settings window and the credits over it.
TEST_F(GermanTextsTest, TheLoaderSettingsAndCreditsShowNoEnglish) {
  constexpr const char* kSettings = "UiRoot/WindowLayer/Windows/SettingsWindow(Clone)";
  RunnerOptions options;
  options.max_frames = kHubFrame + 120;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Settings", kHubFrame),
                             ClickOn(std::string(kSettings) + "/Body/Text", kHubFrame + 40)};
  options.screenshots = {{200, (tempDir() / "loader.png").string()},
                         {kHubFrame + 30, (tempDir() / "settings.png").string()},
                         {kHubFrame + 100, (tempDir() / "credits.png").string()}};
  const Drawn english = Walk(options, false, "en");
  const Drawn german = Walk(options, true, "de");
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// A new player's first start: the greeting over the hub and the question before the first fight.
TEST_F(GermanTextsTest, TheTutorialsDialogsShowNoEnglish) {
  constexpr long long kGreeting = 400;
  constexpr const char* kSecondButton = "UiRoot/WindowLayer/Windows/DialogWindow(Clone)/SecondButton";
  RunnerOptions options;
  options.max_frames = kGreeting + 80;
  options.pointer_actions = {ClickOn(kSecondButton, kGreeting + 10), ClickOn("HubCanvas/Hub/Fight", kGreeting + 40)};
  options.screenshots = {{kGreeting, (tempDir() / "greeting.png").string()},
                         {kGreeting + 60, (tempDir() / "prefight.png").string()}};
  const Drawn english = Walk(options, false, "en", 0, true);
  const Drawn german = Walk(options, true, "de", 0, true);
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

}  // namespace
}  // namespace riposte::app::testing

