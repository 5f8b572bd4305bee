// Every text a German player reads is German, and fits its box: the same walks through the hub,
// the shop, the options, the fight with its pause panel and the result panel, drawn once in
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
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/render/screen_capture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"

namespace riposte::app::testing {
namespace {

constexpr long long kHubFrame = 400;
constexpr const char* kPauseButton = "FightScreenRoot/FightScreen/RoundTimer(Clone)/PauseButton";

// The texts of a capture whose letters leave their box, one line each: ink outside the text's
// own rect, or glyphs a mask over it cuts off (by more than a pixel across, or a fifth of a
// line up or down). The screen's edges are no mask: a plate sliding in passes them.
inline std::vector<std::string> TextsOutOfTheirBoxes(const std::vector<engine::ScreenCapture::TextReport>& texts) {
  std::vector<std::string> out;
  for (const auto& t : texts) {
    if (t.pixels == 0) continue;
    int outside = 0;
    for (const auto& [at, colour] : t.ink) {
      const float x = static_cast<float>(at % 65536u) + 0.5f, y = static_cast<float>(at / 65536u) + 0.5f;
      if (x < t.rectX0 - 1.0f || x > t.rectX1 + 1.0f || y < t.rectY0 - 1.0f || y > t.rectY1 + 1.0f) ++outside;
    }
    const std::string what = t.path + " \"" + t.text + "\"";
    if (outside > 0)
      out.push_back(what + ": " + std::to_string(outside) + " pixels of ink outside its rect (" +
                    std::to_string(static_cast<int>(t.rectX0)) + "," + std::to_string(static_cast<int>(t.rectY0)) + " to " +
                    std::to_string(static_cast<int>(t.rectX1)) + "," + std::to_string(static_cast<int>(t.rectY1)) + ")");
    const float line = (t.glyphY1 - t.glyphY0) * 0.2f;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if ((t.clipX0 > 0 && t.glyphX0 < static_cast<float>(t.clipX0) - 1.0f) ||
        (t.clipX1 < w && t.glyphX1 > static_cast<float>(t.clipX1) + 1.0f) ||
        (t.clipY0 > 0 && t.glyphY0 < static_cast<float>(t.clipY0) - line) ||
        (t.clipY1 < h && t.glyphY1 > static_cast<float>(t.clipY1) + line))
      out.push_back(what + ": cut by the mask over it (glyphs " + std::to_string(static_cast<int>(t.glyphX0)) + "," +
                    std::to_string(static_cast<int>(t.glyphY0)) + " to " + std::to_string(static_cast<int>(t.glyphX1)) + "," +
                    std::to_string(static_cast<int>(t.glyphY1)) + ", mask " + std::to_string(t.clipX0) + "," +
                    std::to_string(t.clipY0) + " to " + std::to_string(t.clipX1) + "," + std::to_string(t.clipY1) + ")");
  }
  return out;
}

// The texts drawn at each screenshot of a run, by object path.
using Drawn = std::map<long long, std::map<std::string, std::string>>;

class GermanTextsTest : public RunnerWalkTest {
 protected:
  // A walk the frame limit stops in the middle of a fight ends with 1, else with 0.
  Drawn Walk(RunnerOptions options, bool german, const std::string& home, int exitCode = 0) {
    FreshProcess();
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
      for (const std::string& line : TextsOutOfTheirBoxes(engine::ScreenCapture::lastTexts()))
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
    options.skip_tutorial = true;
    options.home_dir = (tempDir() / home).string();
    int code = 0;
    const std::string out = RunWithOutput(options, code);
    EXPECT_EQ(code, exitCode) << out;
    engine::FramePhases::Remove(collect);
    engine::FramePhases::Remove(choose);
    EXPECT_TRUE(chosen);
    for (long long f : frames) EXPECT_FALSE(drawn[f].empty()) << "no texts drawn at frame " << f;
    return drawn;
  }

  void FreshProcess() {
    engine::EngineHost::ResetForTests();
    engine::Time::SetClock(std::make_shared<engine::ManualClock>());
    ResetStartupForFreshProcess();
  }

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

}  // namespace
}  // namespace riposte::app::testing
