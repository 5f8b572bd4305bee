#pragma once
// The HTTP transport under the engine's web requests: one worker thread drives every transfer
// through a curl multi handle. The worker only collects what arrives; consumers take it on their
// own thread (the main thread), so no engine code ever runs on the worker.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// What to send. The body is sent when `has_body` is set (also when empty).
struct WebTransferRequest {
  std::string method = "GET";
  std::string url;
  HeaderList headers;
  std::string body;
  bool has_body = false;
  int redirect_limit = 32;  // 0: a redirect is an error
  int timeout_seconds = 0;  // 0: no limit
};

// How a transfer ended below HTTP: anything but None is a network error.
enum class WebTransferError {
  None,
  Aborted,        // cancelled by the consumer or refused by its handler
  CannotResolve,  // host name unknown, or no network
  CannotConnect,  // refused, unreachable, or a local file that cannot be read
  Timeout,
  RedirectLimit,
  SslCertificate,  // the peer's certificate did not verify
  SslConnect,
  SendFailed,
  ReceiveFailed,  // connection broke or the body was shorter than announced
  NoResponse,     // the server closed without answering
  MalformedUrl,
  UnsupportedProtocol,
  Unknown,
};

// The final response's status and headers (redirect responses are not kept).
struct WebResponseHead {
  long code = 0;
  std::string reason;           // reason phrase of the status line, as sent
  std::string status_line;      // e.g. "HTTP/1.1 200 OK"
  HeaderList headers;           // in arrival order
  int64_t content_length = -1;  // -1: not announced
};

struct WebTransferResult {
  WebTransferError error = WebTransferError::None;
  long code = 0;
  std::string detail;  // the transport's own description, for logs
};

// One transfer, shared by the worker and its consumer.
class WebTransfer : public std::enable_shared_from_this<WebTransfer> {
 public:
  // What arrived since the last Take, in order: the head, then body bytes, then the result.
  struct Pending {
    std::optional<WebResponseHead> head;
    std::string data;
    std::optional<WebTransferResult> result;
    bool empty() const { return !head && data.empty() && !result; }
  };

  // Consumer side (any one thread, normally the main thread).
  Pending Take();
  // Blocks until something can be taken, the transfer ended, or the deadline passed.
  // Answers whether something can be taken.
  bool WaitForNews(std::chrono::steady_clock::time_point deadline);
  // Stops the transfer: nothing more arrives, and the notifier is not called again.
  void Cancel();
  bool cancelled() const { return cancelled_.load(); }
  uint64_t uploadedBytes() const { return uploaded_.load(); }
  uint64_t uploadTotal() const { return upload_total_.load(); }

  // Worker side; public for the curl callbacks only.
  struct WorkerState;
  explicit WebTransfer(std::function<void()> notify);
  ~WebTransfer();

 private:
  friend class WebTransport;
  friend struct CurlCallbacks;
  void Push(std::optional<WebResponseHead> head, const char* data, size_t size,
            std::optional<WebTransferResult> result);
  // Whether the transfer waits on nobody but its consumer (ended, cancelled, or paused until
  // taken); the transport counts the others. Called with mu_ held.
  void SetSettledLocked(bool settled);

  const std::function<void()> notify_;  // called on the worker when news is waiting
  std::mutex mu_;
  std::condition_variable cv_;
  Pending pending_;
  bool notify_armed_ = true;
  bool paused_ = false;  // the worker paused the transfer until the consumer catches up
  bool settled_ = true;  // until started
  std::atomic<bool> cancelled_{false};
  std::atomic<uint64_t> uploaded_{0};
  std::atomic<uint64_t> upload_total_{0};
  std::unique_ptr<WorkerState> worker_;  // touched by the worker thread only
};

class WebTransport {
 public:
  // Unread bytes one transfer may hold before the worker pauses it.
  static constexpr size_t kMaxPendingBytes = 4 * 1024 * 1024;

  static WebTransport& Instance();

  // Starts a transfer. `notify` is called on the worker thread whenever news arrives after the
  // consumer's last Take (at most once until the next Take); it must not block.
  std::shared_ptr<WebTransfer> Start(WebTransferRequest transfer, std::function<void()> notify);

  // Blocks until no transfer is still waiting on the network (each has ended or waits for its
  // consumer), or the time is up; answers whether none is. For runs whose frames take no time,
  // so that an answer lands on the same frame whatever the machine's speed.
  bool WaitUntilSettled(std::chrono::milliseconds timeout);
  // The same, leaving out as many transfers as `held` answers (any thread; polled): those a
  // server of the run holds back on purpose, which no wait would bring.
  bool WaitUntilSettled(std::chrono::milliseconds timeout, const std::function<int()>& held);

  ~WebTransport();
  WebTransport(const WebTransport&) = delete;
  WebTransport& operator=(const WebTransport&) = delete;

 private:
  WebTransport();
  friend class WebTransfer;
  void Shutdown();
  void Wake();
  void RequestResume(std::shared_ptr<WebTransfer> t);
  void Run();
  void CountUnsettled(int delta);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread worker_;
  std::mutex settle_mu_;
  std::condition_variable settle_cv_;
  int unsettled_ = 0;
};

}  // namespace engine
