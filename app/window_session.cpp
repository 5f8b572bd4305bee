/*
 * Drives a run in a window: it opens the window, plays the options' scripted input and picture
 * captures into it, and lists the controls as text. Open makes the window first and builds the
 * session only around a working one. From then on a callback at the end of each frame counts the
 * frame and compares that count with the frame numbers in the options. Finish, called after the
 * run, reads the same capture flags to report the captures whose frame never came.
 */
#include "app/window_session.h"

#include <algorithm>

#include "core/input/handler_registry.h"
#include "fight_view/fight_key_controls.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/input.h"

namespace riposte::app {
namespace {

// The input commands by number, as the dispatcher numbers them.
constexpr const char* kCommandNames[InputCommands::kCount] = {
    "confirm",           "cancel",           "face button 3",     "face button 4",
    "right",             "left",             "up",                "down",
    "left stick right",  "left stick left",  "left stick up",     "left stick down",
    "right stick right", "right stick left", "right stick up",    "right stick down",
    "left stick press",  "right stick press", "left bumper",      "left trigger",
    "right bumper",      "right trigger",    "back",              "start",
};

void WindowSessionPrint(std::FILE* out, const std::string& text) {
  std::fputs(text.c_str(), out);
  // Flushed at once, so the text is out before the run goes on.
  std::fflush(out);
}

// What a command does in a fight, from the fight's own bindings.
std::string FightUse(int command) {
  // The first binding of the command wins. A command with no fight use gives an empty string,
  // which adds nothing to its line in the list.
  for (const FightCommandBinding& f : FightKeyControls::Bindings()) {
    if (f.command == command) return std::string("; in a fight: ") + f.what;
  }
  return {};
}

}  // namespace

std::string DescribeControls() {
  // Created on demand, so the list can be asked for before anything else has made the registry. If
  // there is still none, only the heading and the fixed lines at the end are printed.
  HandlerRegistry::EnsureCreated();
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  std::string text = "controls (the game's key bindings):\n";
  if (registry) {
    std::vector<KeyBinding> bindings = registry->KeyBindings();
    // Stable, so several bindings of one command keep the registry's order among themselves.
    std::stable_sort(bindings.begin(), bindings.end(),
                     [](const KeyBinding& a, const KeyBinding& b) { return a.command < b.command; });
    for (const KeyBinding& b : bindings) {
      // The command indexes kCommandNames below, so a number outside the table must be dropped
      // here.
      if (b.command < 0 || b.command >= InputCommands::kCount || b.keys.empty()) continue;
      std::string keys;
      for (int key : b.keys) {
        const std::string_view name = engine::ToString(static_cast<engine::KeyCode>(key));
        if (name.empty()) continue;
        if (!keys.empty()) keys += ", ";
        keys += name;
      }
      if (keys.empty()) continue;
      // Pads the keys to 22 characters and never cuts a longer list. With two spaces before and
      // one after, the command starts at column 25, in line with the fixed rows below.
      keys.resize(std::max<size_t>(keys.size(), 22), ' ');
      text += "  " + keys + " " + kCommandNames[b.command] + FightUse(b.command) + "\n";
    }
  }
  text +=
      "  mouse                  point, click and scroll (with --touch the left button is a\n"
      "                         touch: the fight's touch buttons and stick)\n"
      "  game controller        plug in at any time: buttons, sticks and triggers\n"
      "  closing the window     quits the game (saved as at any quit)\n";
  return text;
}

std::string WindowSession::NoWindowLine(const std::string& reason) {
  return "cannot open a window: " + reason + "; run without --window for the headless runner";
}

std::unique_ptr<WindowSession> WindowSession::Open(const RunnerOptions& options, std::FILE* out,
                                                   std::string& error) {
  engine::window::WindowOptions w;
  w.width = options.window_width;
  w.height = options.window_height;
  w.touch = options.touch;
  w.paced = options.paced;
  w.fps_log = options.fps_log;
  w.log = out;
  auto window = engine::window::GameWindow::Open(w, error);
  // The reason is left in `error`, which the window's Open was given to fill.
  if (!window) return nullptr;
  return std::unique_ptr<WindowSession>(new WindowSession(options, out, std::move(window)));
}

WindowSession::WindowSession(const RunnerOptions& options, std::FILE* out,
                             std::unique_ptr<engine::window::GameWindow> window)
    : options_(options), out_(out), window_(std::move(window)), captured_(options.window_captures.size(), false) {
  // Before the window's own present (order 2000), after the frame's pictures and scripts.
  phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1500, "window script",
                                    [this] { OnEndOfFrame(++frames_run_); });
}

WindowSession::~WindowSession() {
  engine::FramePhases::Remove(phase_);
}

void WindowSession::PrintControls() const {
  WindowSessionPrint(out_, DescribeControls());
}

void WindowSession::OnEndOfFrame(long long framesRun) {
  // The fights know no frame limit of their own: with a window, --frames ends the run as a quit.
  if (options_.max_frames > 0 && framesRun >= options_.max_frames) engine::Application::Quit();
  for (size_t i = 0; i < options_.window_captures.size(); ++i) {
    if (captured_[i] || options_.window_captures[i].frame != framesRun) continue;
    // Marks the capture as requested. It runs ahead of the window's present, so the picture asked
    // for is that of this same frame.
    captured_[i] = true;
    window_->CaptureNextPresent(options_.window_captures[i].path);
  }
  // What is put in the window's queue now is the next frame's input.
  for (const WindowInputAction& a : options_.window_input) {
    RwEvent e{};
    if (a.kind == WindowInputAction::Kind::HoldKey) {
      // A held key acts on two frames only: with frame 10 and until 15, the press is queued at the
      // end of frame 10 and the release at the end of frame 15.
      if (a.frame != framesRun && a.until != framesRun) continue;
      e.type = RW_KEY;
      e.a = a.key;
      e.b = a.frame == framesRun ? 1 : 0;
    } else {
      // A click spans two frames: with frame 10, the button goes down at the end of frame 10 and
      // up at the end of frame 11, so the game sees it held for a frame.
      if (a.frame != framesRun && a.frame + 1 != framesRun) continue;
      e.type = RW_MOUSE_MOVE;
      e.x = a.x;
      e.y = a.y;
      // The move goes in ahead of the button event, so the pointer is already at the point when
      // the button changes. The same event is then reused and keeps its x and y.
      window_->Inject(e);
      e.type = RW_MOUSE_BUTTON;
      e.a = 0;
      e.b = a.frame == framesRun ? 1 : 0;
    }
    window_->Inject(e);
  }
}

void WindowSession::Finish() {
  for (size_t i = 0; i < captured_.size(); ++i) {
    // Still unset only when the run ended before the capture's frame, such as a capture at frame
    // 500 in a run of 300 frames.
    if (!captured_[i]) {
      engine::Debug::LogWarning("--window-capture: " + options_.window_captures[i].path +
                                " not taken: the run ended after " + std::to_string(frames_run_) + " frames");
    }
  }
}

}  // namespace riposte::app
