/*
 * Sign wraps the digest in a packaged task and queues it on one worker, whose thread starts with
 * the first job. The mutex guards the queue, the stop flag and the thread handle. An exception
 * thrown while signing reaches the caller through the future.
 */
#include "storage/signing_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "storage/data_digest.h"

namespace riposte {
namespace {

class Worker {
 public:
  ~Worker() {
    {
      // Set under the mutex so that Run cannot miss it between testing its condition and going to
      // sleep.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // False when no thread could be started; the job is then left to the caller.
  bool Post(std::packaged_task<std::string()>& job) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        return false;
      }
    }
    jobs_.push_back(std::move(job));
    wake_.notify_one();
    return true;
  }

 private:
  void Run() {
    for (;;) {
      std::packaged_task<std::string()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Jobs asked before the end are still answered: nobody waits forever.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs unlocked, so Post never waits for a digest to finish.
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<std::string()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

std::future<std::string> SigningThread::Sign(std::string_view text, std::string key) {
  std::packaged_task<std::string()> job(
      [text, key = std::move(key)] { return DataDigest::OfText(text, key); });
  std::future<std::string> answer = job.get_future();
  // Post moves from job only on success, so after false the task is still whole and fills the same
  // future.
  if (!TheWorker().Post(job)) job();
  return answer;
}

}  // namespace riposte
