// A walk through the general windows in the runner on the manual clock, over the shipped data:
// the hub's settings tab opens window 9 and its More button window 10; the pull-down menu's
// Options entry opens screen 7, whose list a key moves on and whose tab popup steps through
// its tabs; action 23 opens and closes the menu
// of the main screens over it; two news entries show one after the other in window 16. The trees
// at fixed steps read as their golden and the input layers end as they began.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/runner_walk_fixture.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "core/input/handler_registry.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "screens/options/option_list.h"
#include "screens/options/tab_popup.h"
#include "screens/options_screen.h"
#include "screens/user_slots.h"
#include "tests/support/source_files.h"
#include "ui/widgets/screen_menu_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

constexpr long long kHubFrame = 400;
constexpr const char* kGolden = "tests/screens/golden/general_walk_tree.txt";

PointerAction ClickOn(const std::string& path, long long frame) {
  PointerAction click;
  click.kind = PointerAction::Kind::ClickOn;
  click.path = path;
  click.frame = frame;
  return click;
}

NewsEntry News(const std::string& title, int buttons) {
  NewsEntry entry;
  entry.text1 = title;
  entry.text2 = title;
  entry.text5 = "news_sale_body";
  for (int i = 0; i < buttons; ++i) entry.buttons.push_back(NewsButton{i == 0 ? "news_more" : "news_shop"});
  return entry;
}

class GeneralWindowsWalkTest : public testing::RunnerWalkTest {};

TEST_F(GeneralWindowsWalkTest, SettingsOptionsTheScreenMenuAndTheNewsInTurn) {
  StartWalkClock();
  const long long at = kHubFrame;
  RunnerOptions options;
  options.paced = false;
  options.skip_tutorial = true;
  options.home_dir = tempDir().string();
  options.max_frames = at + 420;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Settings", at),
                             ClickOn("UiRoot/WindowLayer/Windows/SettingsWindow(Clone)/FirstButton", at + 40),
                             ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at + 100),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", at + 130)};
  std::string trees;
  std::vector<std::string> problems;
  bool blockedAtStart = true;
  int menuOpen = -1, menuClosed = -1, selectedBefore = -1, selectedAfter = -1;
  bool newsStayed = false, newsClosed = false, popupShown = false, popupClosed = false;
  int tabAfterPopup = -1, screenTab = -1;
  engine::Ref<WindowBase> news;
  const auto dump = [&trees](const char* label, const engine::Ref<engine::GameObject>& go) {
    trees += std::string("== ") + label + "\n" + (go ? engine::HierarchyDump::DescribeTree(*go) : "(none)\n");
  };
  const auto windows = [] { return engine::GameObject::Find("UiRoot/WindowLayer/Windows"); };
  const auto registry = [] { return HandlerRegistry::Instance(); };
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    if (step == -1) blockedAtStart = InputBlock::IsBlocked(1) || InputBlock::IsBlocked(2) || InputBlock::IsBlocked(3);
    if (step == 30) dump("window 9", windows());
    if (step == 70) {
      dump("window 10", windows());
      WindowManager::Instance().CloseAll();
    }
    auto screen = engine::Object::FindObjectOfType<OptionsScreen>();
    if (step == 200) {
      if (!screen) {
        problems.push_back("screen 7 did not open");
        return;
      }
      dump("screen 7", screen->gameObject());
      selectedBefore = screen->tabs.empty() || !screen->tabs[0] ? -1 : screen->tabs[0]->selectedIndex;
      registry()->RaisePressed(InputSource::Keyboard, 0, 7, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 7);
    }
    // The tab popup: action 3 opens it, 21 steps to the next tab, 1 closes it.
    if (step == 201 && screen) {
      registry()->RaisePressed(InputSource::Keyboard, 0, 3, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 3);
      popupShown = screen->tabPopup && screen->tabPopup->IsShown();
    }
    if (step == 202 && screen) {
      registry()->RaisePressed(InputSource::Keyboard, 0, 21, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 21);
      if (auto popup = screen->tabPopup) {
        const auto found = std::find(popup->buttons.begin(), popup->buttons.end(), popup->current);
        tabAfterPopup = found == popup->buttons.end() ? -1 : static_cast<int>(found - popup->buttons.begin());
      }
      registry()->RaisePressed(InputSource::Keyboard, 0, 1, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 1);
    }
    if (step == 204 && screen) {
      screenTab = screen->currentTab;
      popupClosed = !screen->tabPopup || !screen->tabPopup->IsShown();
      dump("screen 7, popup closed", screen->gameObject());
    }
    if (step == 205 && screen) {
      selectedAfter = screen->tabs.empty() || !screen->tabs[0] ? -1 : screen->tabs[0]->selectedIndex;
      registry()->RaisePressed(InputSource::Keyboard, 0, 23, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 23);
    }
    if (step == 250) {
      auto menu = ScreenMenuPanel::Instance();
      menuOpen = menu ? menu->State() : -1;
      if (menu) dump("screen menu", menu->gameObject());
      registry()->RaisePressed(InputSource::Keyboard, 0, 23, false);
      registry()->RaiseReleased(InputSource::Keyboard, 0, 23);
    }
    if (step == 300) {
      auto menu = ScreenMenuPanel::Instance();
      menuClosed = menu ? menu->State() : -1;
      news = engine::RefCast<WindowBase>(WindowHelpers::ShowWindow16(NewsArgs({News("news_sale_title", 2), News("Second", 0)})));
    }
    if (step == 310) {
      dump("news, first", windows());
      if (news) news->CloseWithResult(0);
    }
    if (step == 320) {
      newsStayed = news && !news->get_IsClosed();
      dump("news, second", windows());
      if (news) news->CloseWithResult(1);
    }
    if (step == 330) newsClosed = !news || news->get_IsClosed();
  });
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
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / kGolden).string(), trees));
  }
  EXPECT_EQ(trees, riposte::testing::ReadSourceFile(kGolden));
}

// The new player's own slot is the first of three, marked, with its chapter and level; the
// other two are empty.
TEST_F(GeneralWindowsWalkTest, TheOptionsScreenShowsTheSavedUsersSlots) {
  const long long at = kHubFrame;
  RunnerOptions options;
  options.paced = false;
  options.skip_tutorial = true;
  options.home_dir = tempDir().string();
  options.max_frames = at + 80;
  options.pointer_actions = {ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at),
                             ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", at + 30)};
  const std::string shot = (tempDir() / "options.png").string();
  options.screenshots.push_back({at + 75, shot});
  std::string firstSlot;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "slot texts", [&] {
    if (engine::Time::frameCount() != at + 75) return;
    auto screen = engine::Object::FindObjectOfType<OptionsScreen>();
    if (screen && screen->userSlots && !screen->userSlots->slots.empty() && screen->userSlots->slots[0]->label) {
      firstSlot = screen->userSlots->slots[0]->label->text();
    }
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::fclose(out);
  EXPECT_EQ(firstSlot, "Chapter 0, level 1");

  std::ifstream in(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto image = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(image) << error;
  const auto pixel = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  // The first slot's gold frame; the second slot has none, only the backdrop beside its plate.
  const auto frame = pixel(62, 585);
  EXPECT_GT(frame[0], 200);
  EXPECT_GT(frame[1], 150);
  EXPECT_LT(frame[2], 100);
  const auto beside = pixel(451, 585);
  EXPECT_LT(beside[0] + beside[1] + beside[2], 120);
  // The second slot's plate.
  const auto plate = pixel(640, 560);
  EXPECT_LT(plate[0], 80);
  EXPECT_GT(plate[2], plate[0]);
}

}  // namespace
}  // namespace riposte::app
