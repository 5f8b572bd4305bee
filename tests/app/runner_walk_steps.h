#pragma once
// The steps of the headless walks: each waits until its condition holds on screen, then clicks
// its object (pressed that frame, let go the next) or runs its action, and may read a tree once
// the screen has settled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "app/online_run.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"

namespace riposte::app::testing {

// Frames a step lets the screen settle before its tree is read, and a player's pause after a
// click (a page's slide, a window's opening) before the next step looks.
inline constexpr int kSettleFrames = 20;
inline constexpr int kPauseFrames = 30;

inline engine::Ref<engine::GameObject> Shown(const std::string& path) {
  auto go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy() ? go : engine::Ref<engine::GameObject>();
}

inline bool Clickable(const std::string& path) {
  const auto go = Shown(path);
  if (!go) return false;
  const auto button = go->GetComponent<engine::Button>();
  return !button || button->interactable();
}

// What a step waits for: the object shown and, when a button, clickable; or only shown.
inline std::function<bool()> ClickableAt(const std::string& path) {
  return [path] { return Clickable(path); };
}
inline std::function<bool()> ShownAt(const std::string& path) {
  return [path] { return static_cast<bool>(Shown(path)); };
}

// The server clock starts at the wall clock: its times in a tree are not the walk's. The round
// time left to the millisecond, and window 29's cool-down fill with it, hang on the frame a
// ping's answer came in; the seconds show in the captions.
inline std::string WithoutServerTimes(const std::string& tree) {
  static const std::regex kServerTime("\\b1[0-9]{12}\\b");
  static const std::regex kRoundLeft("roundLeft=[0-9]+");
  static const std::regex kCoolDownFill(
      "(FightButton \\[(?:in)?active\\][^\\n]*\\n +Fill \\[active\\] RectTransform \\{rect=)\\([^)]*\\) at=\\([^)]*\\)");
  // The cool-down (shown or not) counts down on the server's clock as the client last heard it: the in-process
  // server answers on its own thread, so the frame an answer lands on, and with it the second
  // the caption shows, moves with the machine's load.
  static const std::regex kCoolDownCaption(
      "(FightButton \\[(?:in)?active\\][^\\n]*\\n +Fill [^\\n]*\\n +Caption [^\\n]*text=\")[0-9]{2}:[0-9]{2}\"");
  std::string text = std::regex_replace(tree, kServerTime, "<server time>");
  text = std::regex_replace(text, kRoundLeft, "roundLeft=<ms>");
  text = std::regex_replace(text, kCoolDownCaption, "$1<cool-down>\"");
  return std::regex_replace(text, kCoolDownFill, "$1(<cool-down>) at=(<cool-down>)");
}

// The walk's steps, run in order at each frame's end: a step waits until its condition holds,
// then clicks its object (pressed that frame, let go the next) or runs its action, and may read
// a tree once the screen has settled.
class Walk {
 public:
  struct Step {
    std::string name;
    std::function<bool()> ready;
    std::string click;  // clicked when ready
    std::function<void()> act;  // run when ready
    std::string dumpPath;  // read kSettleFrames after, under the step's name
    // What the step waits for comes with time on the game's or the server's clock (a round, the
    // battle's end, a cool-down): while it waits the walk may pass the time in long frames.
    bool passesTime = false;
  };

  // Finds the object a step clicks from its click text: the path's object, unless the walk has
  // a finder of its own (one row among rows of one name).
  using Finder = std::function<engine::Ref<engine::GameObject>(const std::string& click)>;

  explicit Walk(std::vector<Step> steps, Finder finder = nullptr)
      : steps_(std::move(steps)), finder_(std::move(finder)) {}

