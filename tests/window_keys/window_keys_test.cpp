// The fight's buttons in the game's window, as a person plays them: the runner in a window on
// a real X server (Xvfb), real key events sent to it by xdotool, and what the player's fighter
// played read from the runner's live move log. Wall-clock timing varies from run to run, so each
// press is compared with the tick it reached the fight at ("press: ... tick T ..."), never with
// a frame fixed in advance, and every wait is on a line of the log, bounded.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// A program started by the test, its standard output (and error) readable through a pipe. The
// destructor ends it (our own child, by its id) and waits for it.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(SIGKILL); }

  // `keepFd` is left open in the child (Xvfb's -displayfd); `extraEnv` entries are NAME=VALUE.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}, int keepFd = -1) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const std::string& extra : extraEnv) replaced = replaced || extra.substr(0, extra.find('=')) == name;
      if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
      ::close(out[0]);
      pid_ = -1;
      return false;
    }
    out_ = out[0];
    return true;
  }

  // The next line of output, waiting until `deadline`; nullopt at the deadline or at the end.
  std::optional<std::string> ReadLine(Clock::time_point deadline) {
    for (;;) {
      if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        all_ += line + "\n";
        return line;
      }
      if (out_ < 0) return std::nullopt;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
      if (ready <= 0) continue;
      char chunk[4096];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) {
        ::close(out_);
        out_ = -1;
        continue;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // Everything to the end of output (bounded), then the exit status; nullopt when it outran the bound.
  std::optional<int> Finish(Clock::time_point deadline) {
    while (ReadLine(deadline)) {
    }
    if (out_ >= 0) return std::nullopt;
    int status = 0;
    while (Clock::now() < deadline) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      pollfd none{-1, 0, 0};
      ::poll(&none, 0, 20);
    }
    return std::nullopt;
  }

  void Stop(int signal) {
    if (pid_ > 0) {
      ::kill(pid_, signal);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }

  pid_t pid() const { return pid_; }
  // Every line read so far.
  const std::string& output() const { return all_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::string all_;
};

// A tool run to its end within a few seconds: its output, or nullopt when it failed or hung.
std::optional<std::string> RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  Child tool;
  if (!tool.Start(argv, env)) return std::nullopt;
  const std::optional<int> code = tool.Finish(Clock::now() + std::chrono::seconds(20));
  if (!code || *code != 0) return std::nullopt;
  return tool.output();
}

// A line of the runner's --move-log: "move: frame F tick T NAME" or "press: frame F tick T CONTROL".
struct Logged {
  bool press = false;
  long long tick = 0;
  std::string name;
};

std::optional<Logged> ParseLogged(const std::string& line) {
  Logged logged;
  std::string word, frameWord, tickWord;
  long long frame = 0;
  std::istringstream in(line);
  if (!(in >> word >> frameWord >> frame >> tickWord >> logged.tick >> logged.name)) return std::nullopt;
  if ((word != "move:" && word != "press:") || frameWord != "frame" || tickWord != "tick") return std::nullopt;
  logged.press = word == "press:";
  return logged;
}

class WindowKeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    runner_.Stop(SIGKILL);
    xvfb_.Stop(SIGTERM);
    std::error_code ignored;
    for (const fs::path& home : homes_) fs::remove_all(home, ignored);
  }

  // Starts the X server on a display of its own choosing; its number comes when it is ready.
  bool StartXvfb(const std::string& xvfb) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const bool started = xvfb_.Start({xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", "640x400x24",
                                      "-nolisten", "tcp"},
                                     {}, ready[1]);
    ::close(ready[1]);
    std::string number;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (started && number.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd p{ready[0], POLLIN, 0};
      if (::poll(&p, 1, 500) <= 0) continue;
      char c[16];
      const ssize_t n = ::read(ready[0], c, sizeof c);
      if (n <= 0) break;
      number.append(c, static_cast<size_t>(n));
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos) return false;
    display_ = "DISPLAY=:" + number.substr(0, number.find('\n'));
    return true;
  }

  // Reads the runner's log until `done` holds of the lines logged, or the wall-clock bound.
  bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      const std::optional<std::string> line = runner_.ReadLine(deadline);
      if (!line) return false;
      if (const std::optional<Logged> logged = ParseLogged(*line)) log_.push_back(*logged);
    }
    return true;
  }

  // The first entry from `from` on that `match` takes, or -1.
  long Find(size_t from, const std::function<bool(const Logged&)>& match) const {
    for (size_t i = from; i < log_.size(); ++i) {
      if (match(log_[i])) return static_cast<long>(i);
    }
    return -1;
  }

  // A fresh game in a window of its own at the first fight, found by its process, the pointer
  // resting in it and the focus on it; back once the round is fought (the player's fighter
  // takes its rest move when the round starts).
  void StartFight(int run) {
    runner_.Stop(SIGKILL);
    log_.clear();
    window_.clear();
    home_ = fs::temp_directory_path() / ("window_keys_" + std::to_string(::getpid()) + "_" + std::to_string(run));
    homes_.push_back(home_);
    const std::string source = RIPOSTE_SOURCE;
    // The run's frame limit only stops a runaway run: the test ends it when its cases are done.
    ASSERT_TRUE(runner_.Start({RIPOSTE_RUNNER, "--window", "--fast", "--window-size", "320x180", "--home",
                               home_.string(), "--fight", "campaign|first|f1", "--move-log", "--frames", "20000"},
                              {display_, "LSAN_OPTIONS=suppressions=" + source +
                                             "/tests/platform/window/lsan_display.supp"}));
    const Clock::time_point shown = Clock::now() + std::chrono::seconds(60);
    while (window_.empty() && Clock::now() < shown) {
      if (const auto found = RunTool({xdotool_, "search", "--onlyvisible", "--pid", std::to_string(runner_.pid())},
                                     {display_})) {
        window_ = found->substr(0, found->find('\n'));
      }
      // Waits on the runner's output meanwhile (its start-up lines), a second at most.
      if (window_.empty()) runner_.ReadLine(Clock::now() + std::chrono::seconds(1));
    }
    ASSERT_FALSE(window_.empty()) << "no window of the runner:\n" << runner_.output();
    ASSERT_TRUE(RunTool({xdotool_, "mousemove", "--window", window_, "160", "90"}, {display_}));
    ASSERT_TRUE(RunTool({xdotool_, "windowfocus", window_}, {display_}));
    ASSERT_TRUE(WaitFor([&] { return Find(0, [](const Logged& l) { return !l.press && l.name == "idle"; }) >= 0; }, 240))
        << runner_.output();
  }

  // The log so far, one entry a line.
  std::string LogText() const {
    std::string text;
    for (const Logged& l : log_) text += (l.press ? "press " : "move ") + std::to_string(l.tick) + " " + l.name + "\n";
    return text;
  }

  // A key event through the X server's test extension, as a keyboard's: to the window that has
  // the focus.
  bool Key(const char* action, const std::string& key) {
    return RunTool({xdotool_, action, key}, {display_}).has_value();
  }

  Child xvfb_;
  Child runner_;
  std::string display_;
  std::string xdotool_;
  std::string window_;
  fs::path home_;
  std::vector<fs::path> homes_;
  std::vector<Logged> log_;
};

