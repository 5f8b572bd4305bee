// Every button a player can reach does something: from a fresh start past the tutorial, each
// reachable button of the hub, of its main screens and of every window one of their buttons
// opens is pressed by the pointer, each press from the same starting state, and the screen
// must change (the object tree, digits aside, is not what it was) or the log must say why. No
// press may log an error. The shop's screen is walked by its own tests and joins this list
// once it is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/runner.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "fight/controller/fight_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

constexpr long long kHubFrame = 400;
// Frames a press is given to show what it does, and the bound on every wait.
constexpr int kSettleFrames = 30;
constexpr int kWaitBound = 600;
constexpr long long kFrameBound = 60000;

// The main screens under the hub's tabs; screen 3 (the shop) is walked by its own tests.
const std::vector<int> kScreens = {ScreenIds::kHub, ScreenIds::kClan, ScreenIds::kFightResult};

std::string PathOf(const engine::Ref<engine::GameObject>& go) {
  std::string path;
  for (engine::Ref<engine::Transform> t = go ? go->transform() : nullptr; t; t = t->parent()) {
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  }
  return path;
}

bool Under(const engine::Ref<engine::GameObject>& hit, const engine::Ref<engine::GameObject>& button) {
  for (engine::Ref<engine::Transform> t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    if (t->gameObject() == button) return true;
  }
  return false;
}

// The screen as a person sees it, without the digits of its texts, which count time.
std::string Picture() {
  std::string text = engine::HierarchyDump::DescribeLoadedScenes();
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!inText && text.compare(i, 6, "text=\"") == 0) {
      inText = true;
      i += 5;
    } else if (inText && text[i] == '"') {
      inText = false;
    } else if (inText && std::isdigit(static_cast<unsigned char>(text[i]))) {
      text[i] = '#';
    }
  }
  return text;
}

// One surface: a screen as it opens, after the presses that lead to it (a window, the menu).
struct Surface {
  int screen = ScreenIds::kHub;
  std::vector<std::string> openers;
};

// The surfaces a press on one leads to are walked as well, this many presses deep.
constexpr std::size_t kDepth = 2;

class ButtonSweepTest : public testing::RunnerWalkTest {
 protected:
  // The walk's steps, one a frame: a step returns true when it is done.
  using Step = std::function<bool()>;

  void Queue(Step step) { steps_.push_back(std::move(step)); }
  void Wait(int frames) {
    auto left = std::make_shared<int>(frames);
    Queue([left] { return --*left <= 0; });
  }
  // Waits until the condition holds, failing the walk when it does not within the bound.
  void WaitFor(std::string what, std::function<bool()> condition) {
    auto left = std::make_shared<int>(kWaitBound);
    Queue([this, left, what, condition] {
      if (condition()) return true;
      if (--*left > 0) return false;
      ADD_FAILURE() << "waited in vain for " << what;
      steps_.clear();
      engine::Application::Quit();
      return true;
    });
  }
  void Press(const std::string& path) {
    Queue([path] {
      engine::Vector2 point;
      auto go = engine::GameObject::Find(path);
      if (!go || !engine::PointerSimulator::ScreenPointOf(go, point)) return true;
      engine::InputDriver::SetMousePosition(point.x, point.y);
      engine::InputDriver::SetMouseButton(0, true);
      return true;
    });
    Queue([] {
      engine::InputDriver::SetMouseButton(0, false);
      return true;
    });
  }

  // Back to the surface's start: no window, its screen shown and settled, its opener pressed.
  void Reset(const Surface& surface) {
    // A press that entered a fight is left again, as its pause panel's quit does.
    auto left = std::make_shared<const FightController*>(nullptr);
    WaitFor("the way back from a fight", [left] {
      FightController* fight = FightController::Current();
      const bool onFight = ScreenManager::Instance().GetCurrentScreen() == ScreenIds::kFight;
      // Once the fight's scene is in, as a person's quit would come.
      if (onFight && fight && fight != *left && SceneLoader::CanLoad() && !fight->IsFightFinished()) {
        *left = fight;
        fight->LeaveFight();
      }
      return SceneLoader::CanLoad() && !onFight;
    });
    // The top window closed, frame after frame: a window with more to show (the news) stays
    // until it has shown it.
    WaitFor("every window closed", [] {
      auto* windows = WindowManager::Existing();
      const WindowRef top = windows ? windows->TopWindow() : nullptr;
      if (!top) return true;
      if (auto* base = dynamic_cast<WindowBase*>(top.get())) base->CloseWithResult(WindowResult(0));
      return false;
    });
    Queue([surface] {
      if (ScreenManager::Instance().GetCurrentScreen() != surface.screen) {
        ScreenManager::Instance().Show(surface.screen, {}, nullptr, false);
      }
      return true;
    });
    WaitFor("screen " + std::to_string(surface.screen), [surface] {
      auto* windows = WindowManager::Existing();
      return ScreenManager::Instance().GetCurrentScreen() == surface.screen && !testing::AnyInputLayerBlocked() &&
             (!windows || !windows->TopWindow());
    });
    Wait(kSettleFrames);
    for (const std::string& opener : surface.openers) {
      Press(opener);
      Wait(kSettleFrames);
    }
  }

