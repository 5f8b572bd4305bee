#pragma once
// The developer commands the runner runs by name (--developer --command NAME[,ARG...]@N), each at
// the end of its frame, after the frame's own work; a command's reply is printed.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"

namespace riposte::app {

// Fills the developer command table once: the runner's own commands and the data checks.
void EnsureDeveloperCommands();
bool IsDeveloperCommand(std::string_view name);
// The names, comma-separated, for messages.
std::string DeveloperCommandNames();

class DeveloperCommandScript {
 public:
  // Replies are written to out.
  explicit DeveloperCommandScript(std::vector<CommandAction> commands, std::FILE* out = stdout);
  ~DeveloperCommandScript();
  DeveloperCommandScript(const DeveloperCommandScript&) = delete;
  DeveloperCommandScript& operator=(const DeveloperCommandScript&) = delete;

  // Runs the commands of frame 0 (call once the engine has started).
  void Start();

 private:
  void Run(long long framesRun);

  std::vector<CommandAction> commands_;
  std::FILE* out_;
  long long frames_run_ = 0;
  engine::FramePhases::Id phase_ = 0;
};

}  // namespace riposte::app
