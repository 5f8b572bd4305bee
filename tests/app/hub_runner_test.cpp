// The runner goes on from the loader to screen 2 under the hub: the tree shows the hub's panels
// and tabs, a click on a tab opens that screen, and the picture shows the header and tab bar
// with what a fresh profile holds (stamina marks, currencies, the offer's star, the new packs)
// and the fighter in what it wears on the stage between them; online, the promo button's shine
// is a light band over the button's own picture, on the hub and under the welcome's dimming, and the
// promo button and the menu's handle each stand whole and take their own taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/runner.h"
#include "app/runner_options.h"
#include "content/config/hub_settings.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/input.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "platform/render/screen_capture.h"
#include "screens/hub/hub_promo_button.h"
#include "screens/hub/hub_screen.h"
#include "support/engine_fixture.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "ui/style_settings.h"
#include "ui/widgets/pull_down_panel.h"
#include "ui/widgets/screen_menu_panel.h"

namespace riposte::app {
namespace {

class HubRunnerTest : public testing::RunnerWalkTest {
 protected:
  // Fast frames on the manual clock, 1/60 s each, so the intro video runs out as it would.
  std::string Run(RunnerOptions options) { return RunOnWalkClock(std::move(options)); }
  // Online, the picture of the frame in which the promo button's shine first shows its third
  // frame (the band then crosses the button's face); none when it never does within the run's
  // bound.
  std::optional<engine::render::RgbaImage> PromoShine(bool skipTutorial) {
    StartWalkClock();
    RunnerOptions options;
    options.paced = false;
    options.online = true;
    options.nickname = "Shine_1";
    options.skip_tutorial = skipTutorial;
    options.home_dir = tempDir().string();
    // The shine starts a second after the session is ready and shows each frame for 0.7 s.
    options.max_frames = 1500;
    std::optional<engine::render::RgbaImage> shot;
    steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "promo shine", [&shot] {
      auto hub = HubScreen::Instance();
      if (shot || !hub || !hub->promoButton || !hub->promoButton->animator) return;
      if (hub->promoButton->animator->GetShownFrame() != 2) return;
      shot = engine::ScreenCapture::RenderFrame();
      engine::Application::Quit();
    });
    int code = -1;
    const std::string text = testing::RunWithOutput(options, code);
    EXPECT_EQ(code, 0) << text.substr(0, 2000);
    return shot;
  }
  // The button's face: its darkest pixel keeps the purple of the button
  // (over the stage's dark pillar where the pulse lets it through), not the grey or white of a
  // plain square, and the band is at least twice as light as it.
  static void ExpectBandOverTheButton(const engine::render::RgbaImage& shot) {
    std::array<int, 3> darkest{255, 255, 255}, lightest{0, 0, 0};
    auto sum = [](const std::array<int, 3>& p) { return p[0] + p[1] + p[2]; };
    for (int y = 160; y < 248; ++y) {
      for (int x = 1156; x < 1244; ++x) {
        const auto p = riposte::testing::PixelAt(shot, x, y);
        if (sum(p) < sum(darkest)) darkest = p;
        if (sum(p) > sum(lightest)) lightest = p;
      }
    }
    EXPECT_GT(darkest[2], darkest[1]) << darkest[0] << "," << darkest[1] << "," << darkest[2];
    EXPECT_GT(darkest[0], darkest[1]) << darkest[0] << "," << darkest[1] << "," << darkest[2];
    EXPECT_GT(sum(lightest), 2 * sum(darkest)) << sum(lightest) << " against " << sum(darkest);
  }
};

constexpr long long kHubRunnerHubFrame = 400;

TEST_F(HubRunnerTest, TheStartUpGoesOnToScreenTwoUnderTheHub) {
  RunnerOptions options;
  options.max_frames = kHubRunnerHubFrame + 2;
  options.dump_tree_frame = kHubRunnerHubFrame;
  const std::string picture = (tempDir() / "hub.png").string();
  options.screenshots.push_back({kHubRunnerHubFrame, picture});
  const std::string text = Run(options);
  // The configuration's style section reached the interface: one tier picture per tier.
  EXPECT_EQ(StyleSettings::TierPictures(),
            (std::vector<std::string>{"ui/tiers/bronze", "ui/tiers/silver", "ui/tiers/gold"}));
  StyleSettings::ResetForTests();
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  for (const char* part : {"scene \"Hub\" (build index 2, active)", "MainMenuScreen", "HubScreen {interactive",
                           "HubLevelPanel", "HubStaminaPanel", "HubCurrencyPanel", "Tab2 [active]", "Tab4 [active]",
                           "Tab3 [active]", "Tab6 [active]", "Settings [active]", "PullDownPanel {state=2",
                           "text=\"Shop\"", "text=\"20\"", "text=\"500\"",
                           // Stamina 3 of a cap of 4, its three inner marks drawn.
                           "HubStaminaPanel {marks=0,25,50,75,100}", "Mark3 [active]",
                           // The timed offer's star plays.
                           "OfferBadge [active]"}) {
    EXPECT_NE(text.find(part, dump), std::string::npos) << part;
  }
  // The shop tab's badge counts the two new packs.
  const std::size_t shopBadge = text.find("ShopBadge [active]", dump);
  ASSERT_NE(shopBadge, std::string::npos);
  EXPECT_LT(text.find("LabelAlias {text=\"2\"", shopBadge), text.find("Tab6", shopBadge));
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto image = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(image) << error;
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/hub_fresh_home.png");
  // The header's colour at the top and the tab bar's at the bottom; between them the stage's
  // dusk sky at the side and the fighter's blue body in the middle.
  auto pixel = [&](int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  const auto header = pixel(600, 5);
  const auto sky = pixel(200, 200);
  const auto body = pixel(640, 270);
  const auto tabs = pixel(640, 700);
  EXPECT_GT(header[2], header[0]);
  EXPECT_GT(tabs[2], 60);
  EXPECT_GT(sky[2], sky[1]);
  EXPECT_GT(sky[0] + sky[1] + sky[2], 60);
  EXPECT_GT(body[2], 150);
  EXPECT_GT(body[2], body[0] + 80);
  EXPECT_NE(text.find("HubFighterView {worn=weapon=blade armor=shield charm=boots}", dump), std::string::npos);
}

TEST_F(HubRunnerTest, AClickOnATabOpensItsScreen) {
  std::string error;
  RunnerOptions options;
  options.max_frames = kHubRunnerHubFrame + 60;
  options.dump_tree_frame = kHubRunnerHubFrame + 60;
  PointerAction click;
  click.kind = PointerAction::Kind::ClickOn;
  click.path = "HubCanvas/Hub/Tabs/Tab3";
  click.frame = kHubRunnerHubFrame;
  options.pointer_actions.push_back(click);
  const std::string text = Run(options);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  EXPECT_NE(text.find("scene \"Inventory\" (build index 3, active)", dump), std::string::npos) << text.substr(dump, 3000);
  EXPECT_NE(text.find("HubScreen {interactive", dump), std::string::npos);
  // Over the shop the counter of the tracked keys slides in, with the key's icon and none owned.
  const std::size_t counters = text.find("ItemCounters [active]", dump);
  ASSERT_NE(counters, std::string::npos) << text.substr(dump, 3000);
  EXPECT_NE(text.find("sprite=counter_key", counters), std::string::npos);
  EXPECT_NE(text.find("LabelAlias {text=\"0\"", counters), std::string::npos);
}

// The home screen's fight button stands only on the home screen: on screen 6 it would cover the
// info panel, and it comes back with the home tab.
TEST_F(HubRunnerTest, TheFightButtonShowsOnlyOnTheHomeScreen) {
  RunnerOptions options;
  options.max_frames = kHubRunnerHubFrame + 320;
  const std::string collection = (tempDir() / "collection.png").string();
  const std::string home = (tempDir() / "home.png").string();
  options.screenshots.push_back({kHubRunnerHubFrame + 110, collection});
  options.screenshots.push_back({kHubRunnerHubFrame + 310, home});
  for (const auto& [path, frame] :
       {std::pair<const char*, long long>{"HubCanvas/Hub/Tabs/Tab6", kHubRunnerHubFrame},
        {"HubCanvas/Hub/Tabs/Tab2", kHubRunnerHubFrame + 160}}) {
    PointerAction click;
    click.kind = PointerAction::Kind::ClickOn;
    click.path = path;
    click.frame = frame;
    options.pointer_actions.push_back(click);
  }
  Run(options);
  // The button's left part beside its caption: its red where it stands, anything else where it
  // does not.
  auto redAtButton = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = engine::render::DecodePng(bytes, &error);
    EXPECT_TRUE(image) << file << ": " << error;
    if (!image) return false;
    const std::size_t i = (static_cast<std::size_t>(500) * image->width + 540) * 4;
    return image->pixels[i] > 150 && image->pixels[i + 1] < 100 && image->pixels[i + 2] < 100;
  };
  EXPECT_FALSE(redAtButton(collection));
  EXPECT_TRUE(redAtButton(home));
}

// A finger pulling the menu's handle down past a tenth of its size snaps the menu open.
TEST_F(HubRunnerTest, ADragOnTheMenuHandlePullsTheMenuOpen) {
  RunnerOptions options;
  options.max_frames = kHubRunnerHubFrame + 30;
  options.dump_tree_frame = kHubRunnerHubFrame + 30;
  PointerAction drag;
  drag.kind = PointerAction::Kind::Drag;
  drag.x = 1170.0f;  // the handle, just under the header at the right
  drag.y = 596.0f;
  drag.to_x = 1170.0f;
  drag.to_y = 400.0f;
  drag.frame = kHubRunnerHubFrame;
  options.pointer_actions.push_back(drag);
  const std::string text = Run(options);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  EXPECT_NE(text.find("PullDownPanel {state=1 expanded size=480.0/480.0}", dump), std::string::npos)
      << text.substr(dump, 2000);
}

// Online, the promo button stands whole below the menu's folded handle: nothing is drawn over
// either, a tap just inside the button's top edge is the button's and leaves the menu shut, and a
// tap just inside the handle's lower edge opens the menu and is not the button's.
TEST_F(HubRunnerTest, ThePromoButtonAndTheMenuHandleEachTakeTheirOwnTap) {
  StartWalkClock();
  RunnerOptions options = WalkOptions();
  options.online = true;
  options.nickname = "Promo_1";
  options.max_frames = 2400;
  using Box = engine::ScreenCapture::GraphicReport;
  std::optional<Box> promo, handle;
  std::vector<std::string> overPromo, overHandle;
  std::vector<std::string> urlsAfterPromoTap, urlsAfterHandleTap;
  int menuAfterPromoTap = -1, menuAfterHandleTap = -1;
  int promoTaps = 0, promoTapsAfterPromoTap = -1;
  int stage = 0;
  long long shownFor = 0, waited = 0;
  auto tap = [](float x, float y) {
    engine::InputDriver::SetMousePosition(x, y);
    engine::InputDriver::SetMouseButton(0, true);
  };
  // Let go where it pressed, so the press is a click.
  auto lift = [] { engine::InputDriver::SetMouseButton(0, false); };
  // What the frame drew over the graphic at the path after it, its own children aside.
  auto drawnOver = [](const std::string& path, std::optional<Box>& box, std::vector<std::string>& over) {
    const auto& graphics = engine::ScreenCapture::lastGraphics();
    auto it = std::find_if(graphics.begin(), graphics.end(), [&](const Box& g) { return g.path == path; });
    if (it == graphics.end()) return;
    box = *it;
    for (auto later = it + 1; later != graphics.end(); ++later) {
      if (later->path.starts_with(path + "/")) continue;
      if (later->x0 < box->x1 && box->x0 < later->x1 && later->y0 < box->y1 && box->y0 < later->y1)
        over.push_back(later->path);
    }
  };
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "promo and handle", [&] {
    auto hub = HubScreen::Instance();
    if (!hub || !hub->promoButton || !hub->pullDown) return;
    switch (stage) {
      case 0: {
        // A second after the button shows, with nothing over the hub and the menu shut.
        if (!hub->promoButton->gameObject()->activeInHierarchy() || testing::AnyInputLayerBlocked() ||
            hub->pullDown->State() != PullDownPanel::kCollapsed) {
          shownFor = 0;
          return;
        }
        if (++shownFor < 60) return;
        engine::ScreenCapture::RenderFrame();
        const std::string promoPath = "HubCanvas/Hub/PromoSlot/" + hub->promoButton->gameObject()->name();
        drawnOver(promoPath, promo, overPromo);
        drawnOver("HubCanvas/Hub/PullDown/MenuHandle", handle, overHandle);
        if (!promo || !handle) {
          engine::Application::Quit();
          return;
        }
        hub->promoButton->button->onClick().AddListener([&promoTaps] { ++promoTaps; });
        tap((promo->x0 + promo->x1) / 2.0f, promo->y1 - 3.0f);
        stage = 1;
        return;
      }
      case 1:
        lift();
        waited = 0;
        stage = 2;
        return;
      case 2:
        if (promoTaps == 0 && ++waited < 60) return;
        promoTapsAfterPromoTap = promoTaps;
        urlsAfterPromoTap = engine::Application::openedURLs();
        menuAfterPromoTap = hub->pullDown->State();
        tap((handle->x0 + handle->x1) / 2.0f, handle->y0 + 3.0f);
        stage = 3;
        return;
      case 3:
        lift();
        waited = 0;
        stage = 4;
        return;
      case 4:
        if (hub->pullDown->State() != PullDownPanel::kExpanded && ++waited < 120) return;
        urlsAfterHandleTap = engine::Application::openedURLs();
        menuAfterHandleTap = hub->pullDown->State();
        stage = 5;
        engine::Application::Quit();
        return;
      default:
        return;
    }
  });
  int code = -1;
  const std::string text = testing::RunWithOutput(options, code);
  EXPECT_EQ(code, 0) << text.substr(0, 2000);
  ASSERT_TRUE(promo) << "the promo button was never drawn";
  ASSERT_TRUE(handle) << "the menu's handle was never drawn";
  auto box = [](const Box& b) {
    return "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + "," +
           std::to_string(b.y1) + ")";
  };
  EXPECT_TRUE(promo->y1 <= handle->y0 || handle->y1 <= promo->y0 || promo->x1 <= handle->x0 ||
              handle->x1 <= promo->x0)
      << "the promo button " << box(*promo) << " meets the menu's handle " << box(*handle);
  EXPECT_TRUE(overPromo.empty()) << "drawn over the promo button: " << overPromo.front();
  EXPECT_TRUE(overHandle.empty()) << "drawn over the menu's handle: " << overHandle.front();
  ASSERT_EQ(stage, 5) << "the run ended before both taps were answered";
  EXPECT_EQ(promoTapsAfterPromoTap, 1);
  EXPECT_EQ(menuAfterPromoTap, PullDownPanel::kCollapsed);
  EXPECT_EQ(menuAfterHandleTap, PullDownPanel::kExpanded);
  EXPECT_EQ(promoTaps, 1) << "the handle's tap reached the promo button";
  EXPECT_EQ(urlsAfterHandleTap, urlsAfterPromoTap);
  // The promo's tap opens the shipped promo page, once.
  EXPECT_EQ(std::count(urlsAfterPromoTap.begin(), urlsAfterPromoTap.end(), HubSettings::Get().promoUrl), 1)
      << "opened: " << urlsAfterPromoTap.size() << " addresses";
}

}  // namespace
}  // namespace riposte::app

