// Every button a player can reach does something a person sees or reads: from a fresh start
// past the tutorial, each reachable button of the hub, its menu, the shop, the maps, the
// collection, the fight with its pause panel and its result panels, and of every window one of
// their buttons opens is pressed by the pointer, each press from the same starting state (a
// press that enters a fight is left by its pause panel). The press must change what is shown (the
// visible objects' tree, without the digits of texts, the pointer's hover look and whatever
// changes there on its own in the same frames without a press: a window, a toast, a disabled
// look, a new screen all count), or log the one line that says which service is absent. No
// press may log an error, and every window shows at least one button to leave it by.
// The fight's own keys are no menu buttons: each pad is pressed and held and the stick pushed as
// a person does, each in a fight of its own, and the fight must show the player's fighter doing
// what the key is for (attacking, guarding, evading, walking).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "content/moves/move_data.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/controller/fighter_ops.h"
#include "fight_view/fight_hud.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "profile/game_data.h"
#include "rules/game_rules.h"
#include "profile/player_profile.h"
#include "tests/app/runner_output.h"
#include "tests/app/runner_walk_fixture.h"
#include "ui/windows/scrolling_text_window.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

constexpr long long kButtonSweepHubFrame = 400;
// Frames a press is given to show what it does, and the bound on every wait.
constexpr int kSettleFrames = 30;
constexpr int kWaitBound = 600;
// A fight's rounds, intros and outros take longer than a window's opening.
constexpr int kFightBound = 4000;
// How long a fight key is held, and how far the stick is pushed from its centre (screen pixels).
constexpr int kHoldFrames = 40;
constexpr float kStickPush = 40.0f;
// The player's fighter walks at least this far while the stick is held (fight units).
constexpr float kWalked = 20.0f;

// Openers that are no press: the fight played to its end by the fight's own knock-out call, so
// that the result panel of a won or a lost fight shows.
const std::string kWinFight = "(the opponent knocked out each round)";
const std::string kLoseFight = "(the player knocked out each round)";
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

constexpr const char* kFightButton = "HubCanvas/Hub/Fight";
constexpr const char* kSettingsTab = "HubCanvas/Hub/Tabs/Settings";
constexpr const char* kCreditsButton = "UiRoot/WindowLayer/Windows/SettingsWindow(Clone)/Body/Text";
constexpr const char* kButtonSweepPauseButton =
    "FightScreenRoot/FightScreen/RoundTimer(Clone)/PauseButton";

// One surface: a screen as it opens, after the presses that lead to it (a window, the menu, the
// hub's fight button), and the screen those presses arrive on.
struct Surface {
  int screen = ScreenIds::kHub;
  std::vector<std::string> openers;
  int arrives = -1;  // the screen after the openers; -1: the same
  int Arrives() const { return arrives < 0 ? screen : arrives; }
};

// What a fight key is for: the tag of the move the player's fighter plays while a pad is held.
const std::map<int, std::string> kPadMoves = {
    {9, "attack"}, {10, "attack"}, {11, "guard"}, {12, "evade"}, {13, "attack"}};

