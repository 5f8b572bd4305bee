// The run log's writers: four threads writing lines while a fifth flushes the buffer to the
// file, beside the same work done by a plain mutex-guarded string append and swap. The log's
// writers also stamp each line with its local time and level. Goal: a write costs at most twice
// the plain append.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

#include "device/file_log.h"

namespace {

constexpr int kIterations = 100000;
const char* kLine = "a line of the run log of about this length";

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("riposte-bench-file-log-" + std::to_string(::getpid()));
  return folder;
}

// Runs flushes on their own thread while the writers run, a thousand a second (the game's log
// flushes once a second).
class Flusher {
 public:
  template <class F>
  void Start(F flush) {
    stop_ = false;
    thread_ = std::thread([this, flush] {
      while (!stop_.load()) {
        flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      flush();
    });
  }
  void Stop() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

Flusher flusher;

void BM_FileLogWrite(benchmark::State& state) {
  if (state.thread_index() == 0) {
    riposte::FileLog::Open(Folder().string(), "bench", false, true, true, 0);
    flusher.Start([] { riposte::FileLog::FlushBuffer(); });
  }
  for (auto _ : state) riposte::FileLog::Write(riposte::FileLogLevel::Information, kLine);
  if (state.thread_index() == 0) {
    flusher.Stop();
    std::filesystem::remove_all(Folder());
  }
}
BENCHMARK(BM_FileLogWrite)->Threads(1)->Threads(4)->Iterations(kIterations)->UseRealTime();

// The reference: the same lines appended under a mutex, the buffer swapped out and appended to
// a file by the flusher.
std::mutex plain_lock;
std::string plain_buffer;

void PlainFlush(const std::string& path) {
  std::string text;
  {
    std::lock_guard<std::mutex> guard(plain_lock);
    text.swap(plain_buffer);
  }
  if (text.empty()) return;
  if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

void BM_PlainMutexAppend(benchmark::State& state) {
  const std::string path = (Folder() / "plain.txt").string();
  if (state.thread_index() == 0) {
    std::filesystem::create_directories(Folder());
    flusher.Start([path] { PlainFlush(path); });
  }
  for (auto _ : state) {
    std::lock_guard<std::mutex> guard(plain_lock);
    plain_buffer += kLine;
    plain_buffer += '\n';
  }
  if (state.thread_index() == 0) {
    flusher.Stop();
    std::filesystem::remove_all(Folder());
  }
}
BENCHMARK(BM_PlainMutexAppend)->Threads(1)->Threads(4)->Iterations(kIterations)->UseRealTime();

}  // namespace
