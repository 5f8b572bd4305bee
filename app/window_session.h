#pragma once
// The runner's desktop window (--window): the engine layer's window opened over the runner's
// options, the scripted window input and captures of the window tests, and the controls a
// person needs, printed once from the bindings the game polls.
#include <cstdio>
#include <memory>
#include <string>

#include "app/runner_options.h"
#include "platform/engine/frame_phases.h"
#include "platform/window/game_window.h"

namespace riposte::app {

class WindowSession {
 public:
  // The line a run without a usable display ends with (exit kExitUsage).
  static std::string NoWindowLine(const std::string& reason);

  // Null with the reason when no window can be opened.
  static std::unique_ptr<WindowSession> Open(const RunnerOptions& options, std::FILE* out, std::string& error);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // The keys of the game's input commands, the mouse and the controllers, once.
  void PrintControls() const;
  // Captures whose frame never came (warned about).
  void Finish();
  engine::window::GameWindow& window() { return *window_; }

 private:
  WindowSession(const RunnerOptions& options, std::FILE* out, std::unique_ptr<engine::window::GameWindow> window);
  void OnEndOfFrame(long long framesRun);

  RunnerOptions options_;
  std::FILE* out_;
  std::unique_ptr<engine::window::GameWindow> window_;
  std::vector<bool> captured_;
  long long frames_run_ = 0;
  engine::FramePhases::Id phase_ = 0;
};

// What the person's keys do in the fight, after the game's own bindings (for --help and README).
std::string DescribeControls();

}  // namespace riposte::app
