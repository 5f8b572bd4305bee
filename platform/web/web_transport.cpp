/*
 * Runs http, https and file transfers through curl on one worker thread and hands the results to
 * consumers on their own threads. Start queues a transfer, Run gives it an easy handle, and the
 * curl callbacks feed Push, which gathers news under the transfer's lock until Take moves it out.
 * A consumer that falls behind gets its transfer paused, and its next Take queues the resume. Easy
 * handles belong to the worker; other threads change queues and flags, then wake it. A count of
 * unsettled transfers serves WaitUntilSettled. Where locks nest, a transfer's mu_ comes before
 * settle_mu_.
 */
#include "platform/web/web_transport.h"

#include <curl/curl.h>

#include "platform/web/response_head_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

WebTransferError MapError(CURLcode c) {
  switch (c) {
    case CURLE_OK:
      return WebTransferError::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return WebTransferError::CannotResolve;
    case CURLE_COULDNT_CONNECT:
    case CURLE_FILE_COULDNT_READ_FILE:
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return WebTransferError::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return WebTransferError::Timeout;
    case CURLE_TOO_MANY_REDIRECTS:
      return WebTransferError::RedirectLimit;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
      return WebTransferError::SslCertificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return WebTransferError::SslConnect;
    case CURLE_SEND_ERROR:
      return WebTransferError::SendFailed;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      return WebTransferError::ReceiveFailed;
    case CURLE_GOT_NOTHING:
      return WebTransferError::NoResponse;
    case CURLE_URL_MALFORMAT:
      return WebTransferError::MalformedUrl;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return WebTransferError::UnsupportedProtocol;
    // Both codes come from our own callbacks: a short count from OnHeader or OnData, or a nonzero
    // answer from OnProgress. Run replaces the error when the cause was a refused head.
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
      return WebTransferError::Aborted;
    default:
      return WebTransferError::Unknown;
  }
}

}  // namespace

// Everything the worker keeps for one transfer while curl runs it.
struct WebTransfer::WorkerState {
  // Must outlive the easy handle: curl reads the body from here without copying it, and likewise
  // uses the header list and error_text in place.
  WebTransferRequest transfer;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  WebResponseHead head;  // being collected from the header lines
  ResponseHeadReader head_reader;
  bool head_refused = false;
  bool head_sent = false;
  char error_text[CURL_ERROR_SIZE] = {};
};

WebTransfer::WebTransfer(std::function<void()> notify) : notify_(std::move(notify)) {}

// Takes a transfer dropped before its end out of the unsettled count; without this
// WaitUntilSettled would go on waiting for it.
WebTransfer::~WebTransfer() {
  std::lock_guard lock(mu_);
  SetSettledLocked(true);
}

void WebTransfer::SetSettledLocked(bool settled) {
  // Counts changes only, so ending, cancelling and destroying the same transfer lower the total
  // once.
  if (settled_ == settled) return;
  settled_ = settled;
  WebTransport::Instance().CountUnsettled(settled ? -1 : 1);
}

WebTransfer::Pending WebTransfer::Take() {
  Pending out;
  bool resume = false;
  {
    std::lock_guard lock(mu_);
    out = std::move(pending_);
    pending_ = Pending{};
    // Re-arms the notifier in the same locked step that empties pending_, so a block pushed right
    // after it triggers a new call.
    notify_armed_ = true;
    resume = paused_;
    paused_ = false;
    // Counted as waiting on the network again from here, not from when the worker resumes it;
    // otherwise WaitUntilSettled could return in between.
    if (resume && !cancelled_) SetSettledLocked(false);
  }
  if (resume && !cancelled_) WebTransport::Instance().RequestResume(shared_from_this());
  return out;
}

bool WebTransfer::WaitForNews(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mu_);
  // The predicate is tested before sleeping, so news pushed earlier returns at once. Cancelling
  // also ends the wait.
  cv_.wait_until(lock, deadline, [&] { return !pending_.empty() || cancelled_.load(); });
  return !pending_.empty();
}