  // The buttons a pointer reaches at their centre: on the top window when one is open.
  static std::vector<std::string> ReachableButtons() {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    auto* windows = WindowManager::Existing();
    const WindowRef top = windows ? windows->TopWindow() : nullptr;
    for (const engine::Ref<engine::Button>& button : engine::Object::FindObjectsOfType<engine::Button>()) {
      if (!button || !button->isActiveAndEnabled() || !button->interactable()) continue;
      const engine::Ref<engine::GameObject> go = button->gameObject();
      if (top && !Under(go, top->gameObject())) continue;
      engine::Vector2 point;
      if (!engine::PointerSimulator::ScreenPointOf(go, point)) continue;
      const auto hits = engine::EventSystem::RaycastAllAt(point);
      if (hits.empty() || !Under(hits.front().gameObject, go)) continue;
      const std::string path = PathOf(go);
      // A name two buttons share is found as its first; that one is pressed once.
      if (seen.insert(path).second && engine::GameObject::Find(path) == go) paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  // Presses each button of the surface from its start; a window a press opens is a new surface.
  void Sweep(const Surface& surface) {
    Reset(surface);
    Queue([this, surface] {
      const std::vector<std::string> buttons = ReachableButtons();
      if (surface.openers.empty()) EXPECT_FALSE(buttons.empty()) << "no button on " << Describe(surface);
      // Queued in front: the presses of this surface come before those queued after it.
      std::vector<Step> queued;
      std::swap(queued, steps_);
      for (const std::string& path : buttons) PressAndCheck(surface, path);
      steps_.insert(steps_.end(), queued.begin(), queued.end());
      return true;
    });
  }

  void PressAndCheck(const Surface& surface, const std::string& path) {
    Reset(surface);
    auto before = std::make_shared<std::string>();
    auto logged = std::make_shared<std::size_t>(0);
    auto errors = std::make_shared<std::size_t>(0);
    auto windowBefore = std::make_shared<const void*>(nullptr);
    Queue([=, this] {
      *before = Picture();
      *logged = log().size();
      *errors = log().Count(engine::LogType::Error) + log().Count(engine::LogType::Exception);
      auto* windows = WindowManager::Existing();
      *windowBefore = windows && windows->TopWindow() ? windows->TopWindow().get() : nullptr;
      return true;
    });
    Press(path);
    Wait(kSettleFrames);
    Queue([=, this] {
      ++pressed_;
      const std::string what = path + " on " + Describe(surface);
      const bool changed = Picture() != *before;
      const bool said = log().size() > *logged;
      EXPECT_TRUE(changed || said) << what << " changes nothing and says nothing";
      const std::size_t errorsNow = log().Count(engine::LogType::Error) + log().Count(engine::LogType::Exception);
      if (errorsNow > *errors) {
        std::string lines;
        const auto entries = log().entries();
        for (const auto& e : entries) {
          if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception) lines += e.message + "\n";
        }
        ADD_FAILURE() << what << " logs an error:\n" << lines;
      }
      // A window the press opened is walked in its turn.
      auto* windows = WindowManager::Existing();
      const WindowRef top = windows ? windows->TopWindow() : nullptr;
      if (surface.openers.size() < kDepth && top && top.get() != *windowBefore &&
          ScreenManager::Instance().GetCurrentScreen() == surface.screen) {
        Surface window = surface;
        window.openers.push_back(path);
        if (opened_.insert(Describe(window)).second) Sweep(window);
      }
      return true;
    });
  }

  static std::string Describe(const Surface& surface) {
    std::string text = "screen " + std::to_string(surface.screen);
    for (const std::string& opener : surface.openers) text += " after " + opener;
    return text;
  }

  std::vector<Step> steps_;
  std::set<std::string> opened_;
  int pressed_ = 0;
};

TEST_F(ButtonSweepTest, EveryButtonOfTheHubItsScreensAndTheirWindowsDoesSomethingOrSaysWhy) {
  StartWalkClock();
  long long frame = 0;
  Queue([&frame] { return frame >= kHubFrame; });
  for (int screen : kScreens) Sweep({screen, {}});
  // The hub's pull-down menu is no window: its entries are walked with it out.
  Sweep({ScreenIds::kHub, {"HubCanvas/Hub/PullDown/MenuHandle"}});
  const auto phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "button sweep", [this, &frame] {
    ++frame;
    if (steps_.empty()) {
      engine::Application::Quit();
      return;
    }
    // Taken off first: a step may queue steps in front of the rest.
    Step step = std::move(steps_.front());
    steps_.erase(steps_.begin());
    if (!step()) steps_.insert(steps_.begin(), std::move(step));
  });
  RunnerOptions options = WalkOptions();
  options.max_frames = kFrameBound;
  int code = 0;
  testing::RunWithOutput(options, code);
  engine::FramePhases::Remove(phase);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(steps_.empty()) << "the walk did not end within " << kFrameBound << " frames";
  // The hub's tabs, menu and settings, the map and collection screens and their windows.
  EXPECT_GT(pressed_, 30);
  EXPECT_GE(opened_.size(), 3u);
}

}  // namespace
}  // namespace riposte::app
