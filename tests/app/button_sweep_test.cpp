// Every button a player can reach does something a person sees or reads: from a fresh start
// past the tutorial, each reachable button of the hub, its menu, the shop, the maps and the
// collection and of every window one of their buttons opens is pressed by the pointer, each
// press from the same starting state (a press that enters a fight is left by its pause panel). The press must change what is shown (the
// visible objects' tree, without the digits of texts, the pointer's hover look and whatever
// changes there on its own in the same frames without a press: a window, a toast, a disabled
// look, a new screen all count), or log the one line that says which service is absent. No
// press may log an error, and every window shows at least one button to leave it by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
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
#include "profile/game_data.h"
#include "profile/player_profile.h"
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

// The words a lone log line uses when it explains a press by a service the game does not have.
const std::vector<std::string> kAbsentService = {"not available", "unavailable", "no connection", "offline",
                                                 "not connected", "no address", "is empty", "not set"};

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

// The screen as a person sees it, one line an object: active objects only (an inactive one and
// what is under it are not drawn), without the digits of its texts, which count time, and
// without a button's hover and pressed states, which follow the pointer, not the press.
std::vector<std::string> Picture() {
  std::vector<std::string> lines;
  std::istringstream in(engine::HierarchyDump::DescribeLoadedScenes());
  std::string line;
  std::size_t hiddenDepth = std::string::npos;
  while (std::getline(in, line)) {
    const std::size_t depth = line.find_first_not_of(' ');
    if (depth == std::string::npos) continue;
    if (hiddenDepth != std::string::npos && depth > hiddenDepth) continue;
    hiddenDepth = std::string::npos;
    if (line.find(" [inactive]") != std::string::npos) {
      hiddenDepth = depth;
      continue;
    }
    bool inText = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (!inText && line.compare(i, 6, "text=\"") == 0) {
        inText = true;
        i += 5;
      } else if (inText && line[i] == '"') {
        inText = false;
      } else if (inText && std::isdigit(static_cast<unsigned char>(line[i]))) {
        line[i] = '#';
      }
    }
    for (const char* state : {"state=Highlighted", "state=Pressed", "state=Selected"}) {
      for (std::size_t at = line.find(state); at != std::string::npos; at = line.find(state, at + 1)) {
        line.replace(at, std::string(state).size(), "state=Normal");
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A line without its decimal numbers (positions, sizes, fades): what an animated line shows
// beside its moving values. Whole numbers (a selection, a count) stay.
std::string WithoutDigits(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t j = i;
    while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
    if (j > i && j + 1 < line.size() && line[j] == '.' && std::isdigit(static_cast<unsigned char>(line[j + 1]))) {
      ++j;
      while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
      out += '#';
      i = j;
    } else if (j > i) {
      out.append(line, i, j - i);
      i = j;
    } else {
      out += line[i++];
    }
  }
  return out;
}

// Whether `after` shows something `before` did not. A line that changed between `still` and
// `before` with no press (an animation, a clock) counts only by what is not a decimal number in
// it: those move on their own.
bool ShowsAChange(const std::vector<std::string>& still, const std::vector<std::string>& before,
                  const std::vector<std::string>& after) {
  if (after.size() != before.size()) return true;
  const bool sameShape = still.size() == before.size();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    if (sameShape && still[i] != before[i] && WithoutDigits(after[i]) == WithoutDigits(before[i])) continue;
    return true;
  }
  return false;
}

// Whether the lines a press logged are the one line that says which service is absent.
bool SaysAnAbsentService(const std::vector<engine::LogEntry>& lines) {
  if (lines.size() != 1) return false;
  std::string text = lines.front().message;
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(kAbsentService.begin(), kAbsentService.end(),
                     [&](const std::string& words) { return text.find(words) != std::string::npos; });
}

// One surface: a screen as it opens, after the presses that lead to it (a window, the menu, the
// hub's fight button), and the screen those presses arrive on.
struct Surface {
  int screen = ScreenIds::kHub;
  std::vector<std::string> openers;
  int arrives = -1;  // the screen after the openers; -1: the same
  int Arrives() const { return arrives < 0 ? screen : arrives; }
};

// The sweep's starting surfaces, one case each, so that the shards share the work.
struct Root {
  const char* name;
  Surface surface;
  // What the sweep must reach from it at least, so that a screen it can no longer walk shows.
  int presses = 1;
  std::size_t windows = 0;
  // A surface with many buttons is swept in parts: this case presses every `parts`-th of the
  // surface's own buttons from `part` on, and everything those presses open.
  int part = 0;
  int parts = 1;
};
void PrintTo(const Root& root, std::ostream* out) { *out << root.name; }
const std::vector<Root> kRoots = {
    {"Hub", {ScreenIds::kHub, {}}, 8, 1},
    // The hub's pull-down menu is no window: its entries are walked with it out.
    {"HubMenu", {ScreenIds::kHub, {"HubCanvas/Hub/PullDown/MenuHandle"}}, 6, 3},
    {"Shop", {ScreenIds::kList, {}}, 20, 1},
    {"Maps", {ScreenIds::kClan, {}}, 15, 1},
    {"Collection0", {ScreenIds::kFightResult, {}}, 20, 4, 0, 3},
    {"Collection1", {ScreenIds::kFightResult, {}}, 6, 1, 1, 3},
    {"Collection2", {ScreenIds::kFightResult, {}}, 4, 0, 2, 3},
};

// The presses and windows that still fail the sweep, each with why: the sweep keeps pressing
// them and fails once one of them passes, so that it leaves this list.
const std::set<std::string> kKnownDead = {};

// The surfaces a press on one leads to are walked as well, this many presses deep.
constexpr std::size_t kDepth = 2;

class ButtonSweepTest : public testing::RunnerWalkTest, public ::testing::WithParamInterface<Root> {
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
  // Waits until the condition holds or the bound passes, quietly: what follows tells.
  void WaitAtMost(int frames, std::function<bool()> condition) {
    auto left = std::make_shared<int>(frames);
    Queue([left, condition] { return condition() || --*left <= 0; });
  }
  // Waits until the picture stays as it is over ten frames (an opening window, a sliding menu
  // done), at most the wait bound: a screen that keeps moving is taken as it is.
  void Settle() {
    auto last = std::make_shared<std::vector<std::string>>();
    auto frames = std::make_shared<int>(0);
    Queue([last, frames] {
      ++*frames;
      if (*frames % 10 != 0) return false;
      std::vector<std::string> now = Picture();
      const bool still = now == *last;
      *last = std::move(now);
      return still || *frames >= kWaitBound;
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
    // A press that changed its screen in place (an item selected, a popup open) leaves it so:
    // that screen is left and shown again, so the next press starts from the screen as it opens.
    const int away = surface.screen == ScreenIds::kHub ? ScreenIds::kList : ScreenIds::kHub;
    auto detour = std::make_shared<bool>(false);
    Queue([this, surface, away, detour] {
      *detour = changedInPlace_ && ScreenManager::Instance().GetCurrentScreen() == surface.screen;
      changedInPlace_ = false;
      if (*detour) ScreenManager::Instance().Show(away, {}, nullptr, false);
      return true;
    });
    WaitFor("the screen left", [surface, detour] {
      return SceneLoader::CanLoad() && (!*detour || ScreenManager::Instance().GetCurrentScreen() != surface.screen);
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
    // Each press on the fight starts from a fight of its own: the energy for it is given.
    if (surface.Arrives() == ScreenIds::kFight) {
      Queue([] {
        if (const auto& profile = GameData::Profile()) profile->AddEnergy(profile->GetMaxEnergy());
        return true;
      });
    }
    for (const std::string& opener : surface.openers) {
      Press(opener);
      Wait(kSettleFrames);
    }
    if (surface.Arrives() != surface.screen) {
      // A fight is swept once its round is on and the fight screen takes input.
      WaitFor("screen " + std::to_string(surface.Arrives()), [surface] {
        FightController* fight = FightController::Current();
        return ScreenManager::Instance().GetCurrentScreen() == surface.Arrives() && SceneLoader::CanLoad() &&
               !testing::AnyInputLayerBlocked() &&
               (surface.Arrives() != ScreenIds::kFight || (fight && fight->IsFighting()));
      });
    }
    // Buttons come alive once what opened them is up (a window's opening, a fight's intro).
    WaitAtMost(kWaitBound, [] { return !ReachableButtons().empty(); });
    Settle();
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
      // A window without a button leaves a person no way on.
      const std::string none = "no button on " + Describe(surface);
      if (kKnownDead.count(none) != 0) {
        EXPECT_TRUE(buttons.empty()) << none << " has buttons now: take it off the known list";
      } else {
        EXPECT_FALSE(buttons.empty()) << none;
      }
      // Queued in front: the presses of this surface come before those queued after it.
      std::vector<Step> queued;
      std::swap(queued, steps_);
      // A sale gives the item away for good: it comes last, so the presses before it find the
      // item still owned (its upgrade offered).
      std::vector<std::string> ordered = buttons;
      std::stable_partition(ordered.begin(), ordered.end(),
                            [](const std::string& path) { return !path.ends_with("/Sell"); });
      const Root& root = GetParam();
      const bool own = surface.openers.size() == root.surface.openers.size();
      for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (!own || static_cast<int>(i % static_cast<std::size_t>(root.parts)) == root.part) {
          PressAndCheck(surface, ordered[i]);
        }
      }
      steps_.insert(steps_.end(), queued.begin(), queued.end());
      return true;
    });
  }

  void PressAndCheck(const Surface& surface, const std::string& path) {
    Reset(surface);
    auto still = std::make_shared<std::vector<std::string>>();
    auto before = std::make_shared<std::vector<std::string>>();
    auto logged = std::make_shared<std::size_t>(0);
    auto windowBefore = std::make_shared<const void*>(nullptr);
    // What changes on its own over the frames a press is given, then the picture pressed from.
    Queue([still] {
      *still = Picture();
      return true;
    });
    Wait(kSettleFrames);
    Queue([=, this] {
      *before = Picture();
      *logged = log().size();
      auto* windows = WindowManager::Existing();
      *windowBefore = windows && windows->TopWindow() ? windows->TopWindow().get() : nullptr;
      return true;
    });
    Press(path);
    Wait(kSettleFrames);
    Queue([=, this] {
      ++pressed_;
      const std::string what = path + " on " + Describe(surface);
      const auto entries = log().entries();
      const std::vector<engine::LogEntry> said(entries.begin() + static_cast<std::ptrdiff_t>(*logged), entries.end());
      // Once the press left the screen it was made on, a new screen shows.
      const bool left = ScreenManager::Instance().GetCurrentScreen() != surface.Arrives();
      const bool changed = left || ShowsAChange(*still, *before, Picture());
      const bool shows = changed || SaysAnAbsentService(said);
      if (kKnownDead.count(what) != 0) {
        EXPECT_FALSE(shows) << what << " does something now: take it off the known list";
      } else {
        EXPECT_TRUE(shows) << what << " changes nothing a person sees and says nothing a person reads" << Lines(said);
      }
      std::vector<engine::LogEntry> errors;
      for (const auto& e : said) {
        if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception ||
            e.type == engine::LogType::Assert) {
          errors.push_back(e);
        }
      }
      EXPECT_TRUE(errors.empty()) << what << " logs an error:" << Lines(errors);
      // A window the press opened is walked in its turn.
      auto* windows = WindowManager::Existing();
      const WindowRef top = windows ? windows->TopWindow() : nullptr;
      const void* topNow = top ? top.get() : nullptr;
      changedInPlace_ = changed && !left && topNow == *windowBefore;
      if (surface.openers.size() < kDepth && top && top.get() != *windowBefore && !left) {
        Surface window = surface;
        window.openers.push_back(path);
        if (opened_.insert(Describe(window)).second) Sweep(window);
      }
      return true;
    });
  }

  static std::string Lines(const std::vector<engine::LogEntry>& entries) {
    std::string text;
    for (const auto& e : entries) text += "\n  " + e.message;
    return text;
  }

  static std::string Describe(const Surface& surface) {
    std::string text = "screen " + std::to_string(surface.screen);
    for (const std::string& opener : surface.openers) text += " after " + opener;
    return text;
  }

  std::vector<Step> steps_;
  std::set<std::string> opened_;
  // The last press changed what its screen shows without a window or another screen.
  bool changedInPlace_ = false;
  int pressed_ = 0;
};

TEST_P(ButtonSweepTest, EveryButtonDoesSomethingAPersonSeesOrSaysWhichServiceIsAbsent) {
  StartWalkClock();
  long long frame = 0;
  Queue([&frame] { return frame >= kHubFrame; });
  Sweep(GetParam().surface);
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
  EXPECT_GE(pressed_, GetParam().presses) << GetParam().name;
  EXPECT_GE(opened_.size(), GetParam().windows) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ButtonSweepTest, ::testing::ValuesIn(kRoots),
                         [](const ::testing::TestParamInfo<Root>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace riposte::app
