#pragma once
// The eight task kinds of the start-up pipeline, in pipeline order. Each takes the game one
// step from an empty process to a loaded profile. Main thread.
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/startup/startup_task.h"

namespace riposte {

class LoaderScreen;

// Creates the persistent singletons once per process.
class Bootstrap {
 public:
  static void CreatePersistentSingletons();
  static void ResetForTests();
};

class InitSingletonsTask : public StartupTask {
 public:
  std::string_view Name() const override { return "persistent singletons"; }
  void Update() override;
};

// Only with the build's platform sign-in switch on (off in this build); finishes at once.
class PlatformSignInTask : public StartupTask {
 public:
  std::string_view Name() const override { return "platform sign-in"; }
  void Update() override { SetDone(); }
};

// Platform settings into the switch flags, device values, the base configuration document.
class BaseConfigTask : public StartupTask {
 public:
  std::string_view Name() const override { return "platform settings and base configuration"; }
  void Update() override;
};

// The language settings and the default language, once the base configuration is read.
class LanguageTask : public StartupTask {
 public:
  std::string_view Name() const override { return "language settings"; }
  void Update() override;
};

// The master configuration; collects the data files found damaged while it loads.
class MasterConfigTask : public StartupTask {
 public:
  std::string_view Name() const override { return "master configuration"; }
  void Update() override;

  // The damaged-file list is the storage layer's; these are its names here.
  static void AddDamagedFile(const std::string& path);
  static const std::vector<std::string>& DamagedFiles();
  // Once the pipeline is done: with damaged files, cancels the script stages, deletes those in
  // the cache folder, sets the stored version document aside and shows the message whose
  // closing ends the process. When the only damaged files are the player's saved files (kept and
  // used as read), the message says so and its closing finishes the start-up.
  static void OnStartupFinished();
  static void OnMessageClosed();
  static void OnKeptFilesMessageClosed();
  // The suffix of a version document set aside.
  static constexpr const char* kCorruptSuffix = ".corrupt";
};

class EmptyStageTask : public StartupTask {
 public:
  std::string_view Name() const override { return "empty stage"; }
  void Update() override;
};

class IntroVideoTask : public StartupTask, public std::enable_shared_from_this<IntroVideoTask> {
 public:
  std::string_view Name() const override { return "intro video"; }
  static constexpr const char* kVideoFile = "intro.mp4";
  explicit IntroVideoTask(LoaderScreen* loader);
  void Start() override;
  void Update() override {}
  void OnVideoFinished();

 private:
  LoaderScreen* loader_;
  bool hasVideoTarget_ = false;
};

// Thirteen actions, one every second frame, the first at once. An action is marked completed
// before it runs, so one that throws is not repeated.
class StagedInitTask : public StartupTask {
 public:
  std::string_view Name() const override { return "staged initialisation"; }
  using Action = std::function<void()>;
  static constexpr int kActionCount = 13;

  void Update() override;

  // The static actions (slots 1-4, 8-10, 12, 13) that their owners register; an empty slot
  // still costs its frames. Slots 1-3 hold the sound start-up, the fight definitions and the
  // game constants by default.
  static void SetStaticAction(int slot, Action action);
  static const Action& StaticAction(int slot);
  static void ResetForTests();

 private:
  // Throws StageYield when the action did not run in an earlier frame.
  void Step(int slot, const Action& action);

  std::set<int> completed_;
  int counter_ = 1;
};

// Holds itself weakly in its callbacks: a rebuilt pipeline drops the old task.
class ScriptsAndProfileTask : public StartupTask,
                              public std::enable_shared_from_this<ScriptsAndProfileTask> {
 public:
  std::string_view Name() const override { return "start-up scripts and profile load"; }
  static constexpr int kStartupTrigger = 18;
  static constexpr int kScriptsTrigger = 49;
  void Start() override;
  void Update() override;
  void OnProfileReady();

 private:
  bool handled_ = false;
};

}  // namespace riposte
