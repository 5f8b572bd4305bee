/*
 * Carries a web request from construction through a single send to its completion, and turns
 * transport outcomes into status codes, headers and error text. SendWebRequest copies the settings
 * into a transfer; the transport's callback merely posts to the main thread, where Deliver takes
 * what has arrived and handles it in order: head, body, result. The state moves from Created to
 * Sent to Done, and settings guarded by RequireModifiable can change only in the first. A request
 * ends through Finish or Fail, which give up the transfer and complete the operation. Handler
 * callbacks may abort the request from inside, so the delivery path checks the state again after
 * them.
 */
#include "platform/web/unity_web_request.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/engine/application.h"
#include "platform/engine/ascii.h"
#include "platform/engine/debug.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/test_resets.h"
#include "platform/web/www.h"

namespace engine {

namespace {

// The scheme is matched in any ASCII case. File URLs are exempt from the reachability check in
// SendWebRequest and get a 200 in Finish when no code came.
bool IsFileUrl(std::string_view url) {
  return url.size() >= 5 && EqualsIgnoreCaseAscii(url.substr(0, 5), "file:");
}

std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Spaces, control bytes and non-ASCII (a local path in a file URL, mostly) are escaped the way a
// URL parser would before the address goes to the transport.
std::string TransportUrl(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (char ch : url) {
    auto b = static_cast<unsigned char>(ch);
    if (b <= 0x20 || b >= 0x7f) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Printable characters that EscapeURL turns into %xx. Besides letters and digits this leaves - _ .
// * ( ) ~ as they are; the space is handled apart, as '+'.
constexpr std::string_view kUrlForbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

// HTTP token characters: what a header name may hold.
bool IsTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A value may not end the header line early: no CR, LF or NUL (nor other control bytes but
// the tab).
bool IsValueChar(char c) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the range
  // test, which would refuse UTF-8 values.
  const auto b = static_cast<unsigned char>(c);
  return b == '\t' || (b >= 0x20 && b != 0x7f);
}

// Requests sent and not yet ended, each held through its operation, so that a request the
// game dropped still runs to its end and calls its handlers. Main thread.
std::vector<std::shared_ptr<UnityWebRequestAsyncOperation>>& InFlight() {
  static auto* list = [] {
    // Allocated once and never deleted, so the list is not destroyed during static destruction
    // while requests may still be in it.
    auto* l = new std::vector<std::shared_ptr<UnityWebRequestAsyncOperation>>();
    // Dropped, not ended: a test's requests say nothing to the next test.
    TestResets::Add("web.requests", [l] {
      // The entries move to a local first, so the list is already empty when they are released at
      // the end of the lambda. Releasing one may destroy its request, whose destructor cancels the
      // transfer.
      auto dropped = std::move(*l);
      l->clear();
    });
    return l;
  }();
  return *list;
}

// The transport sets these itself.
constexpr std::array<std::string_view, 10> kSystemHeaders = {
    "content-length", "host",    "transfer-encoding", "connection",    "expect", "te",
    "trailer",        "upgrade", "keep-alive",        "accept-charset"};

}  // namespace

// Names that differ only in ASCII case are equivalent under this order, so a map using it keeps
// one entry for "ETag" and "etag".
bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const {
  return LessIgnoreCaseAscii(a, b);
}

std::string WebErrorText(WebTransferError error) {
  switch (error) {
    case WebTransferError::None:
      return {};
    case WebTransferError::Aborted:
      return "Request aborted";
    case WebTransferError::CannotResolve:
      return "Cannot resolve destination host";
    case WebTransferError::CannotConnect:
      return "Cannot connect to destination host";
    case WebTransferError::Timeout:
      return "Request timeout";
    case WebTransferError::RedirectLimit:
      return "Redirect limit exceeded";
    case WebTransferError::SslCertificate:
      return "SSL CA certificate error";
    case WebTransferError::SslConnect:
      return "Unable to complete SSL connection";
    case WebTransferError::SendFailed:
      return "Failed to transmit data";
    case WebTransferError::ReceiveFailed:
      return "Failed to receive data";
    case WebTransferError::NoResponse:
      return "Received no data in response";
    case WebTransferError::MalformedUrl:
      return "Malformed URL";
    case WebTransferError::UnsupportedProtocol:
      return "Unsupported protocol";
    case WebTransferError::Unknown:
      return "Unknown Error";
  }
  // Reached only for a value outside the enumerators. The switch has no default, which lets a
  // compiler warn when a new enumerator is not handled.
  return "Unknown Error";
}

std::string HttpStatusText(long code) {
  switch (code) {
    case 100:
      return "Continue";
    case 101:
      return "Switching Protocols";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 203:
      return "Non-Authoritative Information";
    case 204:
      return "No Content";
    case 205:
      return "Reset Content";
    case 206:
      return "Partial Content";
    case 300:
      return "Multiple Choices";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 305:
      return "Use Proxy";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Request Entity Too Large";
    case 414:
      return "Request-URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Requested Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    default:
      // An empty result means the code has no text here; Finish then writes "Unknown HTTP Error"
      // in its place.
      return {};
  }
}

// --- construction

std::shared_ptr<UnityWebRequest> UnityWebRequest::Create(std::string url, std::string method,
                                                         std::shared_ptr<DownloadHandler> dh,
                                                         std::shared_ptr<UploadHandler> uh) {
  // Shared ownership from the start is a precondition for SendWebRequest, Deliver and
  // WaitBlocking, which call shared_from_this or weak_from_this.
  return std::make_shared<UnityWebRequest>(Token{}, std::move(url), std::move(method),
                                           std::move(dh), std::move(uh));
}

UnityWebRequest::UnityWebRequest(Token, std::string url, std::string method,
                                 std::shared_ptr<DownloadHandler> dh,
                                 std::shared_ptr<UploadHandler> uh)
    : url_(std::move(url)),
      method_(std::move(method)),
      download_handler_(std::move(dh)),
      upload_handler_(std::move(uh)) {}

UnityWebRequest::~UnityWebRequest() {
  // Finish and Fail both reset transfer_, so it is still set here only when the request goes away
  // before it ended.
  if (transfer_) transfer_->Cancel();
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Get(std::string url) {
  return Create(std::move(url), std::string(kHttpVerbGET),
                std::make_shared<DownloadHandlerBuffer>());
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Head(std::string url) {
  return Create(std::move(url), std::string(kHttpVerbHEAD));
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Delete(std::string url) {
  return Create(std::move(url), std::string(kHttpVerbDELETE));
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Post(std::string url, std::string_view postData) {
  // The whole string is escaped as one value, separators included: "a=1&b=2" is sent as
  // "a%3d1%26b%3d2". The overload taking a map escapes names and values separately and keeps '='
  // and '&' between them.
  auto upload = std::make_shared<UploadHandlerRaw>(Bytes(EscapeURL(postData)));
  upload->set_contentType("application/x-www-form-urlencoded");
  return Create(std::move(url), std::string(kHttpVerbPOST),
                std::make_shared<DownloadHandlerBuffer>(), std::move(upload));
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Post(std::string url, const WWWForm& formData) {
  auto upload = std::make_shared<UploadHandlerRaw>(formData.data());
  // The upload handler is shared with the request rather than moved into it, because the loop
  // below may still set its content type.
  auto request = Create(std::move(url), std::string(kHttpVerbPOST),
                        std::make_shared<DownloadHandlerBuffer>(), upload);
  // The form's content type goes to the upload handler, where SendWebRequest uses it unless a
  // Content-Type request header is set. The other headers pass the checks of SetRequestHeader and
  // can throw from here.
  for (const auto& [name, value] : formData.headers()) {
    if (EqualsIgnoreCaseAscii(name, "Content-Type"))
      upload->set_contentType(value);
    else
      request->SetRequestHeader(name, value);
  }
  return request;
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Post(
    std::string url, const std::map<std::string, std::string>& formFields) {
  std::string body;
  for (const auto& [name, value] : formFields) {
    // Each field adds at least '=', so the body is empty only before the first one, even when
    // names or values are empty. Fields follow the map's key order: {b: "2", a: "x y"} gives
    // "a=x+y&b=2".
    if (!body.empty()) body += '&';
    body += EscapeURL(name) + "=" + EscapeURL(value);
  }
  auto upload = std::make_shared<UploadHandlerRaw>(Bytes(body));
  upload->set_contentType("application/x-www-form-urlencoded");
  return Create(std::move(url), std::string(kHttpVerbPOST),
                std::make_shared<DownloadHandlerBuffer>(), std::move(upload));
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Put(std::string url, std::string_view bodyData) {
  // The text is sent as its raw bytes, without the escaping that the string form of Post applies.
  return Put(std::move(url), Bytes(bodyData));
}

std::shared_ptr<UnityWebRequest> UnityWebRequest::Put(std::string url,
                                                      std::vector<std::uint8_t> bodyData) {
  return Create(std::move(url), std::string(kHttpVerbPUT),
                std::make_shared<DownloadHandlerBuffer>(),
                std::make_shared<UploadHandlerRaw>(std::move(bodyData)));
}

std::string UnityWebRequest::EscapeURL(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    // The space must be tested by itself: it is neither below 32 nor in kUrlForbidden and would
    // otherwise be copied as it is.
    if (b == ' ') {
      out += '+';
    } else if (b < 32 || b > 126 || kUrlForbidden.find(ch) != std::string_view::npos) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Reverses EscapeURL and accepts hex digits of either case. An incomplete or malformed escape is
// copied literally, so "100%" and "%zz" come back unchanged. The decoded bytes are not checked to
// be valid UTF-8.
std::string UnityWebRequest::UnEscapeURL(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexDigitValue(s[i + 1]) >= 0 &&
               HexDigitValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(s[i + 1]) * 16 + HexDigitValue(s[i + 2]));
      // Skips the two digits; the loop's own increment skips the '%'.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// --- settings

void UnityWebRequest::RequireModifiable(const char* what) const {
  // Called first in the setters, so a refused change leaves the old value in place. Sending copies
  // the settings into the transfer, and a later change would not reach it.
  if (state_ != State::Created)
    throw std::logic_error(std::string("UnityWebRequest has already been sent; cannot change ") +
                           what);
}

void UnityWebRequest::set_url(std::string url) {
  RequireModifiable("the URL");
  url_ = std::move(url);
}

void UnityWebRequest::set_method(std::string method) {
  RequireModifiable("the method");
  method_ = std::move(method);
}

void UnityWebRequest::set_timeout(int seconds) {
  RequireModifiable("the timeout");
  timeout_ = std::max(0, seconds);
}

void UnityWebRequest::set_redirectLimit(int limit) {
  RequireModifiable("the redirect limit");
  // Negative limits all become -1: a limit of -5 is stored as -1.
  redirect_limit_ = std::max(-1, limit);
}

void UnityWebRequest::set_downloadHandler(std::shared_ptr<DownloadHandler> handler) {
  RequireModifiable("the download handler");
  download_handler_ = std::move(handler);
}

void UnityWebRequest::set_uploadHandler(std::shared_ptr<UploadHandler> handler) {
  RequireModifiable("the upload handler");
  upload_handler_ = std::move(handler);
}

void UnityWebRequest::SetRequestHeader(std::string name, std::string value) {
  RequireModifiable("headers");
  if (name.empty()) throw std::invalid_argument("Cannot set a request header with an empty name");
  // A CR or LF would start a header (or a request) of the caller's choosing.
  if (!std::all_of(name.begin(), name.end(), IsTokenChar))
    throw std::invalid_argument("Cannot set a request header: invalid characters in the name");
  if (!std::all_of(value.begin(), value.end(), IsValueChar))
    throw std::invalid_argument("Cannot set a request header: invalid characters in the value");
  for (auto h : kSystemHeaders)
    if (EqualsIgnoreCaseAscii(name, h))
      throw std::invalid_argument("Cannot override system-specified headers: " + name);
  // A name set twice, in whatever case, replaces the value in place and keeps the first spelling.
  // GetRequestHeader relies on this when it returns the first match.
  for (auto& [n, v] : request_headers_) {
    if (EqualsIgnoreCaseAscii(n, name)) {
      v = std::move(value);
      return;
    }
  }
  request_headers_.emplace_back(std::move(name), std::move(value));
}

std::string UnityWebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& [n, v] : request_headers_)
    if (EqualsIgnoreCaseAscii(n, name)) return v;
  // A header that was never set reads the same as one set to an empty value.
  return {};
}

std::string UnityWebRequest::GetResponseHeader(std::string_view name) const {
  auto it = response_headers_.find(name);
  return it == response_headers_.end() ? std::string() : it->second;
}

// --- the transfer

std::shared_ptr<UnityWebRequestAsyncOperation> UnityWebRequest::SendWebRequest() {
  // Nothing in this code returns the state to Created, so a request can be sent once; another
  // attempt needs a new object.
  if (state_ != State::Created)
    throw std::logic_error("UnityWebRequest has already been sent; cannot begin request");
  auto op = std::make_shared<UnityWebRequestAsyncOperation>(shared_from_this());
  // Held weakly, because the operation is what holds the request; a strong reference back would
  // keep both alive for good.
  operation_ = op;
  state_ = State::Sent;

  if (!IsFileUrl(url_) &&
      Application::internetReachability() == NetworkReachability::NotReachable) {
    // As on a device without any network: the name cannot be looked up.
    Fail(WebTransferError::CannotResolve);
    return op;
  }

  WebTransferRequest transfer;
  transfer.method = method_;
  transfer.url = TransportUrl(url_);
  transfer.headers = request_headers_;
  transfer.redirect_limit = redirect_limit_;
  transfer.timeout_seconds = timeout_;
  if (upload_handler_) {
    // The body is copied, so the upload handler keeps its own data while the transfer runs.
    const auto& body = upload_handler_->data();
    transfer.body.assign(body.begin(), body.end());
    transfer.has_body = true;
    // The content type is chosen in this order: the request's own header, the upload handler's
    // type, then application/octet-stream.
    if (GetRequestHeader("Content-Type").empty()) {
      const auto& type = upload_handler_->contentType();
      transfer.headers.emplace_back("Content-Type",
                                    type.empty() ? "application/octet-stream" : type);
    }
  }
  // The queue must be there before the transport, so that it outlives the transport's worker.
  static const bool queue_first = (MainThreadQueue::PendingCount(), true);
  (void)queue_first;
  // The callback holds a weak reference, so a wake-up that is still queued does not keep a dropped
  // request alive; it finds nothing to lock and does nothing.
  std::weak_ptr<UnityWebRequest> weak = weak_from_this();
  InFlight().push_back(op);
  transfer_ = WebTransport::Instance().Start(std::move(transfer), [weak] {
    MainThreadQueue::Post([weak] {
      if (auto self = weak.lock()) self->Deliver();
    });
  });
  return op;
}

void UnityWebRequest::Deliver() {
  // Wake-ups may outlast the request or come while a callback is still running inside this method,
  // for example through WaitBlocking. Both cases return without touching the transfer.
  if (state_ != State::Sent || delivering_ || !transfer_) return;
  auto keep = shared_from_this();  // a callback may drop the game's last reference
  delivering_ = true;
  // Clears the flag on each way out, early returns included. It is declared after keep and so
  // destroyed before it, which means the flag is written while the request still exists.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{delivering_};

  // The news is held in a local, so it outlives transfer_, which Fail resets when a callback
  // aborts.
  auto news = transfer_->Take();
  if (news.head) ApplyHead(*news.head);
  // Announcing the length may have aborted or failed the request; the rest of the news is then
  // dropped.
  if (state_ != State::Sent) return;
  // False means the request has already ended and its operation is complete, so nothing is left to
  // report. Data goes before the result because both can come in one batch, and the handler must
  // see the last bytes before it is told the body is complete.
  if (!news.data.empty() && !FeedHandler(news.data)) return;
  if (news.result)
    Finish(*news.result);
  else
    ReportProgress();
}

void UnityWebRequest::ApplyHead(const WebResponseHead& head) {
  response_code_ = head.code;
  status_line_ = head.status_line;
  // A new head replaces the previous one entirely, so headers from an earlier response do not mix
  // with these.
  response_headers_.clear();
  for (const auto& [name, value] : head.headers) {
    auto [it, added] = response_headers_.emplace(name, value);
    // Repeated headers are joined in order of arrival: "Vary: a" and "Vary: b" read as "a, b".
    if (!added) it->second += ", " + value;
  }
  content_length_ = head.content_length;
  // A negative length means that none was announced. A HEAD response may state a length although
  // no body follows, so the handler is not told to expect one.
  if (download_handler_ && content_length_ >= 0 && method_ != kHttpVerbHEAD) {
    try {
      download_handler_->Announce(content_length_);
    } catch (...) {
      Debug::LogException(std::current_exception());
      Fail(WebTransferError::Aborted);
    }
  }
}

// Passes the data on in blocks of at most the handler's blockSize and returns false once the
// request has ended. A script handler without its own buffer gets 20000 bytes as 8192, 8192 and
// 3616. blockSize must never be 0, or the loop would make no progress.
bool UnityWebRequest::FeedHandler(const std::string& data) {
  if (!download_handler_) {
    downloaded_bytes_ += data.size();
    return true;
  }
  auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  size_t left = data.size();
  while (left > 0) {
    size_t n = std::min(left, download_handler_->blockSize());
    bool accepted = false;
    try {
      // An exception leaves accepted false, so a handler that throws is treated like one that
      // refuses the block.
      accepted = download_handler_->Accept(bytes, n);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    if (state_ != State::Sent) return false;  // aborted from inside the callback
    if (!accepted) {
      Fail(WebTransferError::Aborted);
      return false;
    }
    // Counted after the handler took the block, so a refused block is not part of the total.
    downloaded_bytes_ += n;
    bytes += n;
    left -= n;
  }
  return true;
}

void UnityWebRequest::Finish(const WebTransferResult& result) {
  if (result.error != WebTransferError::None) {
    // The status code is kept even when the transfer failed, for instance when the body broke off
    // after the head had come.
    if (result.code) response_code_ = result.code;
    Fail(result.error);
    return;
  }
  if (result.code) response_code_ = result.code;
  // A file has no HTTP status, so a successful read without a code is reported as 200.
  if (response_code_ == 0 && IsFileUrl(url_)) response_code_ = 200;
  if (download_handler_) {
    try {
      download_handler_->Finish();
    } catch (...) {
      // A handler that could not take the end of the body (a failed flush or move) fails the
      // request, as a refused chunk does: the body never reached its place.
      Debug::LogException(std::current_exception());
      // The callback may have aborted before it threw. Failing again would finish the operation
      // twice.
      if (state_ == State::Sent) Fail(WebTransferError::Aborted);
      return;
    }
    // An abort from inside CompleteContent has already ended the request; going on would overwrite
    // its outcome and complete it again.
    if (state_ != State::Sent) return;
  }
  // An HTTP error sets the text but not network_error_, and the body has been delivered in full by
  // then. Code 404 gives "HTTP/1.1 404 Not Found", and 418, which has no text here, gives
  // "HTTP/1.1 418 Unknown HTTP Error".
  if (response_code_ >= 400) {
    auto reason = HttpStatusText(response_code_);
    error_ = "HTTP/1.1 " + std::to_string(response_code_) + " " +
             (reason.empty() ? std::string("Unknown HTTP Error") : reason);
  }
  // The count must be read before the transfer is released, since uploadedBytes() answers from
  // this copy afterwards.
  uploaded_final_ = transfer_ ? transfer_->uploadedBytes() : 0;
  transfer_.reset();
  state_ = State::Done;
  CompleteOperation();
}

// Ends the request with a transport error, or as aborted when a handler refuses data. It also
// works without a transfer, as when the network is unreachable.
void UnityWebRequest::Fail(WebTransferError error) {
  if (transfer_) {
    uploaded_final_ = transfer_->uploadedBytes();
    transfer_->Cancel();
    transfer_.reset();
  }
  network_error_ = true;
  error_ = WebErrorText(error);
  // The state changes before the handler is told, so an Abort from inside Failed() or a completion
  // callback returns at once instead of failing the request again.
  state_ = State::Done;
  if (download_handler_) download_handler_->Failed();
  CompleteOperation();
}

void UnityWebRequest::Abort() {
  if (state_ != State::Sent) return;
  Fail(WebTransferError::Aborted);
}

void UnityWebRequest::Dispose() {
  // The abort comes first, so that a running transfer is stopped and the handler gets its Failed()
  // call before it releases what it holds. For a request not yet sent or already done it does
  // nothing. Handlers whose dispose flag is off stay usable by whoever else holds them.
  Abort();
  if (dispose_download_ && download_handler_) download_handler_->Dispose();
  if (dispose_upload_ && upload_handler_) upload_handler_->Dispose();
}

void UnityWebRequest::CompleteOperation() {
  auto op = operation_.lock();
  // A request that failed before it was listed is not found here, and the erase changes nothing.
  auto& in_flight = InFlight();
  // Held here until the handlers have run: they may drop the game's last reference.
  std::erase(in_flight, op);
  // The operation can be gone already, for example after a test reset emptied the list and no one
  // else held it.
  if (op) op->Finish();
}

void UnityWebRequest::ReportProgress() {
  // The raw ratio can pass 1 when more arrives than was announced, 150 bytes against 100 for
  // instance, and a script handler may return any number. Listeners get 0 to 1.
  if (auto op = operation_.lock()) op->Report(std::clamp(downloadProgress(), 0.0f, 1.0f));
}

// Runs the delivery on the calling thread until the request ends or the time is up, without
// needing the main-thread queue to be pumped. Called before sending or from inside a handler
// callback, it returns at once, because Deliver could make no progress there.
bool UnityWebRequest::WaitBlocking(double max_seconds) {
  if (state_ == State::Created || delivering_) return isDone();
  // Written as a negated comparison so that NaN becomes 0 as well as negative values.
  if (!(max_seconds > 0)) max_seconds = 0;
  // Bounds the wait at a million seconds; an infinite or huge value would overflow the clock's
  // integer ticks in the conversion below.
  max_seconds = std::min(max_seconds, 1e6);
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(max_seconds));
  auto keep = shared_from_this();
  for (;;) {
    // Delivery comes before the deadline check, so a wait of 0 still takes what has already
    // arrived, and news that comes just at the deadline is not left behind.
    Deliver();
    if (state_ != State::Sent || !transfer_) break;
    if (std::chrono::steady_clock::now() >= deadline) break;
    transfer_->WaitForNews(deadline);
  }
  return isDone();
}

std::uint64_t UnityWebRequest::uploadedBytes() const {
  return transfer_ ? transfer_->uploadedBytes() : uploaded_final_;
}

float UnityWebRequest::downloadProgress() const {
  if (state_ == State::Created) return -1.0f;
  // Asked before the Done check, so a script handler's own figure stands even after the request
  // has ended.
  if (download_handler_ && download_handler_->scripted()) return download_handler_->GetProgress();
  // Done covers failed and aborted requests too, so 1 does not mean that the body arrived.
  if (state_ == State::Done) return 1.0f;
  if (download_handler_) return download_handler_->GetProgress();
  // Without a handler the progress comes from the counted bytes. An unknown or zero length gives
  // 0, which also avoids dividing by zero.
  if (content_length_ <= 0) return 0.0f;
  return static_cast<float>(downloaded_bytes_) / static_cast<float>(content_length_);
}

float UnityWebRequest::uploadProgress() const {
  if (state_ == State::Created) return -1.0f;
  if (state_ == State::Done) return 1.0f;
  // A total of 0 covers requests without a body and keeps the division below defined; such a
  // request reports 0 until it is done, then 1.
  if (!transfer_ || transfer_->uploadTotal() == 0) return 0.0f;
  return static_cast<float>(transfer_->uploadedBytes()) /
         static_cast<float>(transfer_->uploadTotal());
}

}  // namespace engine
