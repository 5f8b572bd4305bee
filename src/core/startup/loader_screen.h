#pragma once
// Screen 0. Opening it builds the start-up pipeline, which its update steps once per frame until
// the finishing step ran. A second opening in one process resets the managers' static state.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/startup/startup_task.h"
#include "foundation/date_time.h"
#include "generic/game_screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace riposte {

// One background image of the loader: a prefix and a path; Show puts the sprite they name into
// the image beside it.
class LoaderImage : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "LoaderImage"; }
  std::string prefix;
  std::string path;
  // The sprite of prefix + path from the resources into the object's image; false without one.
  bool Show();
};

// Two alternative background objects; the active one carries the images.
class LoaderBackground : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "LoaderBackground"; }
  engine::Ref<engine::GameObject> first;
  engine::Ref<engine::GameObject> second;
  engine::Ref<engine::GameObject> Active() const;
};

class LoaderScreen : public GameScreen<LoaderScreen> {
 public:
  static constexpr int kScreenId = 0;
  // Child names of the two images under the active background.
  static constexpr const char* kFirstImageName = "BackgroundFront";
  static constexpr const char* kSecondImageName = "BackgroundBack";
  static constexpr const char* kFirstImagePrefix = "loader/";
  static constexpr const char* kSecondImagePrefix = "loader/";

  struct BackgroundImages {
    engine::Ref<LoaderImage> first;
    engine::Ref<LoaderImage> second;
  };

  const char* TypeName() const override { return "LoaderScreen"; }
  int ScreenId() const override { return kScreenId; }

  // Set in the scene.
  engine::Ref<engine::GameObject> videoTarget;
  engine::Ref<engine::GameObject> panel;
  // The panel's progress bar fill (the share of start-up steps done) and status line.
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Text> status;
  engine::Ref<engine::GameObject> overlayPrefab;
  engine::Ref<engine::GameObject> transitionPrefab;
  engine::Ref<LoaderBackground> background;

  LoaderScreen();

  // Marks the start time on the first wake of the process, then the screen base's wake.
  void Awake() override;
  void Update() override;
  // The next update resets the static state and rebuilds the pipeline; stops all sound.
  void RequestRestart();
  void CloseScreen();
  void ShowPanel();
  void BuildPipeline();
  // The panel's bar and status line from the pipeline's current step.
  void ShowProgress();
  void ShowBackground(const BackgroundImages& images);

  const std::shared_ptr<StartupTask>& pipeline() const { return pipeline_; }
  bool finished() const { return finished_; }
  // How many start-ups a loader screen has finished in this process: the runner waits for it to
  // grow instead of looking through every object for the loader.
  static uint64_t FinishedStartups();

  // Clears the static state for a fresh start-up: core's own, then the registered resets of
  // the layers above, in the order registered, then the start-up host's.
  static void ResetStatics(const std::string& reason);
  // Registers a reset for the restart; a second one under the same name replaces the first.
  // The registrations outlive ResetForTests.
  static void AddStaticReset(const std::string& name, std::function<void()> reset);
  static std::string PickBackground();
  static const std::array<std::pair<std::string, std::string>, 4>& BackgroundTable();
  static DateTime StartTime();
  static void SetStartTime(DateTime time);
  // Sets the start time to now (the engine calls it on the loader component).
  static void MarkStartTime();
  static bool LoaderHasRun();
  static void ResetForTests();

 protected:
  void Open(const std::any& args) override;
  void OnShown() override {}
  void OnShowCancelled() override {}
  void OnDestroy() override;

 private:
  engine::Routine WaitForSupport();

  std::shared_ptr<StartupTask> pipeline_;
  // One a pipeline step: its alias in the language files and its built-in English.
  std::vector<std::pair<std::string, std::string>> statusTexts_;
  bool startRequested_ = false;
  bool resetNeeded_ = false;
  bool finished_ = false;
  engine::Routine supportRoutine_;
};

}  // namespace riposte
