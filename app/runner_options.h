#pragma once
// Command line of the headless runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace riposte::app {

// A scripted pointer gesture for the headless screen (see pointer_script.h).
struct PointerAction {
  enum class Kind { Click, ClickOn, Drag };
  Kind kind = Kind::Click;
  long long frame = 0;                                 // after this many frames
  float x = 0.0f, y = 0.0f, to_x = 0.0f, to_y = 0.0f;  // screen pixels, bottom-left origin
  std::string path;                                    // ClickOn: GameObject::Find path
};

// A key held through the engine's input (--key KEY@N[-M]): down in the frame that runs after
// `frame` frames, up again after `until` frames (the same frame for a tap of one frame).
struct KeyAction {
  int key = 0;  // engine key code
  long long frame = 0;
  long long until = 0;
};

// A picture of the screen after a number of frames (--screenshot N:FILE.png).
struct ScreenshotRequest {
  long long frame = 0;
  std::string path;
};

// Scripted input through the window's own event queue (the window tests): a key held from
// after `frame` frames until after `until` frames, or a left click at a window pixel.
struct WindowInputAction {
  enum class Kind { HoldKey, Click };
  Kind kind = Kind::HoldKey;
  long long frame = 0;
  long long until = 0;
  int key = 0;                // engine key code
  float x = 0.0f, y = 0.0f;  // window pixels from the top left
};

// A developer command run at the end of a frame (--command NAME[,ARG...]@N, with --developer).
struct CommandAction {
  std::string name;
  std::vector<std::string> args;
  long long frame = 0;
};

struct RunnerOptions {
  std::string assets_dir;                      // the built-in data set
  std::string home_dir;                        // saves, preferences and caches
  std::optional<int> platform;                 // engine platform number to report
  bool paced = true;                           // real-time pacing at the target frame rate
  bool skip_tutorial = false;                  // --skip-tutorial: no stage starts at start-up
  bool new_profile_on_damage = false;          // --new-profile-on-damage: unreadable progress aside
  long long max_frames = 0;                    // 0: until the game quits
  std::string log_level = "info";              // error | warning | info
  std::string file_log_dir;                    // --file-log: the run's log in a dated file there
  std::optional<long long> dump_tree_frame;    // print the object tree at this frame
  std::vector<PointerAction> pointer_actions;  // --click, --click-on, --drag, in order
  std::vector<KeyAction> key_actions;          // --key, in order
  std::vector<ScreenshotRequest> screenshots;  // --screenshot, in order
  bool developer = false;                      // --developer: developer commands allowed
  std::vector<CommandAction> commands;         // --command, in order
  std::vector<std::string> command_line;       // everything, as the game sees it
  bool show_help = false;
  // The play path: fights played headless after start-up.
  std::optional<std::string> fight_key;        // --fight, the set-up (default "first")
  std::optional<int32_t> seed;                 // --seed, the first fight's seed (default 1)
  std::optional<long long> fights;             // --fights, how many in a row (default 1)
  std::string checksums_path;                  // --checksums, per-tick state checksums
  std::string record_path;                     // --record, the fight's inputs
  std::string replay_path;                     // --replay, a recorded fight played again
  int retries = 0;                             // --retries, result-panel retries a fight
  int hold_frames = -1;                        // --hold, result-panel frames (-1: the default)
  bool results_log = false;                    // --results-log, the per-name results summary
  bool move_log = false;                       // --move-log, the moves and presses of side 1
  int eager_player = 0;                        // --eager-player N: side 1 walks in, punches every N ticks
  // Online play (each implies going online once the profile has loaded).
  bool online = false;                         // --online: the game server runs in-process
  std::string server;                          // --server HOST:PORT: the one endpoint
  std::string nickname;                        // --nickname NAME: typed into the nickname window
  std::string server_script;                   // --server-script FILE: the in-process server's script
  std::string service_settings;                // --service-settings FILE: the settings its front serves
  bool online_status = false;                  // --online-status: the online state after the run
  bool GoesOnline() const { return online || !server.empty(); }
  // The desktop window (--window and what goes with it).
  bool window = false;
  int window_width = 0;                        // --window-size WxH (0: the screen's size)
  int window_height = 0;
  int screen_width = 0;                        // --screen-size WxH (0: the engine's 1280x720)
  int screen_height = 0;
  bool touch = false;                          // --touch: the left mouse button is touch 0
  bool fps_log = false;                        // --fps-log: the frame rate once a second
  std::vector<ScreenshotRequest> window_captures;  // --window-capture N:FILE.png
  std::vector<WindowInputAction> window_input;     // --window-key, --window-click

  // Plays fights when a play option is given, or when no frame-driven option is (a window
  // runs frames until the person quits).
  bool PlaysFights() const;
  // A person's input drives the fight's player side (side 1) instead of the fight AI: with a
  // window, or when the run touches the fight screen or its keys (--click, --click-on, --drag,
  // --key).
  bool PersonPlays() const { return window || !pointer_actions.empty() || !key_actions.empty(); }
};

// Parses argv; on a bad option returns nullopt and fills error. `usage_helps` (when given)
// tells whether the usage text helps with the error: a misspelt option or value, not options
// that are each right but do not go together.
std::optional<RunnerOptions> ParseRunnerOptions(int argc, const char* const* argv,
                                                std::string& error, bool* usage_helps = nullptr);
std::string RunnerUsage();
// The one line a build without the developer features answers --developer with; none when the
// options are fine for this build.
std::optional<std::string> RefuseDeveloperOptions(const RunnerOptions& options);

}  // namespace riposte::app