// Each action button pressed alone, while forward is held and while back
// is held, with real key events on the window: the button's move starts within one tick of the tick its press
// reached the fight (as it does alone), and with the direction still held the fighter walks
// again within 30 ticks after the move.
TEST_F(WindowKeysTest, EachButtonPlaysItsMoveAloneAndWhileWalkingAndTheWalkGoesOn) {
  const std::optional<std::string> xvfb = FindProgram("Xvfb");
  const std::optional<std::string> xdotool = FindProgram("xdotool");
  if (!xvfb || !xdotool) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "Xvfb or xdotool is missing on CI (tools/install-deps.sh installs them)";
    GTEST_SKIP() << (!xvfb ? "Xvfb" : "xdotool") << " is not installed (tools/install-deps.sh installs it)";
  }
  xdotool_ = *xdotool;
  ASSERT_TRUE(StartXvfb(*xvfb)) << "the X server did not start:\n" << xvfb_.output();

  // Evade's "+" is Shift and "=" on a US keyboard, which the window reads as "=": evade is
  // played here by the keypad's Plus, its second key.
  struct Button {
    const char* key;      // the X key name
    const char* control;  // the fight's control, named in the log as the move data names it
    const char* move;
  };
  const Button buttons[] = {{"Return", "punch", "punch"},
                            {"Escape", "kick", "kick"},
                            {"bracketright", "throw", "special"},
                            {"minus", "block", "block"},
                            {"KP_Add", "special", "evade"}};
  struct Direction {
    const char* what;
    const char* key;
    const char* walk;
    // Played in a fight of its own: walking in brings the opponent's hits nearer, and the
    // cases after the round's start are over before they come.
    bool freshFight;
  };
  const Direction directions[] = {{"alone", nullptr, nullptr, true},
                                  {"back held", "Left", "walk_back", false},
                                  {"forward held", "Right", "walk", true}};
  constexpr long long kWalksAgainWithin = 30;
  const auto moveNamed = [](const char* name) {
    return [name](const Logged& l) { return !l.press && l.name == name; };
  };
  int run = 0;
  for (const Button& button : buttons) {
    long long alone = -1;
    for (const Direction& direction : directions) {
      SCOPED_TRACE(std::string(button.move) + ", " + direction.what);
      if (direction.freshFight) {
        StartFight(run++);
        if (HasFatalFailure()) return;
      }
      size_t from = log_.size();
      if (direction.key) {
        ASSERT_TRUE(Key("keydown", direction.key));
        ASSERT_TRUE(WaitFor([&] { return Find(from, moveNamed(direction.walk)) >= 0; })) << "no " << direction.walk;
      }
      from = log_.size();
      ASSERT_TRUE(Key("keydown", button.key));
      ASSERT_TRUE(WaitFor([&] { return Find(from, moveNamed(button.move)) >= 0; }))
          << "no " << button.move << " after the key:\n" << runner_.output();
      ASSERT_TRUE(Key("keyup", button.key));
      const long press = Find(from, [&](const Logged& l) { return l.press && l.name == button.control; });
      const long played = Find(from, moveNamed(button.move));
      ASSERT_GE(press, 0) << "the key's press never reached the fight";
      ASSERT_LT(press, played);
      const long long waited = log_[static_cast<size_t>(played)].tick - log_[static_cast<size_t>(press)].tick;
      EXPECT_LE(waited, 1) << "pressed at tick " << log_[static_cast<size_t>(press)].tick << ", started at tick "
                           << log_[static_cast<size_t>(played)].tick << ":\n" << LogText();
      if (!direction.key) {
        alone = waited;
        // Rest again before the next case.
        ASSERT_TRUE(WaitFor([&] { return Find(static_cast<size_t>(played) + 1, moveNamed("idle")) >= 0; }));
        continue;
      }
      EXPECT_LE(std::llabs(waited - alone), 1) << "alone it waited " << alone << " ticks, here " << waited;
      // The move's end is the start of the one after it; the walk comes again soon after.
      ASSERT_TRUE(WaitFor([&] { return Find(static_cast<size_t>(played) + 1, moveNamed(direction.walk)) >= 0; }))
          << "no " << direction.walk << " after the " << button.move << ":\n" << runner_.output();
      const long next = Find(static_cast<size_t>(played) + 1, [](const Logged& l) { return !l.press; });
      const long long ended = log_[static_cast<size_t>(next)].tick;
      const long walked = Find(static_cast<size_t>(played) + 1, moveNamed(direction.walk));
      EXPECT_LE(log_[static_cast<size_t>(walked)].tick - ended, kWalksAgainWithin)
          << direction.walk << " again at tick " << log_[static_cast<size_t>(walked)].tick << ", the "
          << button.move << " ended at tick " << ended << ":\n" << LogText();
      from = log_.size();
      ASSERT_TRUE(Key("keyup", direction.key));
      ASSERT_TRUE(WaitFor([&] { return Find(from, moveNamed("idle")) >= 0; })) << "no rest after the walk";
    }
  }
}

}  // namespace