void WebTransfer::Cancel() {
  // The flag is set before the lock is taken: a Push that gets the lock later sees it and adds
  // nothing to the emptied pending_.
  if (cancelled_.exchange(true)) return;
  {
    std::lock_guard lock(mu_);
    pending_ = Pending{};
    SetSettledLocked(true);
  }
  cv_.notify_all();
  // The easy handle is released by the worker on its next round; this call does not wait for that.
  WebTransport::Instance().Wake();
}

void WebTransfer::Push(std::optional<WebResponseHead> head, const char* data, size_t size,
                       std::optional<WebTransferResult> result) {
  bool call = false;
  const bool ends = result.has_value();
  {
    std::lock_guard lock(mu_);
    if (cancelled_) return;
    if (head) pending_.head = std::move(head);
    if (size) pending_.data.append(data, size);
    if (result) pending_.result = std::move(result);
    // One call covers everything until the next Take: three blocks pushed in a row notify once,
    // and a single Take returns all three.
    if (notify_armed_) {
      notify_armed_ = false;
      call = true;
    }
  }
  cv_.notify_all();
  // Called without mu_, so a notifier that reaches Take does not deadlock.
  if (call && notify_) notify_();
  // Settled only once the consumer's delivery is posted: a frame that waited for the transfers
  // to settle then finds the answer on its next frame, however late this thread runs.
  if (ends) {
    std::lock_guard lock(mu_);
    SetSettledLocked(true);
  }
}

struct WebTransport::Impl {
  CURLM* multi = nullptr;
  std::mutex mu;
  bool stop = false;
  std::deque<std::shared_ptr<WebTransfer>> incoming;
  std::vector<std::shared_ptr<WebTransfer>> resumes;
  std::unordered_map<CURL*, std::shared_ptr<WebTransfer>> active;
};

