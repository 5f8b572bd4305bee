// Every text a German player reads is German, and fits its box: the same walks through the
// loader, the hub, the shop, the options, the settings and credits, the collection, the
// tutorial's dialogs, the fight with its pause panel and the result panel, the window families,
// and the clan, clan raid, raid, quest, league and season windows over the in-process game
// server, drawn once in English and once in German. A text drawn the same at the same place in
// both is one left in English, unless it is a number, a sign, a name, what an input field holds,
// or the German text itself; in both languages no text's letters leave its rect or are cut by a
// mask, no text loses words to its box without an ellipsis, none lies over another text or reads
// too faintly.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "app/online_run.h"
#include "app/runner_options.h"
#include "online/clans/clan_manager.h"
#include "online/online_notifier.h"
#include "online/online_services.h"
#include "online/player_state.h"
#include "online/quests/daily_quest_service.h"
#include "online/raids/raid_client.h"
#include "online/seasons/league_service.h"
#include "online/seasons/league_standings_list.h"
#include "online/seasons/league_window.h"
#include "online/seasons/season_windows.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "server/game_server.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/input_field.h"
#include "protocol/player_messages.h"
#include "tests/app/fresh_process.h"
#include "tests/app/raid_walk_paths.h"
#include "tests/app/readme_example.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::app::testing {
namespace {

constexpr long long kHubFrame = 400;
// A hit plate's word is the child of its picture; the plate's rim is this many pixels wide
// on the reference screen.
constexpr const char* kPlateCaption = "/Icon/Caption";
constexpr float kPlateRim = 6.0f;
constexpr const char* kPauseButton = "FightScreenRoot/FightScreen/RoundTimer(Clone)/PauseButton";

// The texts drawn at each screenshot of a run, by object path.
using Drawn = std::map<long long, std::map<std::string, std::string>>;

class GermanTextsTest : public RunnerWalkTest {
 protected:
  // A walk the frame limit stops in the middle of a fight ends with 1, else with 0.
  // With `tutorial` the walk starts as a new player's first start does: the tutorial's
  // dialogs come, on a clock that moves a frame's time each frame.
  // An online walk runs on the walk clock, with the in-process game server.
  Drawn Walk(RunnerOptions options, bool german, const std::string& home, int exitCode = 0, bool tutorial = false) {
    FreshProcess();
    if (options.online) {
      engine::Time::SetClock(std::shared_ptr<engine::ManualClock>(std::shared_ptr<void>(), &clock()));
      StartWalkClock();
    }
    const auto tick = tutorial ? engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 0, "tutorial clock",
                                                          [this] { walkClock_->Advance(1.0 / 60.0); })
                               : engine::FramePhases::Id{};
    std::set<long long> frames;
    for (const auto& shot : options.screenshots) frames.insert(shot.frame);
    Drawn drawn;
    // After the screenshot script's phase (order 1000) of the same frame.
    const auto collect = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2500, "drawn texts", [&] {
      const long long frame = engine::Time::frameCount();
      if (frames.count(frame) != 0) Collect(drawn, frame, german);
    });
    // The walk's own steps, before the screenshot script's phase of the frame.
    const auto own = onFrame_ ? engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps",
                                                         [this] { onFrame_(engine::Time::frameCount()); })
                              : engine::FramePhases::Id{};
    bool chosen = false;
    const auto choose = ChooseLanguage(german, chosen);
    options.paced = false;
    options.skip_tutorial = !tutorial;
    options.home_dir = (tempDir() / home).string();
    int code = 0;
    const std::string out = RunWithOutput(options, code);
    EXPECT_EQ(code, exitCode) << out;
    engine::FramePhases::Remove(collect);
    engine::FramePhases::Remove(choose);
    if (onFrame_) engine::FramePhases::Remove(own);
    if (tutorial) engine::FramePhases::Remove(tick);
    if (options.online) {
      engine::FramePhases::Remove(tick_);
      tick_ = 0;
    }
    EXPECT_TRUE(chosen);
    for (long long f : frames) EXPECT_FALSE(drawn[f].empty()) << "no texts drawn at frame " << f;
    return drawn;
  }

  // What the last capture drew, under `key`, with the texts that left their boxes, lay over
  // others or read too faintly.
  void Collect(Drawn& drawn, long long key, bool german) {
    for (const auto& t : engine::ScreenCapture::lastTexts()) {
      if (t.pixels == 0) continue;
      drawn[key][t.path] = t.text;
      if (TypedText(t.path)) typed_.insert(t.path);
    }
    const std::string where = (german ? "German, frame " : "English, frame ") + std::to_string(key) + ": ";
    for (const std::string& line : riposte::testing::TextsOutOfTheirBoxes()) spilled_.push_back(where + line);
    for (const std::string& line : riposte::testing::TextsCutWithoutEllipsis()) spilled_.push_back(where + line);
    for (const auto& o : engine::ScreenCapture::TextsOverTexts())
      spilled_.push_back(where + o.upper + " \"" + o.upperText + "\" is drawn over " + o.lower + " \"" + o.lowerText +
                         "\"");
    // A hit plate's word keeps clear of the plate's rim, its letters whole inside the plate.
    for (const auto& t : engine::ScreenCapture::lastTexts()) {
      if (t.pixels == 0 || !t.path.ends_with(kPlateCaption)) continue;
      const std::string plate = t.path.substr(0, t.path.rfind('/'));
      for (const auto& g : engine::ScreenCapture::lastGraphics()) {
        // Plates share a path: the one under the word's box.
        const float cx = (t.rectX0 + t.rectX1) / 2.0f, cy = (t.rectY0 + t.rectY1) / 2.0f;
        if (g.path != plate || cx < g.x0 || cx > g.x1 || cy < g.y0 || cy > g.y1) continue;
        int onRim = 0;
        for (const auto& [at, colour] : t.ink) {
          const float x = static_cast<float>(at % 65536u) + 0.5f;
          if (x < g.x0 + kPlateRim || x > g.x1 - kPlateRim) ++onRim;
        }
        if (onRim > 0)
          spilled_.push_back(where + t.path + " \"" + t.text + "\" runs into its plate's rim by " +
                             std::to_string(onRim) + " pixels");
      }
    }
    for (const auto& t : engine::ScreenCapture::lastTexts()) {
      if (t.pixels > 0 && t.contrast < 4.5)
        spilled_.push_back(where + t.path + " \"" + t.text + "\" reads at a contrast of " + std::to_string(t.contrast));
    }
  }

  // Whether the text at the path is what an input field holds: typed, or a name from the server
  // to edit, never a text of the game's own.
  static bool TypedText(const std::string& path) {
    const auto go = engine::GameObject::Find(path);
    const auto parent = go && go->transform()->parent() ? go->transform()->parent()->gameObject()
                                                          : engine::Ref<engine::GameObject>();
    const auto field = parent ? parent->GetComponent<engine::InputField>() : engine::Ref<engine::InputField>();
    return field && field->textComponent() && field->textComponent()->gameObject() == go;
  }

  // The walk's language as soon as the language files are read, kept whatever the start-up
  // chooses.
  static engine::FramePhases::Id ChooseLanguage(bool german, bool& chosen) {
    const std::string language = german ? "de" : "en";
    return engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "choose the language", [language, &chosen] {
      if (!Localization::IsInitialised()) return;
      const auto current = Localization::CurrentLanguage();
      chosen = true;
      if (current && current->Code == language) return;
      Localization::ChangeLanguage(Localization::FindLanguage(language), false);
    });
  }

  void FreshProcess() {
    engine::EngineHost::ResetForTests();
    walkClock_ = std::make_shared<engine::ManualClock>();
    engine::Time::SetClock(walkClock_);
    ResetStartupForFreshProcess();
  }

  std::shared_ptr<engine::ManualClock> walkClock_;
  // Called at the end of each frame of a walk, when set.
  std::function<void(long long)> onFrame_;

  // A walk of steps over the in-process game server on the walk clock, in one language: each
  // step's capture (made with `capture(key)`) adds what was drawn then under its key. The run
  // must end with 0 and get through its steps.
  using Capture = std::function<std::function<void()>(long long key)>;
  Drawn StepWalk(RunnerOptions options, bool german, const std::string& home,
                 const std::function<std::vector<riposte::app::testing::Walk::Step>(const Capture&)>& makeSteps) {
    engine::FramePhases::Remove(tick_);
    tick_ = 0;
    engine::EngineHost::ResetForTests();
    engine::Time::SetClock(std::shared_ptr<engine::ManualClock>(std::shared_ptr<void>(), &clock()));
    ResetStartupForFreshProcess();
    Drawn shown;
    const Capture capture = [this, &shown, german](long long key) {
      return [this, &shown, german, key] {
        std::string error;
        EXPECT_FALSE(engine::ScreenCapture::EncodeFrame(&error).empty()) << error;
        Collect(shown, key, german);
      };
    };
    riposte::app::testing::Walk walk(makeSteps(capture));
    // The run ends two seconds after the last step: what is compared was drawn at the steps.
    FollowWalk(walk, "step walk");
    bool chosen = false;
    const auto choose = ChooseLanguage(german, chosen);
    StartWalkClock();
    options.online = true;
    options.paced = false;
    options.skip_tutorial = true;
    options.home_dir = (tempDir() / home).string();
    int code = 0;
    const std::string out = RunWithOutput(options, code);
    engine::FramePhases::Remove(steps_);
    steps_ = 0;
    engine::FramePhases::Remove(choose);
    EXPECT_EQ(code, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(walk.Stuck(), "") << (german ? "German, " : "English, ")
                                << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    return shown;
  }

  // True from the given number of frames on: the screen settled.
  static std::function<bool()> After(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left] { return --*left <= 0; };
  }

  // The texts whose letters left their boxes, lay over other texts or read too faintly in the
  // walks so far.
  std::vector<std::string> spilled_;
  // The paths of the input fields' texts drawn so far.
  std::set<std::string> typed_;

  // Texts drawn the same in both languages that are no number, no name and no German text.
  std::vector<std::string> LeftInEnglish(const Drawn& english, const Drawn& german) const {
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
        // Nor is a store's price with its currency's code ("3.99 USD"), which the store gives.
        if (std::regex_match(text, std::regex("[0-9.,]+ [A-Z]{3}"))) continue;
        // Nor is a sign without letters (an arrow, a mark).
        if (std::none_of(text.begin(), text.end(), [](char c) {
              return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
            }))
          continue;
        if (germanTexts.count(text) != 0 || typed_.count(path) != 0) continue;
        // A fighter's or player's name stands as it is.
        if ((path.size() >= 5 && path.compare(path.size() - 5, 5, "/Name") == 0) ||
            path.find("/Name/") != std::string::npos)
          continue;
        left.push_back("frame " + std::to_string(frame) + ": " + path + " \"" + text + "\"");
      }
    }
    return left;
  }
};