// A fight key as a person uses it: a pad by its control code, or the stick pushed one way (-1
// back, 1 towards the opponent, the player standing left of it).
struct FightKey {
  int pad = 0;
  int stick = 0;
  std::string Name() const {
    return pad != 0 ? "pad " + std::to_string(pad) : stick > 0 ? "stick forward" : "stick back";
  }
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
  // The surfaces a press on one leads to are walked as well, up to this many openers.
  std::size_t depth = 2;
  // Its buttons are taken as soon as one is there, not once it stands still: a result's rows
  // offer their skip only while they count.
  bool early = false;
};
void PrintTo(const Root& root, std::ostream* out) { *out << root.name; }
const std::vector<Root> kRoots = {
    {"Hub", {ScreenIds::kHub, {}}, 8, 1},
    // The hub's pull-down menu is no window: its entries are walked with it out.
    {"HubMenu", {ScreenIds::kHub, {"HubCanvas/Hub/PullDown/MenuHandle"}}, 6, 3},
    {"Shop", {ScreenIds::kList, {}}, 20, 1},
    // The raids' map.
    {"Maps", {ScreenIds::kClan, {}}, 15, 9},
    {"Settings", {ScreenIds::kHub, {kSettingsTab}}, 8, 2},
    // The credits scroll over the settings: no window of the window manager, so a surface of
    // their own.
    {"Credits", {ScreenIds::kHub, {kSettingsTab, kCreditsButton}}, 1, 0},
    {"Options", {ScreenIds::kOptions, {}}, 8, 0},
    {"Collection0", {ScreenIds::kFightResult, {}}, 20, 4, 0, 3},
    {"Collection1", {ScreenIds::kFightResult, {}}, 6, 1, 1, 3},
    {"Collection2", {ScreenIds::kFightResult, {}}, 4, 0, 2, 3},
    // The fight: its pause button, then its pads and stick as fight keys.
    {"Fight", {ScreenIds::kHub, {kFightButton}, ScreenIds::kFight}, 1 + 7, 0},
    // The pause panel is no window: its switches, resume and quit, and the question quit asks.
    {"FightPause",
     {ScreenIds::kHub, {kFightButton, kButtonSweepPauseButton}, ScreenIds::kFight},
     6,
     1,
     0,
     1,
     3},
    {"FightWon", {ScreenIds::kHub, {kFightButton, kWinFight}, ScreenIds::kFight}, 1, 0},
    {"FightWonRows",
     {ScreenIds::kHub, {kFightButton, kWinFight}, ScreenIds::kFight},
     1,
     0,
     0,
     1,
     2,
     true},
    {"FightLost", {ScreenIds::kHub, {kFightButton, kLoseFight}, ScreenIds::kFight}, 2, 0},
};

