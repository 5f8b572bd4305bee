// The runner as a person starts it, a process of its own each time (the optimised build's
// `riposte`, on a fresh home folder, headless and unpaced with --fast): from the start of the
// process to its first frame (`--frames 1`, to its exit) and to the loaded profile (the loader's
// "Start-up finished" log line, then the process is stopped), beside the reference of the same
// program answering `--help`. Counters: the medians of each, and their ratios to the reference.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_assets.h"

namespace {

namespace fs = std::filesystem;

double MedianMs(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the runner with `args`, its output into a pipe, and answers the milliseconds from the
// start until the process ended or (with `until`) printed a line holding it, when it is stopped.
// Negative when it could not be started, ended with a failure or never printed the line.
double TimedRun(const std::vector<std::string>& args, const std::string& until = {}) {
  int out[2];
  if (pipe(out) != 0) return -1.0;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return -1.0;
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    static std::string program = RIPOSTE_RUNNER;
    argv.push_back(program.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string seen;
  bool found = until.empty();
  double ms = -1.0;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<size_t>(n));
    if (!found && seen.find(until) != std::string::npos) {
      found = true;
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      kill(child, SIGKILL);
      break;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!until.empty()) return found ? ms : -1.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string> Fresh(std::vector<std::string> args) {
  const fs::path home = fs::temp_directory_path() / "riposte-bench-startup-process";
  std::error_code ec;
  fs::remove_all(home, ec);
  args.insert(args.end(), {"--home", home.string(), "--assets", riposte::bench::AssetsDir().string(), "--fast"});
  return args;
}

void BM_StartupProcess(benchmark::State& state) {
  std::vector<double> help, first, profile;
  for (auto _ : state) {
    const double h = TimedRun({"--help"});
    const double f = TimedRun(Fresh({"--frames", "1"}));
    const double p = TimedRun(Fresh({"--frames", "100000", "--log-level", "info"}), "Start-up finished");
    if (h < 0 || f < 0 || p < 0) {
      state.SkipWithError("the runner did not run as asked");
      break;
    }
    help.push_back(h), first.push_back(f), profile.push_back(p);
    state.SetIterationTime(p / 1000.0);
  }
  state.counters["help_ms"] = MedianMs(help);
  state.counters["first_frame_ms"] = MedianMs(first);
  state.counters["loaded_profile_ms"] = MedianMs(profile);
  state.counters["first_frame_ratio"] = MedianMs(help) > 0 ? MedianMs(first) / MedianMs(help) : 0.0;
  state.counters["loaded_profile_ratio"] = MedianMs(help) > 0 ? MedianMs(profile) / MedianMs(help) : 0.0;
}
BENCHMARK(BM_StartupProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