// The hub, the shop's weapons and packs and the options screen.
TEST_F(GermanTextsTest, TheHubShopAndOptionsShowNoEnglish) {
  RunnerOptions options;
  options.max_frames = kHubFrame + 500;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame + 10),
                             ClickOn("InventoryScreen/InventoryCanvas/Tabs/Tab6", kHubFrame + 125),
                             ClickOn("HubCanvas/Hub/Tabs/Tab2", kHubFrame + 210),
                             ClickOn("HubCanvas/Hub/PullDown/MenuHandle", kHubFrame + 330),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", kHubFrame + 360)};
  options.screenshots = {{kHubFrame, (tempDir() / "hub.png").string()},
                         {kHubFrame + 120, (tempDir() / "shop.png").string()},
                         {kHubFrame + 200, (tempDir() / "packs.png").string()},
                         {kHubFrame + 320, (tempDir() / "shop2.png").string()},
                         {kHubFrame + 480, (tempDir() / "options.png").string()}};
  const Drawn english = Walk(options, false, "en");
  const Drawn german = Walk(options, true, "de");
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The shop's other tabs, one after the other, each with its first item in the detail panel.
TEST_F(GermanTextsTest, TheShopsOtherTabsShowNoEnglish) {
  RunnerOptions options;
  options.max_frames = kHubFrame + 520;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab3", kHubFrame + 10)};
  // Weapons (0) and packs (6) are the walk above's.
  constexpr int kTabs[] = {1, 2, 3, 4, 5, 7};
  for (std::size_t i = 0; i < std::size(kTabs); ++i) {
    const int tab = kTabs[i];
    const long long at = kHubFrame + 100 + 70 * static_cast<long long>(i);
    options.pointer_actions.push_back(ClickOn("InventoryScreen/InventoryCanvas/Tabs/Tab" + std::to_string(tab), at));
    options.screenshots.push_back({at + 60, (tempDir() / ("tab" + std::to_string(tab) + ".png")).string()});
  }
  const Drawn english = Walk(options, false, "en");
  const Drawn german = Walk(options, true, "de");
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
  // A sale's count-down names its units in the player's language, and every store price,
  // in a row or on the buy button, reads the same way: its amount and its currency's code.
  const std::regex countDown[] = {std::regex("Ends in ([0-9]+d )?[0-9]+h [0-9]+m [0-9]+s"),
                                  std::regex("Endet in ([0-9]+T )?[0-9]+Std [0-9]+Min [0-9]+s")};
  const std::regex storePrice("[0-9]+\\.[0-9]{2} [A-Z]{3}");
  int countDowns = 0, storePrices = 0;
  for (const Drawn* drawn : {&english, &german}) {
    for (const auto& [frame, texts] : *drawn) {
      for (const auto& [path, text] : texts) {
        const std::string where = "frame " + std::to_string(frame) + ": " + path + " \"" + text + "\"";
        if (path.ends_with("/PurchasePanel/Timer")) {
          ++countDowns;
          EXPECT_TRUE(std::regex_match(text, countDown[drawn == &german ? 1 : 0])) << where;
        }
        const bool price = path.ends_with("/Price") || path.ends_with("/BuyStore/Caption");
        if (price && text.find_first_of(".$") != std::string::npos) {
          ++storePrices;
          EXPECT_TRUE(std::regex_match(text, storePrice)) << where;
        }
      }
    }
  }
  EXPECT_GT(countDowns, 0);
  EXPECT_GT(storePrices, 2);
}