// The presses and windows that still fail the sweep, each with why: the sweep keeps pressing
// them and fails once one of them passes, so that it leaves this list.
const std::set<std::string> kKnownDead = {};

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
  void WaitFor(std::string what, std::function<bool()> condition, int bound = kWaitBound) {
    auto left = std::make_shared<int>(bound);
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
      // A round being fought never stands still.
      if (FightRuns()) return true;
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

  static bool FightRuns() {
    FightController* fight = FightController::Current();
    return ScreenManager::Instance().GetCurrentScreen() == ScreenIds::kFight && fight && fight->IsFighting() &&
           !fight->IsPaused() && !fight->IsFightFinished();
  }
  // Whether what a press led to takes input: no screen change or blocker under way, and on the
  // fight its round fought (or its pause or its result shown), past the round's intro.
  static bool TakesInput() {
    if (!SceneLoader::CanLoad() || testing::AnyInputLayerBlocked()) return false;
    if (ScreenManager::Instance().GetCurrentScreen() != ScreenIds::kFight) return true;
    FightController* fight = FightController::Current();
    return fight && (fight->IsFighting() || fight->IsFightFinished());
  }

  // The fight played to its end: at each round the fight's own knock-out call fells one side.
  void FinishFight(bool won) {
    WaitFor(
        "the fight's end",
        [won] {
          FightController* fight = FightController::Current();
          if (!fight) return false;
          if (fight->IsFightFinished()) return true;
          if (fight->IsFighting()) fight->ForceKnockOut(won ? 0 : 1, true);
          return false;
        },
        kFightBound);
  }

  // Back to the surface's start: no window, its screen shown and settled, its opener pressed.
  void Reset(const Surface& surface) {
    // A press that entered a fight is left again, as its pause panel's quit does.
    auto left = std::make_shared<const FightController*>(nullptr);
    WaitFor("the way back from a fight", [left] {
      FightController* fight = FightController::Current();
      const bool onFight = ScreenManager::Instance().GetCurrentScreen() == ScreenIds::kFight;
      // Once the fight's scene is in, as a person's quit would come; a fight that is over is
      // left as its result panel's last step leaves it.
      if (onFight && fight && fight != *left && SceneLoader::CanLoad()) {
        *left = fight;
        if (fight->IsFightFinished()) {
          if (const auto& summary = GameRules::GetLastResultSummary()) GameRules::ReturnFromFight(*summary);
        } else {
          fight->LeaveFight();
        }
      }
      return SceneLoader::CanLoad() && !onFight;
    });
    // The credits close as their back key closes them.
    Queue([] {
      for (const auto& credits : engine::Object::FindObjectsOfType<ScrollingTextWindow>()) {
        if (credits && !credits->IsClosed()) credits->Close();
      }
      return true;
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
      if (opener == kWinFight || opener == kLoseFight) {
        FinishFight(opener == kWinFight);
        continue;
      }
      // A button that comes with what the openers before it opened (a result's rows done) is
      // waited for.
      WaitAtMost(kWaitBound, [opener] {
        const auto go = engine::GameObject::Find(opener);
        const auto button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->isActiveAndEnabled() && button->interactable();
      });
      Press(opener);
      Wait(kSettleFrames);
      // A press that entered a fight is followed once its round is on.
      if (surface.Arrives() == ScreenIds::kFight) {
        WaitAtMost(kFightBound, [] { return ScreenManager::Instance().GetCurrentScreen() == ScreenIds::kFight && TakesInput(); });
      }
    }
    if (surface.Arrives() != surface.screen) {
      WaitFor("screen " + std::to_string(surface.Arrives()), [surface] {
        return ScreenManager::Instance().GetCurrentScreen() == surface.Arrives() && TakesInput();
      });
    }
    // Buttons come alive once what opened them is up (a window's opening, a fight's intro).
    WaitAtMost(kWaitBound, [] { return !ReachableButtons().empty(); });
    if (!GetParam().early) Settle();
  }

  // The buttons a pointer reaches at their centre: on the top window when one is open, or on
  // the credits over it.
  static std::vector<std::string> ReachableButtons() {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    auto* windows = WindowManager::Existing();
    const WindowRef top = windows ? windows->TopWindow() : nullptr;
    const auto credits = engine::Object::FindObjectsOfType<ScrollingTextWindow>();
    const auto onCredits = [&credits](const engine::Ref<engine::GameObject>& go) {
      return std::any_of(credits.begin(), credits.end(),
                         [&go](const auto& c) { return c && !c->IsClosed() && Under(go, c->gameObject()); });
    };
    for (const engine::Ref<engine::Button>& button : engine::Object::FindObjectsOfType<engine::Button>()) {
      if (!button || !button->isActiveAndEnabled() || !button->interactable()) continue;
      const engine::Ref<engine::GameObject> go = button->gameObject();
      // The fight's pads are fight keys, swept by what the fighter does.
      if (FightHud* hud = FightHud::Instance(); hud && Under(go, hud->gameObject())) continue;
      if (top && !Under(go, top->gameObject()) && !onCredits(go)) continue;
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
      // The fight's keys, on the fight as it is entered only; over a paused fight a press meets
      // the pause panel, never a key.
      if (own && FightRuns()) {
        for (const FightKey& key : ReachableKeys()) PressKeyAndCheck(surface, key);
      }
      if (FightController* fight = FightController::Current(); fight && fight->IsPaused()) {
        for (const FightKey& key : ReachableKeys()) ADD_FAILURE() << key.Name() << " takes a press on " << Describe(surface);
      }
      steps_.insert(steps_.end(), queued.begin(), queued.end());
      return true;
    });
  }

  // The screen point of a fight key, when a pointer reaches it there: a shown pad by its code,
  // or the stick's centre.
  static bool KeyPoint(const FightKey& key, engine::Vector2& point) {
    FightHud* hud = FightHud::Instance();
    if (!hud) return false;
    engine::Ref<engine::GameObject> go;
    if (key.pad != 0) {
      const auto panel = hud->GetPanel();
      const auto pad = panel ? panel->ButtonOf(key.pad) : nullptr;
      if (!pad || !pad->isActiveAndEnabled() || !pad->interactable()) return false;
      go = pad->gameObject();
    } else if (const auto stick = hud->GetStick(); stick && stick->isActiveAndEnabled()) {
      go = stick->gameObject();
    }
    if (!go || !engine::PointerSimulator::ScreenPointOf(go, point)) return false;
    const auto hits = engine::EventSystem::RaycastAllAt(point);
    return !hits.empty() && Under(hits.front().gameObject, go);
  }

  static std::vector<FightKey> ReachableKeys() {
    std::vector<FightKey> keys;
    engine::Vector2 point;
    for (int code = 9; code <= 13; ++code) {
      if (KeyPoint({code, 0}, point)) keys.push_back({code, 0});
    }
    for (int way : {1, -1}) {
      if (KeyPoint({0, way}, point)) keys.push_back({0, way});
    }
    return keys;
  }

  // Holds the key from a fight of its own, as a person does, and reads from the fight what the
  // player's fighter did meanwhile.
  void PressKeyAndCheck(const Surface& surface, const FightKey& key) {
    Reset(surface);
    auto tags = std::make_shared<std::set<std::string>>();
    auto from = std::make_shared<float>(0.0f);
    auto held = std::make_shared<int>(0);
    auto reached = std::make_shared<bool>(false);
    auto point = std::make_shared<engine::Vector2>();
    Queue([=] {
      *reached = KeyPoint(key, *point);
      Fighter* fighter = FightController::Current() ? FightController::Current()->GetPlayerFighter() : nullptr;
      if (!*reached || !fighter) return true;
      *from = fighter->GetCentre().x;
      engine::InputDriver::SetMousePosition(point->x, point->y);
      engine::InputDriver::SetMouseButton(0, true);
      return true;
    });
    Queue([=] {
      FightController* fight = FightController::Current();
      Fighter* fighter = fight ? fight->GetPlayerFighter() : nullptr;
      // The stick is dragged from its centre in the frame after the press.
      if (*reached && key.stick != 0 && *held == 0) {
        engine::InputDriver::SetMousePosition(point->x + kStickPush * static_cast<float>(key.stick), point->y);
      }
      if (fighter) {
        if (const MoveData* move = fighter_ops::GetCurrentMove(*fighter)) {
          tags->insert(move->GetTags().begin(), move->GetTags().end());
        }
      }
      return ++*held >= kHoldFrames;
    });
    Queue([=, this] {
      engine::InputDriver::SetMouseButton(0, false);
      ++pressed_;
      const std::string what = key.Name() + " on " + Describe(surface);
      FightController* fight = FightController::Current();
      Fighter* fighter = fight ? fight->GetPlayerFighter() : nullptr;
      if (!*reached || !fighter) {
        ADD_FAILURE() << what << ": no longer reached, or no fight";
        return true;
      }
      std::string played;
      for (const std::string& tag : *tags) played += " " + tag;
      if (key.pad != 0) {
        const auto expected = kPadMoves.find(key.pad);
        if (expected == kPadMoves.end()) {
          ADD_FAILURE() << what << ": a pad the sweep does not know what for";
        } else {
          EXPECT_EQ(tags->count(expected->second), 1u)
              << what << ": the fighter did not play a move of " << expected->second << "; it played:" << played;
        }
      } else {
        const float walked = (fighter->GetCentre().x - *from) * static_cast<float>(key.stick);
        EXPECT_EQ(tags->count("move"), 1u) << what << ": the fighter did not walk; it played:" << played;
        EXPECT_GT(walked, kWalked) << what << ": the fighter moved " << walked << " that way";
      }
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
      if (surface.openers.size() < GetParam().depth && top && top.get() != *windowBefore && !left) {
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
  Queue([&frame] { return frame >= kButtonSweepHubFrame; });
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
  // The sweep's presses are a person's, so a fight entered from the hub gives the player's side
  // to the pointer, as a run with the pointer's options does (without them both sides are the
  // AI's). This one is never due.
  options.pointer_actions.push_back(testing::ClickOn(kFightButton, kFrameBound + 1));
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
