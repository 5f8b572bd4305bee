/*
 * Turns the runner's command line into a RunnerOptions and decides whether a run plays fights. The
 * small parsers in the unnamed namespace each read one value syntax and answer false or nullopt
 * for text that does not fit. ParseRunnerOptions walks the arguments once with them, then checks
 * the options against each other, so the order in which they were typed does not matter to those
 * checks. The first problem found ends the parse with its message in the caller's error string.
 * PlaysFights is worked out from the stored options, and one of the cross checks depends on it.
 * The developer build check stands apart from the parse and has to be asked for by the caller.
 */
#include "app/runner_options.h"

#include <charconv>
#include <string_view>

#include "device/build_config.h"
#include "platform/engine/ascii.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"

namespace riposte::app {
namespace {

// Strict decimal: the whole text must be digits, so an empty text, a space, a leading plus, "12x"
// and a number too large for long long all fail. from_chars itself accepts a minus sign, hence the
// test on the sign of the result. A failed call may still have written out ("12x" leaves 12 there,
// "-3" leaves -3), so read it only after true.
bool ParseCount(std::string_view text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "<what>@<frame>": the part before the last '@' and the frame.
bool SplitAtFrame(std::string_view text, std::string_view& what, long long& frame) {
  // Searching from the right lets the first part contain an '@' itself: "a@b@12" gives "a@b" and
  // frame 12.
  const size_t at = text.rfind('@');
  if (at == std::string_view::npos) return false;
  what = text.substr(0, at);
  // The outputs are already written when this answers false, as for "@5", whose first part is
  // empty. Callers must drop them then.
  return ParseCount(text.substr(at + 1), frame) && !what.empty();
}

// Comma-separated numbers, exactly `count` of them.
bool ParsePoints(std::string_view text, size_t count, float* out) {
  // Counts the numbers stored so far, and is also the index of the next slot in out, which must
  // have room for count floats.
  size_t n = 0;
  while (true) {
    // Without a further comma this is npos, and substr(0, npos) then takes the whole rest as the
    // last number.
    const size_t comma = text.find(',');
    // The bound is tested before the number is parsed into out[n], so surplus numbers never write
    // past the array. With a count of 2, "1,2,3" fails here on the third round.
    if (n >= count ||
        !engine::TryParseFloat(text.substr(0, comma), engine::NumberStyles::Float, out[n]))
      return false;
    ++n;
    // The last number was read: too few is a failure as well. "1" with a count of 2 arrives here
    // with n at 1 and answers false.
    if (comma == std::string_view::npos) return n == count;
    text.remove_prefix(comma + 1);
  }
}

// "N:FILE.png" with N at least `first_frame`.
std::optional<ScreenshotRequest> ParseShot(std::string_view text, long long first_frame) {
  // The first colon ends the frame number, so the path may hold colons of its own: "5:a:b.png" is
  // frame 5 and the path "a:b.png". An empty path is refused, but the file's extension is not
  // looked at.
  const size_t colon = text.find(':');
  ScreenshotRequest shot;
  if (colon == std::string_view::npos || !ParseCount(text.substr(0, colon), shot.frame) ||
      shot.frame < first_frame || colon + 1 == text.size())
    return std::nullopt;
  shot.path = std::string(text.substr(colon + 1));
  return shot;
}

// Reads the value of --click, --click-on or --drag; option must be one of these three, as anything
// else would be read as a click. It writes the error text itself, unlike ParseKey and ParseShot,
// whose callers word the message.
std::optional<PointerAction> ParsePointer(std::string_view option, std::string_view text,
                                          std::string& error) {
  PointerAction action;
  std::string_view what;
  if (!SplitAtFrame(text, what, action.frame)) {
    error = std::string(option) + " needs <what>@<frame>, not " + std::string(text);
    return std::nullopt;
  }
  // Has to come before the coordinates are parsed, because here the part before the frame is an
  // object path and not numbers. The path is kept as text; nothing is looked up at this point.
  if (option == "--click-on") {
    action.kind = PointerAction::Kind::ClickOn;
    action.path = std::string(what);
    return action;
  }
  // Zeroed because a click fills just the first two, while all four are copied into the action
  // below. A click therefore carries 0,0 as its end point.
  float v[4] = {0, 0, 0, 0};
  const bool drag = option == "--drag";
  if (!ParsePoints(what, drag ? 4 : 2, v)) {
    error = std::string(option) + (drag ? " needs X1,Y1,X2,Y2@N" : " needs X,Y@N") + ", not " +
            std::string(text);
    return std::nullopt;
  }
  action.kind = drag ? PointerAction::Kind::Drag : PointerAction::Kind::Click;
  action.x = v[0];
  action.y = v[1];
  action.to_x = v[2];
  action.to_y = v[3];
  return action;
}

// "KEY@N" or "KEY@N-M" with M not before N; the key an engine key name.
// The key code's own name (Minus, RightArrow, Alpha1), in any case.
std::optional<engine::KeyCode> KeyCodeFromEnumeratorName(std::string_view name) {
  // Keeps an empty name from reaching the comparison, where it would have no characters to differ
  // in.
  if (name.empty()) return std::nullopt;
  for (int code = 0; code < engine::kKeyCodeLimit; ++code) {
    const std::string_view known = engine::ToString(static_cast<engine::KeyCode>(code));
    // Equal lengths are required before the characters are compared, which keeps both indexes in
    // range below and rules out prefixes: "Alpha" does not match "Alpha1".
    if (known.size() != name.size() || known.empty()) continue;
    bool same = true;
    // Both sides are lowered, so "rightarrow" finds RightArrow. The loop ends at the first
    // difference, and the lowest matching code wins.
    for (size_t i = 0; i < name.size() && same; ++i) same = engine::ToLowerAscii(known[i]) == engine::ToLowerAscii(name[i]);
    if (same) return static_cast<engine::KeyCode>(code);
  }
  return std::nullopt;
}

// The text is cut at the last '@' first and the dash is looked for only behind it, so the minus
// key can be named: "-@10-20" is the key "-" from frame 10 to 20.
std::optional<KeyAction> ParseKey(std::string_view text) {
  KeyAction action;
  const size_t at = text.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view frames = text.substr(at + 1);
  const size_t dash = frames.find('-');
  // Without a dash, substr(0, npos) gives the whole text, so "right@5" and "right@5-9" both read
  // their first frame here.
  if (!ParseCount(frames.substr(0, dash), action.frame)) return std::nullopt;
  // The default when M is omitted, and equal frames are valid: "right@5" and "right@5-5" give the
  // same action. "right@9-5" is refused just below.
  action.until = action.frame;
  if (dash != std::string_view::npos &&
      (!ParseCount(frames.substr(dash + 1), action.until) || action.until < action.frame))
    return std::nullopt;
  // The engine's key names go first, and the key codes' own names are tried when those give
  // nothing. A name known to both lists therefore keeps its engine meaning.
  std::optional<engine::KeyCode> key = engine::KeyCodeFromName(text.substr(0, at));
  if (!key) key = KeyCodeFromEnumeratorName(text.substr(0, at));
  // The loop over the key codes starts at 0 and can come back with None, which is no key to hold,
  // so it is refused like an unknown name.
  if (!key || *key == engine::KeyCode::None) return std::nullopt;
  action.key = static_cast<int>(*key);
  return action;
}

}  // namespace

// Decided in two steps. An option that concerns fights makes the answer true whatever else was
// given, even with --window. Without one, the run plays fights only when nothing asks for a
// window, a frame limit or an action at a frame. Going online does not enter into it. A new fight
// option or frame action has to be added to the matching list here.
bool RunnerOptions::PlaysFights() const {
  // Zero means different things in these fields: --retries 0 is the same as not asking for
  // retries, while --hold 0 is a request of its own, because an unset hold_frames is below zero.
  if (fight_key || seed || fights || retries > 0 || hold_frames >= 0 || results_log || move_log || eager_player > 0 ||
      !checksums_path.empty() ||
      !record_path.empty() || !replay_path.empty())
    return true;
  // A max_frames of 0 stands for no limit, so --frames 0 by itself still leaves a run that plays
  // fights, whereas --frames 100 by itself does not.
  return !window && max_frames == 0 && !dump_tree_frame && pointer_actions.empty() && key_actions.empty() &&
         screenshots.empty() && commands.empty();
}

// Answers the reason for refusing, or nullopt when the run may go on. ParseRunnerOptions does not
// call this and accepts --developer in every build, so the caller must ask here before acting on
// the options.
std::optional<std::string> RefuseDeveloperOptions(const RunnerOptions& options) {
  if (!options.developer || BuildConfig::DeveloperBuild()) return std::nullopt;
  return std::string("riposte: --developer: this build has no developer features");
}

// One string joined from adjacent literals. The ranges and defaults in it are written by hand and
// not taken from the parser: a changed limit, such as the 0 to 100 of --retries or the 2 to 3600
// of --eager-player, has to be changed in both places.
std::string RunnerUsage() {
  return "usage: riposte [options] [key=value ...]\n"
         "Runs the game headless, or in a window with --window.\n"
         "  --assets DIR        the built-in data set (default: the repository's assets/)\n"
         "  --home DIR          saves, preferences and caches (default: $XDG_DATA_HOME/riposte)\n"
         "  --platform P        platform to report: a name (IPhonePlayer, Android, LinuxPlayer,\n"
         "                      ...) or the engine's number (8, 11, 13, ...)\n"
         "  --paced             hold the target frame rate in real time (default)\n"
         "  --fast              run frames as fast as possible, each 1/60 s of game time\n"
         "  --frames N          stop after N frames (0: until the game quits; default 0); with\n"
         "                      --window a fight too ends there, as a quit; refused beside a\n"
         "                      fight option otherwise\n"
         "  --log-level L       error, warning or info (default info)\n"
         "  --file-log DIR      keep the run's log, each line with its time, in a file in DIR\n"
         "                      named after the day the run started\n"
         "  --online            go online once the profile has loaded, against a game server run\n"
         "                      in the process on free loopback ports\n"
         "  --server HOST:PORT  go online against the game server at HOST:PORT\n"
         "  --nickname NAME     the name typed into the nickname window when the server asks\n"
         "  --server-script FILE  with --online: the script the in-process server runs once\n"
         "                      the client is first ready\n"
         "  --service-settings FILE  with --online: the service settings the in-process server's\n"
         "                      front serves (default: the shipped copy); its back office and\n"
         "                      addresses under https://service.riposte.example/ become the front\n"
         "  --online-status     with --online or --server: after the run, print the online\n"
         "                      state, one labelled line each (flags, name, tag, dan, gems,\n"
         "                      tracked currencies, consumables, tutorial step, clock offset,\n"
         "                      cached players, offers by state)\n"
         "  --skip-tutorial     start no script stage at start-up (a fresh profile is not\n"
         "                      greeted by the tutorial)\n"
         "  --new-profile-on-damage  when neither copy of the saved progress can be read, set\n"
         "                      both aside and begin a new profile (without it the run stops,\n"
         "                      says where they are and exits 6)\n"
         "  --dump-tree N       print the object tree of the loaded scenes at frame N; with a fight\n"
         "                      option the fight screen's tree, when frame N falls in the first\n"
         "                      fight\n"
         "  --click X,Y@N       press the mouse at screen pixel X,Y (from the bottom left) after\n"
         "                      N frames, release in the next frame\n"
         "  --click-on PATH@N   the same at the centre of the UI object GameObject::Find(PATH)\n"
         "  --drag X1,Y1,X2,Y2@N  press at X1,Y1 after N frames, move to X2,Y2 in four frames,\n"
         "                      release there\n"
         "  --key KEY@N[-M]     hold the key KEY (an engine key name: right, left, up, down,\n"
         "                      return, escape, -, +, ], space, a, ..., or a key code name:\n"
         "                      Minus, RightArrow, Alpha1, Home, F4, ...) from after N frames\n"
         "                      to after M frames (M omitted: for one frame); repeatable; in\n"
         "                      a fight every press counts in its frame, whatever is held; in\n"
         "                      the menus a direction's press holds other presses back for 12\n"
         "                      frames\n"
         "  --screenshot N:FILE.png  write a picture of the screen after N frames (0: as Start\n"
         "                      left it); repeatable\n"
         "  --developer         debug mode: developer commands and fight keys (a developer\n"
         "                      build only; a release build refuses it)\n"
         "  --command NAME[,ARG...]@N  run the developer command NAME after N frames (with\n"
         "                      --developer; dumpPack,NAME[,SECOND] logs a data pack in Base64,\n"
         "                      benchmarkPack,COUNT,STAGE,NAME[,SECOND] times its loads,\n"
         "                      compareKinds,FIRST,SECOND compares a pair's stored and LZMA\n"
         "                      packs, evaluate,TEXT logs a template's value,\n"
         "                      materialCache,on|off switches shared sprite materials,\n"
         "                      testPanel opens the layout container test scene,\n"
         "                      catalogueReport[,FILTER] prints the shop catalogue's lists)\n"
         "  --screen-size WxH   the headless screen's size in pixels (default 1280x720): what\n"
         "                      the screenshots show and the pointer options point on\n"
         "  --fight KEY         the fight set-up: GROUP|ENTRY|SETUP of the definitions, entered\n"
         "                      and settled through the game rules on the profile (default: the\n"
         "                      definitions' first set-up), or a set-up of the fight data\n"
         "                      (data/fights/first_fight.xml, e.g. first), played outside the rules\n"
         "  --seed N            the fight seed (default 1); fight i of --fights uses N + i\n"
         "  --fights K          play K fights in a row, then print totals and fights per second\n"
         "  --retries N         on the fight screen, press the result panel's retry when it\n"
         "                      offers one, up to N times (0 to 100, default 0): the set-up is\n"
         "                      entered and played again with the same seed\n"
         "  --hold N            on the fight screen, keep the result panel up for N more frames\n"
         "                      (frames of the one count below; default 240, enough for its\n"
         "                      rows to count up), then press its continue\n"
         "  --results-log       log each fight's winner and loser to the results file in the\n"
         "                      home's cache folder (it grows over runs), then print the\n"
         "                      per-name summary: times first, times second, % first\n"
         "  --move-log          print every move side 1's fighter starts, one a line: \"move:\n"
         "                      frame F tick T NAME\" (F the frame count of the frame options,\n"
         "                      T the fight's own tick count), and every press of side 1's the\n"
         "                      fight takes: \"press: frame F tick T CONTROL\" (T the tick it\n"
         "                      takes effect in); as they happen in a fight of the definitions,\n"
         "                      after the fight otherwise\n"
         "  --eager-player N    side 1 is played by a script, not the fight AI: it holds forward\n"
         "                      and presses punch every N ticks (2 to 3600), headless; with\n"
         "                      --fights a balance check against the AI's side 1\n"
         "  --checksums FILE    write every tick's fight state checksum to FILE, one a line\n"
         "  --record FILE       write the fight's inputs (set-up, seed, both sides' controls, a\n"
         "                      person's keys and touches) to FILE; one fight (default: first of\n"
         "                      the fight data)\n"
         "  --replay FILE       play the recorded fight again, both sides fed from the record,\n"
         "                      and check it plays as recorded, tick for tick; without --fight,\n"
         "                      --seed, --fights\n"
         "  --window            show the game in a desktop window and play it with the mouse,\n"
         "                      the keyboard and game controllers (the person plays side 1 of\n"
         "                      --fight and of the fights entered from the hub); without a\n"
         "                      display: exit 2\n"
         "  --window-size WxH   the window's size in pixels (default: the screen's, 1280x720)\n"
         "  --touch             the left mouse button is a touch (the fight's touch controls)\n"
         "  --fps-log           print the frame rate the window holds once a second\n"
         "  --window-capture N:FILE.png  write what the window shows after N frames (its pixels\n"
         "                      read back); repeatable\n"
         "  --window-key KEY@N-M  hold the key KEY (an engine key name: a, left, space, ...)\n"
         "                      from after N frames to after M frames, through the window\n"
         "  --window-click X,Y@N  a left click at window pixel X,Y (from the top left) after N\n"
         "                      frames, through the window\n"
         "  --help              this text\n"
         "Frames: N in --dump-tree, --click, --click-on, --drag, --key and --screenshot counts the\n"
         "frames run since the game started (start-up and fights included); the action happens\n"
         "after frame N (0: as Start left it), all of them on the same count.\n"
         "Without --frames, --dump-tree, --click, --click-on, --drag, --key or --screenshot (or with any\n"
         "of the fight options) the runner starts up, plays the fights AI against AI at\n"
         "full speed, prints one summary line a fight (with the rewards the rules applied),\n"
         "saves the profile and exits.\n"
         "A run with --click, --click-on, --drag or --key is a person's, as one with --window is:\n"
         "the person plays side 1 of --fight and of the fights entered from the hub with those\n"
         "(the stick, the action buttons, pause, and the keys as the window prints them) while\n"
         "the AI plays side 2; without any of them both sides are the AI's.\n"
         "The home is locked while the game runs (flock on HOME/.riposte.lock): a second game on\n"
         "the same home refuses to start. A damaged saved file is set aside beside itself as\n"
         "NAME.corrupt, NAME.corrupt.1, ... (never replacing an earlier one).\n"
         "Exit codes: 0 done, 1 the game could not start or run (a saved file it cannot read is\n"
         "named with the error), 2 bad command line or no window, 3 the profile could not be\n"
         "saved (the last save is retried once), 4 the home is in use by another game, 5 the\n"
         "rules refused the fight, 6 no copy of the saved progress could be read (both kept).\n"
         "Other arguments (for example the game's key=value launch options) are passed on to\n"
         "the game as its command line.\n";
}

// Answers the options, or nullopt with the reason in error; error is not cleared on success, so
// the result decides. An option given twice keeps its last value, except those that collect
// actions, captures or commands, which add up in the order typed. usage_helps may be null. It ends
// true when a single option was wrong and false when the options clash, so a caller can tell
// whether the usage text would help.
std::optional<RunnerOptions> ParseRunnerOptions(int argc, const char* const* argv,
                                                std::string& error, bool* usage_helps) {
  if (usage_helps) *usage_helps = true;
  RunnerOptions options;
  // Slot 0 of the game's command line is the program name, as in argv. It is filled even when argc
  // is 0, so the arguments passed on below always start at index 1.
  options.command_line.emplace_back(argc > 0 ? argv[0] : "riposte");
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Advances the loop's own i, so the value is not read again as an option in the next round. It
    // takes whatever comes next, even text that looks like an option: in "--home --fast" the home
    // becomes "--fast". Call it once per value.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    // A value that may not be empty.
    auto nonEmpty = [&](std::string_view name) -> std::optional<std::string_view> {
      auto v = value(name);
      if (v && v->empty()) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return v;
    };
    // A count from min to max after the option; the message names what is counted.
    auto count = [&](std::string_view name, long long min, long long max, const char* what) -> std::optional<long long> {
      auto v = value(name);
      if (!v) return std::nullopt;
      long long n = 0;
      if (!ParseCount(*v, n) || n < min || n > max) {
        error = std::string(name) + " needs " + what + " from " + std::to_string(min) + " to " + std::to_string(max) +
                ", not " + std::string(*v);
        return std::nullopt;
      }
      return n;
    };
    // Help does not stop the parse. The remaining arguments and the cross checks still run, so
    // "--help --bogus" ends with an error and not with show_help set.
    if (arg == "--help" || arg == "-h") {
      options.show_help = true;
    } else if (arg == "--assets") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      options.assets_dir = *v;
    } else if (arg == "--home") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      options.home_dir = *v;
    } else if (arg == "--platform") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      auto platform = engine::ParseRuntimePlatform(*v);
      if (!platform) {
        error = "unknown platform: " + std::string(*v);
        return std::nullopt;
      }
      options.platform = static_cast<int>(*platform);
    } else if (arg == "--paced") {
      // --paced and --fast write the same field, so the later of the two wins.
      options.paced = true;
    } else if (arg == "--fast") {
      options.paced = false;
    } else if (arg == "--file-log") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      options.file_log_dir = *v;
    } else if (arg == "--online") {
      options.online = true;
    } else if (arg == "--online-status") {
      options.online_status = true;
    } else if (arg == "--server" || arg == "--nickname" || arg == "--server-script" || arg == "--service-settings") {
      // Empty values are refused because the checks after the loop use empty() to tell whether the
      // option was given. An empty one would slip through there as absent.
      auto v = nonEmpty(arg);
      if (!v) return std::nullopt;
      if (arg == "--server") {
        const std::string text(*v);
        // The last colon separates the port, so a host may contain colons: "::1:7000" has port
        // 7000. A missing host (colon at 0) and an empty port are both refused. The text is stored
        // whole, and the port read here serves only the check.
        const std::size_t colon = text.rfind(':');
        long long port = 0;
        if (colon == std::string::npos || colon == 0 || !ParseCount(text.substr(colon + 1), port) || port < 1 ||
            port > 65535) {
          error = "--server needs HOST:PORT with a port from 1 to 65535, not " + text;
          return std::nullopt;
        }
        options.server = text;
      } else if (arg == "--nickname") {
        options.nickname = std::string(*v);
      } else if (arg == "--service-settings") {
        options.service_settings = std::string(*v);
      } else {
        options.server_script = std::string(*v);
      }
    } else if (arg == "--skip-tutorial") {
      options.skip_tutorial = true;
    } else if (arg == "--new-profile-on-damage") {
      options.new_profile_on_damage = true;
    } else if (arg == "--frames" || arg == "--dump-tree") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      long long n = 0;
      // No upper limit beyond what long long holds. Zero is accepted for both options: no limit
      // for --frames, and for --dump-tree the state before any frame has run.
      if (!ParseCount(*v, n)) {
        error = std::string(arg) + " needs a whole number, not " + std::string(*v);
        return std::nullopt;
      }
      if (arg == "--frames") {
        options.max_frames = n;
      } else {
        options.dump_tree_frame = n;
      }
    } else if (arg == "--click" || arg == "--click-on" || arg == "--drag") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      // ParsePointer has already set error when it answers nullopt, so there is no message to
      // write here.
      auto action = ParsePointer(arg, *v, error);
      if (!action) return std::nullopt;
      options.pointer_actions.push_back(*action);
    } else if (arg == "--key") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      auto action = ParseKey(*v);
      if (!action) {
        error = "--key needs KEY@N or KEY@N-M (an engine key name such as right, return or space; M not before N), "
                "not " + std::string(*v);
        return std::nullopt;
      }
      options.key_actions.push_back(*action);
    } else if (arg == "--screenshot") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      // Frame 0 is allowed here, the screen as Start left it, while --window-capture begins at 1.
      auto shot = ParseShot(*v, 0);
      if (!shot) {
        error = "--screenshot needs N:FILE.png, not " + std::string(*v);
        return std::nullopt;
      }
      options.screenshots.push_back(std::move(*shot));
    } else if (arg == "--developer") {
      options.developer = true;
    } else if (arg == "--command") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      CommandAction command;
      std::string_view what;
      if (!SplitAtFrame(*v, what, command.frame) || what.empty()) {
        error = "--command needs NAME[,ARG...]@N, not " + std::string(*v);
        return std::nullopt;
      }
      std::vector<std::string> parts;
      std::size_t start = 0;
      // Splits at each comma and always yields at least one part, so parts.front() below exists.
      // "compareKinds,A,B@30" becomes the name compareKinds with the arguments A and B. Adjacent
      // commas give an empty argument, and there is no way to escape a comma: a text holding one
      // arrives as several arguments.
      for (std::size_t comma = what.find(','); ; comma = what.find(',', start)) {
        parts.emplace_back(what.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
      }
      command.name = parts.front();
      command.args.assign(parts.begin() + 1, parts.end());
      options.commands.push_back(std::move(command));
    } else if (arg == "--log-level") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      // Compared exactly, so "Info" or "warn" is refused.
      if (*v != "error" && *v != "warning" && *v != "info") {
        error = "log level must be error, warning or info, not " + std::string(*v);
        return std::nullopt;
      }
      options.log_level = *v;
    } else if (arg == "--record" || arg == "--replay") {
      // Both paths may not be empty: PlaysFights and the cross checks recognise a recording or a
      // replay by its path being set.
      auto v = nonEmpty(arg);
      if (!v) return std::nullopt;
      (arg == "--record" ? options.record_path : options.replay_path) = std::string(*v);
    } else if (arg == "--fight" || arg == "--checksums") {
      auto v = nonEmpty(arg);
      if (!v) return std::nullopt;
      if (arg == "--fight") {
        options.fight_key = std::string(*v);
      } else {
        options.checksums_path = std::string(*v);
      }
    } else if (arg == "--seed") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      int32_t seed = 0;
      // Read as a 32-bit number and not through ParseCount, which would turn down negative seeds.
      // No further range is applied.
      if (!engine::TryParseInt32(*v, engine::NumberStyles::Integer, seed)) {
        error = "--seed needs a whole number, not " + std::string(*v);
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--fights") {
      // At least one fight, so a given --fights never asks for an empty run.
      auto n = count(arg, 1, 1'000'000, "a count");
      if (!n) return std::nullopt;
      options.fights = *n;
    } else if (arg == "--results-log") {
      options.results_log = true;
    } else if (arg == "--move-log") {
      options.move_log = true;
    } else if (arg == "--eager-player") {
      auto n = count(arg, 2, 3600, "a count of ticks");
      if (!n) return std::nullopt;
      options.eager_player = static_cast<int>(*n);
    } else if (arg == "--retries") {
      auto n = count(arg, 0, 100, "a count");
      if (!n) return std::nullopt;
      options.retries = static_cast<int>(*n);
    } else if (arg == "--hold") {
      auto n = count(arg, 0, 36000, "a count of frames");
      if (!n) return std::nullopt;
      options.hold_frames = static_cast<int>(*n);
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--touch") {
      options.touch = true;
    } else if (arg == "--fps-log") {
      options.fps_log = true;
    } else if (arg == "--window-size" || arg == "--screen-size") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      // "1280x720" splits at the first lowercase x into 1280 and 720. Both sides must lie from 64
      // to 16384. The lower limit also keeps a given size above zero, which is how the checks
      // after the loop see that the option was used.
      const size_t x = v->find('x');
      long long w = 0, h = 0;
      if (x == std::string_view::npos || !ParseCount(v->substr(0, x), w) ||
          !ParseCount(v->substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
        error = std::string(arg) + " needs WxH from 64x64 to 16384x16384, not " + std::string(*v);
        return std::nullopt;
      }
      (arg == "--window-size" ? options.window_width : options.screen_width) = static_cast<int>(w);
      (arg == "--window-size" ? options.window_height : options.screen_height) = static_cast<int>(h);
    } else if (arg == "--window-capture") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      auto shot = ParseShot(*v, 1);
      if (!shot) {
        error = "--window-capture needs N:FILE.png with N from 1, not " + std::string(*v);
        return std::nullopt;
      }
      options.window_captures.push_back(std::move(*shot));
    } else if (arg == "--window-key") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      std::string_view what;
      WindowInputAction action;
      // Here M is required, so the last dash of the whole text is taken first and the rest goes to
      // SplitAtFrame: "a@10-20" becomes "a@10" and 20. M must be greater than N, where --key also
      // accepts them equal.
      const size_t dash = v->rfind('-');
      std::optional<engine::KeyCode> key;
      if (dash != std::string_view::npos && SplitAtFrame(v->substr(0, dash), what, action.frame) &&
          ParseCount(v->substr(dash + 1), action.until) && action.until > action.frame) {
        // Stays empty when the frames are wrong and also when the name is unknown, so one message
        // below covers both. The key codes' own names are not tried as a second choice here, as
        // they are for --key.
        key = engine::KeyCodeFromName(what);
      }
      if (!key) {
        error = "--window-key needs KEY@N-M (an engine key name, M after N), not " + std::string(*v);
        return std::nullopt;
      }
      action.key = static_cast<int>(*key);
      options.window_input.push_back(action);
    } else if (arg == "--window-click") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      std::string_view what;
      WindowInputAction action;
      action.kind = WindowInputAction::Kind::Click;
      float xy[2] = {0, 0};
      if (!SplitAtFrame(*v, what, action.frame) || !ParsePoints(what, 2, xy)) {
        error = "--window-click needs X,Y@N, not " + std::string(*v);
        return std::nullopt;
      }
      action.x = xy[0];
      action.y = xy[1];
      // Clicks and keys share one list in the order typed, which is not necessarily the order of
      // their frames.
      options.window_input.push_back(action);
    } else if (arg.starts_with("--")) {
      // Only a double dash marks a mistyped option. Anything else that is unknown, including "-x"
      // with a single dash, falls through to the game's command line.
      error = "unknown option: " + std::string(arg);
      return std::nullopt;
    } else {
      options.command_line.emplace_back(arg);
    }
  }
  // From here on each option was right on its own.
  if (usage_helps) *usage_helps = false;
  // With max_frames above 0, PlaysFights can be true only through a fight option, since a frame
  // limit alone turns fights off. So "--frames 100" passes and "--frames 100 --seed 3" is refused.
  // A replay or a recording counts as a fight option too.
  if (options.max_frames > 0 && options.PlaysFights() && !options.window) {
    error = "--frames counts the frames of a run without fights: a fight option plays its fights to their end "
            "(with --window a fight ends there too)";
    return std::nullopt;
  }
  if (!options.commands.empty() && !options.developer) {
    error = "--command runs developer commands: it needs --developer";
    return std::nullopt;
  }
  // An absent --fights counts as one, and "--fights 1" is accepted too. Past this test the value
  // is known to be set, which the dereference in the message relies on.
  if (!options.record_path.empty() && options.fights.value_or(1) != 1) {
    error = "--record takes one fight, not --fights " + engine::FormatInt(*options.fights);
    return std::nullopt;
  }
  if (options.eager_player > 0 &&
      (options.PersonPlays() || !options.record_path.empty() || !options.replay_path.empty())) {
    error = "--eager-player plays side 1 itself: not with a person's options, --record or --replay";
    return std::nullopt;
  }
  // Giving --fights at all is refused here, even "--fights 1", unlike for --record above.
  // --checksums remains allowed beside a replay.
  if (!options.replay_path.empty() &&
      (options.fight_key || options.seed || options.fights || !options.record_path.empty())) {
    error = "--replay takes its set-up and seed from the record: no --fight, --seed, --fights or --record";
    return std::nullopt;
  }
  // Width and height are set together, so testing the width is enough to see that --window-size
  // was given. A new option that works only through the window belongs in this list.
  const bool window_only = options.window_width > 0 || options.touch || options.fps_log ||
                           !options.window_captures.empty() || !options.window_input.empty();
  if (window_only && !options.window) {
    error = "--window-size, --touch, --fps-log, --window-capture, --window-key and --window-click need --window";
    return std::nullopt;
  }
  if (options.window && options.screen_width > 0) {
    error = "--screen-size is the headless screen's; a window takes --window-size";
    return std::nullopt;
  }
  if (options.window && !options.replay_path.empty()) {
    error = "--replay plays both sides from the record: not with --window";
    return std::nullopt;
  }
  // Past this check at most one of the two is set, so a run has a single game server to go to.
  if (options.online && !options.server.empty()) {
    error = "--online runs its own game server: not with --server";
    return std::nullopt;
  }
  // Tests for --online itself and not GoesOnline, because with --server there is no in-process
  // server to run the script. The service settings below follow the same rule.
  if (!options.server_script.empty() && !options.online) {
    error = "--server-script is the in-process server's: it needs --online";
    return std::nullopt;
  }
  if (!options.service_settings.empty() && !options.online) {
    error = "--service-settings is what the in-process server serves: it needs --online";
    return std::nullopt;
  }
  if (options.online_status && !options.GoesOnline()) {
    error = "--online-status prints the online state: it needs --online or --server";
    return std::nullopt;
  }
  if (!options.nickname.empty() && !options.GoesOnline()) {
    error = "--nickname answers the game server: it needs --online or --server";
    return std::nullopt;
  }
  return options;
}

}  // namespace riposte::app
