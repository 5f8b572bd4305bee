#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/game_scenes.h"
#include "app/runner_options.h"
#include "online/online_services.h"

namespace engine {
class ConsoleLogSink;
}

namespace riposte::app {

// The runner's boot path: the settings from the options, the console log, the game's hosts and
// scenes, then the engine started. The destructor writes the saves still waiting, shuts the
// engine down and lets the game data go. The benchmarks boot through it too.
class RunnerBoot {
 public:
  // Settings, log sink and the section readers; Start does the rest.
  explicit RunnerBoot(const RunnerOptions& options);
  ~RunnerBoot();
  RunnerBoot(const RunnerBoot&) = delete;
  RunnerBoot& operator=(const RunnerBoot&) = delete;

  // The scenes and services installed, the engine started.
  void Start();
  // Runs frames until the start-up pipeline finished (data set and profile loaded). Answers the
  // frames run, or nullopt with the reason when the start-up failed, quit or took too long.
  std::optional<long long> RunStartup(std::string& error);
  const std::string& assets_dir() const { return assets_dir_; }
  // Why the secrets file could not be loaded; empty when it was.
  const std::string& secrets_error() const { return secrets_error_; }
  // The runner's last save: everything still waiting is written, a failure tried once more.
  // The reason when it still failed, else empty; the destructor then writes nothing again.
  // After a start-up that failed nothing is written: a file it could not read stays as it is.
  std::string FinishSaves();

 private:
  // The run's online services: the standing ones and those the online client feeds, made with
  // the first access. First, so that they go last, after the engine's objects that ask for them.
  OnlineServicesOwner online_{OnlineServices::Game()};
  bool saves_finished_ = false;
  std::shared_ptr<engine::ConsoleLogSink> console_;
  std::string assets_dir_;
  std::string secrets_error_;
  bool started_ = false;
};

// Starts the engine headless with the given options, opens the first scene and runs frames
// until the game quits or the frame limit is reached. Returns the process exit code.
int RunGame(const RunnerOptions& options, std::FILE* out = stdout);

// Exits 1 with the reason when the game ended through AppRoot::Terminate, kExitNotSaved when
// the last save failed twice, kExitHomeInUse when another game holds the home.

}  // namespace riposte::app