namespace {

// Sends the collected head once, before the first body byte (or at the end).
void SendHead(WebTransfer::WorkerState& w, std::optional<WebResponseHead>& out) {
  if (w.head_sent) return;
  w.head_sent = true;
  long code = 0;
  curl_easy_getinfo(w.easy, CURLINFO_RESPONSE_CODE, &code);
  // Keeps the code from the header lines when curl reports 0.
  if (code) w.head.code = code;
  curl_off_t length = -1;
  if (curl_easy_getinfo(w.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
    w.head.content_length = length;
  out = w.head;
}

}  // namespace

// curl callbacks: the user pointer is the transfer.
struct CurlCallbacks {
  static size_t OnHeader(char* buffer, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    auto& w = *t->worker_;
    // A head beyond its bounds ends the transfer (curl answers a write error; the result
    // says why).
    if (!w.head_reader.AddLine(std::string_view(buffer, size * count), w.head)) {
      w.head_refused = true;
      return 0;
    }
    return size * count;
  }

  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    // A count other than the one offered makes curl end the transfer with a write error.
    if (t->cancelled_) return 0;
    size_t n = size * count;
    {
      std::lock_guard lock(t->mu_);
      // Tested before appending, so the limit can be passed by one block: with 4,194,303 bytes
      // waiting a block still goes in, with 4,194,304 the transfer pauses.
      if (t->pending_.data.size() >= WebTransport::kMaxPendingBytes) {
        // The consumer is behind: curl keeps this block and hands it again after resuming.
        t->paused_ = true;
        t->SetSettledLocked(true);
        return CURL_WRITEFUNC_PAUSE;
      }
    }
    std::optional<WebResponseHead> head;
    // The head travels in the same Push as the first block, so the consumer never sees body bytes
    // without it.
    SendHead(*t->worker_, head);
    t->Push(std::move(head), data, n, std::nullopt);
    return n;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
    auto* t = static_cast<WebTransfer*>(user);
    t->upload_total_ = static_cast<uint64_t>(ultotal);
    t->uploaded_ = static_cast<uint64_t>(ulnow);
    // Ends a cancelled transfer even when no data arrives.
    return t->cancelled_ ? 1 : 0;
  }
};

WebTransport& WebTransport::Instance() {
  // Never destroyed, so that requests released late in the exit still find it; the worker itself
  // stops at exit, before anything constructed earlier (the main-thread queue) goes away.
  static WebTransport* transport = [] {
    auto* t = new WebTransport();
    std::atexit([] { Instance().Shutdown(); });
    return t;
  }();
  return *transport;
}

WebTransport::WebTransport() : impl_(std::make_unique<Impl>()) {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    throw std::runtime_error("curl_global_init failed");
  impl_->multi = curl_multi_init();
  // Started in the body, once the multi handle and all members exist: settle_mu_ and settle_cv_
  // are declared after worker_.
  worker_ = std::thread([this] { Run(); });
}

WebTransport::~WebTransport() {
  // The worker must have been joined before the multi handle it uses is freed.
  Shutdown();
  curl_multi_cleanup(impl_->multi);
}

void WebTransport::Shutdown() {
  {
    std::lock_guard lock(impl_->mu);
    impl_->stop = true;
  }
  Wake();
  if (worker_.joinable()) worker_.join();
}

void WebTransport::Wake() {
  // May be called from any thread. A wake-up sent while the worker is not polling makes its next
  // poll return at once, so none is lost.
  curl_multi_wakeup(impl_->multi);
}

// Queued because curl_easy_pause has to run on the thread that drives the handle.
void WebTransport::RequestResume(std::shared_ptr<WebTransfer> t) {
  {
    std::lock_guard lock(impl_->mu);
    impl_->resumes.push_back(std::move(t));
  }
  Wake();
}

std::shared_ptr<WebTransfer> WebTransport::Start(WebTransferRequest transfer,
                                                 std::function<void()> notify) {
  auto t = std::make_shared<WebTransfer>(std::move(notify));
  t->worker_ = std::make_unique<WebTransfer::WorkerState>();
  t->worker_->transfer = std::move(transfer);
  {
    std::lock_guard lock(t->mu_);
    // Must come before queueing: a worker that finished first would find the transfer already
    // settled, and this line would then raise the count with no end left to lower it.
    t->SetSettledLocked(false);
  }
  {
    std::lock_guard lock(impl_->mu);
    impl_->incoming.push_back(t);
  }
  Wake();
  return t;
}

void WebTransport::CountUnsettled(int delta) {
  {
    std::lock_guard lock(settle_mu_);
    unsettled_ += delta;
  }
  settle_cv_.notify_all();
}

bool WebTransport::WaitUntilSettled(std::chrono::milliseconds timeout) {
  std::unique_lock lock(settle_mu_);
  return settle_cv_.wait_for(lock, timeout, [this] { return unsettled_ <= 0; });
}

bool WebTransport::WaitUntilSettled(std::chrono::milliseconds timeout, const std::function<int()>& held) {
  if (!held) return WaitUntilSettled(timeout);
  // The held count changes without a word to us: asked again every millisecond.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(settle_mu_);
  while (true) {
    // With 3 unsettled and 2 held, it waits until one more settles. held() runs under settle_mu_,
    // so it must not start, take from or cancel a transfer.
    if (unsettled_ <= held()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    settle_cv_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(1)));
  }
}

namespace {

void Configure(WebTransfer::WorkerState& w, WebTransfer* t) {
  CURL* e = w.easy;
  const auto& s = w.transfer;
  curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
  // Keeps curl from using signals for time-outs, which does not work off the main thread.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Leaves out file, so a server cannot redirect a request to a local path.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "riposte/1.0 (libcurl)");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, w.error_text);
  // With 0 curl does not follow, and a 302 arrives as the final response. With 32 the 33rd
  // redirect fails; any negative value means no limit.
  if (s.redirect_limit != 0) {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS,
                     static_cast<long>(s.redirect_limit < 0 ? -1 : s.redirect_limit));
  }
  if (s.timeout_seconds > 0)
    curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(s.timeout_seconds));

  for (const auto& [name, value] : s.headers) {
    // "Name;" is curl's way to send a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    w.headers = curl_slist_append(w.headers, line.c_str());
  }
  // No 100-continue round trip before bodies.
  w.headers = curl_slist_append(w.headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, w.headers);

  // NOBODY tells curl to expect no body; a custom verb alone changes the request's name but not
  // how the answer is read.
  if (s.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (s.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
  } else if (s.method != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, s.method.c_str());
  }
  // POST comes here even without a body, since curl would otherwise ask its read callback for one.
  // The explicit size allows zero bytes inside the body.
  if (s.has_body || s.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.body.data());
    // Setting POSTFIELDS turns the request into a POST, so the verb has to be put back.
    if (s.method == "GET") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "GET");
  }

  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlCallbacks::OnHeader);
  // The raw pointer stays valid because the active map holds a shared_ptr until the handle is
  // released.
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlCallbacks::OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t);
}