// The fight's HUD with its hit plates and its pause panel, and the result panel after the fight.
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
  // Frame 1500 shows three hit plates on the player's side: the knockdown, the critical, the first hit.
  result.screenshots = {{1500, (tempDir() / "plates.png").string()}, {2790, (tempDir() / "result.png").string()}};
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

// The window families a player meets away from the online features, one after the other over
// the hub: the guide's two pages, the notices, the settings' pages, the offers, the choice
// dialog, the message boxes and the nickname.
TEST_F(GermanTextsTest, TheWindowFamiliesShowNoEnglish) {
  const std::vector<std::function<void()>> openers = {
      [] { WindowHelpers::ShowPresetDialog(17, nullptr, 0); },
      [] { WindowHelpers::ShowPresetDialog(18, nullptr, 1); },
      [] { WindowHelpers::ShowNotice(); },
      [] { WindowHelpers::ShowMenuNotice(); },
      [] { WindowHelpers::ShowWindow10(); },
      [] { WindowHelpers::ShowWindow11(); },
      [] { WindowHelpers::ShowWindow21(); },
      [] {
        WindowHelpers::ShowListWindow8("host", "reward_title", {DisplayItem("dialog_sample_page", "")}, nullptr,
                                       "choice_continue", "choice_back", "", 1, 15.0f, 0, 0, true, false, false, false,
                                       "");
      },
      [] {
        WindowHelpers::ShowMessageBox("reward_title", "dialog_sample_page", std::string("button_ok"),
                                      std::string("button_cancel"), nullptr);
      },
      [] { WindowHelpers::ShowStatusMessage(false); },
      // Last: the nickname window stays until a name is given.
      [] { WindowHelpers::ShowNickname(); },
  };
  constexpr long long kEach = 40;
  RunnerOptions options;
  options.max_frames = kHubFrame + kEach * static_cast<long long>(openers.size()) + 10;
  for (std::size_t i = 0; i < openers.size(); ++i) {
    const long long at = kHubFrame + kEach * static_cast<long long>(i);
    options.screenshots.push_back({at + 20, (tempDir() / ("window" + std::to_string(i) + ".png")).string()});
  }
  onFrame_ = [&openers](long long frame) {
    if (frame < kHubFrame) return;
    const long long step = (frame - kHubFrame) % kEach;
    const auto i = static_cast<std::size_t>((frame - kHubFrame) / kEach);
    if (i >= openers.size()) return;
    if (step == 0) openers[i]();
    if (step == kEach - 5) WindowManager::Instance().CloseAll();
  };
  const Drawn english = Walk(options, false, "en");
  const Drawn german = Walk(options, true, "de");
  onFrame_ = nullptr;
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The clan windows over the in-process game server: the search a player without a clan meets,
// a recommended clan's window, the create-clan and no-clan windows, then an officer's own clan
// on each tab and its profile window. Clan and player names stand as they are.
TEST_F(GermanTextsTest, TheClanWindowsShowNoEnglish) {
  constexpr const char* kClanButton = "HubCanvas/Hub/ClanSlot/ClanButton";
  constexpr const char* kWindows = "UiRoot/WindowLayer/Windows/";
  const std::string window = std::string(kWindows) + "ClanWindow(Clone)/";
  const std::string rows = std::string(kWindows) + "ClanSearchWindow(Clone)/Body/ClanSearchPanel(Clone)/Clans/Content";
  const std::string row = rows + "/ClanRow(Clone)";
  const std::string create = std::string(kWindows) + "CreateClanWindow(Clone)";
  const std::string noClan = std::string(kWindows) + "NoClanWindow(Clone)";
  const std::string profile = std::string(kWindows) + "ClanProfileWindow(Clone)";
  // The rows shown under the path's object, those with the child when one is named.
  const auto shownRows = [](const std::string& path, const std::string& child = "") {
    const auto go = Shown(path);
    int shown = 0;
    for (int i = 0; go && i < go->transform()->childCount(); ++i) {
      const auto row = go->transform()->GetChild(i);
      const auto part = child.empty() ? row : row->Find(child);
      if (part && part->gameObject()->activeInHierarchy()) ++shown;
    }
    return shown;
  };
  const auto closeAll = [] { WindowManager::Instance().CloseAll(); };
  // Without a clan: the search with the two clans that take a newcomer at once, a recommended
  // clan's own window from its row, then the create-clan window and the no-clan window each on
  // their own.
  const auto searchSteps = [&](const Capture& capture) {
    return std::vector<riposte::app::testing::Walk::Step>{
        {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "", nullptr, ""},
        {"clan button", ClickableAt(kClanButton), kClanButton, nullptr, ""},
        {"recommended", [&] { return shownRows(rows) == 2 && Clickable(row); }, "", nullptr, ""},
        {"search settled", After(20), "", capture(1), ""},
        {"open the clan", ClickableAt(row), row, nullptr, ""},
        {"other clan", ClickableAt(window + "Pages/CardPage/Join"), "", nullptr, ""},
        {"other clan settled", After(20), "", capture(2), ""},
        {"create clan", [] { return true; }, "",
         [closeAll] {
           closeAll();
           WindowHelpers::ShowClanWindow32();
         },
         ""},
        {"create shown", ClickableAt(create + "/FirstButton"), "", nullptr, ""},
        {"create settled", After(20), "", capture(3), ""},
        {"no clan", [] { return true; }, "",
         [closeAll] {
           closeAll();
           WindowHelpers::ShowWindow39();
         },
         ""},
        {"no clan shown", ShownAt(noClan), "", nullptr, ""},
        {"no clan settled", After(20), "", capture(4), ""},
    };
  };
  // An officer of the Wolves: the login after the drop loads the clan, whose window opens on
  // its members, then the card, the list of clans, and the card's profile window.
  const auto ownSteps = [&](const Capture& capture) {
    return std::vector<riposte::app::testing::Walk::Step>{
        {"in the clan",
         [] {
           const auto clans = ClanManager::Current();
           return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && clans && clans->OwnClan() &&
                  clans->OwnClan()->get_clan_id() == 1;
         },
         "", nullptr, ""},
        {"clan button", ClickableAt(kClanButton), kClanButton, nullptr, ""},
        {"members",
         [&] { return shownRows(window + "Pages/MembersPage/Members/Content", "Content/Profile/Name") == 5; }, "",
         nullptr, ""},
        {"members settled", After(20), "", capture(1), ""},
        {"card tab", ClickableAt(window + "CardTab"), window + "CardTab", nullptr, ""},
        {"card", ClickableAt(window + "Pages/CardPage/Profile"), "", nullptr, ""},
        {"card settled", After(20), "", capture(2), ""},
        {"list tab", ClickableAt(window + "ListTab"), window + "ListTab", nullptr, ""},
        {"list", ShownAt(window + "Pages/ListPage"), "", nullptr, ""},
        {"list settled", After(20), "", capture(3), ""},
        {"card again", ClickableAt(window + "CardTab"), window + "CardTab", nullptr, ""},
        {"profile", ClickableAt(window + "Pages/CardPage/Profile"), window + "Pages/CardPage/Profile", nullptr, ""},
        {"profile shown", ClickableAt(profile + "/FirstButton"), "", nullptr, ""},
        {"profile settled", After(20), "", capture(4), ""},
    };
  };
  const std::string officer = (tempDir() / "officer.txt").string();
  std::ofstream(officer) << riposte::testing::ReadSourceFile("server/scripts/clan_window.txt")
                         << "clan member 1 @self role 2 rating 150\ndrop\n";
  RunnerOptions options;
  options.nickname = "Raider_1";
  options.max_frames = 3000;
  for (const bool own : {false, true}) {
    const std::string name = own ? "own" : "search";
    options.server_script =
        own ? officer : (riposte::testing::SourceRoot() / "server/scripts/clan_window.txt").string();
    const std::function<std::vector<riposte::app::testing::Walk::Step>(const Capture&)> steps =
        own ? std::function(ownSteps) : std::function(searchSteps);
    const Drawn english = StepWalk(options, false, name + "_en", steps);
    const Drawn german = StepWalk(options, true, name + "_de", steps);
    EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{}) << name;
  }
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The raid battle of app/README.md's example: the battle screen after a round, with the boss,
// the scripted players and the lobby on its raid page.
TEST_F(GermanTextsTest, TheRaidBattleShowsNoEnglish) {
  const std::string example = ReadmeExample("--command raidListSwitch@");
  ASSERT_FALSE(example.empty());
  std::string error;
  const auto options = ReadmeOptions(example, tempDir(), "raid_battle.png", (tempDir() / "raid.png").string(), error);
  ASSERT_TRUE(options) << error;
  const Drawn english = Walk(*options, false, "raid_en");
  const Drawn german = Walk(*options, true, "raid_de");
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// Window 26 over the hub, opened from the league panel's place as app/README.md's example
// opens it. The rivals' names come from the server and stand as they are.
TEST_F(GermanTextsTest, TheLeagueWindowShowsNoEnglish) {
  const std::string example = ReadmeExample("server/scripts/league.txt");
  ASSERT_FALSE(example.empty());
  std::string error;
  auto options = ReadmeOptions(example, tempDir(), "league.png", (tempDir() / "league.png").string(), error);
  ASSERT_TRUE(options) << error;
  // As a player has it: without the developer's tools, the list switch shown by the profile,
  // the panel's place clicked once the league is in.
  options->developer = false;
  options->commands.clear();
  options->pointer_actions.clear();
  options->screenshots.clear();
  options->dump_tree_frame.reset();
  constexpr const char* kPlace = "HubCanvas/Hub/Header/LeaguePanel/Place";
  const auto window = [] {
    const auto go = Shown("UiRoot/WindowLayer/Windows/LeagueWindow(Clone)");
    return go ? go->GetComponent<LeagueWindow>() : engine::Ref<LeagueWindow>();
  };
  const auto makeSteps = [&](const Capture& capture) {
    return std::vector<riposte::app::testing::Walk::Step>{
        {"online", [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile(); }, "",
         [] { GameData::Profile()->SetRaidListSwitch(true); }, ""},
        {"screen 4", ClickableAt("HubCanvas/Hub/Tabs/Tab4"), "HubCanvas/Hub/Tabs/Tab4", nullptr, ""},
        {"online list", ClickableAt("ListCanvas/Switch/Second"), "ListCanvas/Switch/Second", nullptr, ""},
        {"place",
         [kPlace] {
           const auto leagues = OnlineServices::Current().Leagues();
           return leagues && leagues->CurrentLeague() && Clickable(kPlace);
         },
         kPlace, nullptr, ""},
        {"window 26",
         [window] {
           const auto shown = window();
           const auto leagues = OnlineServices::Current().Leagues();
           return shown && shown->CurrentList() && leagues &&
                  shown->CurrentList()->League() == leagues->CurrentLeague();
         },
         "", nullptr, ""},
        {"window settled", After(20), "", capture(1), ""},
    };
  };
  options->max_frames = 3000;
  const Drawn english = StepWalk(*options, false, "league_en", makeSteps);
  const Drawn german = StepWalk(*options, true, "league_de", makeSteps);
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The clan raid room (34) of a member whose clan's raid is full, on the list screen as it comes
// once the clan's raid is loaded.
TEST_F(GermanTextsTest, TheClanRaidRoomShowsNoEnglish) {
  constexpr const char* kRoom = "UiRoot/WindowLayer/Windows/ClanRaidRoomWindow(Clone)";
  const auto makeSteps = [&](const Capture& capture) {
    return std::vector<riposte::app::testing::Walk::Step>{
        // The login after the drop loads the clan and its raid.
        {"in the raid",
         [] {
           const auto clans = ClanManager::Current();
           return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && clans && clans->IsInAnyRaid();
         },
         "", [] { GameData::Profile()->SetRaidListSwitch(true); }, ""},
        {"screen 4", ClickableAt("HubCanvas/Hub/Tabs/Tab4"), "HubCanvas/Hub/Tabs/Tab4", nullptr, ""},
        {"online list", ClickableAt("ListCanvas/Switch/Second"), "ListCanvas/Switch/Second", nullptr, ""},
        {"room", ShownAt(kRoom), "", nullptr, ""},
        {"room settled", After(20), "", capture(1), ""},
    };
  };
  RunnerOptions options;
  options.nickname = "Roomer_1";
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/clan_raid_room.txt").string();
  options.max_frames = 3000;
  const Drawn english = StepWalk(options, false, "room_en", makeSteps);
  const Drawn german = StepWalk(options, true, "room_de", makeSteps);
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// On the way to a raid over the in-process game server: the daily quests (30), a loot received
// (31), the wait for the battle (23) and the round window (29) over the battle screen.
TEST_F(GermanTextsTest, TheRaidWindowsShowNoEnglish) {
  constexpr const char* kWindows = "UiRoot/WindowLayer/Windows/";
  const std::string quests = std::string(kWindows) + "DailyQuestWindow(Clone)";
  const std::string loot = std::string(kWindows) + "LootRewardWindow(Clone)";
  const std::string matcher = std::string(kWindows) + "RaidMatcherWindow(Clone)";
  const std::string round = std::string(kWindows) + "RaidWindow(Clone)";
  const std::string fight = "ListCanvas/RaidBattleScreen/BossPanel/FightButton";
  const auto makeSteps = [&](const Capture& capture) {
    const auto closeAll = [] { WindowManager::Instance().CloseAll(); };
    return std::vector<riposte::app::testing::Walk::Step>{
        {"online",
         [] {
           const auto service = OnlineServices::Current().Quests();
           return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && service && service->Quests() &&
                  !service->Quests()->get_quests().empty();
         },
         "",
         [] {
           GameData::Profile()->SetRaidListSwitch(true);
           WindowHelpers::ShowDailyQuests();
         },
         ""},
        {"quests", ShownAt(quests), "", nullptr, ""},
        {"quests settled", After(20), "", capture(1), ""},
        {"loot", [] { return true; }, "",
         [closeAll] {
           closeAll();
           auto received = std::make_shared<protocol::Loot>();
           received->set_gems(25);
           received->set_rating(10);
           WindowHelpers::ShowWindow31(LootRewardArgs{"reward_title", received});
         },
         ""},
        {"loot shown", ShownAt(loot), "", nullptr, ""},
        {"loot settled", After(20), "", capture(2), ""},
        {"loot closed", [] { return true; }, "", closeAll, ""},
        {"screen 4", ClickableAt("HubCanvas/Hub/Tabs/Tab4"), "HubCanvas/Hub/Tabs/Tab4", nullptr, ""},
        {"online list", ClickableAt("ListCanvas/Switch/Second"), "ListCanvas/Switch/Second", nullptr, ""},
        {"boss", ClickableAt(kRaidOgre), kRaidOgre, nullptr, ""},
        {"offer", ClickableAt(kRaidOfferFight), kRaidOfferFight, nullptr, ""},
        {"matcher", ShownAt(matcher), "", nullptr, ""},
        {"matcher settled", After(20), "", capture(3), ""},
        {"battle", ClickableAt(fight), fight, nullptr, ""},
        {"round window", ShownAt(round), "", nullptr, ""},
        {"round settled", After(20), "", capture(4), ""},
    };
  };
  RunnerOptions options;
  options.nickname = "Raider_1";
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/raid_bosses.txt").string();
  options.max_frames = 3000;
  const Drawn english = StepWalk(options, false, "raid_en", makeSteps);
  const Drawn german = StepWalk(options, true, "raid_de", makeSteps);
  EXPECT_EQ(LeftInEnglish(english, german), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

// The season windows over the in-process game server: window 27 on its players and on its clans,
// then window 28's first page at a season's end. The players' and clans' names come from the
// server and stand as they are.
TEST_F(GermanTextsTest, TheSeasonWindowsShowNoEnglish) {
  constexpr const char* kWindow27 = "UiRoot/WindowLayer/Windows/SeasonLeaderboardWindow(Clone)";
  constexpr const char* kWindow28 = "UiRoot/WindowLayer/Windows/SeasonFinishWindow(Clone)";
  const std::string clansTab = std::string(kWindow27) + "/Body/ModeTabs/ClansTab";
  const auto window27 = [kWindow27] {
    const auto go = Shown(kWindow27);
    return go ? go->GetComponent<SeasonLeaderboardWindow>() : engine::Ref<SeasonLeaderboardWindow>();
  };
  const auto window28 = [kWindow28] {
    const auto go = Shown(kWindow28);
    return go ? go->GetComponent<SeasonFinishWindow>() : engine::Ref<SeasonFinishWindow>();
  };
  const auto filled = [window27](bool clans) {
    return [window27, clans] {
      const auto window = window27();
      if (!window || !window->ShownPanel()) return false;
      const auto& panel = window->ShownPanel();
      if ((panel->CurrentTab() == LeaderboardPanel::kClansTab) != clans) return false;
      if (clans) return panel->ClansList() && !panel->ClansList()->IsEmpty() && !panel->ClansList()->IsSpawning();
      return panel->PlayersList() && !panel->PlayersList()->IsEmpty();
    };
  };
  const auto makeSteps = [&](const Capture& capture) {
    return std::vector<riposte::app::testing::Walk::Step>{
        {"online",
         [] { return OnlineNotifier::Instance().IsOnline() && GameData::Profile() && PlayerState::IsTutorialDone(); },
         "",
         [] {
           GameData::Profile()->SetRaidListSwitch(true);
           PlayerState::SetPrevSeasonId(2);
         },
         ""},
        {"screen 4", ClickableAt("HubCanvas/Hub/Tabs/Tab4"), "HubCanvas/Hub/Tabs/Tab4", nullptr, ""},
        {"online list", ClickableAt("ListCanvas/Switch/Second"), "ListCanvas/Switch/Second", nullptr, ""},
        {"window 27", [] { return RaidClient::IsAvailable(); }, "", [] { WindowHelpers::ShowSeasonWindow27(); }, ""},
        {"players", filled(false), "", nullptr, ""},
        {"players settled", After(20), "", capture(1), ""},
        {"clans tab", ClickableAt(clansTab), clansTab, nullptr, ""},
        {"clans", filled(true), "", nullptr, ""},
        {"clans settled", After(20), "", capture(2), ""},
        {"season end", [window27] { return static_cast<bool>(window27()); }, "",
         [window27] {
           window27()->CloseWithResult(0);
           const std::string user = GameData::Instance().GetUserId().value_or("");
           if (auto failed = OnlineRun::InProcessServer()->Execute(
                   OnlineRun::NameSelf("season finish dan 2 changed loot season_reward gems 25", user)))
             ADD_FAILURE() << failed->Text();
         },
         ""},
        {"window 28", [window28] { return window28() && window28()->ShownPage(); }, "", nullptr, ""},
        {"page settled", After(20), "", capture(3), ""},
    };
  };
  RunnerOptions options;
  options.nickname = "Seasoned_1";
  options.developer = true;
  options.commands.push_back({"tutorialDone", {}, 300});
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/season_windows.txt").string();
  options.max_frames = 2500;
  Drawn drawn[2];
  for (const bool german : {false, true}) {
    drawn[german ? 1 : 0] = StepWalk(options, german, german ? "online_de" : "online_en", makeSteps);
  }
  EXPECT_EQ(LeftInEnglish(drawn[0], drawn[1]), std::vector<std::string>{});
  EXPECT_EQ(spilled_, std::vector<std::string>{});
}

}  // namespace
}  // namespace riposte::app::testing