  void OnFrame() {
    if (released_) {
      engine::InputDriver::SetMouseButton(0, false);
      released_ = false;
    } else if (lifted_) {
      // A finger lifted off the screen: nothing stays under the pointer to be highlighted.
      engine::InputDriver::SetMousePosition(-100.0f, -100.0f);
      lifted_ = false;
    }
    if (pauseLeft_ > 0) {
      --pauseLeft_;
      return;
    }
    if (next_ >= steps_.size()) return;
    Step& step = steps_[next_];
    if (settleLeft_ > 0) {
      if (--settleLeft_ == 0) Finish(step);
      return;
    }
    if (!step.ready()) return;
    reachedAt_[step.name] = engine::Time::frameCount();
    // The game's shared generator (the pages' titles, the end's text) at a known place.
    RandomUtils::SetSeed(static_cast<std::int64_t>(next_) + 1);
    if (!step.click.empty()) {
      engine::Vector2 point;
      const auto object = finder_ ? finder_(step.click) : engine::GameObject::Find(step.click);
      if (!engine::PointerSimulator::ScreenPointOf(object, point)) return;
      engine::InputDriver::SetMousePosition(point.x, point.y);
      engine::InputDriver::SetMouseButton(0, true);
      released_ = true;
      lifted_ = true;
      pauseLeft_ = kPauseFrames;
    }
    if (step.act) step.act();
    if (step.dumpPath.empty()) {
      ++next_;
    } else {
      settleLeft_ = kSettleFrames;
    }
  }

  // Whether the walk waits on a step that passes time, with no click or tree pending.
  bool PassingTime() const {
    return next_ < steps_.size() && pauseLeft_ == 0 && settleLeft_ == 0 && !released_ && !lifted_ &&
           steps_[next_].passesTime;
  }

  // Whether the walk is through with no click, release or pause left to play out.
  bool Idle() const { return next_ >= steps_.size() && pauseLeft_ == 0 && !released_ && !lifted_; }

  // The name of the first step not done; empty when the walk is through.
  std::string Stuck() const { return next_ < steps_.size() ? steps_[next_].name : std::string(); }
  const std::map<std::string, std::string>& Trees() const { return trees_; }

 private:
  void Finish(Step& step) {
    if (const auto go = engine::GameObject::Find(step.dumpPath)) {
      trees_[step.name] = WithoutServerTimes(engine::HierarchyDump::DescribeTree(*go));
    } else {
      trees_[step.name] = "no " + step.dumpPath + "\n";
    }
    ++next_;
  }

  std::vector<Step> steps_;
  Finder finder_;
  std::size_t next_ = 0;
  int settleLeft_ = 0;
  int pauseLeft_ = 0;
  bool released_ = false;
  bool lifted_ = false;
  std::map<std::string, std::string> trees_;
  std::map<std::string, long long> reachedAt_;
};

// A walk's text against its golden file tests/app/golden/PREFIX NAME.txt (written anew with
// RIPOSTE_UPDATE_GOLDEN=1).
inline void ExpectWalkGolden(const std::string& prefix, const std::string& name, const std::string& text) {
  const std::string golden = "tests/app/golden/" + prefix + name + ".txt";
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(engine::WriteFileAtomic((riposte::testing::SourceRoot() / golden).string(), text));
  }
  EXPECT_EQ(text, riposte::testing::ReadSourceFile(golden)) << golden;
}
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
// A step's name as a file name: blanks become underscores.
inline std::string FileName(std::string name) {
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

// The in-process server's requests whose line holds the word; empty once the server is gone
// (read them each frame while it runs).
inline std::vector<std::string> ServerRequestsWith(const std::string& word) {
  std::vector<std::string> lines;
  if (auto* server = OnlineRun::InProcessServer()) {
    for (const std::string& line : server->request_log()) {
      if (line.find(word) != std::string::npos) lines.push_back(line);
    }
  }
  return lines;
}

// Each saved profile's user element under the home, in the order the folder walk finds them.
template <class Read>
void ForEachSavedUser(const std::filesystem::path& home, Read read) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (entry.path().filename() != "user_data.xml") continue;
    pugi::xml_document doc;
    if (!doc.load_file(entry.path().c_str())) continue;
    if (const pugi::xml_node user = doc.select_node("//User").node()) read(user);
  }
}

}  // namespace riposte::app::testing