// Order matters: out of the multi handle, then cleaned up, and only then the header list freed, as
// curl uses it until that point. A second call does nothing.
void Release(WebTransfer::WorkerState& w, CURLM* multi) {
  if (!w.easy) return;
  curl_multi_remove_handle(multi, w.easy);
  curl_easy_cleanup(w.easy);
  w.easy = nullptr;
  curl_slist_free_all(w.headers);
  w.headers = nullptr;
}

}  // namespace

void WebTransport::Run() {
  auto& m = *impl_;
  for (;;) {
    std::deque<std::shared_ptr<WebTransfer>> incoming;
    std::vector<std::shared_ptr<WebTransfer>> resumes;
    {
      std::lock_guard lock(m.mu);
      if (m.stop) break;
      // Swapped out so that the lock is not held during curl work and Start never waits for it.
      incoming.swap(m.incoming);
      resumes.swap(m.resumes);
    }
    for (auto& t : incoming) {
      if (t->cancelled_) continue;
      auto& w = *t->worker_;
      w.easy = curl_easy_init();
      Configure(w, t.get());
      curl_multi_add_handle(m.multi, w.easy);
      m.active.emplace(w.easy, t);
    }
    for (auto& t : resumes) {
      auto& w = *t->worker_;
      // The transfer may have ended or been cancelled since the resume was queued.
      if (w.easy && m.active.count(w.easy) && !t->cancelled_)
        curl_easy_pause(w.easy, CURLPAUSE_CONT);
    }
    for (auto it = m.active.begin(); it != m.active.end();) {
      if (it->second->cancelled_) {
        Release(*it->second->worker_, m.multi);
        it = m.active.erase(it);
      } else {
        ++it;
      }
    }

    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = m.active.find(msg->easy_handle);
      if (it == m.active.end()) continue;
      // This copy keeps the transfer, and w with it, alive after the erase below.
      auto t = it->second;
      auto& w = *t->worker_;
      WebTransferResult result;
      result.error = MapError(msg->data.result);
      curl_easy_getinfo(w.easy, CURLINFO_RESPONSE_CODE, &result.code);
      result.detail = w.error_text[0] ? w.error_text : curl_easy_strerror(msg->data.result);
      if (w.head_refused) {
        result.error = WebTransferError::ReceiveFailed;
        result.detail = "the response head has too many or too large header lines";
      }
      std::optional<WebResponseHead> head;
      bool answered = result.code != 0 || !w.head.headers.empty();
      // A connection that breaks after a 200 still delivers its head along with the error; a host
      // that did not resolve delivers none.
      if (result.error == WebTransferError::None || answered) SendHead(w, head);
      // Comes after the last use of msg, which is no longer valid once its handle leaves the multi
      // handle.
      Release(w, m.multi);
      m.active.erase(it);
      t->Push(std::move(head), nullptr, 0, std::move(result));
    }
    // Sleeps until there is socket activity, a curl timer or a Wake, at most one second.
    curl_multi_poll(m.multi, nullptr, 0, 1000, nullptr);
  }
  // Transfers still running at shutdown are released without a result or a notifier call.
  for (auto& [easy, t] : m.active) Release(*t->worker_, m.multi);
  m.active.clear();
}

}  // namespace engine