namespace riposte::app {
namespace {

// The hub's settings tab opens window 9: the tree shows it with its switches, and the picture
// shows its title in the title colour and its icons on the panel.
TEST_F(HubRunnerTest, TheSettingsTabOpensTheSettingsWindow) {
  RunnerOptions options;
  options.max_frames = kHubRunnerHubFrame + 32;
  options.dump_tree_frame = kHubRunnerHubFrame + 30;
  const std::string picture = (tempDir() / "settings.png").string();
  options.screenshots.push_back({kHubRunnerHubFrame + 30, picture});
  PointerAction click;
  click.kind = PointerAction::Kind::ClickOn;
  click.path = "HubCanvas/Hub/Tabs/Settings";
  click.frame = kHubRunnerHubFrame;
  options.pointer_actions.push_back(click);
  const std::string text = Run(options);
  if (const char* keep = std::getenv("RIPOSTE_KEEP_OUTPUT")) std::ofstream(keep) << text;
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  for (const char* part : {"SettingsWindow(Clone) [active]", "window title=\"Settings\" button=\"More\" button=\"Close\"",
                           "music=on sound=on language=\"English\"", "text=\"Credits\""}) {
    EXPECT_NE(text.find(part, dump), std::string::npos) << part << "\n" << text.substr(dump, 4000);
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto image = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(image) << error;
  int title = 0;
  int icons = 0;
  for (int y = 100; y < 620; ++y) {
    for (int x = 330; x < 950; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
      const int r = image->pixels[i], g = image->pixels[i + 1], b = image->pixels[i + 2];
      if (r > 200 && g > 160 && b < 120) ++title;  // the yellow title
      if (b > 150 && r < 110 && g > 80 && g < 150) ++icons;  // the blue music and sound plates
    }
  }
  EXPECT_GT(title, 500);
  EXPECT_GT(icons, 500);
}

}  // namespace
}  // namespace riposte::app

namespace riposte::app {
namespace {

// The space key (action 23) opens the screen menu over the hub; right three times and return
// jump to the collection screen, and the menu closes.
TEST_F(HubRunnerTest, TheScreenMenuJumpsToTheCollectionScreen) {
  RunnerOptions options;
  options.max_frames = kHubRunnerHubFrame + 200;
  options.dump_tree_frame = kHubRunnerHubFrame + 45;
  for (auto [key, frame] : {std::pair{32, kHubRunnerHubFrame},
                            {275, kHubRunnerHubFrame + 50},
                            {275, kHubRunnerHubFrame + 80},
                            {275, kHubRunnerHubFrame + 110},
                            {13, kHubRunnerHubFrame + 140}}) {
    options.key_actions.push_back({key, frame, frame});
  }
  int menuState = -1;
  bool layerRaised = true;
  auto phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "menu seen", [&] {
    if (engine::Time::frameCount() != kHubRunnerHubFrame + 199) return;
    auto menu = ScreenMenuPanel::Instance();
    menuState = menu ? menu->State() : -1;
    layerRaised = InputBlock::IsBlocked(ScreenMenuPanel::kLayer);
  });
  const std::string text = Run(options);
  engine::FramePhases::Remove(phase);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  EXPECT_NE(text.find("ScreenMenuPanel {state=1 openedFor=0 entries=4}", dump), std::string::npos);
  EXPECT_EQ(ScreenManager::Instance().GetCurrentScreen(), 6) << text.substr(dump, 2000);
  // Shut once the chosen screen shows, so that its keys and buttons are the screen's again.
  EXPECT_EQ(menuState, 3);
  EXPECT_FALSE(layerRaised);
}

// The screen menu as the space key shows it over the hub, an entry moved to: below the hub's
// header, every entry readable (the selected one too), named as its tab is named, no text over
// another.
TEST_F(HubRunnerTest, TheScreenMenuShowsBelowTheHeaderNamedAsTheTabs) {
  RunnerOptions options;
  options.max_frames = kHubRunnerHubFrame + 120;
  const std::string picture = (tempDir() / "screen_menu.png").string();
  options.screenshots.push_back({kHubRunnerHubFrame + 100, picture});
  for (auto [key, frame] : {std::pair{32, kHubRunnerHubFrame}, {275, kHubRunnerHubFrame + 50}})
    options.key_actions.push_back({key, frame, frame});
  Run(options);
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/screen_menu.png");
  const auto& texts = engine::ScreenCapture::lastTexts();
  std::map<std::string, std::string> entries;  // the menu's entry words by screen
  for (const auto& t : texts) {
    const std::size_t at = t.path.find("ScreenMenuPanel/Entries/Entry");
    if (at != std::string::npos && t.pixels > 0) entries[t.path.substr(at + 29, 1)] = t.text;
  }
  EXPECT_EQ(entries["4"], "Raids");
  EXPECT_EQ(entries.size(), 4u);
  // The menu's box starts below every text of the hub's header.
  const auto& graphics = engine::ScreenCapture::lastGraphics();
  auto menu = std::find_if(graphics.begin(), graphics.end(), [](const auto& g) {
    return g.path.size() >= 15 && g.path.compare(g.path.size() - 15, 15, "ScreenMenuPanel") == 0;
  });
  ASSERT_NE(menu, graphics.end());
  for (const auto& t : texts) {
    if (t.pixels == 0 || t.path.find("ScreenMenuPanel") != std::string::npos) continue;
    if (t.path.find("/Header") == std::string::npos && t.path.find("/TopBar") == std::string::npos) continue;
    EXPECT_GE(t.y0, menu->y1) << t.path << " \"" << t.text << "\" under the menu";
  }
}

// Online, the promo button below the menu's handle plays its shine once: a light band sweeping
// across the button's own purple picture; the shine's frames are clear around the band, so the
// button shows through them.
TEST_F(HubRunnerTest, ThePromoButtonsShineIsALightBandOverTheButtonsPicture) {
  const auto shot = PromoShine(true);
  ASSERT_TRUE(shot) << "the shine never reached its third frame";
  ExpectBandOverTheButton(*shot);
  riposte::testing::ExpectPictureLooksLikeGolden(riposte::testing::CropPicture(*shot, 1144, 148, 112, 112),
                                                 "tests/app/golden/hub_promo_shine.png");
}

// The same under the tutorial's welcome: the dimming darkens the button and its band alike.
TEST_F(HubRunnerTest, ThePromoButtonsShineUnderTheWelcomesDimmingIsABandOverTheDimmedButton) {
  const auto shot = PromoShine(false);
  ASSERT_TRUE(shot) << "the shine never reached its third frame";
  ExpectBandOverTheButton(*shot);
  riposte::testing::ExpectPictureLooksLikeGolden(riposte::testing::CropPicture(*shot, 1144, 148, 112, 112),
                                                 "tests/app/golden/hub_promo_shine_dimmed.png");
}

}  // namespace
}  // namespace riposte::app
